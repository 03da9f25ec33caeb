/*
 * Checks the two ways text becomes an HourFormat and the cycle through its values. atStartup()
 * ignores case and falls back to 24 hours for unknown text, while fromRawValue() takes exact
 * spellings only and otherwise returns nothing. Formats travel through the test tables as int, so
 * the value and the "none" marker fit one column.
 */
#include "TestEnvironment.h"

#include "model/HourFormat.h"

class HourFormatTest : public QObject {
    Q_OBJECT
private slots:
    void atStartup_data();
    void atStartup();
    void fromRawValue_data();
    void fromRawValue();
    void stepsThroughEveryFormat();
};

void HourFormatTest::atStartup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");

    QTest::newRow("24h") << "24h" << int(HourFormat::h24);
    QTest::newRow("12h") << "12h" << int(HourFormat::h12);
    QTest::newRow("12H in capitals") << "12H" << int(HourFormat::h12);
    QTest::newRow("utc") << "utc" << int(HourFormat::utc);
    QTest::newRow("UTC in capitals") << "UTC" << int(HourFormat::utc);
    // Near misses are not guessed at: only the full spelling "12h", in either case, selects twelve
    // hours.
    QTest::newRow("12 alone means 24 hours") << "12" << int(HourFormat::h24);
    QTest::newRow("ampm means 24 hours") << "ampm" << int(HourFormat::h24);
    QTest::newRow("empty means 24 hours") << "" << int(HourFormat::h24);
    QTest::newRow("spaces are not trimmed") << " 12h" << int(HourFormat::h24);
}

void HourFormatTest::atStartup()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    QCOMPARE(int(HourFormat::atStartup(text)), format);
}

void HourFormatTest::fromRawValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format"); // -1: none

    QTest::newRow("24h") << "24h" << int(HourFormat::h24);
    QTest::newRow("12h") << "12h" << int(HourFormat::h12);
    QTest::newRow("utc") << "utc" << int(HourFormat::utc);
    QTest::newRow("UTC in capitals is not a raw value") << "UTC" << -1;
    QTest::newRow("12H in capitals is not a raw value") << "12H" << -1;
    QTest::newRow("empty") << "" << -1;
}

void HourFormatTest::fromRawValue()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    const std::optional<HourFormat> parsed = HourFormat::fromRawValue(text);
    // An empty result is mapped to -1, which lets one comparison cover both outcomes.
    QCOMPARE(parsed ? int(*parsed) : -1, format);
    // An accepted text must come back unchanged from rawValue(), so parsing and writing stay
    // inverse.
    if (parsed)
        QCOMPARE(parsed->rawValue(), text);
}

void HourFormatTest::stepsThroughEveryFormat()
{
    // The order is 24h, 12h, utc and then 24h again.
    QCOMPARE(int(HourFormat(HourFormat::h24).next()), int(HourFormat::h12));
    QCOMPARE(int(HourFormat(HourFormat::h12).next()), int(HourFormat::utc));
    QCOMPARE(int(HourFormat(HourFormat::utc).next()), int(HourFormat::h24));
    for (const HourFormat format : HourFormat::allCases)
        QCOMPARE(format.twelve(), format == HourFormat::h12);
    // A default-built format is 24h, the same as the fallback at startup.
    QCOMPARE(HourFormat().rawValue(), "24h");
}

TAVIMORE_TEST_MAIN(QCoreApplication, HourFormatTest)
#include "HourFormatTest.moc"
