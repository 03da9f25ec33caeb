/*
 * Draws a settings view off screen in the given scheme and lays the result over an opaque
 * backdrop.
 */
#include "settings/RenderSettings.h"

#include "look/Palette.h"
#include "look/Picture.h"
#include "settings/SettingsView.h"

#include <QColor>
#include <QPainter>

QImage renderSettingsPicture(Store& store, NotchUI& ui, CityLookUp& cities, LoginItem& login, ColourScheme scheme,
    const QString& query, std::optional<int> editing)
{
    SettingsView view(store, ui, cities, login, query, editing);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    applyColourScheme(&view, scheme);
    // The panel clears its own corners, so the backdrop goes under the finished picture.
    QImage panel = renderPicture(view);
    // A failed rendering is passed on as a null image, as is a failed allocation below.
    if (panel.isNull())
        return panel;
    QImage picture(panel.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    picture.fill(scheme == ColourScheme::dark ? QColor(0x08, 0x1E, 0x32) : QColor(0xF5, 0xF8, 0xFB));
    // Set before painting, so that the panel, having the same ratio, covers the picture pixel for
    // pixel.
    picture.setDevicePixelRatio(panel.devicePixelRatio());
    {
        // The scope ends the painter before the picture is returned.
        QPainter painter(&picture);
        painter.drawImage(0, 0, panel);
    }
    return picture;
}
