#include "Colours.h"
#include "TestEnvironment.h"

#include "look/Frost.h"
#include "look/Palette.h"
#include "look/PanelChrome.h"
#include "look/Veskaran.h"
#include "places/SnapshotMode.h"

#include <QApplication>
#include <QPainter>

Q_DECLARE_METATYPE(ColourScheme)

namespace {
constexpr int contentWidth = 400;
constexpr int contentHeight = 200;
constexpr int panelHeight = contentHeight + 6;

// Content that paints nothing, so the frame's own backdrop shows, or one that floods itself to its corners.
class Content final : public QWidget {
public:
    explicit Content(QColor flood = Qt::transparent)
        : m_flood(flood)
    {
        setFixedSize(contentWidth, contentHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_flood); }

private:
    QColor m_flood;
};

// The frame as a picture: two pixels a point, premultiplied, on transparent.
QImage render(PanelChrome& chrome)
{
    chrome.ensurePolished();
    chrome.adjustSize();
    QImage image(chrome.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    chrome.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Colour at a point of the picture, in device pixels.
QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class PanelChromeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!snapshotMode()); }

    void takesTheSizeOfItsContentAndStripe()
    {
        PanelChrome chrome;
        chrome.setContent(new Content);
        chrome.adjustSize();
        QCOMPARE(chrome.size(), QSize(contentWidth, panelHeight));
        chrome.resize(900, 900); // a window cannot stretch it
        QCOMPARE(chrome.size(), QSize(contentWidth, panelHeight));
        QCOMPARE(chrome.content()->geometry(), QRect(0, 0, contentWidth, contentHeight));
    }

    void schemes_data()
    {
        QTest::addColumn<ColourScheme>("scheme");
        QTest::newRow("dark") << ColourScheme::dark;
        QTest::newRow("light") << ColourScheme::light;
    }

    void stripeRunsTheBrandColoursAcross_data() { schemes_data(); }
    void stripeRunsTheBrandColoursAcross()
    {
        QFETCH(ColourScheme, scheme);
        PanelChrome chrome(true);
        chrome.setContent(new Content);
        applyColourScheme(&chrome, scheme);
        const QImage image = render(chrome);
        const int y = (panelHeight - 3) * 2;
        const qreal share = contentWidth / 5.0;
        for (int i = 0; i < 5; ++i) {
            const int middle = int((share * i + share / 2) * 2);
            COMPARE_COLOUR(at(image, middle, y), Veskaran::ribbon[size_t(i)]);
            // Each band has its equal share, edge to edge.
            if (i > 0)
                COMPARE_COLOUR(at(image, int(share * i * 2) + 1, y), Veskaran::ribbon[size_t(i)]);
            if (i < 4)
                COMPARE_COLOUR(at(image, int(share * (i + 1) * 2) - 2, y), Veskaran::ribbon[size_t(i)]);
        }
        // Only the bottom 6 points are stripe.
        COMPARE_COLOUR(at(image, 400, (contentHeight - 1) * 2), Palette::of(scheme).tint);
    }

    void solidIsOpaqueTintWithBorderInside_data() { schemes_data(); }
    void solidIsOpaqueTintWithBorderInside()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& palette = Palette::of(scheme);
        PanelChrome chrome(true);
        chrome.setContent(new Content);
        applyColourScheme(&chrome, scheme);
        QVERIFY(chrome.opaque());
        const QImage image = render(chrome);
        const int w = image.width(), h = image.height();
        const QColor edge = over(palette.border, palette.tint);

        COMPARE_COLOUR(at(image, w / 2, h / 2), palette.tint);
        // The one-point border takes the outermost two pixels of each side, and no more.
        for (int x : {0, 1})
            COMPARE_COLOUR(at(image, x, h / 2), edge);
        COMPARE_COLOUR(at(image, 2, h / 2), palette.tint);
        COMPARE_COLOUR(at(image, w - 1, h / 2), edge);
        COMPARE_COLOUR(at(image, w - 3, h / 2), palette.tint);
        COMPARE_COLOUR(at(image, w / 2, 0), edge);
        COMPARE_COLOUR(at(image, w / 2, 2), palette.tint);
        COMPARE_COLOUR(at(image, w / 2, h - 1), over(palette.border, Veskaran::ribbon[2]));

        // All four corners rounded away: top by 18, bottom by 26.
        for (const QPoint corner : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(4, h - 5), QPoint(w - 5, h - 5)})
            QCOMPARE(at(image, corner.x(), corner.y()).alpha(), 0);
        QCOMPARE(at(image, 12, h - 12).alpha(), 0); // the larger bottom radius reaches further in
        COMPARE_COLOUR(at(image, 16, 16), palette.tint);
    }

    void translucentWindowShowsFrostedTint_data() { schemes_data(); }
    void translucentWindowShowsFrostedTint()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& palette = Palette::of(scheme);
        PanelChrome chrome;
        chrome.setAttribute(Qt::WA_TranslucentBackground);
        chrome.setContent(new Content);
        applyColourScheme(&chrome, scheme);
        QVERIFY(!chrome.opaque());
        const QImage image = render(chrome);
        const int w = image.width(), h = image.height();

        // The frost is a half-strength wash of the material's shade under the tint.
        QImage backdrop(1, 1, QImage::Format_ARGB32_Premultiplied);
        const QColor shade
            = palette.material == Material::hudWindow ? QColor(0x1C, 0x1C, 0x1E) : QColor(0xEC, 0xEC, 0xEC);
        backdrop.fill(withOpacity(shade, 0.5));
        const QColor frosted = over(withOpacity(palette.tint, palette.tintOpacity), backdrop.pixelColor(0, 0));

        const QColor middle = at(image, w / 2, h / 2);
        COMPARE_COLOUR(middle, frosted);
        QVERIFY(middle.alpha() < 250);
        QVERIFY(middle.alpha() >= int(palette.tintOpacity * 255) - 2);
        // Square top corners with the border right in them; rounded bottom corners.
        COMPARE_COLOUR(at(image, 0, 0), over(palette.border, frosted));
        COMPARE_COLOUR(at(image, w - 1, 0), over(palette.border, frosted));
        QCOMPARE(at(image, 4, h - 5).alpha(), 0);
        QCOMPARE(at(image, w - 5, h - 5).alpha(), 0);
        // The stripe stays opaque.
        COMPARE_COLOUR(at(image, w / 2, h - 6), Veskaran::ribbon[2]);
    }

    // Without a compositor nothing could show through, so the window gets the plain tint.
    void opaqueWindowGetsPlainTint()
    {
        PanelChrome chrome;
        chrome.setContent(new Content);
        applyColourScheme(&chrome, ColourScheme::dark);
        QVERIFY(!chrome.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(chrome.opaque());
        const QImage image = render(chrome);
        COMPARE_COLOUR(at(image, image.width() / 2, image.height() / 2), Palette::dark().tint);
        COMPARE_COLOUR(at(image, 0, 0), over(Palette::dark().border, Palette::dark().tint));
    }

    // Content that paints into the corners is cut to the shape, and the border lies over it.
    void contentIsClippedAndBordered()
    {
        const QColor magenta(255, 0, 255);
        PanelChrome chrome(true);
        chrome.setContent(new Content(magenta));
        applyColourScheme(&chrome, ColourScheme::light);
        const QImage image = render(chrome);
        const int w = image.width();
        QCOMPARE(at(image, 2, 2).alpha(), 0);
        QCOMPARE(at(image, w - 3, 2).alpha(), 0);
        COMPARE_COLOUR(at(image, w / 2, 100), magenta);
        COMPARE_COLOUR(at(image, 0, 100), over(Palette::light().border, magenta));
        COMPARE_COLOUR(at(image, w / 2, 0), over(Palette::light().border, magenta));
    }

    void newContentReplacesTheOld()
    {
        PanelChrome chrome;
        QPointer<QWidget> first = new Content;
        chrome.setContent(first);
        auto* second = new QWidget;
        second->setFixedSize(120, 50);
        chrome.setContent(second);
        QVERIFY(first.isNull());
        QCOMPARE(chrome.content(), second);
        chrome.adjustSize();
        QCOMPARE(chrome.size(), QSize(120, 56));
    }

    // Last: snapshot mode cannot be switched off again in this process.
    void snapshotModeIsOpaqueWithSquareTop()
    {
        setSnapshotMode();
        PanelChrome chrome;
        chrome.setAttribute(Qt::WA_TranslucentBackground);
        chrome.setContent(new Content);
        applyColourScheme(&chrome, ColourScheme::dark);
        QVERIFY(chrome.opaque());
        const QImage image = render(chrome);
        const int w = image.width(), h = image.height();
        COMPARE_COLOUR(at(image, w / 2, h / 2), Palette::dark().tint);
        COMPARE_COLOUR(at(image, 0, 0), over(Palette::dark().border, Palette::dark().tint));
        QCOMPARE(at(image, 4, h - 5).alpha(), 0);
    }
};

TAVIMORE_TEST_MAIN(QApplication, PanelChromeTest)
#include "PanelChromeTest.moc"
