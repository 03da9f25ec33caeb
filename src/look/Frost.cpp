#include "look/Frost.h"

#include "look/Veskaran.h"

#include <QPainter>

void Frost::paint(QPainter& painter, const QRectF& rect) const
{
    const QColor shade = m_material == Material::hudWindow ? Color::hex(0x1C1C1E) : Color::hex(0xECECEC);
    painter.fillRect(rect, withOpacity(shade, 0.5));
}
