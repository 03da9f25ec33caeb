/*
 * Draws symbols by name into off-screen images and judges them by counting pixels instead of
 * comparing them with stored pictures. inkOf does the drawing and counting, and the tests on box,
 * colour, weight and filled forms work from its totals. The others ask Symbols directly about its
 * names, sizes and pixmaps, including what happens with an unknown name or a useless size.
 */
#include "TestEnvironment.h"

#include "look/Symbols.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
// Every symbol the panels, the notch, the settings and the welcome card ask for.
const char* const wanted[] = {
    "airplane",
    "arrow.down.circle.fill",
    "calendar.badge.clock",
    "calendar.badge.exclamationmark",
    "chevron.down",
    "chevron.left",
    "chevron.right",
    "chevron.up",
    "circle.lefthalf.filled",
    "clock",
    "clock.fill",
    "cursorarrow.motionlines",
    "envelope",
    "eye.slash",
    "gearshape",
    "hourglass",
    "house",
    "house.fill",
    "magnifyingglass",
    "map",
    "minus",
    "minus.circle.fill",
    "moon",
    "moon.fill",
    "person.3.fill",
    "plus",
    "plus.circle.fill",
    "rectangle.grid.1x2",
    "star",
    "star.fill",
    "sun.max",
    "xmark",
    "xmark.circle.fill",
};

// Points left clear on each side of the box, so that ink straying out of it lands on the image and
// is counted instead of being cut off at the edge.
constexpr int margin = 10;

struct Ink {
    int inside = 0;
    int outside = 0;
    int solid = 0; // fully covered pixels
    // Keeps the last fully covered pixel met in the scan. It stays 0 when there is none, so check
    // solid before relying on it.
    QRgb colour = 0; // of a fully covered pixel
};

// Paints one symbol into its box on a larger transparent picture at two pixels a point and counts the ink.
Ink inkOf(const QString& name, qreal pixelSize, QFont::Weight weight, const QColor& colour = Qt::black)
{
    const QSizeF box = Symbols::size(name, pixelSize);
    // toSize() rounds to whole points before the doubling, and the two extra pixels make up for
    // what that can lose. A box 10.4 wide gives 30.4, rounded to 30, then 60 + 2 = 62 pixels,
    // enough for the 60.8 needed.
    const QSize picture((box + QSizeF(2 * margin, 2 * margin)).toSize() * 2 + QSize(2, 2));
    QImage image(picture, QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in points, while image.pixel() below still counts device pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF where(QPointF(margin, margin), box);
    Symbols::paint(painter, name, where, pixelSize, colour, weight);
    painter.end();

    // The box in device pixels, to match x and y in the scan. It starts at pixel 20, so column 19
    // only touches its edge, which intersects() does not count, and ink there is outside.
    const QRectF pixels(where.topLeft() * 2, where.size() * 2);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            // A pixel partly inside the box counts as inside: antialiasing may touch it.
            if (QRectF(x, y, 1, 1).intersects(pixels))
                ++ink.inside;
            else
                ++ink.outside;
            // At full alpha a premultiplied colour equals the plain one and nothing of the
            // background is mixed in, so this pixel can be compared with the colour asked for.
            if (qAlpha(pixel) == 255) {
                ++ink.solid;
                ink.colour = pixel;
            }
        }
    }
    return ink;
}
} // namespace

class SymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWantedNameIsKnown()
    {
        for (const char* name : wanted)
            QVERIFY2(Symbols::has(QLatin1String(name)), name);
        // The loop finds missing names and the count finds extra ones. A symbol added to the
        // program therefore has to be added to wanted as well.
        QCOMPARE(Symbols::names().size(), int(std::size(wanted)));
    }

    void drawsInsideItsBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("pixelSize");
        QTest::addColumn<int>("weight");
        // Gives ten rows for each known name: five sizes, each in regular and bold.
        for (const QString& name : Symbols::names()) {
            for (qreal size : {8.0, 9.0, 12.0, 14.0, 17.0}) {
                for (QFont::Weight weight : {QFont::Normal, QFont::Bold})
                    QTest::addRow("%s %g %s", qPrintable(name), size, weight == QFont::Bold ? "bold" : "regular")
                        << name << size << int(weight);
            }
        }
    }
    void drawsInsideItsBox()
    {
        QFETCH(QString, name);
        QFETCH(qreal, pixelSize);
        QFETCH(int, weight);
        const Ink ink = inkOf(name, pixelSize, QFont::Weight(weight));
        const QSizeF box = Symbols::size(name, pixelSize);
        // The box's area in device pixels, four to a square point. A box of 14 by 14 points has
        // 784, and the check below then wants more than 39 pixels of ink.
        const int area = int(box.width() * box.height() * 4);
        QCOMPARE(ink.outside, 0);
        QVERIFY2(ink.inside > area / 20, qPrintable(QStringLiteral("%1 of %2").arg(ink.inside).arg(area)));
        QVERIFY(ink.solid > 0);
    }

    void boxScalesWithTextSize()
    {
        for (const QString& name : Symbols::names()) {
            const QSizeF at10 = Symbols::size(name, 10), at20 = Symbols::size(name, 20);
            QVERIFY(!at10.isEmpty());
            QCOMPARE(at20, at10 * 2);
            // Sized like text: no taller than the text size, no narrower than half of it.
            QVERIFY2(at10.height() <= 10 && at10.height() >= 5, qPrintable(name));
            // Width has more room than height: at text size 10 a symbol may be up to 17 wide but
            // no more than 10 tall.
            QVERIFY2(at10.width() <= 17 && at10.width() >= 5, qPrintable(name));
        }
    }

    void takesTheColourGiven()
    {
        // Differs from the black that inkOf uses by default, so a paint that ignored its colour
        // would be noticed.
        const QColor teal(0x00, 0x94, 0xB3);
        const Ink ink = inkOf(QStringLiteral("star.fill"), 14, QFont::Normal, teal);
        QVERIFY(ink.solid > 0);
        QCOMPARE(QColor(ink.colour), teal);
    }

    void heavierWeightDrawsMoreInk()
    {
        for (const char* name : {"clock", "gearshape", "chevron.left", "envelope", "eye.slash"}) {
            // Counts fully covered pixels, so faint antialiased edges do not add to either side.
            const int regular = inkOf(QLatin1String(name), 17, QFont::Normal).solid;
            const int bold = inkOf(QLatin1String(name), 17, QFont::Bold).solid;
            QVERIFY2(bold > regular, name);
        }
    }

    // The outline forms leave their middles open; the filled ones do not.
    void filledAndOutlineForms_data()
    {
        QTest::addColumn<QString>("outline");
        QTest::addColumn<QString>("filled");
        QTest::newRow("star") << "star"
                              << "star.fill";
        QTest::newRow("house") << "house"
                               << "house.fill";
        QTest::newRow("moon") << "moon"
                              << "moon.fill";
        QTest::newRow("clock") << "clock"
                               << "clock.fill";
    }
    void filledAndOutlineForms()
    {
        QFETCH(QString, outline);
        QFETCH(QString, filled);
        const int open = inkOf(outline, 17, QFont::Normal).solid;
        const int full = inkOf(filled, 17, QFont::Normal).solid;
        // The filled form needs more than one and a half times the solid pixels of the outline:
        // against 200 open, 300 fails and 301 passes.
        QVERIFY2(full > open * 3 / 2, qPrintable(QStringLiteral("%1 vs %2").arg(full).arg(open)));
    }

    void unknownNameDrawsNothing()
    {
        QVERIFY(!Symbols::has(QStringLiteral("no.such.symbol")));
        QVERIFY(Symbols::size(QStringLiteral("no.such.symbol"), 12).isEmpty());
        // A known name has no box either when the text size is zero.
        QVERIFY(Symbols::size(QStringLiteral("clock"), 0).isEmpty());
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The box given here is large enough to draw in, so the unknown name, and the negative
        // size in the next call, are the sole reasons to draw nothing.
        Symbols::paint(painter, QStringLiteral("no.such.symbol"), QRectF(0, 0, 40, 40), 12, Qt::black);
        Symbols::paint(painter, QStringLiteral("clock"), QRectF(0, 0, 40, 40), -3, Qt::black);
        painter.end();
        // Compares the whole image with a freshly cleared one of the same size and format, so a
        // single changed pixel fails.
        QCOMPARE(image, [] {
            QImage empty(40, 40, QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            return empty;
        }());
        QVERIFY(Symbols::pixmap(QStringLiteral("no.such.symbol"), 12, Qt::black).isNull());
    }

    void pixmapIsSizedForTheScreen()
    {
        const QPixmap pixmap = Symbols::pixmap(QStringLiteral("gearshape"), 14, Qt::black, QFont::DemiBold, 2);
        // 14 points at a ratio of 2 make 28 pixels each way.
        QCOMPARE(pixmap.size(), QSize(28, 28));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        const QImage image = pixmap.toImage();
        // The gear does not reach the corner, so this pixel shows whether the pixmap's background
        // is transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Counts pixels with any alpha at all; more than 100 of the 784 must be touched.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(ink > 100);
    }
};

// QPixmap needs a QGuiApplication; no widgets are used, so a QApplication is not required.
TAVIMORE_TEST_MAIN(QGuiApplication, SymbolsTest)
#include "SymbolsTest.moc"
