#include "desktop/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* clipboard()
{
    // No application with a screen, no clipboard: a copy then simply does not happen.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

bool QtClipboard::setText(const QString& text)
{
    QClipboard* board = clipboard();
    if (!board)
        return false;
    board->setText(text, QClipboard::Clipboard);
    return board->ownsClipboard();
}

bool QtClipboard::setPng(const QByteArray& png)
{
    QClipboard* board = clipboard();
    if (!board)
        return false;
    // Only the PNG target: an image set through setImage would also be offered in other formats.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    board->setMimeData(data, QClipboard::Clipboard);
    return board->ownsClipboard();
}
