/*
 * Sends made-up press, drag and release events to a GridMouse and checks whether it took them and
 * what time the store then holds as its proposal. The Mouse harness joins a store on a test clock,
 * the panel's flags and the GridMouse, and each test run builds a fresh one, so no drag or
 * proposal carries over. A press that is taken sets or grabs the proposal and starts a drag; a
 * release or a press off the band ends it. In the calendar-day view column n starts at x 342 +
 * 32n, so x 512 lies 5.3 columns in and means 05:00.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "look/Metrics.h"
#include "look/NotchUI.h"
#include "ribbon/RibbonLayout.h"
#include "shell/GridMouse.h"

#include <QGuiApplication>

namespace {

// London alone on today's calendar-day view with a 60-minute meeting: one shown row, so the band runs
// from y 32 to 100 and x 342 to 1108.
struct Mouse {
    // Members are destroyed in reverse order, so the mouse goes before the ui and the fixture it
    // was built from; keep the fixture first and the mouse last.
    StoreFixture fixture;
    Store* store = nullptr;
    NotchUI ui;
    std::unique_ptr<GridMouse> mouse;

    Mouse()
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = {makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London"), true)};
        c.meetingMinutes = 60;
        // Written before make(), so that the store starts from this config.
        fixture.writeConfig(c);
        store = &fixture.make();
        // A press is refused while the panel is closed, so each case starts with it open; the
        // "closed" row of press() shuts it again.
        ui.setPanelShown(true);
        mouse = std::make_unique<GridMouse>(*store, ui);
    }

    bool press(qreal x, qreal y, bool inMainPanel = true)
    {
        return mouse->handle({GridEvent::press, QPointF(x, y), inMainPanel});
    }
    // The default y 60 lies inside the one row, which spans y 40 to 96, so a test that cares only
    // about columns can leave it out.
    bool drag(qreal x, qreal y = 60) { return mouse->handle({GridEvent::drag, QPointF(x, y)}); }
    bool release(qreal x, qreal y = 60) { return mouse->handle({GridEvent::release, QPointF(x, y)}); }

    // The proposal as hours and minutes of today, or "none".
    QString proposal() const
    {
        const auto& p = store->proposal();
        return p ? p->toString(QStringLiteral("HH:mm")) : QStringLiteral("none");
    }
};

} // namespace

class GridMouseTest : public QObject {
    Q_OBJECT

private slots:
    void press_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("proposal");

        // The row begins at y 40 and ends at 96, so the band's limits are 40 - 8 = 32 and 96 + 4 =
        // 100, both still taken. Sideways the right end, 342 + 24 * 32 - 2 = 1108, is itself
        // excluded, while 1107.9 is 23.9 columns in and gives 23:00.
        QTest::newRow("x 512, 60 below the top proposes column 5") << "ribbon" << 512.0 << 60.0 << true << "05:00";
        QTest::newRow("the left edge of hour 0") << "ribbon" << 342.0 << 60.0 << true << "00:00";
        QTest::newRow("just left of hour 0") << "ribbon" << 341.9 << 60.0 << false << "none";
        QTest::newRow("the last point of the grid") << "ribbon" << 1107.9 << 60.0 << true << "23:00";
        QTest::newRow("the grid's right end is outside") << "ribbon" << 1108.0 << 60.0 << false << "none";
        QTest::newRow("8 above the first row counts") << "ribbon" << 512.0 << 32.0 << true << "05:00";
        QTest::newRow("9 above the first row does not") << "ribbon" << 512.0 << 31.0 << false << "none";
        QTest::newRow("4 below the last row counts") << "ribbon" << 512.0 << 100.0 << true << "05:00";
        QTest::newRow("5 below the last row does not") << "ribbon" << 512.0 << 101.0 << false << "none";
        QTest::newRow("a header is outside") << "ribbon" << 100.0 << 60.0 << false << "none";
        // From here on the point is the one that proposes 05:00 in the first row, so only the
        // state can be what refuses it.
        QTest::newRow("settings propose nothing") << "settings" << 512.0 << 60.0 << false << "none";
        QTest::newRow("the welcome card proposes nothing") << "welcome" << 512.0 << 60.0 << false << "none";
        QTest::newRow("typing proposes nothing") << "typing" << 512.0 << 60.0 << false << "none";
        QTest::newRow("a closed panel proposes nothing") << "closed" << 512.0 << 60.0 << false << "none";
        QTest::newRow("another window proposes nothing") << "elsewhere" << 512.0 << 60.0 << false << "none";
    }

    void press()
    {
        QFETCH(QString, state);
        QFETCH(qreal, x);
        QFETCH(qreal, y);
        QFETCH(bool, taken);
        QFETCH(QString, proposal);

        Mouse m;
        if (state == QLatin1String("settings"))
            m.ui.setSettingsShown(true);
        else if (state == QLatin1String("welcome"))
            m.ui.setWelcomeShown(true);
        else if (state == QLatin1String("closed"))
            m.ui.setPanelShown(false);
        else if (state == QLatin1String("typing"))
            m.store->startTyping(QStringLiteral("nonsense"));
        // "elsewhere" is no state of the store or the ui: it travels with the event, as
        // inMainPanel.
        QCOMPARE(m.press(x, y, state != QLatin1String("elsewhere")), taken);
        QCOMPARE(m.proposal(), proposal);
        // A refused press must leave no drag behind, or later moves would shift a proposal nobody
        // took hold of.
        QCOMPARE(m.mouse->dragging(), taken);
    }

    // The press band and the hover share the columns but not the rows: the band starts at y 32 itself and
    // ends 4 below the last row, the hover starts below y 32 and ends with the rows (y 96 here). Where both
    // take the point they name the same column.
    void bandAndHoverEdges_data()
    {
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<int>("pressed"); // the proposed column, -1 for a press not taken
        QTest::addColumn<int>("hovered"); // the hovered column, -1 for none

        QTest::newRow("y 31.9: neither") << false << 512.0 << 31.9 << -1 << -1;
        QTest::newRow("y 32: the band, not yet the hover") << false << 512.0 << 32.0 << 5 << -1;
        QTest::newRow("y 32.1: both") << false << 512.0 << 32.1 << 5 << 5;
        QTest::newRow("y 95.9: both, the rows' last point") << false << 512.0 << 95.9 << 5 << 5;
        QTest::newRow("y 96: below the rows, the band alone") << false << 512.0 << 96.0 << 5 << -1;
        QTest::newRow("y 100: the band's last point") << false << 512.0 << 100.0 << 5 << -1;
        QTest::newRow("y 100.1: neither") << false << 512.0 << 100.1 << -1 << -1;
        QTest::newRow("x 341.9: neither") << false << 341.9 << 60.0 << -1 << -1;
        QTest::newRow("x 342: both, column 0") << false << 342.0 << 60.0 << 0 << 0;
        QTest::newRow("x 373.9: both, still column 0") << false << 373.9 << 60.0 << 0 << 0;
        QTest::newRow("x 1107.9: both, column 23") << false << 1107.9 << 60.0 << 23 << 23;
        QTest::newRow("x 1108: neither") << false << 1108.0 << 60.0 << -1 << -1;
        QTest::newRow("rolling: x 342 is column 1 for both") << true << 342.0 << 60.0 << 1 << 1;
        // 180 points from the grid's left edge are 5.625 columns; the scroll adds 0.5, which gives
        // 6.125 and so column 6, where the unscrolled view would give 5.
        QTest::newRow("rolling: the scroll moves both alike") << true << 342.0 + 32 * 5 + 20 << 60.0 << 6 << 6;
        QTest::newRow("rolling: x 1108 is still neither") << true << 1108.0 << 60.0 << -1 << -1;
    }

    void bandAndHoverEdges()
    {
        QFETCH(bool, rolling);
        QFETCH(qreal, x);
        QFETCH(qreal, y);
        QFETCH(int, pressed);
        QFETCH(int, hovered);

        Mouse m;
        if (rolling) {
            // Half of the hour gone.
            m.fixture.clock.set(utc(2025, 1, 7, 15, 30));
            m.store->setRolling(true);
            m.store->tick();
            // Checks the set-up itself: the columns expected in the rolling rows hold only for a
            // scroll of half a column.
            QCOMPARE(m.store->scroll(), 0.5);
        }
        const qreal gridHeight = RibbonLayout::gridHeight({false});
        // The row starts at 40 and is 56 tall, so the rows end at 96; the table's y 95.9 and y 96
        // cases rest on this.
        QCOMPARE(gridHeight, 96.0);
        // Read before the press, which may change the store's proposal.
        QCOMPARE(RibbonLayout::hoverColumn(*m.store, QPointF(x, y), gridHeight).value_or(-1), hovered);
        QCOMPARE(m.press(x, y), pressed >= 0);
        const std::optional<QDateTime>& proposal = m.store->proposal();
        // The proposal is a time, so col() turns it back into a column that can be set against the
        // hover's; -1 again means none.
        QCOMPARE(proposal ? m.store->col(*proposal) : -1, pressed);
    }

    // The band grows with the rows: a folded row is 26 tall, plus the gap between rows.
    void bandFollowsTheRows()
    {
        Mouse m;
        Config c = m.store->config();
        c.places.append(makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo")));
        m.store->showWithoutSaving(c);
        // Hiding folds the row instead of removing it, so it still counts towards the band.
        m.store->hide(QStringLiteral("tokyo"));
        // 40 + 56 + 8 + 26 = 130, so the band now ends at 134 and a press at 135 is refused; with
        // London alone it ended at 100.
        const qreal bottom = Metrics::top + 56 + 8 + 26;
        QVERIFY(m.press(512, bottom + 4));
        QVERIFY(!m.press(600, bottom + 5));
    }

    void dragMovesTheProposal()
    {
        Mouse m;
        QVERIFY(m.press(512, 60));
        QCOMPARE(m.proposal(), QStringLiteral("05:00"));
        // 48 points are one and a half columns, so a drag is not held to whole hours: 05:00
        // becomes 06:30.
        QVERIFY(m.drag(512 + 48));
        QCOMPARE(m.proposal(), QStringLiteral("06:30"));
        // Off the band, even above the rows, the drag goes on.
        QVERIFY(m.drag(512 + 64, 5));
        QCOMPARE(m.proposal(), QStringLiteral("07:00"));
        QVERIFY(m.release(512 + 64));
        QVERIFY(!m.mouse->dragging());
        // With the drag over, moves and releases are left for others to handle and must not touch
        // the proposal.
        QVERIFY(!m.drag(700));
        QVERIFY(!m.release(700));
        QCOMPARE(m.proposal(), QStringLiteral("07:00"));
    }

    void pressOffTheBandEndsTheDrag()
    {
        Mouse m;
        QVERIFY(m.press(512, 60));
        // x 100 is left of the grid. The refused press drops the drag in progress but keeps the
        // proposal already made.
        QVERIFY(!m.press(100, 60));
        QVERIFY(!m.drag(700));
        QCOMPARE(m.proposal(), QStringLiteral("05:00"));
    }

    // The block at 05:00–06:00 runs over columns 5 to 6; a press within 0.1 h (3.2 points) of it grabs it.
    void grab_data()
    {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("afterDrag");

        // The block is drawn from x 502 to 534. At 499 the press is 3 / 32 = 0.094 h away and
        // grabs; at 498.7 it is 0.103 h away and proposes its own column, 4. Ungrabbed, 499 would
        // give 04:00 and 537 would give 06:00, so the proposal column tells a grab from a new
        // proposal.
        QTest::newRow("3 points before the start grabs") << 499.0 << "05:00"
                                                         << "06:00";
        QTest::newRow("just over 0.1 h before proposes the hour before") << 498.7 << "04:00"
                                                                         << "05:00";
        QTest::newRow("inside grabs") << 520.0 << "05:00"
                                      << "06:00";
        QTest::newRow("3 points past the end grabs") << 537.0 << "05:00"
                                                     << "06:00";
        QTest::newRow("just over 0.1 h past the end proposes the hour after") << 537.3 << "06:00"
                                                                              << "07:00";
    }

    void grab()
    {
        QFETCH(qreal, x);
        QFETCH(QString, proposal);
        QFETCH(QString, afterDrag);

        Mouse m;
        // Places the block without the mouse, so no drag is under way when the press comes.
        m.store->propose(5);
        QVERIFY(m.press(x, 60));
        QCOMPARE(m.proposal(), proposal);
        // The drag moves from where the block was when it began.
        QVERIFY(m.drag(x + 32));
        QCOMPARE(m.proposal(), afterDrag);
    }

    // The grab reads positions in columns of the axis, so a scrolled rolling strip grabs where the block shows.
    void grabInTheRollingView()
    {
        Mouse m;
        m.fixture.clock.set(utc(2025, 1, 7, 15, 30));
        m.store->setRolling(true);
        m.store->tick();
        QCOMPARE(m.store->scroll(), 0.5);
        m.store->propose(14); // 17:00, drawn half a column left of column 14's cell
        // This is 342 + 13.5 * 32 = 774, so the press at 776 is inside the block. Read without the
        // scroll, 776 would be 0.44 columns before column 14, too far to grab: the press would
        // propose 16:00 and the drag would end at 17:00.
        const qreal blockStart = Metrics::gridX + (14 - 0.5) * Metrics::pitch;
        QVERIFY(m.press(blockStart + 2, 60));
        QVERIFY(m.drag(blockStart + 2 + 32));
        QCOMPARE(m.proposal(), QStringLiteral("18:00"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the .moc include has to stay below it.
TAVIMORE_TEST_MAIN(QGuiApplication, GridMouseTest)
#include "GridMouseTest.moc"
