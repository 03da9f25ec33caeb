/*
 * Renders a small widget with renderPicture, checks the picture's size, pixel ratio, format and
 * transparency, and passes it through pngData and back. HalfRed sets the picture's extent through
 * sizeHint, and the half it leaves unpainted shows whether the background stays clear.
 */
#include "TestEnvironment.h"

#include "look/Picture.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
// Paints its left half red and leaves the rest alone, at the size it asks for.
class HalfRed : public QWidget {
public:
    explicit HalfRed(QSize size)
        : m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRectF(0, 0, width() / 2.0, height()), Qt::red); }

private:
    QSize m_size;
};
} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void twoPixelsAPointOnTransparent()
    {
        HalfRed view(QSize(30, 20));
        const QImage image = renderPicture(view);
        QCOMPARE(image.size(), QSize(60, 40));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        // The 15 red points are 30 pixels wide, columns 0 to 29, so 29 is the last red column and
        // 30 the first clear one.
        QCOMPARE(image.pixelColor(29, 39), QColor(Qt::red));
        QCOMPARE(image.pixelColor(30, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(59, 39).alpha(), 0);
    }

    void widerThanTheScreenKeepsItsSize()
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // Exceeds the primary screen both ways, so a picture clamped to the screen would fail.
        const QSize big(screen.width() + 400, screen.height() + 300);
        HalfRed view(big);
        QCOMPARE(renderPicture(view).size(), big * 2);
    }

    void pngBytes()
    {
        HalfRed view(QSize(30, 20));
        const std::optional<QByteArray> png = pngData(renderPicture(view));
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG\r\n\x1a\n"));
        const QImage decoded = QImage::fromData(*png, "PNG");
        QCOMPARE(decoded.size(), QSize(60, 40));
        QCOMPARE(decoded.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(decoded.pixelColor(59, 39).alpha(), 0);
    }

    void nothingForAViewWithoutArea()
    {
        // A width of zero leaves no pixels to encode, and pngData has to answer with an empty
        // optional.
        HalfRed view(QSize(0, 20));
        QVERIFY(!pngData(renderPicture(view)));
    }
};

TAVIMORE_TEST_MAIN(QApplication, PictureTest)
#include "PictureTest.moc"
