/*
 * Checks the notch's view from its outline to its finished pixels: the shape, the layout between
 * folded and open, the items in the ears, clicks, the menu and when it paints. Notch writes a
 * config and keeps a store and the UI flags; its make() then sets the flags and builds the view,
 * so a test can add to the fixture in between. Many tests read earItems() or the static functions
 * and need no window, while those on clicks, paints and the life of the menu show the view first.
 * Sizes are in points, and the rendered pictures have two pixels to a point.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "look/Picture.h"
#include "shell/NotchView.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

// These four types are columns in the data tables below.
Q_DECLARE_METATYPE(NotchShape)
Q_DECLARE_METATYPE(NotchView::Layout)
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Place)

namespace {

using Kind = NotchView::EarItem::Kind;

// A menu item's text as Qt reads it out and draws it, the marks for a key letter taken away.
QString shown(QMenu* menu, int index)
{
    // The index counts separators too, so the entry after one is two further on. A missing child
    // gives an empty string.
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu)->child(index);
    return item ? item->text(QAccessible::Name) : QString();
}

// A store at home in London with the given other places, on Tuesday 7 January 2025 at hh:mm UTC.
struct Notch {
    // The view is the last member and so the first destroyed, before the flags and the fixture it
    // was built on.
    StoreFixture fixture;
    Store* store = nullptr;
    NotchUI ui;
    std::unique_ptr<NotchView> view;

    // Only writes the config. The store is made in make(), so files a test writes before that,
    // such as holidays, are there when it starts.
    explicit Notch(QList<Place> others = {makePlace("Tokyo", "TYO", "Asia/Tokyo")}, QTime at = QTime(15, 0),
        QString hourFormat = QStringLiteral("24h"))
        : fixture(QStringLiteral("Europe/London"), QDateTime(QDate(2025, 1, 7), at, Qt::UTC))
    {
        Config c;
        c.hourFormat = hourFormat;
        c.places = QList<Place>{makePlace("London", "LON", "Europe/London", true)} + others;
        fixture.writeConfig(c);
    }

    // The flags are set before the view is built, so it starts in the state asked for. No layout
    // gives the widget a size, hence the resize to its own hint.
    NotchView& make(bool open = true, qreal notchWidth = 185, qreal height = 32)
    {
        store = &fixture.make();
        ui.setNotchWidth(notchWidth);
        ui.setHeight(height);
        ui.setExpanded(open);
        ui.setShowTimes(open);
        view = std::make_unique<NotchView>(*store, ui);
        view->resize(view->sizeHint());
        return *view;
    }
};

// Keeps the order of the items, left to right across both ears, which is what the tests compare.
QList<Kind> kinds(const QList<NotchView::EarItem>& items)
{
    QList<Kind> out;
    for (const auto& item : items)
        out << item.kind;
    return out;
}

QStringList texts(const QList<NotchView::EarItem>& items, Kind kind)
{
    QStringList out;
    for (const auto& item : items) {
        if (item.kind == kind)
            out << item.text;
    }
    return out;
}

// Counts the paints a widget gets.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Adds 1 for a paint and 0 for anything else. Returning false lets the event go on, so the
        // widget still paints.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class NotchViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test, since the width of the texts depends on the fonts there are.
    void initTestCase() { registerHankenFonts(); }

    // The points sit just on either side of the outline, so a corner of another radius or a flare
    // bent the other way is caught.
    void shape_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<NotchShape>("shape");
        QTest::addColumn<QList<QPointF>>("inside");
        QTest::addColumn<QList<QPointF>>("outside");

        // With a radius of 10 the lower left corner turns round (10, 14). The point (1.5, 22) is
        // about 11.7 from there and so outside, though well within the rectangle.
        QTest::newRow("at rest: square top corners, bottom corners of 10")
            << QRectF(0, 0, 184, 24) << NotchShape{0, 10}
            << QList<QPointF>{{0.5, 0.5}, {183.5, 0.5}, {92, 23.5}, {10.5, 23.5}}
            << QList<QPointF>{{0.5, 23.5}, {183.5, 23.5}, {1.5, 22}};
        // Below the flare the side runs at x = 7: (7.5, 8) is inside and (3, 12) is not. The flare
        // fills the corner only near the top, so (3, 0.2) is inside and (1, 3) is not.
        QTest::newRow("expanded: flares blend into the top edge, the sides run 7 in")
            << QRectF(0, 0, 382, 24) << NotchShape{7, 14}
            << QList<QPointF>{{3, 0.2}, {379, 0.2}, {7.5, 8}, {374.5, 8}, {191, 23.5}}
            << QList<QPointF>{{1, 3}, {381, 3}, {3, 12}, {379, 12}, {7.5, 23.5}};
        // Half of 16 is 8, so the corner turns round (8, 8) and (8.5, 15.9) is inside. With the
        // full 14 that point would be cut off.
        QTest::newRow("a radius above half the height is held to it")
            << QRectF(0, 0, 100, 16) << NotchShape{0, 14} << QList<QPointF>{{8.5, 15.9}, {91.5, 15.9}, {0.3, 8.5}}
            << QList<QPointF>{{0.3, 15.7}, {99.7, 15.7}};
        QTest::newRow("drawn where the rectangle is")
            << QRectF(50, 10, 184, 24) << NotchShape{0, 10} << QList<QPointF>{{50.5, 10.5}, {142, 33.5}}
            << QList<QPointF>{{49.5, 10.5}, {50.5, 33.5}, {142, 34.5}};
    }
    void shape()
    {
        QFETCH(QRectF, rect);
        QFETCH(NotchShape, shape);
        QFETCH(QList<QPointF>, inside);
        QFETCH(QList<QPointF>, outside);
        const QPainterPath path = shape.path(rect);
        // The outline has to fill the rectangle exactly: flares must not stick out, nor may the
        // body stop short.
        QCOMPARE(path.boundingRect(), rect);
        for (const QPointF& p : inside)
            QVERIFY2(path.contains(p), qPrintable(QStringLiteral("inside %1,%2").arg(p.x()).arg(p.y())));
        for (const QPointF& p : outside)
            QVERIFY2(!path.contains(p), qPrintable(QStringLiteral("outside %1,%2").arg(p.x()).arg(p.y())));
    }

    // Two progress values from 0 to 1 drive separate parts. Expansion sets the cap, its shape and
    // the ears' inset; reveal sets opacity, scale and blur.
    void layout_data()
    {
        QTest::addColumn<qreal>("expansion");
        QTest::addColumn<qreal>("reveal");
        QTest::addColumn<qreal>("notchWidth");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<NotchView::Layout>("expected");

        // The window is 198 wider than the notch, 382 here, so the resting cap is centred at (382
        // - 184) / 2 = 99.
        QTest::newRow("at rest the cap is the notch, the ears small, blurred and invisible")
            << 0.0 << 0.0 << 184.0 << 24.0 << NotchView::Layout{QRectF(99, 0, 184, 24), {0, 10}, 14, 0, 0.55, 3};
        QTest::newRow("expanded on a 185-point notch: 383 wide, flares of 7, bottom radius 14")
            << 1.0 << 1.0 << 185.0 << 32.0 << NotchView::Layout{QRectF(0, 0, 383, 32), {7, 14}, 21, 1, 1, 0};
        // The two can be apart: the cap is at full width while the ears are still small, blurred
        // and invisible.
        QTest::newRow("widened with the times still hidden")
            << 1.0 << 0.0 << 185.0 << 32.0 << NotchView::Layout{QRectF(0, 0, 383, 32), {7, 14}, 21, 0, 0.55, 3};
        // The window is 200 + 198 = 398. Half of the widening gives a cap of 200 + 99 = 299, which
        // starts at (398 - 299) / 2 = 49.5.
        QTest::newRow("half way everything is half way")
            << 0.5 << 0.5 << 200.0 << 24.0
            << NotchView::Layout{QRectF(49.5, 0, 299, 24), {3.5, 12}, 17.5, 0.5, 0.775, 1.5};
    }
    void layout()
    {
        QFETCH(qreal, expansion);
        QFETCH(qreal, reveal);
        QFETCH(qreal, notchWidth);
        QFETCH(qreal, height);
        QFETCH(NotchView::Layout, expected);
        // Compared field by field, so a failure names the value that is off.
        const NotchView::Layout at = NotchView::layout(expansion, reveal, notchWidth, height);
        QCOMPARE(at.cap, expected.cap);
        QCOMPARE(at.shape.shoulder, expected.shape.shoulder);
        QCOMPARE(at.shape.radius, expected.shape.radius);
        QCOMPARE(at.earInset, expected.earInset);
        QCOMPARE(at.opacity, expected.opacity);
        QCOMPARE(at.scale, expected.scale);
        QCOMPARE(at.blur, expected.blur);
    }

    // Only a space followed by AM or PM is shortened, to a or p; other texts come back as they
    // are.
    void earTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("morning") << "9:05 AM"
                                 << "9:05a";
        QTest::newRow("half past noon") << "12:30 PM"
                                        << "12:30p";
        QTest::newRow("24 hours unchanged") << "21:05"
                                            << "21:05";
        QTest::newRow("no space, no change") << "9:05AM"
                                             << "9:05AM";
    }
    void earTime()
    {
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QCOMPARE(NotchView::earTime(time), shown);
    }

    // The view is folded, yet its hint has the full open width, 184 + 198 = 382, so opening needs
    // no other window size. The hint is worked out from the flags when asked, as the second
    // comparison shows.
    void sizedAsTheNotchWindow()
    {
        Notch n;
        NotchView& view = n.make(false, 184, 24);
        QCOMPARE(view.sizeHint(), QSize(382, 24));
        n.ui.setNotchWidth(200);
        n.ui.setHeight(37);
        QCOMPARE(view.sizeHint(), QSize(398, 37));
    }

    // Six items are three for each ear: mark, code and time. One place alone gives none, not a
    // single ear.
    void earsNeedExactlyTwoPlaces_data()
    {
        QTest::addColumn<QList<Place>>("others");
        QTest::addColumn<int>("items");
        QTest::newRow("one place: no ears") << QList<Place>{} << 0;
        QTest::newRow("two places") << QList<Place>{makePlace("Tokyo", "TYO", "Asia/Tokyo")} << 6;
        QTest::newRow("more places still show two")
            << QList<Place>{makePlace("Tokyo", "TYO", "Asia/Tokyo"), makePlace("Paris", "PAR", "Europe/Paris")} << 6;
    }
    void earsNeedExactlyTwoPlaces()
    {
        QFETCH(QList<Place>, others);
        QFETCH(int, items);
        Notch n(others);
        NotchView& view = n.make();
        QCOMPARE(view.earItems().size(), items);
    }

    void itemsInEachEar()
    {
        Notch n;
        NotchView& view = n.make();
        // The right ear mirrors the left one, so the marks are outermost and the times stand next
        // to the notch.
        QCOMPARE(kinds(view.earItems()),
            (QList<Kind>{Kind::mark, Kind::code, Kind::time, Kind::time, Kind::code, Kind::mark}));
        QCOMPARE(texts(view.earItems(), Kind::code), (QStringList{"LON", "TYO"}));

        // An update waiting puts its mark at the very left, in the left ear only.
        n.ui.setUpdateReady(QStringLiteral("2.0"));
        QCOMPARE(kinds(view.earItems()),
            (QList<Kind>{Kind::update, Kind::mark, Kind::code, Kind::time, Kind::time, Kind::code, Kind::mark}));
    }

    // A place's code is free text. The line separator and the newline each become a space, so the
    // code stays on one line, and U+2068 and U+2069 isolate it so that right-to-left letters do
    // not reorder what stands beside them. LON gets no such marks.
    void outsideCodesShowOnOneLineAndIsolated()
    {
        Notch n({makePlace("Tel Aviv", "\u05EA\u2028\u05D0\n", "Asia/Jerusalem")});
        NotchView& view = n.make();
        QCOMPARE(texts(view.earItems(), Kind::code), (QStringList{"LON", "\u2068\u05EA \u05D0 \u2069"}));
    }

    void earsSitAgainstTheCapsSides()
    {
        Notch n;
        NotchView& view = n.make(true, 185, 32);
        const QList<NotchView::EarItem> items = view.earItems();
        // The window is 185 + 198 = 383 wide, and 21 is the inset of the ears when open.
        QCOMPARE(items.first().box.left(), 21.0);
        QCOMPARE(items.last().box.right(), 383.0 - 21.0);
        // Stops at the left ear's last item; between items 2 and 3 lies the notch, not a gap of 6.
        for (int i = 1; i < 3; ++i)
            QCOMPARE(items[i].box.left(), items[i - 1].box.right() + 6);
        for (const auto& item : items) {
            QCOMPARE(item.box.center().y(), 16.0);
            QVERIFY(item.box.width() > 0);
        }
        // Each ear has its 78 points.
        QVERIFY(items[2].box.right() <= 21 + 78);
        QVERIFY(items[3].box.left() >= 383 - 21 - 78);
    }

    // The long code needs more than its 78 points. The free space between the two times stays at
    // 185 and the row stays centred on 191.5, so both ears move outwards by the same amount, past
    // the usual inset.
    void earsTooWideSpreadAlikeAndKeepTheNotchClear()
    {
        Notch n({makePlace("Tokyo", "TOKYO-NARITA", "Asia/Tokyo")});
        NotchView& view = n.make(true, 185, 32);
        const QList<NotchView::EarItem> items = view.earItems();
        QCOMPARE(items[3].box.left() - items[2].box.right(), 185.0);
        QCOMPARE((items.first().box.left() + items.last().box.right()) / 2, 383.0 / 2);
        QVERIFY(items.last().box.right() > 383.0 - 21.0);
    }

    // It is 12:30 in London and 21:30 in Tokyo. Only the 12-hour texts change on their way from
    // the store to the ear.
    void times_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("12 hours: half past noon reads 12:30p") << "12h" << QStringList{"12:30p", "9:30p"};
        QTest::newRow("24 hours as the store writes them") << "24h" << QStringList{"12:30", "21:30"};
        QTest::newRow("UTC as the store writes them") << "utc" << QStringList{"12:30", "21:30"};
    }
    void times()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, times);
        Notch n({makePlace("Tokyo", "TYO", "Asia/Tokyo")}, QTime(12, 30), format);
        NotchView& view = n.make();
        QCOMPARE(texts(view.earItems(), Kind::time), times);
    }

    // At 15:00 UTC it is 10:00 in New York, 07:00 in Los Angeles and midnight in Tokyo, one place
    // for each phase.
    void marks_data()
    {
        QTest::addColumn<Place>("other");
        QTest::addColumn<Phase>("phase");
        QTest::newRow("New York at 10:00 is at work")
            << makePlace("New York", "NYC", "America/New_York") << Phase::work;
        QTest::newRow("Los Angeles at 07:00 is awake")
            << makePlace("Los Angeles", "LA", "America/Los_Angeles") << Phase::awake;
        QTest::newRow("Tokyo at midnight is asleep") << makePlace("Tokyo", "TYO", "Asia/Tokyo") << Phase::asleep;
    }
    void marks()
    {
        QFETCH(Place, other);
        QFETCH(Phase, phase);
        // London works at 15:00, but on a public holiday.
        Notch n({other});
        // Written before make(), so the store has the holiday from the start. It must win over the
        // hour, which alone would put London at work.
        n.fixture.writeHolidays(QStringLiteral("GB"), {{QStringLiteral("2025-01-07"), QStringLiteral("Test Day"), {}}});
        NotchView& view = n.make();
        const QList<NotchView::EarItem> items = view.earItems();
        QCOMPARE(items.first().kind, Kind::mark);
        QCOMPARE(items.first().phase, Phase::off);
        QCOMPARE(items.last().kind, Kind::mark);
        QCOMPARE(items.last().phase, phase);
        // A dot is 7 points across; the moon is a symbol at size 9.
        if (phase != Phase::asleep)
            QCOMPARE(items.last().box.size(), QSizeF(7, 7));
        QCOMPARE(items.first().box.size(), QSizeF(7, 7));
    }

    // Each flag moves its own value: widening alone leaves the times hidden. The values are read
    // right after the flag is set, without waiting for an animation.
    void followsTheFlags()
    {
        Notch n;
        NotchView& view = n.make(false);
        QCOMPARE(view.expansion(), 0.0);
        QCOMPARE(view.reveal(), 0.0);
        n.ui.setExpanded(true);
        QCOMPARE(view.expansion(), 1.0);
        QCOMPARE(view.reveal(), 0.0);
        n.ui.setShowTimes(true);
        QCOMPARE(view.reveal(), 1.0);
        n.ui.setShowTimes(false);
        n.ui.setExpanded(false);
        QCOMPARE(view.expansion(), 0.0);
        QCOMPARE(view.reveal(), 0.0);
    }

    // The whole window takes clicks, not only the black shape. At rest the shape starts at x = 99,
    // so (3, 3) is far outside it, and (381, 23) is the last pixel of a window of 382 × 24.
    void clickAnywhereTaps_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("on the cap") << false << QPoint(191, 12);
        QTest::newRow("beside the black shape, at rest") << false << QPoint(3, 3);
        QTest::newRow("at the window's far corner") << true << QPoint(381, 23);
    }
    void clickAnywhereTaps()
    {
        QFETCH(bool, expanded);
        QFETCH(QPoint, at);
        Notch n;
        NotchView& view = n.make(expanded, 184, 24);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int taps = 0;
        // Set after the view was built, so the view has to look the callback up when the click
        // comes.
        n.ui.onTap = [&] { ++taps; };
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        QCOMPARE(taps, 1);
        QTest::mouseClick(&view, Qt::RightButton, {}, at);
        QCOMPARE(taps, 1);
    }

    void menu()
    {
        Notch n;
        NotchView& view = n.make();
        QStringList calls;
        n.ui.onTap = [&] { calls << "tap"; };
        n.ui.onSettings = [&] { calls << "settings"; };
        n.ui.onUpdates = [&] { calls << "updates"; };
        n.ui.onQuit = [&] { calls << "quit"; };

        const QList<QAction*> actions = view.menu()->actions();
        QCOMPARE(actions.size(), 4);
        // The texts as the menu shows them, none with a letter taken for a key.
        QCOMPARE(shown(view.menu(), 0), QStringLiteral("Places & appearance…"));
        QCOMPARE(shown(view.menu(), 1), QStringLiteral("Check for Updates…"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(shown(view.menu(), 3), QStringLiteral("Quit Tavimore"));
        // A single & in a menu text marks the next letter as its key, so the one in the first
        // entry has to be escaped to be shown as itself.
        for (const QAction* action : actions)
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->text()));
        // Triggers the separator too, which must call nothing; no entry may count as a tap either.
        for (QAction* action : actions)
            action->trigger();
        QCOMPARE(calls, (QStringList{"settings", "updates", "quit"}));
        // Asking twice gives the same menu, not a new one each time.
        QCOMPARE(view.menu(), view.menu());
    }

    // The folded notch's window is hidden: the clock's ticks paint nothing there, and the ears show the time
    // of their showing.
    void ticksPaintOnlyWhatShows_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown: a tick paints") << true;
        QTest::newRow("hidden: a tick paints nothing") << false;
    }
    void ticksPaintOnlyWhatShows()
    {
        QFETCH(bool, shown);
        Notch n;
        NotchView& view = n.make();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (!shown)
            view.hide();
        // Watches only once the window is exposed and, in the second row, hidden again, so the
        // paints of the first showing are mostly past.
        Paints paints;
        view.installEventFilter(&paints);
        // Moves the clock from 15:00 to 15:01, so the tick brings a new text for the ears.
        n.fixture.clock.advance(60);
        n.store->tick();
        if (shown) {
            QTRY_VERIFY(paints.count > 0);
        } else {
            // Gives an update that was asked for its chance to be painted; without this the count
            // would be 0 simply because no event had been handled.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(paints.count, 0);
            view.show();
            QTRY_VERIFY(paints.count > 0);
        }
        // Holds for both rows: the view that was hidden during the tick shows the new minute too.
        QCOMPARE(texts(view.earItems(), NotchView::EarItem::Kind::time).first(), QStringLiteral("15:01"));
    }

    // Hidden, the view lets its menu go, unless the menu is open; the next asking makes it anew.
    void hiddenViewLetsItsMenuGo_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("a closed menu goes") << false;
        QTest::newRow("an open menu stays") << true;
    }
    void hiddenViewLetsItsMenuGo()
    {
        QFETCH(bool, open);
        Notch n;
        NotchView& view = n.make();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A QPointer turns null when its object is deleted, so the test can see the menu go
        // without touching it.
        const QPointer<QMenu> before = view.menu();
        if (open) {
            // popup() returns at once, whereas exec() would hold the test until the menu closed.
            before->popup(view.mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(before->isVisible());
        }
        view.hide();
        if (open) {
            QCOMPARE(view.menu(), before.data());
            // Closes the popup, so that it is not still open when the view is destroyed. The rest
            // of the test is for the closed menu.
            before->hide();
            return;
        }
        // Waits, as the menu may be deleted only once the event loop runs.
        QTRY_VERIFY(!before);
        QMenu* again = view.menu();
        QVERIFY(again);
        QCOMPARE(again->actions().size(), 4);
        QCOMPARE(view.menu(), again);
    }

    void pictures()
    {
        Notch n;
        NotchView& resting = n.make(false, 184, 24);
        QImage image = renderPicture(resting);
        // Twice 382 × 24. The factors of 2 below turn points into pixels: the resting cap starts
        // at 99 points, pixel 198.
        QCOMPARE(image.size(), QSize(764, 48));
        QCOMPARE(image.pixelColor(382, 24), QColor(Qt::black));
        QCOMPARE(image.pixelColor(2 * 99 + 1, 1), QColor(Qt::black)); // square top corner
        QCOMPARE(image.pixelColor(2 * 99 + 1, 46).alpha(), 0); // round bottom corner
        QCOMPARE(image.pixelColor(2 * 99 - 2, 24).alpha(), 0); // beside the cap
        QCOMPARE(image.pixelColor(2, 2).alpha(), 0);

        // The same view is drawn again without a resize, since the window is as wide folded as
        // open.
        n.ui.setExpanded(true);
        image = renderPicture(resting);
        QCOMPARE(image.pixelColor(10, 0), QColor(Qt::black)); // the flare meets the top edge
        // This pixel is the point (1, 12), and the side of the open cap runs 7 in. The next one,
        // at (8, 12), is just inside it.
        QCOMPARE(image.pixelColor(2, 24).alpha(), 0); // under the flare
        QCOMPARE(image.pixelColor(16, 24), QColor(Qt::black));
    }

    void earsOnTheWayInAreDrawnFaint()
    {
        // Brightest pixel of the left ear's contents, on the black cap.
        const auto brightest = [](const QImage& image) {
            // Looks at the left ear's strip only, from 21 to 99 points. The cap behind it is black
            // and counts 0, so what is found comes from the ear.
            int best = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 2 * 21; x < 2 * (21 + 78); ++x)
                    best = std::max(best, qGray(image.pixel(x, y)));
            }
            return best;
        };
        Notch n;
        NotchView& view = n.make(true, 185, 32);
        const int shown = brightest(renderPicture(view));
        // Sets the progress by hand and leaves the flags alone, which holds the view half way for
        // the picture.
        view.setReveal(0.5);
        const int halfWay = brightest(renderPicture(view));
        view.setReveal(0);
        const int hidden = brightest(renderPicture(view));
        QVERIFY(shown > 200);
        QVERIFY(halfWay > 20);
        QVERIFY(halfWay < shown);
        // Exactly 0: at the start the ears must leave no trace on the cap.
        QCOMPARE(hidden, 0);
    }
};

TAVIMORE_TEST_MAIN(QApplication, NotchViewTest)
#include "NotchViewTest.moc"
