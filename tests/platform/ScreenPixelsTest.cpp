/*
 * Checks how a device pixel is matched to a screen and turned into Qt's logical coordinates when
 * screens have different scale factors. A data row gives the screens, a device point, the index of
 * the screen expected to take it and the expected logical point. The test compares the index from
 * screenAt first and the point from toLogical second, so a wrong choice of screen shows up apart
 * from wrong arithmetic. For a screen with a usable factor the expected point is corner + (device
 * − corner) / factor, with the corner itself undivided.
 */
#include "TestEnvironment.h"

#include "platform/ScreenPixels.h"

#include <QCoreApplication>

using ScreenPixels::Screen;
using Screens = QList<Screen>;
// QTest stores column values through Qt's meta-type system, and this declaration lets the optional
// index be a column type.
Q_DECLARE_METATYPE(std::optional<qsizetype>)

namespace {
// A screen as Qt reports it: its corner stays where the device pixels put it, its size is divided.
Screen screen(QRect device, qreal ratio)
{
    // The second value is the logical corner: a screen at device x 1920 with factor 2 starts at
    // logical 1920, not 960.
    return Screen{device, device.topLeft(), ratio};
}

// A 1920 × 1080 display at factor 1 with a 2880 × 1800 one at factor 2 to its right: logically 1920 and 1440 wide.
const Screens mixed{screen({0, 0, 1920, 1080}, 1), screen({1920, 0, 2880, 1800}, 2)};
// A 2880 × 1800 display at factor 2 with a 1920 × 1200 one at 1.5 to its right, which keeps its corner at 2880:
// logical coordinates 1440 to 2880 belong to no screen.
const Screens gapped{screen({0, 0, 2880, 1800}, 2), screen({2880, 0, 1920, 1200}, 1.5)};
} // namespace

class ScreenPixelsTest : public QObject {
    Q_OBJECT
private slots:
    void toLogical_data()
    {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QPoint>("device");
        // An index into the row's list of screens; empty when there is no screen to choose.
        QTest::addColumn<std::optional<qsizetype>>("on");
        QTest::addColumn<QPointF>("logical");

        const Screens one = {screen({0, 0, 1920, 1080}, 1)};
        const Screens half = {screen({0, 0, 2880, 1800}, 1.5)};
        const Screens two = {screen({0, 0, 2880, 1800}, 2)};
        // QTest checks a streamed value's type against its column, so these carry the optional
        // type, which a bare 0 or 1 would not.
        const std::optional<qsizetype> first = 0, second = 1, none;

        QTest::newRow("at 1 a device pixel is a logical one") << one << QPoint(960, 5) << first << QPointF(960, 5);
        QTest::newRow("at 1.5 the top centre of 2880 is 960") << half << QPoint(1440, 0) << first << QPointF(960, 0);
        // Fractions are kept, not rounded: 1 / 1.5 is about 0.667 and 2 / 1.5 about 1.333.
        QTest::newRow("at 1.5 one device pixel is two thirds")
            << half << QPoint(1, 2) << first << QPointF(2.0 / 3, 4.0 / 3);
        // 2879 / 1.5 is about 1919.33, still inside the logical width of 1920.
        QTest::newRow("at 1.5 the last pixel falls short of 1920")
            << half << QPoint(2879, 1799) << first << QPointF(2879 / 1.5, 1799 / 1.5);
        QTest::newRow("at 2 the top centre of 2880 is 720") << two << QPoint(1440, 10) << first << QPointF(720, 5);
        QTest::newRow("at 2 an odd pixel lies between two logical ones")
            << two << QPoint(2879, 1799) << first << QPointF(1439.5, 899.5);

        QTest::newRow("two factors: the last pixel of the plain screen")
            << mixed << QPoint(1919, 5) << first << QPointF(1919, 5);
        // 1920 is one past the plain screen's last column, so the second screen takes it: x is
        // 1920 + 0 / 2 and y is 10 / 2.
        QTest::newRow("two factors: the first pixel of the doubled screen keeps its corner")
            << mixed << QPoint(1920, 10) << second << QPointF(1920, 5);
        QTest::newRow("two factors: the doubled screen's top centre")
            << mixed << QPoint(1920 + 1440, 0) << second << QPointF(1920 + 720, 0);
        // The offset into the screen is halved, not the whole coordinate: 4799 − 1920 = 2879, and
        // 2879 / 2 = 1439.5.
        QTest::newRow("two factors: the doubled screen's last pixel")
            << mixed << QPoint(4799, 1799) << second << QPointF(1920 + 1439.5, 899.5);
        // The point is 421 pixels below the first screen's last row but 1820 left of the second
        // screen. It is converted with the nearest screen's factor and not clamped, so y stays
        // 1500.
        QTest::newRow("two factors: below the shorter screen goes to the nearest")
            << mixed << QPoint(100, 1500) << first << QPointF(100, 1500);
        QTest::newRow("a fractional screen right of a doubled one: its first pixel")
            << gapped << QPoint(2880, 30) << second << QPointF(2880, 20);
        // One device pixel left of the row above, yet the logical x drops from 2880 to 1439.5,
        // across the gap.
        QTest::newRow("a fractional screen right of a doubled one: the doubled one's last pixel")
            << gapped << QPoint(2879, 30) << first << QPointF(1439.5, 15);
        QTest::newRow("a fractional screen right of a doubled one: its top centre")
            << gapped << QPoint(2880 + 960, 0) << second << QPointF(2880 + 640, 0);

        // Both screens contain the point, so list order decides. The second would have given 960 +
        // 40 / 2 = 980 and 50.
        QTest::newRow("overlapping screens: the first that holds the point") << Screens{screen({0, 0, 1920, 1080}, 1),
            screen({960, 0, 960, 1080}, 2)} << QPoint(1000, 100) << first << QPointF(1000, 100);
        // The empty screen comes first in the list and must be passed over; its factor of 2 would
        // have given 5, 5.
        QTest::newRow("a screen of no size is never the one")
            << Screens{screen({0, 0, 0, 0}, 2), screen({0, 0, 1920, 1080}, 1)} << QPoint(10, 10) << second
            << QPointF(10, 10);
        QTest::newRow("no screens: the point as it is") << Screens{} << QPoint(300, 40) << none << QPointF(300, 40);
        // Dividing by the factor as given would be a division by zero.
        QTest::newRow("a factor of 0 counts as 1")
            << Screens{screen({0, 0, 1920, 1080}, 0)} << QPoint(300, 40) << first << QPointF(300, 40);
    }
    void toLogical()
    {
        QFETCH(Screens, screens);
        QFETCH(QPoint, device);
        QFETCH(std::optional<qsizetype>, on);
        QFETCH(QPointF, logical);
        QCOMPARE(ScreenPixels::screenAt(screens, device), on);
        const QPointF got = ScreenPixels::toLogical(screens, device);
        // Thirds have no exact binary form, so each coordinate may be off by less than 1e-9. A
        // failure prints the point that was computed.
        QVERIFY2(qAbs(got.x() - logical.x()) < 1e-9 && qAbs(got.y() - logical.y()) < 1e-9,
            qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    }
};

// A Q_OBJECT class defined in a source file needs its generated .moc included after the class.
TAVIMORE_TEST_MAIN(QCoreApplication, ScreenPixelsTest)
#include "ScreenPixelsTest.moc"
