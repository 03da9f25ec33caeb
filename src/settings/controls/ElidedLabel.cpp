/*
 * Draws a line of plain text, shortened when it is wider than the label. setParts stores the two
 * parts and hands their sum to QLabel; shownText then decides at paint time what fits, so a resize
 * needs no bookkeeping.
 */
#include "settings/controls/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QFont& font, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    // The layout disregards the width hint, so a long text cannot widen the panel.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setParts(const QString& elidable, const QString& kept)
{
    m_elidable = elidable;
    m_kept = kept;
    setText(elidable + kept);
}

QString ElidedLabel::shownText() const
{
    const qreal width = contentsRect().width();
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= width)
        return text();
    // Set through QLabel::setText: the whole text may be cut.
    if (m_elidable + m_kept != text())
        return elideBeside(font(), text(), {}, width, m_mode);
    return elideBeside(font(), m_elidable, m_kept, width, m_mode) + m_kept;
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    // Nothing was cut, so QLabel can draw it; otherwise the shortened text is drawn here, with its
    // direction taken from that text.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())
        | (shown.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight));
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

QString elideBeside(
    const QFont& font, const QString& elidable, const QString& around, qreal width, Qt::TextElideMode mode)
{
    const QFontMetricsF metrics(font);
    // With a width of 200 and 80 taken by the text around it, 120 is left; the floor keeps a wide
    // neighbour from giving a negative width.
    return metrics.elidedText(elidable, mode, std::max<qreal>(0, width - metrics.horizontalAdvance(around)));
}
