/*
 * Checks the shapes with continuous corners and the painters built on them. The shapes are tested
 * first as paths: which points they contain, which rectangle they fill, and what odd radii or
 * empty rectangles give. The painters then draw into images that are compared pixel by pixel with
 * the same shape painted by QPainter as one path, so the paths serve as the reference. The images
 * mostly have more than one pixel to a point, and pixel positions in the checks are in device
 * pixels.
 */
#include "TestEnvironment.h"

#include "look/ContinuousRect.h"

#include <QImage>
#include <QPainter>

// Lets the radii be stored in a QVariant, as a data column needs.
Q_DECLARE_METATYPE(CornerRadii)

class ContinuousRectTest : public QObject {
    Q_OBJECT
private slots:
    void containment_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<CornerRadii>("radii");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        const QRectF big(0, 0, 400, 400);
        QTest::newRow("square corner keeps its tip") << big << CornerRadii{} << QPointF(0.5, 0.5) << true;
        QTest::newRow("round corner loses its tip") << big << CornerRadii::all(100) << QPointF(5, 5) << false;
        QTest::newRow("middle of an edge stays") << big << CornerRadii::all(100) << QPointF(200, 0.5) << true;
        // A circular corner would already be back at the edge here; the continuous one still curves away.
        QTest::newRow("curve eases off the edge") << big << CornerRadii::all(100) << QPointF(85, 1.8) << false;
        // At x = 85 a circle of radius 100 has its edge at 100 - sqrt(100² - 15²), about 1.1. The
        // row above at 1.8 must be outside all the same, and this one at 3.5 inside, so the edge
        // is held between the two.
        QTest::newRow("just inside the easing curve") << big << CornerRadii::all(100) << QPointF(85, 3.5) << true;
        // From the centre at (100, 100) this point is 69 * 1.414 = 97.6 away, within the radius.
        // The next one, at 73 * 1.414 = 103.2, is beyond it.
        QTest::newRow("near the diagonal like a circle") << big << CornerRadii::all(100) << QPointF(31, 31) << true;
        QTest::newRow("outside the diagonal") << big << CornerRadii::all(100) << QPointF(27, 27) << false;
        // Radii go clockwise from the top left, so {0, 0, 26, 26} rounds the two bottom corners
        // only.
        QTest::newRow("uneven: square top left")
            << QRectF(0, 0, 300, 120) << CornerRadii{0, 0, 26, 26} << QPointF(0.5, 0.5) << true;
        QTest::newRow("uneven: square top right")
            << QRectF(0, 0, 300, 120) << CornerRadii{0, 0, 26, 26} << QPointF(299.5, 0.5) << true;
        QTest::newRow("uneven: round bottom left")
            << QRectF(0, 0, 300, 120) << CornerRadii{0, 0, 26, 26} << QPointF(3, 117) << false;
        QTest::newRow("uneven: round bottom right")
            << QRectF(0, 0, 300, 120) << CornerRadii{0, 0, 26, 26} << QPointF(297, 117) << false;
        QTest::newRow("capsule end is a half circle at its tip")
            << QRectF(0, 0, 100, 26) << CornerRadii::all(13) << QPointF(0.3, 13) << true;
        // The radius is half the height, so the end is centred at (13, 13). This point is 11.9
        // away, inside 13; the next is 13.6 away, outside.
        QTest::newRow("capsule end inside the circle")
            << QRectF(0, 0, 100, 26) << CornerRadii::all(13) << QPointF(4.6, 4.6) << true;
        QTest::newRow("capsule end outside the circle")
            << QRectF(0, 0, 100, 26) << CornerRadii::all(13) << QPointF(3.4, 3.4) << false;
        // One point left of the rectangle and level with its middle.
        QTest::newRow("offset rect keeps its place")
            << QRectF(50, 20, 100, 40) << CornerRadii::all(8) << QPointF(49, 40) << false;
    }
    void containment()
    {
        QFETCH(QRectF, rect);
        QFETCH(CornerRadii, radii);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        QCOMPARE(continuousRect(rect, radii).contains(point), inside);
    }

    void shapeFillsItsRect()
    {
        const QRectF rect(10, 20, 300, 120);
        // The curves must reach all four sides and bulge past none of them.
        QCOMPARE(continuousRect(rect, 26).boundingRect(), rect);
        QCOMPARE(continuousRect(rect, CornerRadii{0, 0, 26, 26}).boundingRect(), rect);
        QCOMPARE(continuousCapsule(QRectF(0, 0, 80, 20)).boundingRect(), QRectF(0, 0, 80, 20));
    }

    void oversizedRadiusMakesACapsule()
    {
        const QRectF rect(0, 0, 100, 40);
        // A radius too large for the rectangle is cut down to what fits, so 500 on a height of 40
        // gives the capsule. The next check has a negative radius count as zero.
        QCOMPARE(continuousRect(rect, 500), continuousCapsule(rect));
        QCOMPARE(continuousRect(rect, -4), continuousRect(rect, 0));
    }

    void emptyRectGivesNoShape()
    {
        QVERIFY(continuousRect(QRectF(0, 0, 0, 30), 8).isEmpty());
        QVERIFY(continuousRect(QRectF(), 8).isEmpty());
    }

    // The border stays wholly inside the shape: nothing lands on a pixel the shape does not touch.
    void borderIsDrawnInside()
    {
        // The left edge at 10.5 falls on a whole pixel at scale 2: 10.5 * 2 = 21.
        const QRectF rect(10.5, 10, 80, 40);
        const CornerRadii radii{0, 12, 12, 4};
        QImage image(100 * 2, 60 * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        strokeInside(painter, rect, radii, Qt::black, 1);
        painter.end();

        const QPainterPath shape = continuousRect(rect, radii);
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Two pixels to a point, so each pixel is a square of half a point.
                const QRectF pixel(x / 2.0, y / 2.0, 0.5, 0.5);
                // Even the faintest trace of smoothing counts as painted.
                if (qAlpha(image.pixel(x, y)) > 0 && !shape.intersects(pixel))
                    ++outside;
            }
        }
        QCOMPARE(outside, 0);
        // A full point wide along the edges, nothing further in.
        QCOMPARE(qAlpha(image.pixel(21, 60)), 255);
        // One point is two pixels: the left border starts at pixel 21 and covers 21 and 22, so 23
        // must be clear. The top border starts at 10 * 2 = 20 and covers 20 and 21.
        QCOMPARE(qAlpha(image.pixel(22, 60)), 255);
        QCOMPARE(qAlpha(image.pixel(23, 60)), 0);
        QCOMPARE(qAlpha(image.pixel(100, 20)), 255);
        QCOMPARE(qAlpha(image.pixel(100, 21)), 255);
        QCOMPARE(qAlpha(image.pixel(100, 22)), 0);
    }

    // The quick painters draw the straight parts as rectangles and the corners from pictures; what they
    // paint must be what the whole shape painted as one path gives.
    void quickPaintersMatchThePath_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<CornerRadii>("radii");
        QTest::addColumn<qreal>("width");
        QTest::newRow("tall outline at scale 2") << 2.0 << QRectF(10, 6, 34, 150) << CornerRadii::all(8) << 2.0;
        QTest::newRow("panel corners at scale 2") << 2.0 << QRectF(2, 2, 180, 120) << CornerRadii{0, 0, 26, 26} << 1.0;
        // At scale 1 these edges run through the middle of pixels, so the smoothing along the
        // straight parts is compared too.
        QTest::newRow("half-point place at scale 1") << 1.0 << QRectF(10.5, 6.5, 60, 90) << CornerRadii::all(14) << 1.0;
        QTest::newRow("uneven corners at scale 1.5")
            << 1.5 << QRectF(8, 8, 120, 70) << CornerRadii{4, 12, 0, 20} << 1.5;
        // Only 4 points wide with a radius of 8, so two whole corners do not fit side by side.
        QTest::newRow("sliver falls back to the path") << 2.0 << QRectF(20, 10, 4, 120) << CornerRadii::all(8) << 2.0;
        QTest::newRow("capsule") << 2.0 << QRectF(10, 10, 140, 24) << CornerRadii::all(12) << 1.0;
    }
    void quickPaintersMatchThePath()
    {
        QFETCH(qreal, scale);
        QFETCH(QRectF, rect);
        QFETCH(CornerRadii, radii);
        QFETCH(qreal, width);
        auto canvas = [&] {
            QImage image(QSize(200, 170) * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            return image;
        };
        // Both colours are translucent so that pieces which overlap show up: alpha 90 painted
        // twice gives about 148.
        const QColor fill(200, 40, 50, 90), border(255, 255, 255, 160);

        QImage quick = canvas();
        {
            QPainter painter(&quick);
            fillContinuous(painter, rect, radii, fill);
            strokeInside(painter, rect, radii, border, width);
        }
        QImage path = canvas();
        {
            QPainter painter(&path);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(continuousRect(rect, radii), fill);
            // A pen paints half its width to each side of the path, so the path moves in by that
            // half to keep the line inside. The radii shrink with it, but not below zero: width 2
            // turns a radius of 8 into 7.
            const qreal in = width / 2;
            auto less = [in](qreal radius) { return std::max(0.0, radius - in); };
            painter.setPen(QPen(border, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawPath(continuousRect(rect.adjusted(in, in, -in, -in),
                CornerRadii{
                    less(radii.topLeft), less(radii.topRight), less(radii.bottomRight), less(radii.bottomLeft)}));
        }
        int worst = 0;
        QPoint where;
        for (int y = 0; y < quick.height(); ++y) {
            for (int x = 0; x < quick.width(); ++x) {
                const QRgb a = quick.pixel(x, y), b = path.pixel(x, y);
                // The largest difference in any one channel, so an error in one colour is not
                // averaged away.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        // A difference of 3 in 255 is allowed for rounding; the message gives the worst pixel in
        // device pixels.
        QVERIFY2(
            worst <= 3, qPrintable(QStringLiteral("differs by %1 at %2, %3").arg(worst).arg(where.x()).arg(where.y())));
    }

    void cornersClearLikeTheShapesOutside()
    {
        const QRectF rect(0, 0, 160, 90);
        const CornerRadii radii{0, 18, 26, 26};
        auto canvas = [] {
            QImage image(QSize(160, 90) * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            // Opaque, so the alpha alone tells what happened: 255 is untouched, 0 is cleared, and
            // values between lie on a smoothed edge.
            image.fill(QColor(10, 20, 30));
            return image;
        };
        QImage quick = canvas();
        {
            QPainter painter(&quick);
            clearContinuousCorners(painter, rect, radii);
        }
        QImage path = canvas();
        {
            QPainter painter(&path);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outside;
            outside.addRect(rect);
            outside.addPath(continuousRect(rect, radii));
            // With this rule a point inside both the rectangle and the shape counts twice and is
            // left out, so only the corners between them are filled.
            outside.setFillRule(Qt::OddEvenFill);
            // Clear ignores the colour and takes away what is there, in part where an edge only
            // partly covers a pixel.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillPath(outside, Qt::transparent);
        }
        for (int y = 0; y < quick.height(); ++y) {
            for (int x = 0; x < quick.width(); ++x)
                QVERIFY(std::abs(qAlpha(quick.pixel(x, y)) - qAlpha(path.pixel(x, y))) <= 2);
        }
        QCOMPARE(qAlpha(quick.pixel(1, 1)), 255); // the square corner stays
        // Pixel (318, 1) is point (159, 0.5), in the tip cut off by the top right radius of 18.
        QCOMPARE(qAlpha(quick.pixel(318, 1)), 0);
        QCOMPARE(qAlpha(quick.pixel(1, 178)), 0);
    }

    void bandsFillLikeOneRectangle()
    {
        auto canvas = [] {
            QImage image(QSize(40, 300) * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::transparent);
            return image;
        };
        // At scale 2 the edges fall on half pixels, 3.25 * 2 = 6.5 and 1.75 * 2 = 3.5, so the
        // partly covered rim must match as well.
        const QRectF rect(3.25, 1.75, 20.5, 290.5);
        // Translucent, so that bands which overlap would come out darker at the seam and bands
        // with a gap lighter.
        const QColor colour(0, 148, 179, 158);
        QImage bands = canvas(), one = canvas();
        {
            QPainter painter(&bands);
            painter.setRenderHint(QPainter::Antialiasing);
            fillRectInBands(painter, rect, colour);
        }
        {
            QPainter painter(&one);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(rect, colour);
        }
        // No tolerance here: the two images must be equal in every pixel.
        QCOMPARE(bands, one);
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, ContinuousRectTest)
#include "ContinuousRectTest.moc"
