#include "TestEnvironment.h"

#include "shell/NotchDetection.h"

#include <QGuiApplication>
#include <QScreen>

using NotchDetection::Found;
using NotchDetection::Screen;

Q_DECLARE_METATYPE(QList<Screen>)
Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(std::optional<qsizetype>)

namespace {
const QRectF laptop(0, 0, 1512, 982);
// The strips are the parts of the top edge beside the notch. They leave 852 - 660 = 192 free, and
// 950 is 982 - 32.
const QRectF leftStrip(0, 950, 660, 32);
const QRectF rightStrip(852, 950, 660, 32);

// The strips default to ones measured from x = 0, whatever the frame, which lets a row place the
// display elsewhere and see them shifted.
Screen notched(QRectF frame, std::optional<QRectF> left = leftStrip, std::optional<QRectF> right = rightStrip)
{
    return Screen{frame, 32, left, right};
}

Screen plain(QRectF frame)
{
    return Screen{frame, 0, std::nullopt, std::nullopt};
}
} // namespace

class NotchDetectionTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QList<Screen>>("screens");
        QTest::addColumn<std::optional<qsizetype>>("mainScreen");
        QTest::addColumn<qreal>("menuBar");
        QTest::addColumn<Found>("expected");

        // A result no row could arrive at by calculation, so finding it again means it was kept.
        // rule() passes the same numbers as the earlier result, and the two must stay equal.
        const Found before{QRectF(1, 2, 3, 4), 7};
        const std::optional<qsizetype> first = 0;
        const std::optional<qsizetype> none;

        QTest::newRow("notched display at the origin takes its strips as they are")
            << QList<Screen>{notched(laptop)} << first << 24.0 << Found{QRectF(660, 950, 192, 32), 0};
        // The strips start at 0, left of the display's 1512, so they are moved by that much: 660 +
        // 1512 = 2172.
        QTest::newRow("notched display right of another shifts strips that start left of it") << QList<Screen>{
            notched(QRectF(1512, 0, 1512, 982))} << first << 24.0 << Found{QRectF(2172, 950, 192, 32), 0};
        // Here the strips lie to the right of the frame's left edge, so that test alone would miss
        // them. They end at 1512, within the display's width, and are moved by -1512: 660 - 1512 =
        // -852.
        QTest::newRow("notched display left of the primary shifts strips that fit in its width") << QList<Screen>{
            notched(QRectF(-1512, 0, 1512, 982))} << first << 24.0 << Found{QRectF(-852, 950, 192, 32), 0};
        // The same display and result as two rows above, but the strips already start at 1512;
        // shifting them again would put the notch off by a whole screen.
        QTest::newRow("strips in desktop coordinates on a shifted display are taken as they are") << QList<Screen>{
            notched(QRectF(1512, 0, 1512, 982), QRectF(1512, 950, 660, 32),
                QRectF(2364, 950, 660, 32))} << first << 24.0 << Found{QRectF(2172, 950, 192, 32), 0};
        QTest::newRow("notched display above the primary") << QList<Screen>{plain(QRectF(0, 0, 1920, 1080)),
            notched(QRectF(0, 1080, 1512, 982), QRectF(0, 2030, 660, 32), QRectF(852, 2030, 660, 32))}
                                                           << first << 24.0 << Found{QRectF(660, 2030, 192, 32), 1};
        QTest::newRow("the first notched display counts, not the main one")
            << QList<Screen>{plain(QRectF(-1920, 0, 1920, 1080)), notched(laptop)} << first << 24.0
            << Found{QRectF(660, 950, 192, 32), 1};

        // (1440 - 184) / 2 = 628, and 900 - 24 = 876 puts its upper edge at the top of the screen.
        QTest::newRow("no notch: 184 wide and centred, 24 tall under a 24-point menu bar")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900))} << first << 24.0 << Found{QRectF(628, 876, 184, 24), 0};
        QTest::newRow("no notch: a thinner menu bar still gives 24")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900))} << first << 0.0 << Found{QRectF(628, 876, 184, 24), 0};
        QTest::newRow("no notch: as tall as a thicker menu bar")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900))} << first << 37.0 << Found{QRectF(628, 863, 184, 37), 0};
        // The screen's own origin counts in both directions: 1440 + (1920 - 184) / 2 = 2308, and
        // its top is -180 + 1080 = 900.
        QTest::newRow("no notch: on the main screen, wherever it lies")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900)), plain(QRectF(1440, -180, 1920, 1080))}
            << std::optional<qsizetype>(1) << 24.0 << Found{QRectF(2308, 876, 184, 24), 1};
        QTest::newRow("a notched display without its right strip falls back, though another notched one follows")
            << QList<Screen>{notched(laptop, leftStrip, std::nullopt), notched(QRectF(1512, 0, 1512, 982))} << first
            << 24.0 << Found{QRectF(664, 958, 184, 24), 0};
        QTest::newRow("a notched display without its left strip falls back") << QList<Screen>{
            notched(laptop, std::nullopt, rightStrip)} << first << 24.0 << Found{QRectF(664, 958, 184, 24), 0};
        QTest::newRow("no main screen keeps what was found before")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900))} << none << 24.0 << before;
        QTest::newRow("no screen at all keeps what was found before") << QList<Screen>{} << none << 24.0 << before;
        // Index 3 in a list of one must be caught before the list is read.
        QTest::newRow("a main screen that is not in the list keeps what was found before")
            << QList<Screen>{plain(QRectF(0, 0, 1440, 900))} << std::optional<qsizetype>(3) << 24.0 << before;
    }
    void rule()
    {
        QFETCH(QList<Screen>, screens);
        QFETCH(std::optional<qsizetype>, mainScreen);
        QFETCH(qreal, menuBar);
        QFETCH(Found, expected);
        const Found found = NotchDetection::find(screens, mainScreen, menuBar, Found{QRectF(1, 2, 3, 4), 7});
        QCOMPARE(found.notch, expected.notch);
        QCOMPARE(found.screen, expected.screen);
    }

    // The expected values come from whatever screen the test runs on. The space a top panel takes
    // stands for the menu bar, with the same least height of 24, and the notch hangs from the
    // frame's top.
    void linuxScreensGetTheCentredFallback()
    {
        QScreen* primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        const QRectF frame = primary->geometry();
        const qreal menuBar = primary->availableGeometry().top() - primary->geometry().top();

        const NotchDetection::QtFound found = NotchDetection::find({});
        QCOMPARE(found.screen, primary);
        QCOMPARE(found.notch.width(), 184.0);
        QCOMPARE(found.notch.height(), std::max(menuBar, 24.0));
        QCOMPARE(found.notch.top(), frame.top());
        QCOMPARE(found.notch.center().x(), frame.center().x());
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, NotchDetectionTest)
#include "NotchDetectionTest.moc"
