#include "TestEnvironment.h"

#include "shell/HoverPoll.h"

#include <QCoreApplication>

using Points = QList<QPointF>;
Q_DECLARE_METATYPE(HoverPoll::Step)

namespace {
// A 184 × 24 notch at the top of a 1280-wide screen, and the ears' window over it.
const QRectF notch(548, 0, 184, 24);
const QRectF capFrame(449, 0, 382, 24);
const QPointF onNotch(640, 10);
const QPointF away(100, 500);
} // namespace

class HoverPollTest : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("one tick away resets the dwell")
            << Points{onNotch, onNotch, away, onNotch, onNotch} << false << false << S::none << 2 << 0;
        QTest::newRow("8 left of the notch counts")
            << Points(3, QPointF(notch.left() - 8, 10)) << false << false << S::expand << 3 << 0;
        QTest::newRow("9 left of the notch does not")
            << Points(3, QPointF(notch.left() - 9, 10)) << false << false << S::none << 0 << 0;
        QTest::newRow("8 right of the notch does not")
            << Points(3, QPointF(notch.right() + 8, 10)) << false << false << S::none << 0 << 0;
        QTest::newRow("2 below the notch counts")
            << Points(3, QPointF(640, notch.bottom() + 2)) << false << false << S::expand << 3 << 0;
        QTest::newRow("3 below the notch does not")
            << Points(3, QPointF(640, notch.bottom() + 3)) << false << false << S::none << 0 << 0;
        QTest::newRow("6 above the notch's top does not")
            << Points(3, QPointF(640, notch.top() - 6)) << false << false << S::none << 0 << 0;
        QTest::newRow("5 above the notch's top counts")
            << Points(3, QPointF(640, notch.top() - 5)) << false << false << S::expand << 3 << 0;
        QTest::newRow("eight ticks away fold the ears") << Points(8, away) << true << false << S::collapse << 0 << 8;
        QTest::newRow("seven ticks away do not") << Points(7, away) << true << false << S::none << 0 << 7;
        QTest::newRow("back on the ears resets the count")
            << (Points(7, away) << QPointF(capFrame.left() - 16, 30) << away) << true << false << S::none << 0 << 1;
        QTest::newRow("17 left of the ears is away")
            << Points(8, QPointF(capFrame.left() - 17, 10)) << true << false << S::collapse << 0 << 8;
        QTest::newRow("16 below the ears is on them")
            << Points(8, QPointF(640, capFrame.bottom() + 16)) << true << false << S::none << 0 << 0;
        QTest::newRow("frozen while the panel is open") << Points(20, away) << true << true << S::none << 0 << 0;
    }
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

    void noPointerChangesNothing()
    {
        HoverPoll poll;
        poll.dwell = 2;
        QCOMPARE(poll.tick(std::nullopt, false, false, HoverPoll::notchZone(notch), HoverPoll::earsZone(capFrame)),
            HoverPoll::Step::none);
        QCOMPARE(poll.dwell, 2);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HoverPollTest)
#include "HoverPollTest.moc"
