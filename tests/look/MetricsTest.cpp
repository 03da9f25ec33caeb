/*
 * Pins the panel's layout numbers, the height of a stack of rows and the x position of an hour to
 * figures worked out by hand. The table-driven slots take their cases from the _data slot of the
 * same name, so a new case is one more row. Later figures build on earlier ones, so changing one
 * base size makes several rows fail together. The last slot is checked while compiling, before any
 * test runs.
 */
#include "TestEnvironment.h"

#include "look/Metrics.h"

#include <limits>

class MetricsTest : public QObject {
    Q_OBJECT
private slots:
    void constants_data()
    {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("pad") << Metrics::pad << 28.0;
        QTest::newRow("header") << Metrics::header << 236.0;
        QTest::newRow("headerGap") << Metrics::headerGap << 18.0;
        QTest::newRow("cell") << Metrics::cell << 30.0;
        QTest::newRow("gap") << Metrics::gap << 2.0;
        QTest::newRow("cellHeight") << Metrics::cellHeight << 44.0;
        QTest::newRow("rowHeight") << Metrics::rowHeight << 56.0;
        QTest::newRow("rowGap") << Metrics::rowGap << 8.0;
        QTest::newRow("top") << Metrics::top << 40.0;
        QTest::newRow("bleed") << Metrics::bleed << 60.0;
        QTest::newRow("hiddenHeight") << Metrics::hiddenHeight << 26.0;
        // A cell and the gap after it: 30 + 2 = 32.
        QTest::newRow("pitch") << Metrics::pitch << 32.0;
        // The figures add up from the left: 28 + 236 + 18 + 60 = 342.
        QTest::newRow("gridX") << Metrics::gridX << 342.0;
        // 24 columns without a gap after the last: 24 * 32 - 2 = 766.
        QTest::newRow("gridWidth") << Metrics::gridWidth << 766.0;
        // The grid's end plus one bleed and one pad: 342 + 766 + 60 + 28 = 1196.
        QTest::newRow("panelWidth") << Metrics::panelWidth << 1196.0;
        QTest::newRow("last cell ends at 1108") << Metrics::gridX + 23 * Metrics::pitch + Metrics::cell << 1108.0;
        QTest::newRow("strip starts at 282") << Metrics::gridX - Metrics::bleed << 282.0;
        QTest::newRow("strip ends at 1168") << Metrics::gridX + Metrics::gridWidth + Metrics::bleed << 1168.0;
    }
    void constants()
    {
        QFETCH(qreal, value);
        QFETCH(qreal, expected);
        QCOMPARE(value, expected);
    }

    void rowsHeight_data()
    {
        QTest::addColumn<QList<bool>>("hidden");
        QTest::addColumn<qreal>("height");
        QTest::newRow("no rows") << QList<bool>{} << 0.0;
        QTest::newRow("one shown") << QList<bool>{false} << 56.0;
        QTest::newRow("one folded") << QList<bool>{true} << 26.0;
        // Gaps stand between rows only, and a folded row still has its gaps: 56 + 8 + 26 + 8 + 56
        // = 154.
        QTest::newRow("shown folded shown") << QList<bool>{false, true, false} << 154.0;
        QTest::newRow("six shown") << QList<bool>(6, false) << 6 * 56.0 + 5 * 8.0;
        QTest::newRow("all folded") << QList<bool>(3, true) << 3 * 26.0 + 2 * 8.0;
    }
    void rowsHeight()
    {
        QFETCH(QList<bool>, hidden);
        QFETCH(qreal, height);
        QCOMPARE(Metrics::rowsHeight(hidden), height);
    }

    void x_data()
    {
        QTest::addColumn<double>("hour");
        QTest::addColumn<qreal>("x");
        QTest::newRow("start of the day") << 0.0 << 342.0;
        // Within an hour, x moves over the cell's 30 and not the pitch of 32: 342 + 0.5 * 30 =
        // 357.
        QTest::newRow("half an hour crosses half the cell") << 0.5 << 357.0;
        QTest::newRow("next hour skips the gap") << 1.0 << 374.0;
        // Just short of 404, where the cell ends; the 2 of the gap are jumped when the hour turns.
        QTest::newRow("just before an hour stays in the cell") << 1.999 << 374.0 + 30 * 0.999;
        QTest::newRow("last half hour") << 23.5 << 1093.0;
        // 342 + 24 * 32 = 1110, which is one gap past the last cell's end at 1108.
        QTest::newRow("end of the day is a 25th column") << 24.0 << 1110.0;
        QTest::newRow("past the end sticks to it") << 30.0 << 1110.0;
        QTest::newRow("before the start sticks to it") << -3.0 << 342.0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1110.0;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 342.0;
        // NaN compares false with every number, so its result depends on how the limits are
        // written; this row fixes it at the left edge.
        QTest::newRow("not a number counts as the start") << std::numeric_limits<double>::quiet_NaN() << 342.0;
    }
    void x()
    {
        QFETCH(double, hour);
        QFETCH(qreal, x);
        QCOMPARE(Metrics::x(hour), x);
    }

    void xIsAConstantExpression()
    {
        // If x() stopped being constexpr, or gave another value here, this file would no longer
        // compile.
        static_assert(Metrics::x(24) == 1110);
        static_assert(Metrics::panelWidth == 1196);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, MetricsTest)
#include "MetricsTest.moc"
