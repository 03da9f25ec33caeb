/*
 * Pins the ribbon's geometry to exact panel coordinates: row tops, hour cells, the meeting block,
 * the now line, the outlines, and the way back from a mouse position to an hour. QtTest fills each
 * table through a _data slot, then runs the slot of the same name once per row. Most tests pass
 * bare numbers to RibbonLayout; stripMinute and hoverColumn build a Planner because they need a
 * store's day start or scroll. The numbers share one axis: with no scroll hour 0 is at x 342,
 * hours are 32 apart and cells are 30 wide, so changing one metric moves expectations in several
 * tables.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "ribbon/RibbonLayout.h"

#include <limits>

// hoverColumn_data puts this type in a data column, and QtTest keeps column values by metatype.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A store planning from zone, at a moment, in a view.
struct Planner {
    StoreFixture fixture;
    // Points at the store that make() returns by reference; a Planner does not delete it.
    Store* store = nullptr;

    Planner(const char* zone, const QDateTime& now, bool rolling = false)
        : fixture(QString::fromUtf8(zone), now)
    {
        Config c = Config::defaults(QString::fromUtf8(zone));
        c.rolling = rolling;
        // Written before make() so that the store starts out in this zone and view. hoverColumn
        // relies on that when it expects a scroll of 0.5.
        fixture.writeConfig(c);
        store = &fixture.make();
    }
};

} // namespace

class RibbonLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // A shown row is 56 high, a folded one 26, with 8 between neighbours and the first at 40. With
    // a fold in the middle: 40 + 56 + 8 = 104, then 104 + 26 + 8 = 138, and 138 + 56 gives the
    // grid height 194. No gap follows the last row, and with no rows only the top margin of 40 is
    // left.
    void verticalLayout_data()
    {
        QTest::addColumn<QList<bool>>("hidden");
        QTest::addColumn<QList<qreal>>("tops");
        QTest::addColumn<qreal>("gridHeight");
        QTest::newRow("no rows") << QList<bool>{} << QList<qreal>{} << 40.0;
        QTest::newRow("one shown row") << QList<bool>{false} << QList<qreal>{40} << 96.0;
        QTest::newRow("a folded row between two shown")
            << QList<bool>{false, true, false} << QList<qreal>{40, 104, 138} << 194.0;
        QTest::newRow("six shown rows") << QList<bool>(6, false) << QList<qreal>{40, 104, 168, 232, 296, 360} << 416.0;
    }
    void verticalLayout()
    {
        QFETCH(QList<bool>, hidden);
        QFETCH(QList<qreal>, tops);
        QFETCH(qreal, gridHeight);
        QCOMPARE(RibbonLayout::rowTops(hidden), tops);
        QCOMPARE(RibbonLayout::gridHeight(hidden), gridHeight);
        // Ties the grid height to Metrics::rowsHeight, the height from which a later test sizes
        // the block and the outlines.
        QCOMPARE(RibbonLayout::gridHeight(hidden), Metrics::top + Metrics::rowsHeight(hidden));
    }

    // The expected minute is what the row's clock shows past the hour when the home day starts.
    // Midnight in Kolkata is 18:30 in London, hence 30, and 00:15 in Kathmandu, hence 15. It is a
    // minute of the hour and not a zone difference, so New York's 19:00 gives 0.
    void stripMinute_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("minute");
        QTest::newRow("whole hours apart") << QByteArray("Europe/London") << QByteArray("America/New_York") << 0;
        QTest::newRow("Kolkata against a whole-hour home")
            << QByteArray("Europe/London") << QByteArray("Asia/Kolkata") << 30;
        QTest::newRow("Kathmandu against a whole-hour home")
            << QByteArray("Europe/London") << QByteArray("Asia/Kathmandu") << 45;
        QTest::newRow("whole-hour row against a half-hour home")
            << QByteArray("Asia/Kolkata") << QByteArray("Europe/London") << 30;
        QTest::newRow("Kathmandu against a half-hour home")
            << QByteArray("Asia/Kolkata") << QByteArray("Asia/Kathmandu") << 15;
        QTest::newRow("the home row itself") << QByteArray("Asia/Kathmandu") << QByteArray("Asia/Kathmandu") << 0;
    }
    void stripMinute()
    {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, row);
        QFETCH(int, minute);
        Planner p(home.constData(), utc(2025, 1, 7, 15));
        QCOMPARE(RibbonLayout::stripMinute(p.store->dayStart(), QTimeZone(row)), minute);
    }

    // The origin is −4 less 32 for a whole hour of minute and scroll together. With 30 minutes and
    // a scroll of 0.5 that is −4 − 16 − 16 = −36. Hour 0 lies two pitches after the strip's start,
    // at 282 − 36 + 64 = 310.
    void stripOrigin_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<double>("scroll");
        QTest::addColumn<qreal>("origin");
        QTest::addColumn<qreal>("hourZero");
        // A streamed value must have exactly its column's type, so the double columns take 0.0; a
        // plain 0 there would be an int and stop the run.
        QTest::newRow("on the hour: hour 0 at the grid's left edge") << 0 << 0.0 << -4.0 << 342.0;
        QTest::newRow("half an hour: 16 further left") << 30 << 0.0 << -20.0 << 326.0;
        QTest::newRow("quarter past: 24 further left (Kathmandu)") << 45 << 0.0 << -28.0 << 318.0;
        QTest::newRow("rolling view, half the hour gone") << 0 << 0.5 << -20.0 << 326.0;
        QTest::newRow("half an hour and half the hour gone") << 30 << 0.5 << -36.0 << 310.0;
    }
    void stripOrigin()
    {
        QFETCH(int, minute);
        QFETCH(double, scroll);
        QFETCH(qreal, origin);
        QFETCH(qreal, hourZero);
        QCOMPARE(RibbonLayout::stripOrigin(minute, scroll), origin);
        const QRectF zero = RibbonLayout::cell(0, minute, scroll, 40);
        // For a row top of 40 the cell starts 6 lower and is 44 high, which leaves another 6 under
        // it in a 56-high row.
        QCOMPARE(zero, QRectF(hourZero, 46, 30, 44));
        // Hour −2 begins the strip and the cells follow at the pitch.
        QCOMPARE(RibbonLayout::cell(-2, minute, scroll, 40).left(), RibbonLayout::stripX + origin);
        QCOMPARE(RibbonLayout::cell(23, minute, scroll, 40).left(), hourZero + 23 * 32);
    }

    // The frame depends on the row's top alone, so it stays put while the cells scroll inside it.
    // The fade stops are measured from its left edge: 60 is 342 − 282 and 826 is 1108 − 282, so
    // the full value holds from hour 0's left edge to the right edge of hour 23's cell, and both
    // ends are 0.
    void stripFrameAndFade()
    {
        QCOMPARE(RibbonLayout::stripFrame(104), QRectF(282, 110, 886, 44));
        const auto stops = RibbonLayout::fadeStops();
        QCOMPARE(stops.first(), (QPair<qreal, qreal>(0, 0)));
        QCOMPARE(stops.last(), (QPair<qreal, qreal>(886, 0)));
        QCOMPARE(stops.size(), 8);
        QCOMPARE(stops[3], (QPair<qreal, qreal>(60, 1)));
        QCOMPARE(stops[4], (QPair<qreal, qreal>(826, 1)));
    }

    // An edge is placed by whole hours at 32 each plus its fraction across the 30 of a cell, and
    // the box then reaches 2 further on each side. For 45 minutes at 9:30 the start is 342 + 288 +
    // 15 = 645 and the end, 10:15, is 342 + 320 + 7.5 = 669.5, so the box runs from 643 to 671.5.
    void block_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("scroll");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("labelCentre");
        // Six shown rows and the five gaps between them, 376. The box starts 4 above the rows and
        // ends 4 below, hence the added 8.
        const qreal h = 6 * 56 + 5 * 8;
        QTest::newRow("60 minutes at 9") << 9.0 << 60 << 0.0 << QRectF(628, 36, 36, h + 8) << 646.0;
        QTest::newRow("15 minutes at 9") << 9.0 << 15 << 0.0 << QRectF(628, 36, 11.5, h + 8) << 633.75;
        QTest::newRow("45 minutes at half past 9") << 9.5 << 45 << 0.0 << QRectF(643, 36, 28.5, h + 8) << 657.25;
        // With no scroll the edges are held between hour 0 at 342 and hour 24 at 1110. A block
        // wholly outside has both edges on the same limit, and the 2 added on each side still
        // leaves a box 4 wide.
        QTest::newRow("running past 24 is cut at 1110") << 23.5 << 60 << 0.0 << QRectF(1091, 36, 21, h + 8) << 1101.5;
        QTest::newRow("wholly past 24: a sliver from 1108")
            << 25.0 << 60 << 0.0 << QRectF(1108, 36, 4, h + 8) << 1110.0;
        QTest::newRow("at exactly 24: a sliver from 1108") << 24.0 << 15 << 0.0 << QRectF(1108, 36, 4, h + 8) << 1110.0;
        QTest::newRow("wholly before column 0: a sliver from 340")
            << -3.0 << 60 << 0.0 << QRectF(340, 36, 4, h + 8) << 342.0;
        QTest::newRow("rolling view moves it with the strips")
            << 9.0 << 60 << 0.5 << QRectF(612, 36, 36, h + 8) << 630.0;
    }
    void block()
    {
        QFETCH(double, start);
        QFETCH(int, minutes);
        QFETCH(double, scroll);
        QFETCH(QRectF, box);
        QFETCH(qreal, labelCentre);
        const RibbonLayout::Block b = RibbonLayout::block(start, minutes, scroll, 6 * 56 + 5 * 8);
        QCOMPARE(b.box, box);
        // The label sits over the middle of the box after cutting, not over the meeting's true
        // middle: 1091 + 21 / 2 = 1101.5 for the block cut at 24.
        QCOMPARE(b.labelCentre, labelCentre);
        QCOMPARE(b.labelTop, 12.0);
    }

    // Uses the same in-cell mapping as the block but without limits: −1.5 is hour −2 plus a half,
    // so 342 − 64 + 15 = 293.
    void nowLine_data()
    {
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("scroll");
        QTest::addColumn<qreal>("centre");
        QTest::newRow("at 9") << 9.0 << 0.0 << 630.0;
        QTest::newRow("at 9:30, over the cell") << 9.5 << 0.0 << 645.0;
        QTest::newRow("before the day, unclamped") << -1.5 << 0.0 << 293.0;
        QTest::newRow("rolling, on the hour") << 12.0 << 0.0 << 726.0;
        // The fraction adds only 30 for an hour while the scroll takes away 32, so the line is not
        // quite still in the rolling view: 726 + 7.5 − 8 = 725.5.
        QTest::newRow("rolling, 15 minutes in") << 12.25 << 0.25 << 725.5;
        QTest::newRow("rolling, 59 minutes in") << 12.0 + 59 / 60.0 << 59 / 60.0 << 726.0 - 2 * 59 / 60.0;
    }
    void nowLine()
    {
        QFETCH(double, hour);
        QFETCH(double, scroll);
        QFETCH(qreal, centre);
        const QRectF line = RibbonLayout::nowLine(hour, scroll, 120);
        // An absolute tolerance, because fractions such as 59 / 60 are not exact in binary.
        QVERIFY2(qAbs(line.center().x() - centre) < 1e-9, qPrintable(QString::number(line.center().x())));
        QCOMPARE(line.width(), 2.0);
        QCOMPARE(line.top(), 32.0);
        QCOMPARE(line.height(), 136.0);
        // In a row with scroll the line may drift at most 2 from the left edge of column 12; rows
        // without scroll are let through.
        QVERIFY(qAbs(line.center().x() - 726) <= 2 || scroll == 0);
    }

    // Column 8 starts at 342 + 256 = 598, so its label is centred at 598 + 16 = 614. The fairest
    // outline stands 2 outside the cell's sides and 6 beyond the rows at top and bottom; the hover
    // outline stands 1 and 2 outside.
    void fairestMarks()
    {
        // Centred half a pitch into the column.
        QCOMPARE(RibbonLayout::fairestLabel(8, 0, 14), QRectF(574, 14, 80, 14));
        QCOMPARE(RibbonLayout::fairestLabel(8, 0.5, 14).center().x(), 598.0);
        QCOMPARE(RibbonLayout::fairestOutline(8, 0, 56), QRectF(596, 34, 34, 68));
        QCOMPARE(RibbonLayout::fairestOutline(8, 0.5, 56), QRectF(580, 34, 34, 68));
        QCOMPARE(RibbonLayout::hoverOutline(0, 0, 56), QRectF(341, 38, 32, 60));
        QCOMPARE(RibbonLayout::hoverOutline(23, 0.25, 56), QRectF(1069, 38, 32, 60));
    }

    // These heights leave out the top margin: 56 + 8 + 26 + 8 + 56 = 154 with the middle row
    // folded, and 3 × 26 + 16 = 94 with all three folded.
    void outlinesFollowHiddenRows_data()
    {
        QTest::addColumn<QList<bool>>("hidden");
        QTest::addColumn<qreal>("rowsHeight");
        QTest::newRow("three shown") << QList<bool>{false, false, false} << 184.0;
        QTest::newRow("the middle one folded") << QList<bool>{false, true, false} << 154.0;
        QTest::newRow("all folded") << QList<bool>{true, true, true} << 94.0;
    }
    void outlinesFollowHiddenRows()
    {
        QFETCH(QList<bool>, hidden);
        QFETCH(qreal, rowsHeight);
        const qreal height = Metrics::rowsHeight(hidden);
        QCOMPARE(height, rowsHeight);
        // Each mark adds a fixed amount to the rows' height, split evenly above and below,
        // whatever is folded.
        QCOMPARE(RibbonLayout::fairestOutline(3, 0, height).height(), rowsHeight + 12);
        QCOMPARE(RibbonLayout::hoverOutline(3, 0, height).height(), rowsHeight + 4);
        QCOMPARE(RibbonLayout::nowLine(3, 0, height).height(), rowsHeight + 16);
        QCOMPARE(RibbonLayout::block(3, 60, 0, height).box.height(), rowsHeight + 8);
        // The marks hang below the rows by at most the overhang the grid's widget adds.
        const qreal bottom = RibbonLayout::gridHeight(hidden) + RibbonLayout::overhang;
        // The now line ends 8 below the rows and the check wants 7 more, so the overhang must be
        // at least 15. A line that reaches lower needs a larger overhang too.
        QVERIFY(RibbonLayout::nowLine(3, 0, height).bottom() + 7 <= bottom);
        QVERIFY(RibbonLayout::fairestOutline(3, 0, height).bottom() <= bottom);
    }

    // The arithmetic the hover and the grid mouse share: a panel x to an offset and an hour of the axis.
    void columnPoint_data()
    {
        // The offset is x − 342 and the hour is offset / 32 + scroll. The fraction runs over the
        // whole pitch here, unlike the block's edges, so a point in the gap still belongs to the
        // cell before it.
        QTest::addColumn<qreal>("x");
        QTest::addColumn<double>("scroll");
        QTest::addColumn<bool>("over");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<double>("hour");
        const qreal inf = std::numeric_limits<qreal>::infinity();
        QTest::newRow("just left of hour 0") << 341.9 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("hour 0's left edge is hour 0") << 342.0 << 0.0 << true << 0.0 << 0.0;
        QTest::newRow("half a column in is half past") << 358.0 << 0.0 << true << 16.0 << 0.5;
        QTest::newRow("the gap after a cell still counts") << 373.9 << 0.0 << true << 31.9 << 31.9 / 32;
        QTest::newRow("the last point of hour 23") << 1107.9 << 0.0 << true << 765.9 << 765.9 / 32;
        // The range takes in 342 but not 1108, which is the right edge of hour 23's cell, 1078 +
        // 30.
        QTest::newRow("hour 24's left edge is past the columns") << 1108.0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("rolling: the scroll is added to the hour") << 342.0 << 0.5 << true << 0.0 << 0.5;
        QTest::newRow("rolling: a quarter gone, near the end") << 1107.9 << 0.25 << true << 765.9 << 765.9 / 32 + 0.25;
        QTest::newRow("rolling: the edges do not move with the scroll") << 1108.0 << 0.75 << false << 0.0 << 0.0;
        // Every ordered comparison with a NaN is false, so a test that only rejects what is too
        // far left or right would let it through; x has to be shown to lie inside the range.
        QTest::newRow("not a number is over no column")
            << std::numeric_limits<qreal>::quiet_NaN() << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("far right") << inf << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("far left") << -inf << 0.0 << false << 0.0 << 0.0;
    }
    void columnPoint()
    {
        QFETCH(qreal, x);
        QFETCH(double, scroll);
        QFETCH(bool, over);
        QFETCH(qreal, offset);
        QFETCH(double, hour);
        const std::optional<RibbonLayout::ColumnPoint> at = RibbonLayout::columnPoint(x, scroll);
        QCOMPARE(at.has_value(), over);
        // Rows that expect no column carry zeros only to fill the table, and those are not
        // compared.
        if (at) {
            QCOMPARE(at->offset, offset);
            QCOMPARE(at->hour, hour);
        }
    }

    // The last argument, 96, is the lower limit and is itself outside; y 32 is outside as well.
    // The column is the whole part of the hour: (500 − 342) / 32 = 4.94 gives 4.
    void hoverColumn_data()
    {
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<std::optional<int>>("column");
        const std::optional<int> none;
        QTest::newRow("x 341 is left of the grid") << false << QPointF(341, 60) << none;
        QTest::newRow("x 342, y 33 is column 0") << false << QPointF(342, 33) << std::optional<int>(0);
        QTest::newRow("y 32 is above the rows' band") << false << QPointF(500, 32) << none;
        QTest::newRow("in the gap after column 0 still column 0") << false << QPointF(373, 60) << std::optional<int>(0);
        QTest::newRow("x 1107 is column 23") << false << QPointF(1107, 60) << std::optional<int>(23);
        QTest::newRow("x 1108 is past the grid") << false << QPointF(1108, 60) << none;
        QTest::newRow("below the grid area") << false << QPointF(500, 96) << none;
        QTest::newRow("last point of the grid area") << false << QPointF(500, 95.5) << std::optional<int>(4);
        // With a scroll of 0.5, x 342 is hour 0.5, which would be column 0, but 1 is the first
        // column offered. In the next row 180 / 32 + 0.5 = 6.125 gives 6.
        QTest::newRow("rolling: column 0 is not offered") << true << QPointF(342, 60) << std::optional<int>(1);
        QTest::newRow("rolling: the scroll is added")
            << true << QPointF(342 + 32 * 5 + 20, 60) << std::optional<int>(6);
    }
    void hoverColumn()
    {
        QFETCH(bool, rolling);
        QFETCH(QPointF, point);
        QFETCH(std::optional<int>, column);
        // 15:30 in London: in the rolling view half the hour has gone.
        Planner p("Europe/London", utc(2025, 1, 7, 15, 30), rolling);
        // Checks the setup first, so that a wrong scroll is not mistaken for a wrong column.
        QCOMPARE(p.store->scroll(), rolling ? 0.5 : 0.0);
        QCOMPARE(RibbonLayout::hoverColumn(*p.store, point, 96), column);
    }
};

// No widgets are created, so a QCoreApplication is enough. The .moc must be included below because
// the Q_OBJECT class is declared in a .cpp.
TAVIMORE_TEST_MAIN(QCoreApplication, RibbonLayoutTest)
#include "RibbonLayoutTest.moc"
