/*
 * Lays a widget out, draws it into an image and encodes that, with a failure passed along as a
 * null image and then as no bytes.
 */
#include "shell/Render.h"

#include <QBuffer>
#include <QLayout>
#include <QWidget>

namespace {
constexpr qreal scale = 2;
}

QImage renderImage(QWidget& view)
{
    // Sized by hand: adjustSize would keep a window within the screen, and a picture is not on one.
    view.ensurePolished();
    // Pending layout changes must be settled before the size hint is read.
    if (QLayout* layout = view.layout())
        layout->activate();
    view.resize(view.sizeHint().expandedTo(view.minimumSizeHint()));

    // A view of 100 by 40 gets 200 by 80 pixels; the ratio set below keeps the drawing in view
    // units.
    QImage image(view.size() * scale, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

std::optional<QByteArray> pngData(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> render(QWidget& view)
{
    return pngData(renderImage(view));
}
