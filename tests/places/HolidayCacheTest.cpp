/*
 * Checks how holidays are stored as JSON: the fetch time as a number of seconds, and an object
 * that maps dates to names and optional regions. Encoding is tested together with decoding, and
 * decoding also on handwritten input. Input of the wrong shape is refused as a whole, while
 * overlong texts are shortened and kept.
 */
#include "places/HolidayCache.h"

#include "TestEnvironment.h"

#include <QtTest>

class HolidayCacheTest : public QObject {
    Q_OBJECT

private slots:
    void epoch()
    {
        QCOMPARE(HolidayCache::seconds(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)), 0.0);
        // Seconds count from the start of 2001 in UTC and keep their fraction: one day and 250 ms
        // is 86400 + 0.25. Earlier moments are negative.
        QCOMPARE(HolidayCache::seconds(QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 250), Qt::UTC)), 86400.25);
        QCOMPARE(HolidayCache::seconds(QDateTime(QDate(2000, 12, 31), QTime(0, 0), Qt::UTC)), -86400.0);
    }

    void roundTrip()
    {
        // The fraction .125 is exact in binary, so the comparison does not hinge on rounding. One
        // entry has no region and the other has one, which covers both forms.
        const HolidayCache cache{782654321.125,
            {{QStringLiteral("2025-08-15"), {QStringLiteral("Independence Day")}},
                {QStringLiteral("2025-09-05"), {QStringLiteral("Onam"), QStringLiteral("Kerala")}}}};
        const QByteArray json = encodeHolidayCache(cache);
        QVERIFY(!json.contains('\n'));
        QCOMPARE(decodeHolidayCache(json), cache);
    }

    void emptyDays()
    {
        const QByteArray json = encodeHolidayCache(HolidayCache{1.5, {}});
        // No holidays must still be written as an empty object, because decoding refuses text
        // without the days key.
        QVERIFY(json.contains(R"("days":{})"));
        QCOMPARE(decodeHolidayCache(json), (HolidayCache{1.5, {}}));
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");

        QTest::newRow("whole") << QByteArray(R"({"fetched":782654321.5,"days":{"2025-08-15":{"name":"A"}}})") << true;
        QTest::newRow("integer fetched") << QByteArray(R"({"fetched":782654321,"days":{}})") << true;
        QTest::newRow("negative fetched") << QByteArray(R"({"fetched":-5,"days":{}})") << true;
        // The time is not held to a plausible range; 1e300 still fits a double.
        QTest::newRow("huge fetched") << QByteArray(R"({"fetched":1e300,"days":{}})") << true;
        QTest::newRow("other keys ignored") << QByteArray(R"({"fetched":1,"days":{},"version":2})") << true;
        QTest::newRow("fetched a string") << QByteArray(R"({"fetched":"2025-08-15","days":{}})") << false;
        QTest::newRow("fetched null") << QByteArray(R"({"fetched":null,"days":{}})") << false;
        QTest::newRow("no fetched") << QByteArray(R"({"days":{}})") << false;
        QTest::newRow("no days") << QByteArray(R"({"fetched":1})") << false;
        QTest::newRow("days a list") << QByteArray(R"({"fetched":1,"days":[]})") << false;
        QTest::newRow("one bad entry spoils the whole file")
            << QByteArray(R"({"fetched":1,"days":{"2025-08-15":{"name":"A"},"2025-08-16":{"name":5}}})") << false;
        QTest::newRow("an entry that is a string") << QByteArray(R"({"fetched":1,"days":{"2025-08-15":"A"}})") << false;
        // Dropping three characters removes the closing braces of the entry, of the days and of
        // the whole object.
        QTest::newRow("cut short") << QByteArray(R"({"fetched":1,"days":{"2025-08-15":{"name":"A"}}})").chopped(3)
                                   << false;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("a list") << QByteArray(R"([1])") << false;
        QTest::newRow("not JSON") << QByteArray("BEGIN:VCALENDAR") << false;
    }

    // A cache holding a huge name, from an earlier version or another hand, reads as a short one.
    void hugeTextsAreCut()
    {
        const QString huge(5'000'000, u'N');
        const QByteArray json = encodeHolidayCache({782654400,
            {{QStringLiteral("2025-01-01"), {huge, QString(5'000'000, u'K')}},
                {QStringLiteral("2025-01-02"), {QStringLiteral("Next")}}}});
        const std::optional<HolidayCache> cache = decodeHolidayCache(json);
        // QVERIFY returns from the test on failure, so the lines below run only when there is a
        // value.
        QVERIFY(cache);
        QCOMPARE(cache->days.size(), 2);
        // Name and region are each cut to 1000 characters, and the entry that follows is unharmed.
        QCOMPARE(cache->days.first(), (Holiday{QString(1000, u'N'), QString(1000, u'K')}));
        QCOMPARE(cache->days.last(), Holiday{QStringLiteral("Next")});
    }

    void decode()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QCOMPARE(decodeHolidayCache(json).has_value(), decodes);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HolidayCacheTest)
#include "HolidayCacheTest.moc"
