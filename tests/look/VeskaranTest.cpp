/*
 * Checks how Color::hex turns a number into an opaque colour, the fixed values of the Veskaran
 * colours and their ribbon, and how withOpacity scales alpha. Data tables drive these tests except
 * the one for the ribbon.
 */
#include "TestEnvironment.h"

#include "look/Veskaran.h"

#include <algorithm>

class VeskaranTest : public QObject {
    Q_OBJECT
private slots:
    void hexReadsTheLowThreeBytes_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QColor>("colour");
        // The bytes 08, 1E and 32 are 8, 30 and 50. Rows further down set higher bits on the same
        // number and expect the same colour.
        QTest::newRow("dark tint") << 0x081E32u << QColor(8, 30, 50);
        QTest::newRow("light tint") << 0xF5F8FBu << QColor(245, 248, 251);
        QTest::newRow("black") << 0x000000u << QColor(0, 0, 0);
        QTest::newRow("white") << 0xFFFFFFu << QColor(255, 255, 255);
        QTest::newRow("top byte set is no alpha") << 0xFF081E32u << QColor(8, 30, 50);
        QTest::newRow("one high bit set") << 0x01081E32u << QColor(8, 30, 50);
        QTest::newRow("bit 31 alone") << 0x80000000u << QColor(0, 0, 0);
        QTest::newRow("every bit") << 0xFFFFFFFFu << QColor(255, 255, 255);
    }
    void hexReadsTheLowThreeBytes()
    {
        QFETCH(quint32, number);
        QFETCH(QColor, colour);
        const QColor made = Color::hex(number);
        QCOMPARE(made, colour);
        // The top byte must not end up as alpha: 0x01081E32 would otherwise be nearly transparent.
        QCOMPARE(made.alpha(), 255);
        QCOMPARE(made.spec(), QColor::Rgb);
    }

    void brandColours_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QRgb>("rgb");
        // qRgb() sets alpha to 255, so comparing with rgba() also requires these colours to be
        // opaque.
        QTest::newRow("navy") << Veskaran::navy << qRgb(0x00, 0x41, 0x65);
        QTest::newRow("teal") << Veskaran::teal << qRgb(0x00, 0x94, 0xB3);
        QTest::newRow("red") << Veskaran::red << qRgb(0xAA, 0x27, 0x2F);
        QTest::newRow("orange") << Veskaran::orange << qRgb(0xFF, 0x6D, 0x22);
        QTest::newRow("grey") << Veskaran::grey << qRgb(0x63, 0x64, 0x67);
        QTest::newRow("mist") << Veskaran::mist << qRgb(0xC3, 0xD0, 0xDC);
    }
    void brandColours()
    {
        QFETCH(QColor, colour);
        QFETCH(QRgb, rgb);
        QCOMPARE(colour.rgba(), rgb);
    }

    void ribbonIsFiveColoursWithoutMist()
    {
        const std::array<QColor, 5> expected{
            Veskaran::navy, Veskaran::teal, Veskaran::red, Veskaran::orange, Veskaran::grey};
        QCOMPARE(Veskaran::ribbon.size(), size_t(5));
        // Arrays compare position by position, so the order of the ribbon is fixed too.
        QVERIFY(Veskaran::ribbon == expected);
        QVERIFY(std::find(Veskaran::ribbon.begin(), Veskaran::ribbon.end(), Veskaran::mist) == Veskaran::ribbon.end());
    }

    void opacityMultipliesAlpha_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<int>("alpha");
        // 0.62 of 255 is 158.1, which becomes 158.
        QTest::newRow("opaque base") << Veskaran::teal << 0.62 << 158;
        // The base's own alpha is scaled, 128 * 0.5 = 64, not replaced by half of 255.
        QTest::newRow("half of half") << QColor(0, 0, 0, 128) << 0.5 << 64;
        QTest::newRow("zero clears") << Veskaran::red << 0.0 << 0;
        QTest::newRow("one keeps") << Veskaran::red << 1.0 << 255;
        // A factor outside 0 to 1 is held to that range, here and in the next row.
        QTest::newRow("above one is one") << Veskaran::red << 3.0 << 255;
        QTest::newRow("below zero is zero") << Veskaran::red << -1.0 << 0;
    }
    void opacityMultipliesAlpha()
    {
        QFETCH(QColor, base);
        QFETCH(qreal, opacity);
        QFETCH(int, alpha);
        const QColor made = withOpacity(base, opacity);
        QCOMPARE(made.alpha(), alpha);
        // rgb() leaves alpha out, so this shows that red, green and blue are untouched.
        QCOMPARE(made.rgb(), base.rgb());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, VeskaranTest)
#include "VeskaranTest.moc"
