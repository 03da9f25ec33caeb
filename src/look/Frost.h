#pragma once

#include "look/Palette.h"

class QColor;
class QPainter;
class QRectF;

// The frosted backdrop under a panel's tint. Qt cannot blur what lies behind a window, so a thin wash of
// the material's own shade stands in for the blur: the desktop shows through, softened, and the tint laid
// over it reads alike over a busy or a plain desktop.
class Frost {
public:
    explicit Frost(Material material)
        : m_material(material)
    {
    }
    Material material() const { return m_material; }
    // The wash with tint laid over it, painted as the one colour the two make together, so the
    // backdrop costs a single pass over the panel and replaces whatever was there.
    void paint(QPainter& painter, const QRectF& rect, const QColor& tint) const;
    QColor under(const QColor& tint) const;

private:
    Material m_material;
};
