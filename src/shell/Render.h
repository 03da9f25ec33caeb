#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

class QWidget;

// A view as a picture of its own ideal size, two pixels a point, on transparent: what is copied as a picture
// and what snapshot runs write. Nothing shows on screen.
QImage renderImage(QWidget& view);

// The same picture as PNG bytes; nothing when the view has no area or the encoding fails.
std::optional<QByteArray> render(QWidget& view);
