#include "places/Cities.h"

#include <benchmark/benchmark.h>

namespace {

// The settings view searches on every keystroke and every redraw of its match list.
void citiesSearch(benchmark::State& state, const char* query)
{
    Cities::curated();
    Cities::zones();
    const QString text = QString::fromUtf8(query);
    for (auto _ : state)
        benchmark::DoNotOptimize(Cities::search(text));
}

BENCHMARK_CAPTURE(citiesSearch, one_letter, "s");
BENCHMARK_CAPTURE(citiesSearch, word, "lon");
BENCHMARK_CAPTURE(citiesSearch, nothing, "zzz");

} // namespace
