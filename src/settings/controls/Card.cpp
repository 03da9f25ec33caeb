/*
 * Paints a rounded background, with an optional border, behind whatever children the card holds;
 * colours are resolved from the palette at each paint.
 */
#include "settings/controls/Card.h"

#include "look/ContinuousRect.h"

#include <QPainter>
#include <utility>

Card::Card(qreal radius, Ink fill, Ink border, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fill(std::move(fill))
    , m_border(std::move(border))
{
}

void Card::setBorder(Ink border)
{
    m_border = std::move(border);
    update();
}

void Card::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRect(rect(), m_radius), m_fill(p));
    // An Ink without a target cannot be called, so "no border" is tested here; the fill has no
    // such test and must be set.
    if (m_border)
        strokeInside(painter, rect(), CornerRadii::all(m_radius), m_border(p));
}
