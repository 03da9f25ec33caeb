#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The ribbon's benchmarks paint widgets, which need an application with a screen, if only an offscreen one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Shown panels paint at two pixels a point, as on the screens the speed targets are set for.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
