/*
 * Mixes a panel's tint with a half-strength shade chosen by the material into one translucent
 * colour, then writes that colour over a rectangle in place of the pixels there.
 */
#include "look/Frost.h"

#include "look/Veskaran.h"

#include <QPainter>

QColor Frost::under(const QColor& tint) const
{
    const QColor shade = m_material == Material::hudWindow ? Color::hex(0x1C1C1E) : Color::hex(0xECECEC);
    // Source-over of the tint on a half-strength wash of the shade, worked out once for the colour.
    const float washAlpha = 0.5f;
    const float tintAlpha = tint.alphaF();
    // A tint at 0.74 gives 0.74 + 0.5 × 0.26 = 0.87, so the result is always denser than the tint
    // alone.
    const float alpha = tintAlpha + washAlpha * (1 - tintAlpha);
    if (alpha <= 0)
        return Qt::transparent;
    auto channel = [&](float t, float w) { return (t * tintAlpha + w * washAlpha * (1 - tintAlpha)) / alpha; };
    return QColor::fromRgbF(channel(tint.redF(), shade.redF()), channel(tint.greenF(), shade.greenF()),
        channel(tint.blueF(), shade.blueF()), alpha);
}

void Frost::paint(QPainter& painter, const QRectF& rect, const QColor& tint) const
{
    painter.save();
    // Source mode replaces alpha along with colour; blending instead would let old pixels show
    // through and build up with each repaint.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, under(tint));
    painter.restore();
}
