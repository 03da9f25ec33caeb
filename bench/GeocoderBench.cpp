#include "places/Cities.h"
#include "platform/GeoNamesGeocoder.h"

#include <benchmark/benchmark.h>

namespace {

// One press of the look-up button, as the worker thread runs it: every query the gaps ask for.
void geocoderLookUp(benchmark::State& state, const char* query)
{
    GeoNamesGeocoder geocoder;
    // The first query of the process folds the library's names and reads its catalogues of other
    // languages' names once; the user pays that only once.
    geocoder.geocode(QStringLiteral("a"));
    const QString text = QString::fromUtf8(query);
    for (auto _ : state)
        benchmark::DoNotOptimize(Cities::lookUp(text, geocoder));
}

BENCHMARK_CAPTURE(geocoderLookUp, beginning, "bang")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, city, "springfield")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, accented_both_forms, "São Paulo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, two_words, "new york")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, city_comma_country, "paris, france")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, name_in_another_language, "Москва")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(geocoderLookUp, nothing, "xyzzy")->Unit(benchmark::kMillisecond);

} // namespace
