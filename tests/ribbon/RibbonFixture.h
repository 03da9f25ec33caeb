#pragma once

#include "StoreFixture.h"

#include "look/NotchUI.h"
#include "look/Palette.h"
#include "ribbon/RibbonPanel.h"

#include <QtTest>
#include <memory>

// A store of places at a fixed moment, the notch state, and a ribbon panel on an offscreen screen.
struct Ribbon {
    StoreFixture fixture;
    Store* store = nullptr;
    NotchUI ui;
    std::unique_ptr<RibbonPanel> panel;
    int copies = 0;

    // mac: the computer's zone; madeIn: where the configuration was first made, its home zone (mac when empty).
    explicit Ribbon(const QList<Place>& places, const QDateTime& now = utc(2025, 1, 7, 15),
        const QString& mac = QStringLiteral("Europe/London"), bool rolling = false, const QString& madeIn = {})
        : fixture(mac, now)
    {
        Config c = Config::defaults(madeIn.isEmpty() ? mac : madeIn);
        c.places = places;
        c.rolling = rolling;
        fixture.writeConfig(c);
    }

    Store& make()
    {
        store = &fixture.make();
        return *store;
    }

    RibbonPanel& show(bool solid = false, bool hints = true, ColourScheme scheme = ColourScheme::dark)
    {
        if (!store)
            make();
        panel = std::make_unique<RibbonPanel>(*store, ui, solid, hints, [this] { ++copies; });
        applyColourScheme(panel.get(), scheme);
        panel->show();
        if (!QTest::qWaitForWindowExposed(panel.get()))
            qWarning("the ribbon was not exposed");
        return *panel;
    }
};

inline Place london()
{
    return makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London"), true);
}

// Six places across whole, half and quarter hours: London (home), New York, Pune, Kathmandu, Tokyo, Sydney.
inline QList<Place> sixPlaces()
{
    return {london(), makePlace(QStringLiteral("New York"), QStringLiteral("NYC"), QStringLiteral("America/New_York")),
        makePlace(QStringLiteral("Pune"), QStringLiteral("PNQ"), QStringLiteral("Asia/Kolkata")),
        makePlace(QStringLiteral("Kathmandu"), QStringLiteral("KTM"), QStringLiteral("Asia/Kathmandu")),
        makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo")),
        makePlace(QStringLiteral("Sydney"), QStringLiteral("SYD"), QStringLiteral("Australia/Sydney"))};
}
