#include "TestEnvironment.h"

#include "look/Hanken.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QResource>
#include <QTextLayout>

namespace {
// Pixels something was drawn on when text is painted on a transparent image.
int inkOf(const QString& text, const QFont& font)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(image.rect()), Qt::AlignCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    }
    return ink;
}
} // namespace

class HankenTest : public QObject {
    Q_OBJECT
private slots:
    // As the program starts: fontconfig begins reading on a worker, and the first font added waits for it.
    void initTestCase()
    {
        startReadingFontConfig();
        startReadingFontConfig();
        registerHankenFonts();
    }

    // The ears' two weights come at start; every other weight joins when a font of it is first made, and
    // never twice. One row after the other, on the fonts the rows before added.
    void weightsComeWhenFirstAskedFor_data()
    {
        QTest::addColumn<int>("asked"); // -1: none
        QTest::addColumn<QStringList>("styles");
        const QStringList ears{QStringLiteral("Regular"), QStringLiteral("SemiBold")};
        QTest::newRow("at start, the ears' weights") << -1 << ears;
        QTest::newRow("one of them again adds nothing") << int(QFont::DemiBold) << ears;
        QTest::newRow("light when a light font is made") << int(QFont::Light) << ears + QStringList{"Light"};
        QTest::newRow("bold, beside light") << int(QFont::Bold) << ears + QStringList{"Light", "Bold"};
        QTest::newRow("light again adds nothing") << int(QFont::Light) << ears + QStringList{"Light", "Bold"};
        QTest::newRow("a weight without a file of its own brings the rest")
            << int(QFont::ExtraBold) << ears + QStringList{"Light", "Bold", "Medium"};
    }
    void weightsComeWhenFirstAskedFor()
    {
        QFETCH(int, asked);
        QFETCH(QStringList, styles);
        if (asked >= 0)
            QCOMPARE(QFontInfo(hanken(12, QFont::Weight(asked))).family(), QStringLiteral("Hanken Grotesk"));
        registerHankenFonts();
        QStringList have = QFontDatabase::styles(QStringLiteral("Hanken Grotesk"));
        have.sort();
        styles.sort();
        QCOMPARE(have, styles);
    }

    // Stored as they are, the font files are read where the program is mapped, never copied out.
    void filesAreStoredUncompressed_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* weight : {"300Light", "400Regular", "500Medium", "600SemiBold", "700Bold"})
            QTest::newRow(weight) << QStringLiteral(":/fonts/HankenGrotesk_%1.ttf").arg(QLatin1String(weight));
    }
    void filesAreStoredUncompressed()
    {
        QFETCH(QString, file);
        const QResource resource(file);
        QVERIFY(resource.isValid());
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        QVERIFY(resource.size() > 60000);
    }

    void weights_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("style");
        QTest::newRow("light") << int(QFont::Light) << "Light";
        QTest::newRow("regular") << int(QFont::Normal) << "Regular";
        QTest::newRow("medium") << int(QFont::Medium) << "Medium";
        QTest::newRow("semibold") << int(QFont::DemiBold) << "SemiBold";
        QTest::newRow("bold") << int(QFont::Bold) << "Bold";
        QTest::newRow("extra bold, drawn by the nearest file") << int(QFont::ExtraBold) << "Bold";
    }
    void weights()
    {
        QFETCH(int, weight);
        QFETCH(QString, style);
        const QFontInfo info(hanken(12, QFont::Weight(weight)));
        QCOMPARE(info.family(), QStringLiteral("Hanken Grotesk"));
        QCOMPARE(info.styleName(), style);
        QCOMPARE(info.pixelSize(), 12);
    }

    void regularByDefault()
    {
        QCOMPARE(hanken(12).weight(), QFont::Normal);
        QCOMPARE(QFontInfo(hanken(12)).styleName(), QStringLiteral("Regular"));
    }

    void sizesArePixels()
    {
        for (int size : {9, 12, 13, 30}) {
            const QFont font = hanken(size);
            QCOMPARE(font.pixelSize(), size);
            QCOMPARE(QFontInfo(font).pixelSize(), size);
        }
    }

    // Times must not shift as they tick, so every digit has one width, in every weight.
    void digitsAreTabular_data() { weights_data(); }
    void digitsAreTabular()
    {
        QFETCH(int, weight);
        const QFontMetricsF metrics(hanken(30, QFont::Weight(weight)));
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        QVERIFY(zero > 0);
        for (char digit = '1'; digit <= '9'; ++digit)
            QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)), zero);
        QCOMPARE(
            metrics.horizontalAdvance(QStringLiteral("11:11")), metrics.horizontalAdvance(QStringLiteral("00:00")));
    }

    // The typeface has no ⇧; the next family in the list draws it.
    void shiftSignFallsBack()
    {
        const QFont font = hanken(14, QFont::DemiBold);
        QVERIFY(!QRawFont::fromFont(font).supportsCharacter(QChar(0x21E7)));
        QVERIFY(QRawFont::fromFont(font).supportsCharacter(QLatin1Char('A')));
        QVERIFY(font.families().contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(inkOf(QStringLiteral("\u21E7"), font) > 10);

        // Drawn by a real glyph of a font that has it, not the missing-glyph box.
        QTextLayout layout(QStringLiteral("\u21E7"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.first().rawFont().supportsCharacter(QChar(0x21E7)));
        QVERIFY(!runs.first().glyphIndexes().contains(0));
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, HankenTest)
#include "HankenTest.moc"
