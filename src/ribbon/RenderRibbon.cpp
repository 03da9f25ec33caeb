#include "ribbon/RenderRibbon.h"

#include "look/Hanken.h"
#include "look/Palette.h"
#include "ribbon/RibbonPanel.h"

#include <QCoreApplication>
#include <QLayout>

QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints)
{
    registerHankenFonts();
    RibbonPanel panel(store, ui, solid, hints);
    applyColourScheme(&panel, scheme);
    panel.ensurePolished();
    // A panel never shown has its layouts still pending; settle them so the picture has its final size.
    if (QLayout* inner = panel.content()->layout())
        inner->activate();
    panel.layout()->activate();
    panel.adjustSize();

    constexpr qreal scale = 2;
    QImage image(panel.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
