/*
 * Checks ShellWindow on its own: its window flags, its see-through and opaque states, the mask cut
 * from its shape, the view it holds and the memory it keeps. A window starts translucent;
 * setTranslucent switches it and reports whether a native window had to be made again. The mask
 * depends on that state, on the shape function and on the size, so the tests vary these three.
 * Tests that depend on a resize or a native window show the window first and wait until it is
 * exposed.
 */
#include "TestEnvironment.h"

#include "shell/ShellWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QSignalSpy>

namespace {
// A panel's outline: square at the top, rounded at the bottom.
QPainterPath roundedBottom(QSize size)
{
    // The rectangle begins 20 above the window with corners of radius 20, so the upper rounding
    // falls outside and the top edge stays square. For 400 × 200 it spans y from −20 to 200.
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, -20), QSizeF(size) + QSizeF(0, 20)), 20, 20);
    return path;
}
} // namespace

class ShellWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The two kinds of focus share all window flags but one, and differ also in whether showing
    // the window activates it.
    void outsideTheWindowManager_data()
    {
        QTest::addColumn<ShellWindow::Focus>("focus");
        QTest::addColumn<bool>("takesFocus");
        QTest::newRow("the notch never takes the focus") << ShellWindow::Focus::never << false;
        QTest::newRow("the panel takes it when asked") << ShellWindow::Focus::whenAsked << true;
    }
    void outsideTheWindowManager()
    {
        QFETCH(ShellWindow::Focus, focus);
        QFETCH(bool, takesFocus);
        ShellWindow window(QStringLiteral("Tavimore"), focus);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavimore"));
        const Qt::WindowFlags flags = window.windowFlags();
        for (const Qt::WindowType flag :
            {Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::X11BypassWindowManagerHint})
            QVERIFY(flags.testFlag(flag));
        // The column says whether the focus is taken, while the flag and the attribute below say
        // that it is not, hence the negations.
        QCOMPARE(!flags.testFlag(Qt::WindowDoesNotAcceptFocus), takesFocus);
        QCOMPARE(!window.testAttribute(Qt::WA_ShowWithoutActivating), takesFocus);
        QVERIFY(window.translucent());
    }

    // Without a compositor the corners are cut away.
    void theMaskFollowsTheShapeOnlyWhenOpaque_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<bool>("shaped");
        QTest::addColumn<bool>("cut");
        QTest::newRow("translucent: no mask") << true << true << false;
        QTest::newRow("opaque: the corners cut") << false << true << true;
        QTest::newRow("opaque without a shape: whole") << false << false << false;
    }
    void theMaskFollowsTheShapeOnlyWhenOpaque()
    {
        QFETCH(bool, translucent);
        QFETCH(bool, shaped);
        QFETCH(bool, cut);
        ShellWindow window(QStringLiteral("Tavimore"), ShellWindow::Focus::whenAsked);
        // Set before the switch to opaque, so that the mask can be cut from it.
        if (shaped)
            window.shape = roundedBottom;
        window.resize(400, 200);
        window.setTranslucent(translucent);
        // An empty mask means that Qt clips nothing.
        QCOMPARE(window.mask().isEmpty(), !cut);
        if (cut) {
            // The corner's arc is centred on (380, 180) with radius 20; (399, 199) lies about 27
            // away, so it is cut. The square top corner and the middle must stay.
            QVERIFY(!window.mask().contains(QPoint(399, 199)));
            QVERIFY(window.mask().contains(QPoint(0, 0)));
            QVERIFY(window.mask().contains(QPoint(200, 100)));
            // A new size, a new cut (a hidden window hears of its size only when shown).
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(600, 300);
            QVERIFY(!window.mask().contains(QPoint(599, 299)));
            // Row 290 lies below the old height of 200, so it can only be inside a mask cut for
            // the new size.
            QVERIFY(window.mask().contains(QPoint(300, 290)));
        }
    }

    // The rows separate changing the state from remaking the window: a window never shown changes
    // state with nothing to remake, and one asked for the state it already has is left alone.
    void switchingRemakesOnlyAMadeNativeWindow_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<bool>("remade");
        QTest::newRow("never shown: nothing to remake") << false << false << false;
        QTest::newRow("shown, to opaque: remade and shown again") << true << false << true;
        QTest::newRow("shown, already translucent: kept") << true << true << false;
    }
    void switchingRemakesOnlyAMadeNativeWindow()
    {
        QFETCH(bool, shown);
        QFETCH(bool, translucent);
        QFETCH(bool, remade);
        ShellWindow window(QStringLiteral("Tavimore"), ShellWindow::Focus::whenAsked);
        window.resize(400, 200);
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Attached after the window is shown, so the first making of the native window is not
        // counted.
        QSignalSpy made(&window, &ShellWindow::nativeWindowMade);
        QCOMPARE(window.setTranslucent(translucent), remade);
        QCOMPARE(made.count(), remade ? 1 : 0);
        QCOMPARE(window.translucent(), translucent);
        QCOMPARE(window.testAttribute(Qt::WA_NoSystemBackground), translucent);
        // Remaking needs the window to be hidden for a moment; it must end as visible or hidden as
        // it was before.
        QCOMPARE(window.isVisible(), shown);
    }

    void theViewFillsTheWindow()
    {
        ShellWindow window(QStringLiteral("Tavimore"), ShellWindow::Focus::whenAsked);
        window.resize(400, 200);
        // Created without a parent: setView makes it a child of the window, which then deletes it.
        auto* view = new QWidget;
        window.setView(view);
        QCOMPARE(window.view(), view);
        QCOMPARE(view->parentWidget(), &window);
        // The view gets the window's size as soon as it is set, even though the window has not
        // been shown.
        QCOMPARE(view->geometry(), QRect(0, 0, 400, 200));
        // A hidden window hears of its size only when shown.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(500, 120);
        QCOMPARE(view->geometry(), QRect(0, 0, 500, 120));
    }

    void aHiddenWindowKeepsNoPixels()
    {
        ShellWindow window(QStringLiteral("Tavimore"), ShellWindow::Focus::whenAsked);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.backingStore());
        window.hide();
        // The backing store object remains but shrinks to one pixel. At 400 × 200 and four bytes a
        // pixel, that gives back about 320 kB while the window is hidden.
        QCOMPARE(window.backingStore()->size(), QSize(1, 1));
    }
};

TAVIMORE_TEST_MAIN(QApplication, ShellWindowTest)
#include "ShellWindowTest.moc"
