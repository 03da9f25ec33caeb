#include "TestEnvironment.h"

#include "look/ContinuousRect.h"

#include <QImage>
#include <QPainter>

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
        QTest::newRow("just inside the easing curve") << big << CornerRadii::all(100) << QPointF(85, 3.5) << true;
        QTest::newRow("near the diagonal like a circle") << big << CornerRadii::all(100) << QPointF(31, 31) << true;
        QTest::newRow("outside the diagonal") << big << CornerRadii::all(100) << QPointF(27, 27) << false;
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
        QTest::newRow("capsule end inside the circle")
            << QRectF(0, 0, 100, 26) << CornerRadii::all(13) << QPointF(4.6, 4.6) << true;
        QTest::newRow("capsule end outside the circle")
            << QRectF(0, 0, 100, 26) << CornerRadii::all(13) << QPointF(3.4, 3.4) << false;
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
        QCOMPARE(continuousRect(rect, 26).boundingRect(), rect);
        QCOMPARE(continuousRect(rect, CornerRadii{0, 0, 26, 26}).boundingRect(), rect);
        QCOMPARE(continuousCapsule(QRectF(0, 0, 80, 20)).boundingRect(), QRectF(0, 0, 80, 20));
    }

    void oversizedRadiusMakesACapsule()
    {
        const QRectF rect(0, 0, 100, 40);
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
                const QRectF pixel(x / 2.0, y / 2.0, 0.5, 0.5);
                if (qAlpha(image.pixel(x, y)) > 0 && !shape.intersects(pixel))
                    ++outside;
            }
        }
        QCOMPARE(outside, 0);
        // A full point wide along the edges, nothing further in.
        QCOMPARE(qAlpha(image.pixel(21, 60)), 255);
        QCOMPARE(qAlpha(image.pixel(22, 60)), 255);
        QCOMPARE(qAlpha(image.pixel(23, 60)), 0);
        QCOMPARE(qAlpha(image.pixel(100, 20)), 255);
        QCOMPARE(qAlpha(image.pixel(100, 21)), 255);
        QCOMPARE(qAlpha(image.pixel(100, 22)), 0);
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, ContinuousRectTest)
#include "ContinuousRectTest.moc"
