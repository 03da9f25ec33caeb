#include "settings/controls/Field.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

Field::Field(bool takesReturn, QWidget* parent)
    : QLineEdit(parent)
    , m_takesReturn(takesReturn)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setAutoFillBackground(false);
}

void Field::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (m_takesReturn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        event->accept();
}

void Field::setElidedWhenIdle(bool on)
{
    m_elides = on;
    update();
}

QRect Field::lineRect() const
{
    // As QLineEdit lays it: the contents less the text margins, 2 in at either side, centred.
    const QRect r = contentsRect().marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.boundingRect(text()).height(), metrics.height());
    return {r.x() + 2, r.y() + (r.height() - height + 1) / 2, r.width() - 4, height};
}

bool Field::overflows() const
{
    // QLineEdit starts to scroll at this width.
    return m_elides && echoMode() == QLineEdit::Normal && !text().isEmpty()
        && qRound(QFontMetricsF(font()).horizontalAdvance(text())) + 1 > lineRect().width();
}

QString Field::shownText() const
{
    if (hasFocus() || !overflows())
        return text();
    return QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, lineRect().width());
}

void Field::paintEvent(QPaintEvent* event)
{
    if (hasFocus() || !overflows()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setClipRect(contentsRect().marginsRemoved(textMargins()));
    painter.setFont(font());
    painter.setPen(palette().text().color());
    const QRect line = lineRect();
    painter.drawText(QPointF(line.x(), line.y() + fontMetrics().ascent()), shownText());
}

void Field::focusInEvent(QFocusEvent* event)
{
    const bool elided = overflows();
    QLineEdit::focusInEvent(event);
    if (elided && event->reason() != Qt::PopupFocusReason) {
        // QLineEdit scrolls only as it paints: bring its line back to the start, where the elided text
        // was drawn, before the click that brought the focus lands on a letter.
        setCursorPosition(0);
        repaint();
    }
    emit focusChanged(true);
}

void Field::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusChanged(false);
}
