#include "ribbon/RenderRibbon.h"

#include "look/Hanken.h"
#include "look/Palette.h"
#include "ribbon/RibbonPanel.h"

#include <QLayout>

namespace {
constexpr qreal scale = 2;
}

void settle(RibbonPanel& panel)
{
    panel.ensurePolished();
    // A panel never shown has its layouts still pending.
    if (QLayout* inner = panel.content() ? panel.content()->layout() : nullptr)
        inner->activate();
    panel.layout()->activate();
    panel.adjustSize();
}

void paintRibbon(RibbonPanel& panel, QImage& image)
{
    const QSize pixels = panel.size() * scale;
    const bool fresh = image.size() != pixels || image.format() != QImage::Format_ARGB32_Premultiplied;
    if (fresh)
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // An opaque panel paints every pixel of its picture itself, its cut-off corners included; only a
    // translucent one lets the old picture through.
    if (fresh || !panel.opaque())
        image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints)
{
    registerHankenFonts();
    RibbonPanel panel(store, ui, solid, hints);
    applyColourScheme(&panel, scheme);
    settle(panel);
    QImage image;
    paintRibbon(panel, image);
    return image;
}
