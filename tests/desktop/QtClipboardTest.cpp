/*
 * Checks through QClipboard that QtClipboard's text and PNG writes arrive, and that each returned
 * value agrees with whether this application then owns the clipboard.
 */
#include "TestEnvironment.h"

#include "desktop/QtClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

class QtClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void qtClipboard()
    {
        QClipboard* board = QGuiApplication::clipboard();
        if (!board)
            QSKIP("no clipboard here");
        QtClipboard clipboard;
        const bool ours = clipboard.setText(QStringLiteral("London 09:00"));
        // Compared with ownership, not with true, so the test also holds where the platform
        // refuses the clipboard.
        QCOMPARE(ours, board->ownsClipboard());
        QCOMPARE(board->text(QClipboard::Clipboard), QStringLiteral("London 09:00"));

        const QByteArray png("\x89PNG bytes");
        QCOMPARE(clipboard.setPng(png), board->ownsClipboard());
        const QMimeData* data = board->mimeData(QClipboard::Clipboard);
        QVERIFY(data);
        // The image must be the only format, with no text left from before.
        QCOMPARE(data->formats(), QStringList{QStringLiteral("image/png")});
        QCOMPARE(data->data(QStringLiteral("image/png")), png);
    }
};

TAVIMORE_TEST_MAIN(QApplication, QtClipboardTest)
#include "QtClipboardTest.moc"
