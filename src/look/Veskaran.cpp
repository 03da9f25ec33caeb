/*
 * Clamps opacity to 0–1, so the result never gains alpha.
 */
#include "look/Veskaran.h"

QColor withOpacity(const QColor& colour, qreal opacity)
{
    QColor result = colour;
    result.setAlphaF(float(colour.alphaF() * qBound(0.0, opacity, 1.0)));
    return result;
}
