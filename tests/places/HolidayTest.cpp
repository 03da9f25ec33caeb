/*
 * Checks how a holiday is written to and read from JSON, when two holidays count as equal, and how
 * a date becomes its text key. The JSON and key tests are driven by tables: QtTest runs a slot
 * once for each row of the _data slot that shares its name, and QFETCH hands over the row's
 * columns. A region of "-" in a row means no region at all, since the empty string is a region
 * value of its own.
 */
#include "places/Holiday.h"

#include "TestEnvironment.h"

#include <QJsonDocument>
#include <QtTest>

class HolidayTest : public QObject {
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region"); // "-" for none
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("national holiday has the name alone") << "Diwali"
                                                             << "-" << QByteArray(R"({"name":"Diwali"})");
        QTest::newRow("regional holiday has both") << "Onam"
                                                   << "Kerala" << QByteArray(R"({"name":"Onam","regional":"Kerala"})");
        QTest::newRow("an empty region is still written") << "Onam"
                                                          << "" << QByteArray(R"({"name":"Onam","regional":""})");
    }

    void encode()
    {
        QFETCH(QString, name);
        QFETCH(QString, region);
        QFETCH(QByteArray, json);
        const Holiday holiday{name, region == u"-" ? std::nullopt : std::optional<QString>(region)};
        QCOMPARE(QJsonDocument(encodeHoliday(holiday)).toJson(QJsonDocument::Compact), json);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region"); // "-" for none

        QTest::newRow("national") << QByteArray(R"({"name":"Diwali"})") << true << "Diwali"
                                  << "-";
        QTest::newRow("regional") << QByteArray(R"({"name":"Onam","regional":"Kerala"})") << true << "Onam"
                                  << "Kerala";
        QTest::newRow("null region is none") << QByteArray(R"({"name":"Onam","regional":null})") << true << "Onam"
                                             << "-";
        QTest::newRow("other keys ignored") << QByteArray(R"({"name":"Onam","colour":3})") << true << "Onam"
                                            << "-";
        // Where a row must not decode, its name and region are fillers: decode() compares them
        // only when a holiday came back.
        QTest::newRow("no name") << QByteArray(R"({"regional":"Kerala"})") << false << ""
                                 << "-";
        QTest::newRow("name null") << QByteArray(R"({"name":null})") << false << ""
                                   << "-";
        QTest::newRow("name a number") << QByteArray(R"({"name":5})") << false << ""
                                       << "-";
        QTest::newRow("region a number") << QByteArray(R"({"name":"Onam","regional":5})") << false << ""
                                         << "-";
        QTest::newRow("region a list") << QByteArray(R"({"name":"Onam","regional":["Kerala"]})") << false << ""
                                       << "-";
        // Of the non-strings in this table, only null passes for no region; false, like a number
        // or a list, rejects the whole holiday.
        QTest::newRow("region false") << QByteArray(R"({"name":"Onam","regional":false})") << false << ""
                                      << "-";
        QTest::newRow("not an object") << QByteArray(R"(["Onam"])") << false << ""
                                       << "-";
    }

    void decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QString, name);
        QFETCH(QString, region);
        const QJsonDocument document = QJsonDocument::fromJson(json);
        // A top-level array is wrapped as an array because object() on such a document gives an
        // empty object, and the row would then only test a missing name.
        const std::optional<Holiday> holiday
            = decodeHoliday(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
        QCOMPARE(holiday.has_value(), decodes);
        if (holiday)
            QCOMPARE(*holiday, (Holiday{name, region == u"-" ? std::nullopt : std::optional<QString>(region)}));
    }

    void equality()
    {
        // No region and a null string as region are different, just as the encoder leaves the key
        // out for one and writes "" for the other. The extra parentheses keep the commas in the
        // braces from splitting the macro's argument.
        QVERIFY(Holiday{QStringLiteral("Onam")} != (Holiday{QStringLiteral("Onam"), QString()}));
        QVERIFY((Holiday{QStringLiteral("Onam"), QStringLiteral("Kerala")})
            == (Holiday{QStringLiteral("Onam"), QStringLiteral("Kerala")}));
        QVERIFY((Holiday{QStringLiteral("Onam"), QStringLiteral("Kerala")})
            != (Holiday{QStringLiteral("Onam"), QStringLiteral("Goa")}));
    }

    void dayKeys_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("ordinary day") << QDate(2025, 10, 20) << "2025-10-20";
        // Year 987 is padded to 0987, so keys keep one width and sort as text in date order.
        QTest::newRow("zero-filled") << QDate(987, 1, 5) << "0987-01-05";
        // An invalid QDate reports 0 for year, month and day, hence a key of zeros.
        QTest::newRow("invalid date") << QDate() << "0000-00-00";
    }

    void dayKeys()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(dayKey(date), key);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HolidayTest)
#include "HolidayTest.moc"
