/*
 * Paints one line of text in an ink resolved at each paint, eliding it to the current width while
 * m_text stays whole.
 */
#include "settings/controls/TextLine.h"

#include <QPainter>
#include <utility>

TextLine::TextLine(const QFont& font, Ink colour, QWidget* parent)
    : QWidget(parent)
    , m_font(font)
    , m_colour(std::move(colour))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QSize TextLine::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    // One spare pixel, so a label given exactly its hint is not elided over rounding.
    return {metrics.horizontalAdvance(m_text) + 1, metrics.height()};
}

QSize TextLine::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the line; only its height is defended.
    return {0, QFontMetrics(m_font).height()};
}

void TextLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_colour(paletteOf(this)));
    const QString shown = QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, width());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
