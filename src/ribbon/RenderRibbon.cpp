/*
 * Builds a throwaway panel on the stack, colours it before it is painted, and returns the picture;
 * the PNG path only encodes that picture.
 */
#include "ribbon/RenderRibbon.h"

#include "look/Hanken.h"
#include "look/Palette.h"
#include "look/Picture.h"
#include "ribbon/RibbonPanel.h"

QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints)
{
    registerHankenFonts();
    RibbonPanel panel(store, ui, solid, hints);
    applyColourScheme(&panel, scheme);
    return renderPicture(panel);
}

std::optional<QByteArray> ribbonPng(Store& store, NotchUI& ui, ColourScheme scheme)
{
    return pngData(renderRibbon(store, ui, scheme, true, false));
}
