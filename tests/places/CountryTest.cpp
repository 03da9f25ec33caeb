/*
 * Checks, mostly through data tables, how a time zone name becomes a country code, how a code
 * becomes a display name, and which weekdays a country works. Zone lookups are tested against a
 * small fixture table whose lines exercise the parser, then again without a table argument, so
 * that the default table is used. In the data rows a dash stands for an absent code, which a plain
 * string column could not otherwise tell from an empty one.
 */
#include "TestEnvironment.h"

#include "places/Country.h"

class CountryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test fills the rows from the function ending in _data and runs its partner once for each
    // row, so the two names must stay paired.
    void codeFromFixture_data();
    void codeFromFixture();
    void missingFileGivesNoCountries();
    void codeFromSystemTable_data();
    void codeFromSystemTable();
    void name_data();
    void name();
    void workingDays_data();
    void workingDays();
};

// TESTS_DIR has to be a string literal, as it is joined to the path by literal concatenation.
static const QString fixture = QStringLiteral(TESTS_DIR "/places/data/zone.tab");

void CountryTest::codeFromFixture_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("code"); // "-": none

    QTest::newRow("listed zone") << "Europe/London"
                                 << "GB";
    QTest::newRow("line with comments") << "America/New_York"
                                        << "US";
    QTest::newRow("empty fields between tabs are dropped") << "Europe/Berlin"
                                                           << "DE";
    QTest::newRow("last line of a duplicate wins") << "Test/Duplicate"
                                                   << "XB";
    QTest::newRow("two-field line is skipped") << "Europe/Paris"
                                               << "-";
    QTest::newRow("comment line with tabs is skipped") << "Test/Commented"
                                                       << "-";
    QTest::newRow("old name through its alias") << "Asia/Calcutta"
                                                << "IN";
    QTest::newRow("another alias") << "Asia/Saigon"
                                   << "VN";
    QTest::newRow("US alias") << "US/Eastern"
                              << "US";
    // An alias gives no code by itself: the name it leads to must be in the table too.
    QTest::newRow("alias whose current name is unlisted") << "Europe/Kiev"
                                                          << "-";
    QTest::newRow("case matters") << "europe/london"
                                  << "-";
    // The leading space makes this a different name from the listed one, so the lookup has to
    // compare the text as given.
    QTest::newRow("nothing is trimmed") << " Europe/London"
                                        << "-";
    QTest::newRow("UTC has no country") << "UTC"
                                        << "-";
    QTest::newRow("empty zone") << ""
                                << "-";
}

void CountryTest::codeFromFixture()
{
    QFETCH(QString, zone);
    QFETCH(QString, code);
    // Static, so the fixture is read for the first row and shared by the later ones.
    static const Country::ZoneTable table = Country::readZoneTable(fixture);
    // An absent code becomes the dash used in the rows, so one comparison covers both outcomes.
    QCOMPARE(Country::code(zone, table).value_or("-"), code);
}

void CountryTest::missingFileGivesNoCountries()
{
    const Country::ZoneTable table = Country::readZoneTable(QStringLiteral(TESTS_DIR "/places/data/missing.tab"));
    QVERIFY(table.isEmpty());
    QVERIFY(!Country::code("Europe/London", table));
    // This name resolves through an alias, which must not supply a country when the table is
    // empty.
    QVERIFY(!Country::code("Asia/Calcutta", table));
}

void CountryTest::codeFromSystemTable_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("code");

    QTest::newRow("London") << "Europe/London"
                            << "GB";
    QTest::newRow("Kolkata") << "Asia/Kolkata"
                             << "IN";
    QTest::newRow("Calcutta through its alias") << "Asia/Calcutta"
                                                << "IN";
    QTest::newRow("Riyadh") << "Asia/Riyadh"
                            << "SA";
    QTest::newRow("UTC") << "UTC"
                         << "-";
    QTest::newRow("GMT") << "GMT"
                         << "-";
}

void CountryTest::codeFromSystemTable()
{
    QFETCH(QString, zone);
    QFETCH(QString, code);
    // No table is passed here, so the result depends on the default one and not on the fixture.
    QCOMPARE(Country::code(zone).value_or("-"), code);
}

void CountryTest::name_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("GB") << "GB"
                        << "United Kingdom";
    QTest::newRow("US") << "US"
                        << "United States";
    QTest::newRow("IN") << "IN"
                        << "India";
    QTest::newRow("AE") << "AE"
                        << "United Arab Emirates";
    QTest::newRow("unknown code comes back unchanged") << "XX"
                                                       << "XX";
    QTest::newRow("unknown lower-case code unchanged") << "xq"
                                                       << "xq";
    // Read as a locale, this text would give United States; it has to be treated as an unknown
    // code instead.
    QTest::newRow("a locale identifier is not a region code") << "en_US"
                                                              << "en_US";
    QTest::newRow("keywords are not read") << "G@B"
                                           << "G@B";
    QTest::newRow("empty") << ""
                           << "";
}

void CountryTest::name()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(Country::name(code), name);
}

void CountryTest::workingDays_data()
{
    QTest::addColumn<QString>("code"); // "-": none
    QTest::addColumn<QList<int>>("days");

    // Days count from Sunday as 1 to Saturday as 7, so 2 to 6 is Monday to Friday and 1 to 5 is
    // Sunday to Thursday.
    const QList<int> mondayToFriday{2, 3, 4, 5, 6};
    QTest::newRow("no country") << "-" << mondayToFriday;
    QTest::newRow("United Kingdom") << "GB" << mondayToFriday;
    QTest::newRow("Emirates work Monday to Friday") << "AE" << mondayToFriday;
    QTest::newRow("Saudi Arabia") << "SA" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("Israel") << "IL" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("Yemen") << "YE" << QList<int>{1, 2, 3, 4, 5};
    // The order counts, since lists compare element by element: a week that opens on Saturday
    // starts with 7, and a sorted list would fail.
    QTest::newRow("Iran, Saturday first") << "IR" << QList<int>{7, 1, 2, 3, 4};
    // SA has its own week, but its lower-case form falls back to Monday to Friday.
    QTest::newRow("lower case is not matched") << "sa" << mondayToFriday;
    QTest::newRow("empty code") << "" << mondayToFriday;
}

void CountryTest::workingDays()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, days);
    // The dash turns back into an absent code, which keeps that case apart from the empty string
    // in the last row.
    QCOMPARE(Country::workingDays(code == "-" ? std::nullopt : std::optional<QString>(code)), days);
}

TAVIMORE_TEST_MAIN(QCoreApplication, CountryTest)
#include "CountryTest.moc"
