#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

class QWidget;

// Views as pictures at two pixels a point, premultiplied, on transparent: what is copied as a picture
// and what snapshot runs write. Nothing shows on screen.

// Lays a view out at its own ideal size, since a view never shown still has its layouts pending.
void settle(QWidget& view);

// Paints a settled view into image; an image of another size is made anew and cleared. Painting again
// into the same image relies on the view painting every pixel, as a panel's backdrop does.
void paintPicture(QWidget& view, QImage& image);

// settle, then paintPicture into a new image.
QImage renderPicture(QWidget& view);

// A picture as PNG bytes; nothing for an empty picture or when the encoding fails.
std::optional<QByteArray> pngData(const QImage& image);
