/*
 * Runs a Store against a config file, a clock and a computer zone that the test controls through
 * StoreFixture. A test sets up the fixture first and then calls make(), because what lies in the
 * file at that moment is what the store starts from. From there it acts either on the store or
 * behind its back, by rewriting the file, moving the clock or changing the zone. The outcome is
 * read from the store's getters, from the raw bytes of the file and from spies that count signals.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include <QSignalSpy>

// QtTest runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot it is named after.
class StoreTest : public QObject {
    Q_OBJECT

private slots:
    void startUpFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::newRow("UTC in capitals") << "UTC" << int(HourFormat::utc);
        QTest::newRow("12H in capitals") << "12H" << int(HourFormat::h12);
        // Only the full "12H" selects 12 hours; a bare "12" falls to the 24-hour format.
        QTest::newRow("12 alone") << "12" << int(HourFormat::h24);
        QTest::newRow("24h") << "24h" << int(HourFormat::h24);
    }

    void startUpFormat()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        StoreFixture f;
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.hourFormat = text;
        f.writeConfig(c);
        const QByteArray before = f.configBytes();
        Store& s = f.make();
        QCOMPARE(int(s.format()), format);
        // Moves the session away from the loaded format, so a store that wrote its current format
        // over the loaded text would be caught below.
        s.setFormat(s.format().next());
        s.setRolling(true);
        // The text is written back as it was loaded.
        QVERIFY(f.configBytes().contains("\"hourFormat\": \"" + text.toUtf8() + "\""));
        // Proves that the edit did rewrite the file; otherwise the check on the text would pass on
        // untouched bytes.
        QVERIFY(before != f.configBytes());
    }

    void firstRunWritesTheDefaults()
    {
        StoreFixture f(QStringLiteral("Asia/Kolkata"));
        Store& s = f.make();
        QCOMPARE(s.config(), Config::defaults(QStringLiteral("Asia/Kolkata")));
        // The file must hold exactly what the encoder gives for the config in memory, so the two
        // agree from the first run on.
        QCOMPARE(f.configBytes(), encodeConfig(s.config()));
        QCOMPARE(s.now(), f.clock.now());
    }

    void tickPublishesNow()
    {
        StoreFixture f;
        Store& s = f.make();
        QSignalSpy changed(&s, &Store::changed);
        const QDateTime start = s.now();
        f.clock.advance(7);
        QCOMPARE(s.now(), start); // between ticks now stays
        s.tick();
        QCOMPARE(s.now(), start.addSecs(7));
        QCOMPARE(changed.count(), 1);
    }

    void reloadKeepsTheSessionState()
    {
        StoreFixture f;
        Store& s = f.make();
        s.setFormat(HourFormat::h12);
        s.toggleHidden(s.places().at(2));
        s.changeDay(2);
        s.propose(9);
        // Copied before the clock moves an hour, so the last check shows that the proposal stays
        // at its moment and does not drift with now.
        const auto proposal = s.proposal();

        // Starting from the store's own config leaves the label as the single difference the
        // reload brings in.
        Config edited = s.config();
        edited.places[1].label = QStringLiteral("Manhattan");
        f.writeConfig(edited);
        f.clock.advance(3600);
        s.reload();

        QCOMPARE(s.config().places[1].label, QStringLiteral("Manhattan"));
        QCOMPARE(s.now(), f.clock.now());
        QCOMPARE(int(s.format()), int(HourFormat::h12));
        // Hidden places are kept under the lower-case label, not the label as written.
        QVERIFY(s.hidden().contains(QStringLiteral("singapore")));
        QCOMPARE(s.dayOffset(), 2);
        QCOMPARE(s.proposal(), proposal);
    }

    void burstOfZoneChangesReloadsOnce()
    {
        StoreFixture f(QStringLiteral("America/New_York"));
        f.writeConfig(Config::defaults(QStringLiteral("Europe/London")));
        Store& s = f.make();
        // Sets the travel answer while the computer is in New York and home is London; the move to
        // London below makes it stale.
        s.planFromHere(true);
        QSignalSpy configs(&s, &Store::configChanged);
        for (int i = 0; i < 5; ++i)
            f.zone.set(QStringLiteral("Europe/London"));
        QCOMPARE(configs.count(), 0); // the reload comes on a later turn
        QTRY_VERIFY(configs.count() > 0);
        // The wait gives any further queued reload time to arrive and be counted.
        QTest::qWait(20);
        // One reload: the load, then the edit that drops the stale travel answer.
        QCOMPARE(configs.count(), 2);
        QVERIFY(!s.config().travel);
    }

    // The file was caught half-written at start; by the first edit it is whole, and the store shows it.
    void damagedFileWholeByTheFirstEditIsShown()
    {
        StoreFixture f;
        Config file = Config::defaults(QStringLiteral("Europe/London"));
        file.places = {makePlace("Tokyo", "TYO", "Asia/Tokyo", true), makePlace("Paris", "PAR", "Europe/Paris")};
        file.favourites = {QStringLiteral("Tokyo"), QStringLiteral("Paris")};
        const QByteArray whole = encodeConfig(file);
        // Half of the encoded text cannot be parsed, so the store starts from the defaults, with
        // London first.
        f.writeConfig(whole.left(whole.size() / 2));
        Store& s = f.make();
        QCOMPARE(s.config().places.first().label, QStringLiteral("London"));

        f.writeConfig(whole);
        QSignalSpy configs(&s, &Store::configChanged);
        s.setRolling(true);
        // The edit brings in the whole file in one announcement, and the file keeps its bytes: the
        // damaged start never overwrites it.
        QCOMPARE(configs.count(), 1);
        QCOMPARE(s.config(), file);
        QCOMPARE(f.configBytes(), whole);
        const QString folder = QFileInfo(f.configPath()).absolutePath();
        // Hidden files are listed too, so a leftover temporary or backup copy would fail here.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"places.json"});
    }

    void holidayArrivalIsAChangeOfTheStore()
    {
        StoreFixture f;
        f.writeHolidays(QStringLiteral("US"), {{"2025-07-04", "Independence Day", ""}});
        Store& s = f.make();
        QVERIFY(s.holidays().days(QStringLiteral("US")).contains(QStringLiteral("2025-07-04")));
        QSignalSpy changed(&s, &Store::changed);
        // Emitted by hand with the days unchanged, which tests the forwarding alone.
        emit s.holidays().daysChanged(QStringLiteral("US"));
        QCOMPARE(changed.count(), 1);
    }

    void showWithoutSavingWritesNothing()
    {
        StoreFixture f;
        Store& s = f.make();
        const QByteArray before = f.configBytes();
        Config c = s.config();
        c.places = {makePlace("Paris", "PAR", "Europe/Paris"), makePlace("Tokyo", "TYO", "Asia/Tokyo", true)};
        s.showWithoutSaving(c);
        // Tokyo was given second but is marked home, so it is moved to the front.
        QCOMPARE(s.config().places.first().label, QStringLiteral("Tokyo"));
        QCOMPARE(f.configBytes(), before);
    }

    // Views that show no hovered column skip a hover announcement; a change made while it is being
    // announced is announced as a change of its own, so none of them misses it.
    void hoverOnlyAnnouncements()
    {
        StoreFixture f;
        Store& s = f.make();
        QList<bool> seen;
        bool nested = false;
        QObject::connect(&s, &Store::changed, &s, [&] {
            seen.append(s.announcingHoverOnly());
            // The flag is set before propose(), since that leads to more changed signals and the
            // hovered column may still be 3 when they arrive.
            if (s.hoverCol() == 3 && !nested) {
                nested = true;
                s.propose(7);
            }
        });
        s.setHoverCol(5);
        s.setFlash(QStringLiteral("Copied"));
        s.setHoverCol(3);
        // The proposal is announced as a change; clearing the hover after it is a hover again.
        QCOMPARE(seen, (QList<bool>{true, false, true, false, true}));
        QVERIFY(!s.announcingHoverOnly());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreTest)
#include "StoreTest.moc"
