/*
 * Feeds pointer positions to HoverPoll tick by tick and checks the step it answers and the
 * counters it keeps. Folded ears watch a narrow zone round the notch and open on the third tick in
 * a row inside it; open ears watch a wider zone round the cap and fold on the eighth tick in a row
 * outside it. The first table works in logical points with fixed frames. The second sends device
 * pixels through ScreenPixels::toLogical first, so a mistake in either the conversion or the zones
 * shows at the edges. Each row starts with a fresh HoverPoll, because dwell and away carry over
 * from tick to tick.
 */
#include "TestEnvironment.h"

#include "platform/ScreenPixels.h"
#include "shell/HoverPoll.h"

#include <QCoreApplication>

using Points = QList<QPointF>;
// QtTest can only carry a type in a data column once the meta-type system knows it.
Q_DECLARE_METATYPE(HoverPoll::Step)

namespace {
// A 184 × 24 notch at the top of a 1280-wide screen, and the ears' window over it.
const QRectF notch(548, 0, 184, 24);
// Centred on 640 like the notch, and 99 wider on either side: 548 - 99 = 449 and 184 + 2 × 99 =
// 382.
const QRectF capFrame(449, 0, 382, 24);
const QPointF onNotch(640, 10);
const QPointF away(100, 500);
} // namespace

class HoverPollTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the pointer's path, the two flags held for the whole path, and what is left
    // after the last tick: its step and both counters. Steps answered earlier in the path are not
    // compared, so a row must end on the tick it is about.
    void ticks_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<bool>("open");
        QTest::addColumn<HoverPoll::Step>("last");
        QTest::addColumn<int>("dwell");
        QTest::addColumn<int>("away");

        using S = HoverPoll::Step;
        QTest::newRow("three ticks on the notch open the ears")
            << Points{onNotch, onNotch, onNotch} << false << false << S::expand << 3 << 0;
        QTest::newRow("two ticks are not enough") << Points{onNotch, onNotch} << false << false << S::none << 2 << 0;
        // The dwell goes 1, 2, 0, 1, 2. Had it only paused while away, the fourth tick would have
        // been the third on the notch and the ears would have opened.
        QTest::newRow("one tick away resets the dwell")
            << Points{onNotch, onNotch, away, onNotch, onNotch} << false << false << S::none << 2 << 0;
        // Parentheses pick QList's count-and-value constructor, three copies of one point. x is
        // 540 here, the zone's left edge, which belongs to the zone.
        QTest::newRow("8 left of the notch counts")
            << Points(3, QPointF(notch.left() - 8, 10)) << false << false << S::expand << 3 << 0;
        QTest::newRow("9 left of the notch does not")
            << Points(3, QPointF(notch.left() - 9, 10)) << false << false << S::none << 0 << 0;
        // The edges are not alike: the left one at 540 counts, the right one at 732 + 8 = 740 is
        // already outside. QRectF::right() is left plus width, without the one less that QRect
        // gives.
        QTest::newRow("8 right of the notch does not")
            << Points(3, QPointF(notch.right() + 8, 10)) << false << false << S::none << 0 << 0;
        // y is 26. The lower edge counts, unlike the right one.
        QTest::newRow("2 below the notch counts")
            << Points(3, QPointF(640, notch.bottom() + 2)) << false << false << S::expand << 3 << 0;
        QTest::newRow("3 below the notch does not")
            << Points(3, QPointF(640, notch.bottom() + 3)) << false << false << S::none << 0 << 0;
        QTest::newRow("6 above the notch's top does not")
            << Points(3, QPointF(640, notch.top() - 6)) << false << false << S::none << 0 << 0;
        // The zone reaches above the screen's top as well, so a y of -5 still counts while -6 does
        // not.
        QTest::newRow("5 above the notch's top counts")
            << Points(3, QPointF(640, notch.top() - 5)) << false << false << S::expand << 3 << 0;
        // The counter stays at 8 on the tick that folds; it is not cleared along with the answer.
        QTest::newRow("eight ticks away fold the ears") << Points(8, away) << true << false << S::collapse << 0 << 8;
        QTest::newRow("seven ticks away do not") << Points(7, away) << true << false << S::none << 0 << 7;
        // (433, 30) lies on the left edge of the ears' zone and below the cap, yet within its 16
        // points of margin. It clears the seven ticks counted so far, so the last point is tick 1
        // and not tick 8.
        QTest::newRow("back on the ears resets the count")
            << (Points(7, away) << QPointF(capFrame.left() - 16, 30) << away) << true << false << S::none << 0 << 1;
        QTest::newRow("17 left of the ears is away")
            << Points(8, QPointF(capFrame.left() - 17, 10)) << true << false << S::collapse << 0 << 8;
        QTest::newRow("16 below the ears is on them")
            << Points(8, QPointF(640, capFrame.bottom() + 16)) << true << false << S::none << 0 << 0;
        // Twenty ticks are well past the eight that would fold the ears; with the panel open the
        // counter does not even start.
        QTest::newRow("frozen while the panel is open") << Points(20, away) << true << true << S::none << 0 << 0;
    }
    // One poll takes the whole path, since the counters are what is being tested. Both zones go in
    // on every tick, and the expanded flag decides which one matters.
    void ticks()
    {
        QFETCH(Points, points);
        QFETCH(bool, expanded);
        QFETCH(bool, open);
        QFETCH(HoverPoll::Step, last);
        QFETCH(int, dwell);
        QFETCH(int, away);
        HoverPoll poll;
        HoverPoll::Step step = HoverPoll::Step::none;
        for (const QPointF& p : points)
            step = poll.tick(p, expanded, open, HoverPoll::notchZone(notch), HoverPoll::earsZone(capFrame));
        QCOMPARE(step, last);
        QCOMPARE(poll.dwell, dwell);
        QCOMPARE(poll.away, away);
    }

    // A 2880 × 1800 display scaled by Qt: the pointer comes in device pixels, the notch and the ears are laid out
    // in logical ones, 184 × 24 at the top centre with the ears' window 382 wide over it.
    void scaledTicks_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("device");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<HoverPoll::Step>("last");

        using S = HoverPoll::Step;
        // At 2 the screen is 1440 wide: the notch runs from 628 to 812, its zone from 620 to 820 and down to 26,
        // the ears' zone from 513 to 927 and down to 40.
        QTest::newRow("at 2: the centre of the notch") << 2.0 << QPoint(1440, 10) << false << S::expand;
        // 1240 / 2 = 620, exactly the zone's left edge; the next row's 1239 gives 619.5 and falls
        // outside. A conversion that rounded to whole points could blur the two.
        QTest::newRow("at 2: the zone's left edge") << 2.0 << QPoint(1240, 10) << false << S::expand;
        QTest::newRow("at 2: half a point left of it") << 2.0 << QPoint(1239, 10) << false << S::none;
        QTest::newRow("at 2: the last pixel before the right edge") << 2.0 << QPoint(1639, 10) << false << S::expand;
        QTest::newRow("at 2: the right edge") << 2.0 << QPoint(1640, 10) << false << S::none;
        QTest::newRow("at 2: 2 points below the notch") << 2.0 << QPoint(1440, 52) << false << S::expand;
        QTest::newRow("at 2: half a point further down") << 2.0 << QPoint(1440, 53) << false << S::none;
        QTest::newRow("at 2: where the notch is in device pixels counts for nothing")
            << 2.0 << QPoint(1900, 10) << false << S::none;
        QTest::newRow("at 2: the ears' left edge keeps them") << 2.0 << QPoint(1026, 10) << true << S::none;
        QTest::newRow("at 2: half a point left of the ears folds them")
            << 2.0 << QPoint(1025, 10) << true << S::collapse;
        QTest::newRow("at 2: 16 below the ears keeps them") << 2.0 << QPoint(1440, 80) << true << S::none;
        QTest::newRow("at 2: half a point further down folds them") << 2.0 << QPoint(1440, 81) << true << S::collapse;
        // At 1.5 the screen is 1920 wide: the notch runs from 868 to 1052, its zone from 860 to 1060 and down to 26,
        // the ears' zone from 753 to 1167 and down to 40.
        QTest::newRow("at 1.5: the centre of the notch") << 1.5 << QPoint(1440, 10) << false << S::expand;
        QTest::newRow("at 1.5: the zone's left edge") << 1.5 << QPoint(1290, 10) << false << S::expand;
        QTest::newRow("at 1.5: a third of a point left of it") << 1.5 << QPoint(1289, 10) << false << S::none;
        QTest::newRow("at 1.5: the last pixel before the right edge") << 1.5 << QPoint(1589, 10) << false << S::expand;
        QTest::newRow("at 1.5: the right edge") << 1.5 << QPoint(1590, 10) << false << S::none;
        QTest::newRow("at 1.5: 2 points below the notch") << 1.5 << QPoint(1440, 39) << false << S::expand;
        QTest::newRow("at 1.5: the next pixel down") << 1.5 << QPoint(1440, 40) << false << S::none;
        // The zone's edge at 753 would be device pixel 1129.5, between two pixels: 1130 gives
        // 753.33 and is inside, 1129 gives 752.67 and is outside.
        QTest::newRow("at 1.5: the ears' left edge keeps them") << 1.5 << QPoint(1130, 10) << true << S::none;
        QTest::newRow("at 1.5: a pixel left of the ears folds them") << 1.5 << QPoint(1129, 10) << true << S::collapse;
        QTest::newRow("at 1.5: 16 below the ears keeps them") << 1.5 << QPoint(1440, 60) << true << S::none;
        QTest::newRow("at 1.5: the next pixel down folds them") << 1.5 << QPoint(1440, 61) << true << S::collapse;
    }
    // Holds the pointer still for just as many ticks as the change needs, so the last step is
    // either that change or none. The frames are rebuilt from the ratio: at 1.5 the width is 1920
    // and the notch starts at 960 - 92 = 868.
    void scaledTicks()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, device);
        QFETCH(bool, expanded);
        QFETCH(HoverPoll::Step, last);
        // One screen in device pixels with its origin at zero, so converting comes down to
        // dividing by the ratio.
        const QList<ScreenPixels::Screen> screens{{QRect(0, 0, 2880, 1800), QPoint(0, 0), ratio}};
        const qreal width = 2880 / ratio;
        const QRectF scaledNotch(width / 2 - 92, 0, 184, 24);
        const QRectF scaledCap(width / 2 - 191, 0, 382, 24);
        HoverPoll poll;
        HoverPoll::Step step = HoverPoll::Step::none;
        const int ticks = expanded ? HoverPoll::awayTicks : HoverPoll::dwellTicks;
        for (int i = 0; i < ticks; ++i)
            step = poll.tick(ScreenPixels::toLogical(screens, device), expanded, false,
                HoverPoll::notchZone(scaledNotch), HoverPoll::earsZone(scaledCap));
        QCOMPARE(step, last);
    }

    // An unknown position is neither on the notch nor away from it: a dwell of 2 must not become 3
    // and open the ears, nor drop to 0.
    void noPointerChangesNothing()
    {
        HoverPoll poll;
        poll.dwell = 2;
        QCOMPARE(poll.tick(std::nullopt, false, false, HoverPoll::notchZone(notch), HoverPoll::earsZone(capFrame)),
            HoverPoll::Step::none);
        QCOMPARE(poll.dwell, 2);
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
TAVIMORE_TEST_MAIN(QCoreApplication, HoverPollTest)
#include "HoverPollTest.moc"
