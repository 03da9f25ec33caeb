/*
 * Checks which zone names have an acceptable form, which of those give a usable time zone, and how
 * old names turn into current ones. One table pairs an id with two answers, form and usability;
 * another pairs an id with the name it should become. The last test reads the links between names
 * straight from a file, once from a path that does not exist and once from the system's copy. The
 * results therefore depend on the zone data installed on the machine.
 */
#include "TestEnvironment.h"

#include "places/ZoneId.h"

class ZoneIdTest : public QObject {
    Q_OBJECT
private slots:
    void makeZone_data();
    void makeZone();
    void currentZoneId_data();
    void currentZoneId();
    void missingLinkFileGivesNoLinks();
};

void ZoneIdTest::makeZone_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<bool>("usable");

    QTest::newRow("city zone") << "Europe/London" << true << true;
    QTest::newRow("three parts") << "America/Argentina/Buenos_Aires" << true << true;
    QTest::newRow("sign in the name") << "Etc/GMT+5" << true << true;
    QTest::newRow("UTC") << "UTC" << true << true;
    QTest::newRow("old name the system still knows") << "Asia/Calcutta" << true << true;
    // Form and existence are separate answers: this name passes isPlainZoneId(), yet makeZone()
    // returns no value for it.
    QTest::newRow("plain but unknown") << "Mars/Olympus_Mons" << true << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("absolute path") << "/usr/share/zoneinfo/Europe/London" << false << false;
    QTest::newRow("climbs out of the zone folder") << "../zoneinfo/Europe/London" << false << false;
    QTest::newRow("climbs back in, which the system accepts") << "Europe/../Europe/London" << false << false;
    QTest::newRow("POSIX file form") << ":Europe/London" << false << false;
    QTest::newRow("empty part") << "Europe//London" << false << false;
    QTest::newRow("trailing slash") << "Europe/London/" << false << false;
    QTest::newRow("space") << "Europe/ London" << false << false;
    // The length 15 covers the 13 characters of Europe/London, the NUL and the x. Without it the
    // conversion would stop at the NUL and the row would test a valid name.
    QTest::newRow("embedded nul") << QString::fromUtf8("Europe/London\0x", 15) << false << false;
    QTest::newRow("non-ASCII") << "Europe/Zürich" << false << false;
}

void ZoneIdTest::makeZone()
{
    QFETCH(QString, id);
    QFETCH(bool, plain);
    QFETCH(bool, usable);
    QCOMPARE(isPlainZoneId(id), plain);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // this class.
    const std::optional<QTimeZone> zone = ::makeZone(id);
    QCOMPARE(zone.has_value(), usable);
    if (zone)
        QCOMPARE(zone->id(), id.toUtf8());
}

void ZoneIdTest::currentZoneId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("current");

    QTest::newRow("renamed") << "Europe/Kiev"
                             << "Europe/Kyiv";
    QTest::newRow("merged into a neighbour") << "America/Thunder_Bay"
                                             << "America/Toronto";
    QTest::newRow("merged across a country's zones") << "Asia/Choibalsan"
                                                     << "Asia/Ulaanbaatar";
    QTest::newRow("old spelling") << "Asia/Calcutta"
                                  << "Asia/Kolkata";
    QTest::newRow("old area") << "US/Pacific"
                              << "America/Los_Angeles";
    QTest::newRow("current") << "Europe/Kyiv"
                             << "Europe/Kyiv";
    QTest::newRow("listed, though tzdata links it to another country's zone") << "Europe/Busingen"
                                                                              << "Europe/Busingen";
    QTest::newRow("no country: kept") << "UTC"
                                      << "UTC";
    QTest::newRow("unknown: kept") << "Mars/Olympus_Mons"
                                   << "Mars/Olympus_Mons";
    QTest::newRow("empty") << ""
                           << "";
}

void ZoneIdTest::currentZoneId()
{
    QFETCH(QString, id);
    QFETCH(QString, current);
    QCOMPARE(::currentZoneId(id), current);
}

void ZoneIdTest::missingLinkFileGivesNoLinks()
{
    QVERIFY(readZoneLinks(QStringLiteral("/nonexistent/tzdata.zi")).isEmpty());
    // Reading a real file shows that the empty result above comes from the missing file, not from
    // a reader that finds no links anywhere.
    QVERIFY(readZoneLinks(QStringLiteral("/usr/share/zoneinfo/tzdata.zi")).contains("Europe/Kiev"));
}

TAVIMORE_TEST_MAIN(QCoreApplication, ZoneIdTest)
#include "ZoneIdTest.moc"
