#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>

class QColor;
class QPainter;
class QPixmap;
class QRectF;

// The small pictures beside the panels' texts ("gearshape", "eye.slash", …), drawn by our own paths
// and sized like text: at a pixel size s a round symbol is about s across. Outline and filled forms
// keep their names' meaning (".fill" is solid). Heavier weights draw thicker lines, as a font's do.
namespace Symbols {
// Every name there is a picture for, in alphabetical order.
const QStringList& names();
bool has(const QString& name);

// The box a symbol takes beside text of pixelSize pixels; empty for an unknown name.
QSizeF size(const QString& name, qreal pixelSize);

// Paints the symbol in one colour, centred in box; an unknown name paints nothing.
void paint(QPainter& painter, const QString& name, const QRectF& box, qreal pixelSize, const QColor& colour,
    QFont::Weight weight = QFont::Normal);

// The symbol alone on a transparent pixmap of size(name, pixelSize), for widgets that take icons.
QPixmap pixmap(const QString& name, qreal pixelSize, const QColor& colour, QFont::Weight weight = QFont::Normal,
    qreal devicePixelRatio = 1);
} // namespace Symbols
