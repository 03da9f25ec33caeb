/*
 * Checks which rows a Store offers and in what order, as the computer's zone, the answer about
 * planning from here, the hour format, the favourites and the hidden labels change. Most tests
 * write a configuration made in London, place the fixture's computer in some zone, make the store
 * and compare labels, ids or zone ids. places() keeps the configured order, planRows() moves the
 * row planned from to the front, and rows() adds UTC on request. A zone or a file changed later
 * takes effect through reload().
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

namespace {

QStringList labels(const QList<Row>& rows)
{
    // Comparing labels checks content and order at once, and a failure prints readable names in
    // place of whole rows.
    QStringList out;
    for (const Row& r : rows)
        out.append(r.label);
    return out;
}

QList<int> ids(const QList<Row>& rows)
{
    QList<int> out;
    for (const Row& r : rows)
        out.append(r.id);
    return out;
}

QByteArray zoneOf(const Row& r)
{
    // The zone's id is compared and not its offset, so Berlin and Paris count as different
    // although their clocks agree.
    return r.tz.id();
}

// A configuration made in London: London (home, follows the computer), New York, Singapore, Tokyo.
Config londonConfig()
{
    return Config::defaults(QStringLiteral("Europe/London"));
}

} // namespace

class StoreRowsTest : public QObject {
    Q_OBJECT

private slots:
    void atHome()
    {
        // No configuration is written in this test, so the store has to come up with its four
        // places for London by itself.
        StoreFixture f(QStringLiteral("Europe/London"));
        Store& s = f.make();
        QVERIFY(!s.macElsewhere());
        QVERIFY(!s.away());
        QCOMPARE(s.homeZone().id(), QByteArray("Europe/London"));
        QCOMPARE(labels(s.places()), (QStringList{"London", "New York", "Singapore", "Tokyo"}));
        QCOMPARE(zoneOf(s.places().first()), QByteArray("Europe/London"));
        QCOMPARE(s.planRows(), s.places());
        QCOMPARE(s.homeRow().id, 0);
        QCOMPARE(s.homeName(), QStringLiteral("London"));
    }

    void awayThenPlanningFromHere()
    {
        StoreFixture f(QStringLiteral("America/New_York"));
        // The configuration belongs to London while the computer is in New York, which is what
        // makes the store see a journey. Until planFromHere() is called the question stays open
        // and the plan still starts from London.
        f.writeConfig(londonConfig());
        Store& s = f.make();
        QVERIFY(s.macElsewhere());
        QVERIFY(s.away());
        QVERIFY(s.travelUndecided());
        QVERIFY(!s.planningHere());
        QCOMPARE(s.hereName(), QStringLiteral("New York"));
        // The home place keeps home time while the computer is away.
        QCOMPARE(zoneOf(s.places().first()), QByteArray("Europe/London"));
        QCOMPARE(s.homeRow().label, QStringLiteral("London"));

        s.planFromHere(true);
        QVERIFY(s.planningHere());
        QVERIFY(!s.travelUndecided());
        // The answer is kept together with the zone it was given for, so it can be matched against
        // the computer's zone later.
        QCOMPARE(s.config().travel, std::optional<Travel>(Travel{"America/New_York", true}));
        QCOMPARE(labels(s.planRows()), (QStringList{"New York", "London", "Singapore", "Tokyo"}));
        // An id is the place's position in the configuration and stays with it when the rows are
        // reordered: New York comes first but keeps id 1. The home mark, in contrast, moves to the
        // row planned from.
        QCOMPARE(ids(s.planRows()), (QList<int>{1, 0, 2, 3}));
        QCOMPARE(s.planRows().first().isHome, true);
        QCOMPARE(s.planRows().at(1).isHome, false);
        QCOMPARE(s.homeRow().label, QStringLiteral("New York"));
        // This list doesn't follow the new order: London stays in front even while New York leads
        // the plan.
        QCOMPARE(labels(s.notchRows()), (QStringList{"London", "New York"}));
        QVERIFY(f.configBytes().contains("\"travel\""));

        s.planFromHere(false);
        QVERIFY(!s.planningHere());
        QCOMPARE(labels(s.planRows()), labels(s.places()));
    }

    void planningHereInAZoneNoPlaceHas()
    {
        StoreFixture f(QStringLiteral("Asia/Dubai"));
        f.writeConfig(londonConfig());
        Store& s = f.make();
        QCOMPARE(s.hereName(), QStringLiteral("Dubai"));
        s.planFromHere(true);
        const QList<Row> rows = s.planRows();
        // The four configured places stay, and a row for Dubai is put in front of them. It has no
        // place behind it, so it carries the special id hereID, and its name and code come from
        // the zone.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.first().id, Row::hereID);
        QCOMPARE(rows.first().label, QStringLiteral("Dubai"));
        QCOMPARE(rows.first().shortCode, QStringLiteral("DUB"));
        QCOMPARE(zoneOf(rows.first()), QByteArray("Asia/Dubai"));
        for (const Row& r : rows.mid(1))
            QVERIFY(!r.isHome);
        QCOMPARE(s.homeRow().id, Row::hereID);
    }

    // The computer is elsewhere when its zone is neither the home place's nor among the home
    // zones. It is away only if, in addition, the two clocks differ at that moment. An empty or
    // unknown zone on the home place leaves the decision to the home zones.
    void elsewhereAndAway_data()
    {
        QTest::addColumn<QString>("homeZone");
        QTest::addColumn<QStringList>("homeZones");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<bool>("away");

        const QDateTime winter = utc(2025, 1, 7, 12);
        const QDateTime summer = utc(2025, 7, 7, 12);
        QTest::newRow("same offset, other zone")
            << "Europe/Berlin" << QStringList{"Europe/Berlin"} << "Europe/Paris" << winter << true << false;
        // One match is enough: the home place is in Tokyo, but the computer's New York is among
        // the home zones.
        QTest::newRow("home zones hold the computer's zone")
            << "Asia/Tokyo" << QStringList{"Europe/London", "America/New_York"} << "America/New_York" << winter << false
            << false;
        // Lagos is an hour ahead of London in January. In July London's summer time closes the
        // gap, so the same pair is elsewhere but no longer away.
        QTest::newRow("Lagos against London in winter")
            << "" << QStringList{"Europe/London"} << "Africa/Lagos" << winter << true << true;
        QTest::newRow("Lagos against London in summer")
            << "" << QStringList{"Europe/London"} << "Africa/Lagos" << summer << true << false;
        QTest::newRow("home place names the computer's zone")
            << "Asia/Kolkata" << QStringList{"Europe/London"} << "Asia/Kolkata" << winter << false << false;
        QTest::newRow("unknown home zone falls back to the home zones")
            << "Mars/Olympus" << QStringList{"Asia/Kolkata"} << "Asia/Kolkata" << winter << false << false;
        // The text isn't a zone id and is passed over, so Tokyo from the home zones is compared
        // with London, nine hours apart.
        QTest::newRow("a path is no zone")
            << "../../etc/passwd" << QStringList{"Asia/Tokyo"} << "Europe/London" << winter << true << true;
    }

    void elsewhereAndAway()
    {
        QFETCH(QString, homeZone);
        QFETCH(QStringList, homeZones);
        QFETCH(QString, mac);
        QFETCH(QDateTime, now);
        QFETCH(bool, elsewhere);
        QFETCH(bool, away);
        StoreFixture f(mac, now);
        Config c = londonConfig();
        c.places[0].zone = homeZone;
        c.homeZones = homeZones;
        f.writeConfig(c);
        Store& s = f.make();
        QCOMPARE(s.macElsewhere(), elsewhere);
        QCOMPARE(s.away(), away);
        // No answer has been stored in these cases, so the question is open exactly when the
        // computer is away.
        QCOMPARE(s.travelUndecided(), away);
    }

    void emptyZoneKeepsHomeTimeWhileElsewhere()
    {
        StoreFixture f(QStringLiteral("Europe/Paris"));
        Config c = londonConfig();
        c.homeZones = {"Europe/Berlin"};
        c.places.append(makePlace("Follower", "FOL", ""));
        f.writeConfig(c);
        Store& s = f.make();
        // Paris and Berlin show the same time, so the store isn't away, yet a place without a zone
        // must still take Berlin, the home zone, and not the computer's Paris. This holds for the
        // last place as well as for home.
        QVERIFY(s.macElsewhere() && !s.away());
        QCOMPARE(zoneOf(s.places().first()), QByteArray("Europe/Berlin"));
        QCOMPARE(zoneOf(s.places().last()), QByteArray("Europe/Berlin"));
    }

    void unknownZoneResolvesToTheComputers()
    {
        StoreFixture f(QStringLiteral("Asia/Tokyo"));
        Config c = Config::defaults(QStringLiteral("Asia/Tokyo"));
        c.places[1].zone = QStringLiteral("Mars/Olympus");
        // As a file path this would lead to London, but as a zone id it is unknown. The place
        // therefore gets the computer's Tokyo, like the one with the invented name.
        c.places[2].zone = QStringLiteral("Europe/../Europe/London");
        f.writeConfig(c);
        Store& s = f.make();
        QCOMPARE(zoneOf(s.places().at(1)), QByteArray("Asia/Tokyo"));
        QCOMPARE(zoneOf(s.places().at(2)), QByteArray("Asia/Tokyo"));
    }

    void reloadBackHomeRemovesTheAnswer()
    {
        StoreFixture f(QStringLiteral("America/New_York"));
        f.writeConfig(londonConfig());
        Store& s = f.make();
        s.planFromHere(true);
        QVERIFY(f.configBytes().contains("travel"));

        f.zone.setQuietly(QStringLiteral("Europe/London"));
        // The zone change takes effect with this call. Back in London the stored answer has no
        // more use, so reload() drops it from memory and also writes the configuration without it.
        s.reload();
        QVERIFY(!s.config().travel);
        QVERIFY(!f.configBytes().contains("travel"));
        QCOMPARE(s.homeRow().label, QStringLiteral("London"));
    }

    void answerForAnotherZoneStaysButDoesNotApply()
    {
        StoreFixture f(QStringLiteral("America/New_York"));
        f.writeConfig(londonConfig());
        Store& s = f.make();
        s.planFromHere(true);
        f.zone.setQuietly(QStringLiteral("Asia/Tokyo"));
        s.reload();
        // The answer names New York and the computer is now in Tokyo. It is kept, but it doesn't
        // count for the new zone, so the question is open again and planning falls back to home.
        QVERIFY(s.config().travel);
        QVERIFY(s.travelUndecided());
        QVERIFY(!s.planningHere());
        QCOMPARE(s.hereName(), QStringLiteral("Tokyo"));
    }

    void utcRowFollowsTheHomeRow()
    {
        StoreFixture f(QStringLiteral("America/New_York"));
        f.writeConfig(londonConfig());
        Store& s = f.make();
        s.setFormat(HourFormat::utc);
        // The row stands second, behind whichever row is home at the time, so it follows New York
        // once planning moves there. It belongs to the display alone: the lists used for planning
        // don't contain it.
        QCOMPARE(labels(s.rows()), (QStringList{"London", "UTC", "New York", "Singapore", "Tokyo"}));
        const Row utcRow = s.rows().at(1);
        QCOMPARE(utcRow.id, Row::utcID);
        QCOMPARE(utcRow.shortCode, QStringLiteral("UTC"));
        QVERIFY(!utcRow.country);
        QCOMPARE(utcRow.abbr(s.now()), QStringLiteral("UTC"));
        QVERIFY(!labels(s.planRows()).contains("UTC"));
        QVERIFY(!labels(s.visiblePlaces()).contains("UTC"));

        s.planFromHere(true);
        QCOMPARE(labels(s.rows()), (QStringList{"New York", "UTC", "London", "Singapore", "Tokyo"}));
        s.setFormat(HourFormat::h12);
        QCOMPARE(labels(s.rows()), labels(s.planRows()));
    }

    // Home comes first, followed by a favourite other than home. If there is none, the next place
    // in order fills the gap. Favourites are matched without regard to case.
    void notchRows_data()
    {
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QStringList>("notch");
        QTest::newRow("home and New York") << QStringList{"London", "New York"} << QStringList{"London", "New York"};
        QTest::newRow("home alone takes the second place")
            << QStringList{"London"} << QStringList{"London", "New York"};
        QTest::newRow("third place by favourite")
            << QStringList{"London", "singapore"} << QStringList{"London", "Singapore"};
    }

    void notchRows()
    {
        QFETCH(QStringList, favourites);
        QFETCH(QStringList, notch);
        StoreFixture f;
        Config c = londonConfig();
        c.favourites = favourites;
        f.writeConfig(c);
        Store& s = f.make();
        QCOMPARE(labels(s.notchRows()), notch);
    }

    void notchWithOnePlace()
    {
        StoreFixture f;
        Config c = londonConfig();
        // With a single place there is nothing to fill the second position, and home must not be
        // listed twice.
        c.places = {c.places.first()};
        f.writeConfig(c);
        QCOMPARE(labels(f.make().notchRows()), QStringList{"London"});
    }

    void hidingRows()
    {
        StoreFixture f;
        Config c = londonConfig();
        c.places[3] = makePlace("Tokyo", "TYO", "Asia/Tokyo");
        // Two labels that differ only in case share one hidden entry, so hiding the first hides
        // both with a single signal.
        c.places.append(makePlace("TOKYO", "TY2", "Asia/Tokyo"));
        f.writeConfig(c);
        Store& s = f.make();
        QSignalSpy hidden(&s, &Store::hiddenChanged);
        s.toggleHidden(s.places().at(3));
        QCOMPARE(hidden.count(), 1);
        QVERIFY(s.isHidden(s.places().at(4)));
        QCOMPARE(labels(s.visiblePlaces()), (QStringList{"London", "New York", "Singapore"}));

        c.places[3].label = QStringLiteral("Kyoto");
        f.writeConfig(c);
        s.reload();
        QVERIFY(!s.isHidden(s.places().at(3)));
        // The entry isn't removed when its place is renamed. Kyoto shows up again, while tokyo
        // stays in the set and keeps hiding the other row.
        QVERIFY(s.hidden().contains(QStringLiteral("tokyo")));

        for (const Row& r : s.places()) {
            // Toggling a row that is already hidden would show it again, so TOKYO has to be
            // skipped here.
            if (!s.isHidden(r))
                s.toggleHidden(r);
        }
        // With no row left to show, the visible list falls back to the full one, but the hidden
        // marks themselves stay set.
        QCOMPARE(s.visiblePlaces(), s.planRows());
        for (const Row& r : s.places())
            QVERIFY(s.isHidden(r));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreRowsTest)
#include "StoreRowsTest.moc"
