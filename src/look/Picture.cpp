#include "look/Picture.h"

#include <QBuffer>
#include <QLayout>
#include <QWidget>

namespace {
constexpr qreal scale = 2;
}

void settle(QWidget& view)
{
    view.ensurePolished();
    // Inner layouts first, so each outer one sees its children's final hints.
    const QList<QWidget*> inner = view.findChildren<QWidget*>();
    for (auto it = inner.crbegin(); it != inner.crend(); ++it) {
        if (QLayout* layout = (*it)->layout())
            layout->activate();
    }
    if (QLayout* layout = view.layout())
        layout->activate();
    // Sized by hand: adjustSize would keep a window within the screen, and a picture is not on one.
    view.resize(view.sizeHint().expandedTo(view.minimumSizeHint()));
}

void paintPicture(QWidget& view, QImage& image)
{
    const QSize pixels = view.size() * scale;
    if (image.size() != pixels || image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        image.fill(Qt::transparent);
    }
    image.setDevicePixelRatio(scale);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

QImage renderPicture(QWidget& view)
{
    settle(view);
    QImage image;
    paintPicture(view, image);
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
