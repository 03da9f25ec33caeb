#pragma once

#include "StoreFixture.h"

#include "look/NotchUI.h"
#include "look/Palette.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/Scene.h"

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

// Right-to-left names, from the user and the geocoder.
inline const QString cairo = QStringLiteral("القاهرة");
inline const QString telAviv = QStringLiteral("תל אביב");

// A home in Cairo's zone under the given name, London, the middle name in Jerusalem's zone, Tokyo.
inline QList<Place> places(const QString& home, const QString& middle)
{
    return {makePlace(home, QStringLiteral("CAI"), QStringLiteral("Africa/Cairo"), true),
        makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London")),
        makePlace(middle, QStringLiteral("TLV"), QStringLiteral("Asia/Jerusalem")),
        makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo"))};
}

// The first painted text that starts so.
inline const Scene::Text* startingWith(const QList<Scene::Piece>& pieces, const QString& start)
{
    for (const Scene::Piece& piece : pieces) {
        if (const auto* text = std::get_if<Scene::Text>(&piece); text && text->text.startsWith(start))
            return text;
    }
    return nullptr;
}
