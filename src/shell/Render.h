#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

class QWidget;

// A view as a picture of its own ideal size, two pixels a point, on transparent: what is copied as a picture
// and what snapshot runs write. Nothing shows on screen.
QImage renderImage(QWidget& view);

// A picture as PNG bytes; nothing for an empty picture or when the encoding fails.
std::optional<QByteArray> pngData(const QImage& image);

// The view's picture as PNG bytes.
std::optional<QByteArray> render(QWidget& view);
