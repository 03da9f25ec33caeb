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
    // The panel's backdrop replaces every pixel of its picture, its cut-off corners included, so only a
    // new picture needs clearing.
    if (fresh)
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
