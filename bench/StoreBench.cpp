#include "StoreFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Six places and this computer away in Dubai, planning from there: seven rows, the most the ribbon plans
// with, each country with a year of holidays on disk.
struct Ribbon {
    StoreFixture fixture{QStringLiteral("Asia/Dubai"), QDateTime(QDate(2025, 1, 7), QTime(14, 22), Qt::UTC)};
    Store* store = nullptr;

    explicit Ribbon(bool rolling)
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.rolling = rolling;
        c.travel = Travel{QStringLiteral("Asia/Dubai"), true};
        c.places = {
            makePlace("London", "LON", "Europe/London", true),
            makePlace("New York", "NYC", "America/New_York"),
            makePlace("Bangalore", "BLR", "Asia/Kolkata"),
            makePlace("Tokyo", "TYO", "Asia/Tokyo"),
            makePlace("Sydney", "SYD", "Australia/Sydney"),
            makePlace("São Paulo", "SAO", "America/Sao_Paulo"),
        };
        fixture.writeConfig(c);
        for (const char* code : {"GB", "US", "IN", "JP", "AU", "BR", "AE"}) {
            QList<std::tuple<QString, QString, QString>> days;
            for (int month = 1; month <= 12; ++month) {
                days.append({dayKey(QDate(2025, month, 6)), QStringLiteral("Feast"), QString()});
                days.append({dayKey(QDate(2025, month, 8)), QStringLiteral("Fair"), QStringLiteral("North")});
            }
            fixture.writeHolidays(QString::fromLatin1(code), days);
        }
        store = &fixture.make();
        store->setFormat(HourFormat::utc);
    }
};

void fairestCol(benchmark::State& state, bool rolling)
{
    Ribbon ribbon(rolling);
    if (ribbon.store->visiblePlaces().size() != 7)
        state.SkipWithError("expected seven planning rows");
    for (auto _ : state)
        benchmark::DoNotOptimize(ribbon.store->fairestCol());
}

// What one redraw of the ribbon asks of the model: each row's shaded cells (a strip of 24 and the
// partial ones either side), the fairest hour for the outline, the proposal bar and the copy action,
// the day-off notes, and each row header's texts.
void modelPass(benchmark::State& state)
{
    Ribbon ribbon(false);
    Store& s = *ribbon.store;
    for (auto _ : state) {
        const QList<Row> rows = s.rows();
        const QDateTime start = s.dayStart();
        const QDateTime focus = s.focus();
        for (const Row& row : rows) {
            for (int c = -2; c < 27; ++c)
                benchmark::DoNotOptimize(s.phase(row, start.addSecs(qint64(c) * 3600), true));
        }
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(s.fairestCol());
        benchmark::DoNotOptimize(s.offNotes(focus));
        for (const Row& row : rows) {
            benchmark::DoNotOptimize(s.time(focus, row));
            benchmark::DoNotOptimize(s.date(focus, row));
            benchmark::DoNotOptimize(s.diff(row, focus));
            benchmark::DoNotOptimize(row.abbr(focus));
            benchmark::DoNotOptimize(s.range(focus, row));
        }
    }
}

BENCHMARK_CAPTURE(fairestCol, calendar, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fairestCol, rolling, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(modelPass)->Unit(benchmark::kMicrosecond);

} // namespace
