/*
 * Checks that the area the now line claims to cover agrees with what painting it really touches.
 * The first test checks the arithmetic of the bounds; the second paints the line with its glow
 * into a transparent image, searches the image for touched pixels and compares their extent with
 * the bounds.
 */
#include "TestEnvironment.h"

#include "ribbon/NowLine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The smallest rectangle, in points, round every pixel that painting touched.
QRectF paintedArea(const QImage& image)
{
    const qreal scale = image.devicePixelRatio();
    // The edges start inside out, so the first touched pixel sets all four. If right is still -1
    // after the scan, nothing was painted.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The edges are whole pixels and both ends count, hence the added 1. At scale 2, touched
    // columns 4 to 7 give a left edge of 2 points and a width of (7 - 4 + 1) / 2 = 2.
    return QRectF(left / scale, top / scale, (right - left + 1) / scale, (bottom - top + 1) / scale);
}

} // namespace

class NowLineTest : public QObject {
    Q_OBJECT
private slots:
    void bounds_data()
    {
        QTest::addColumn<QRectF>("line");
        QTest::addColumn<QRectF>("bounds");
        // The bounds reach 8 points beyond the line on each side: 629 - 8 = 621, 2 + 16 = 18 and
        // 72 + 16 = 88.
        QTest::newRow("the line at 9 over one row") << QRectF(629, 32, 2, 72) << QRectF(621, 24, 18, 88);
        // The half point is kept, so bounds() does no rounding; that is left to whoever needs
        // whole pixels.
        QTest::newRow("between two points") << QRectF(629.5, 32, 2, 72) << QRectF(621.5, 24, 18, 88);
        QTest::newRow("over six rows") << QRectF(293, 32, 2, 392) << QRectF(285, 24, 18, 408);
    }
    void bounds()
    {
        QFETCH(QRectF, line);
        QFETCH(QRectF, bounds);
        QCOMPARE(NowLine::bounds(line), bounds);
    }

    // Repainting the bounds alone must wipe every trace of the line; and the glow is really there, round the
    // sides and round the ends.
    void paintingStaysWithinTheBounds_data()
    {
        QTest::addColumn<QRectF>("line");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("on screen") << QRectF(40, 30, 2, 72) << 1.0;
        QTest::newRow("in a picture") << QRectF(40, 30, 2, 72) << 2.0;
        QTest::newRow("between two pixels") << QRectF(40.25, 30.5, 2, 120) << 2.0;
        QTest::newRow("at one and a half") << QRectF(40.5, 30, 2, 40) << 1.5;
    }
    void paintingStaysWithinTheBounds()
    {
        QFETCH(QRectF, line);
        QFETCH(qreal, scale);
        // The image leaves room round each line of the table. The lowest one ends at 30.5 + 120 =
        // 150.5 of 200 points, so its glow is not cut off by the image's edge.
        QImage image((QSizeF(100, 200) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set before painting, the painter works in points, as the line and its
        // bounds do.
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            NowLine::paint(painter, line, QColor(255, 69, 58), scale);
        }
        const QRectF painted = paintedArea(image);
        QVERIFY2(NowLine::bounds(line).contains(painted),
            qPrintable(QStringLiteral("painted %1,%2 %3×%4")
                           .arg(painted.x())
                           .arg(painted.y())
                           .arg(painted.width())
                           .arg(painted.height())));
        // The glow may fall short of its full reach by up to 2 points, since its faint rim need
        // not leave a visible pixel.
        const qreal glow = NowLine::glowReach - 2;
        QVERIFY(painted.left() <= line.left() - glow);
        QVERIFY(painted.right() >= line.right() + glow);
        QVERIFY(painted.top() <= line.top() - glow);
        QVERIFY(painted.bottom() >= line.bottom() + glow);
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, NowLineTest)
#include "NowLineTest.moc"
