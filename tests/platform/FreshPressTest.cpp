/*
 * Replays lists of key presses and releases through FreshPress and counts the presses it accepts
 * as new. A press is expected to be refused while the key is already down, or when it carries the
 * same time as the last release. Each row starts with a new rule object, so no state passes
 * between rows.
 */
#include "TestEnvironment.h"

#include "platform/FreshPress.h"

// One key event as the server reports it: a press or a release at a server time.
struct KeyEvent {
    bool press;
    quint32 time;
};
Q_DECLARE_METATYPE(QList<KeyEvent>)

namespace {
KeyEvent down(quint32 time)
{
    return {true, time};
}
KeyEvent up(quint32 time)
{
    return {false, time};
}
} // namespace

class FreshPressTest : public QObject {
    Q_OBJECT
private slots:
    void countsOnlyFreshPresses_data()
    {
        QTest::addColumn<QList<KeyEvent>>("events");
        QTest::addColumn<int>("fresh");
        QTest::newRow("one press") << QList{down(100), up(180)} << 1;
        QTest::newRow("two presses") << QList{down(100), up(180), down(400), up(470)} << 2;
        QTest::newRow("repeats without releases while held")
            << QList{down(100), down(760), down(800), down(840), up(900)} << 1;
        QTest::newRow("repeats as release and press at one time")
            << QList{down(100), up(760), down(760), up(800), down(800), up(900)} << 1;
        QTest::newRow("a press right after a real release") << QList{down(100), up(200), down(201)} << 2;
        // The press at 100 counts and the one at 5000 does not, as the key still seems held. The
        // release at 5100 clears that, so 6000 counts: 2.
        QTest::newRow("a missed release costs one press only")
            << QList{down(100), down(5000), up(5100), down(6000)} << 2;
        // The second press, at 5, is numerically below the release at 0xfffffffa but still counts,
        // so times cannot be judged by which is larger.
        QTest::newRow("server time wrapping round") << QList{down(0xfffffff0u), up(0xfffffffau), down(5), up(60)} << 2;
        QTest::newRow("a lone release") << QList{up(50), down(90)} << 1;
        QTest::newRow("a press at a lone release's time") << QList{up(50), down(50)} << 0;
    }
    void countsOnlyFreshPresses()
    {
        QFETCH(QList<KeyEvent>, events);
        QFETCH(int, fresh);
        FreshPress rule;
        int count = 0;
        for (const KeyEvent& event : events) {
            if (!event.press)
                rule.release(event.time);
            else if (rule.press(event.time))
                ++count;
        }
        QCOMPARE(count, fresh);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, FreshPressTest)
#include "FreshPressTest.moc"
