#include "StoreFixture.h"

#include "look/NotchUI.h"
#include "look/Palette.h"
#include "look/Picture.h"
#include "ribbon/RenderRibbon.h"
#include "ribbon/RibbonPanel.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// Six places across whole, half and quarter hours, a holiday, and a proposal on today.
struct SixPlaces {
    StoreFixture fixture{QStringLiteral("Europe/London"), utc(2025, 1, 7, 15, 20)};
    Store* store = nullptr;
    NotchUI ui;

    SixPlaces()
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = {makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London"), true),
            makePlace(QStringLiteral("New York"), QStringLiteral("NYC"), QStringLiteral("America/New_York")),
            makePlace(QStringLiteral("San Francisco"), QStringLiteral("SF"), QStringLiteral("America/Los_Angeles")),
            makePlace(QStringLiteral("Pune"), QStringLiteral("PNQ"), QStringLiteral("Asia/Kolkata")),
            makePlace(QStringLiteral("Kathmandu"), QStringLiteral("KTM"), QStringLiteral("Asia/Kathmandu")),
            makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo"))};
        fixture.writeConfig(c);
        fixture.writeHolidays(QStringLiteral("JP"), {{QStringLiteral("2025-01-07"), QStringLiteral("Nanakusa"), {}}});
        store = &fixture.make();
        store->place(utc(2025, 1, 7, 14, 30));
    }
};

// The whole panel painted again at scale 2, as the window does after every change of the store.
void ribbonRepaint(benchmark::State& state, ColourScheme scheme)
{
    SixPlaces six;
    RibbonPanel panel(*six.store, six.ui);
    applyColourScheme(&panel, scheme);
    settle(panel);
    QImage image;
    paintPicture(panel, image);
    for (auto _ : state) {
        paintPicture(panel, image);
        benchmark::ClobberMemory();
    }
}

// A pointer move over the grid: the store announces, every part works its layout out again, then paints.
void ribbonHoverAndRepaint(benchmark::State& state)
{
    SixPlaces six;
    RibbonPanel panel(*six.store, six.ui);
    applyColourScheme(&panel, ColourScheme::dark);
    settle(panel);
    QImage image;
    paintPicture(panel, image);
    int col = 0;
    for (auto _ : state) {
        six.store->setHoverCol(col++ % 24);
        paintPicture(panel, image);
        benchmark::ClobberMemory();
    }
}

// One step of the pointer over the grid on a shown panel at scale 2: the store's change of the hovered
// column, then the repaint of what it changed, as the window does on its next update.
void ribbonHoverStep(benchmark::State& state)
{
    SixPlaces six;
    six.store->backToNow(); // without a proposal the hover outline moves with the pointer
    RibbonPanel panel(*six.store, six.ui);
    applyColourScheme(&panel, ColourScheme::dark);
    panel.show();
    QCoreApplication::processEvents();
    if (panel.devicePixelRatioF() != 2) {
        state.SkipWithError("the panel does not paint at scale 2");
        return;
    }
    int col = 0;
    for (auto _ : state) {
        six.store->setHoverCol(col++ % 24);
        QCoreApplication::sendPostedEvents();
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(ribbonRepaint, dark, ColourScheme::dark)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK_CAPTURE(ribbonRepaint, light, ColourScheme::light)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(ribbonHoverAndRepaint)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(ribbonHoverStep)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace
