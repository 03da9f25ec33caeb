/*
 * Times how long TimeParser takes to parse one short query, from a bare hour to text that names no
 * place. Each case converts its query once, then parses it over and over against a single store
 * that all cases share. The store sits on a fake clock and a fake zone, so the real date and the
 * machine's own zone do not sway the figures.
 */
#include "fakes/FakeClock.h"
#include "fakes/FakeSystemZone.h"
#include "model/Store.h"
#include "model/TimeParser.h"
#include "places/Cities.h"
#include "places/Holidays.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// London home with the default places on Tue 7 Jan 2025; no file is read or written, no download.
struct ParsingStore {
    // Declared before the holidays and the store so that it is destroyed after them: the setup
    // below takes its address.
    FakeClock clock{QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC)};
    FakeSystemZone zone{QStringLiteral("Europe/London")};
    std::unique_ptr<Holidays> holidays;
    std::unique_ptr<Store> store;

    ParsingStore()
    {
        Holidays::Setup setup;
        setup.clock = &clock;
        setup.snapshot = [] { return true; };
        holidays = std::make_unique<Holidays>(setup);
        store = std::make_unique<Store>(Store::Services{clock, zone, *holidays, ConfigFile(QString(), QString())});
    }
};

// The ribbon parses on every keystroke, twice: the preview and the proposal bar's validity.
void timeParserParse(benchmark::State& state, const char* query)
{
    // Static, so the first case to run builds the store and the later ones reuse it, outside the
    // timed loop.
    static ParsingStore parsing;
    Cities::curated();
    Cities::zones();
    const QString text = QString::fromUtf8(query);
    // One parse goes untimed, so work done only on a first call stays out of the figures.
    TimeParser::parse(text, *parsing.store);
    for (auto _ : state)
        benchmark::DoNotOptimize(TimeParser::parse(text, *parsing.store));
}

BENCHMARK_CAPTURE(timeParserParse, hour, "9")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, leading_zero, "06:00")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, zone_word, "3pm est")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, place_code, "9 lon")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, prefix_and_suffix, "10 in gmt time")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, search_alias_and_day, "7:30am ny tue")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, day_word_and_zone, "tmrw 5pm pst")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, catalogue_code, "9 man")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, search_name, "9 manila")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, not_a_time, "lon 9")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(timeParserParse, no_such_place, "9 zzz")->Unit(benchmark::kMicrosecond);

} // namespace
