/*
 * Checks the edits a store makes to its places, favourites, hours and days, and what they leave in
 * the file. A table row holds a starting Config, an operation and the expected Config; check()
 * writes the first to disk, starts a store, runs the operation and compares configuration, bytes
 * and signals. An accepted edit rewrites the file even if no value changes, while a refused one
 * leaves file and signals alone. Builders derive the rows from a base of three places. Separate
 * tests cover queries, the holiday service and hidden places.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <climits>
#include <cmath>
#include <limits>

using Op = std::function<void(Store&)>;
using IndexOp = std::function<void(Store&, int)>;
// These declarations let the types travel through the test tables, where addColumn and QFETCH
// store values as meta types.
Q_DECLARE_METATYPE(City)
Q_DECLARE_METATYPE(Config)
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(IndexOp)

// Failures show the configuration as it would be written.
char* toString(const Config& config)
{
    // The test library frees this text with delete[], so it must be a copy made by qstrdup and not
    // a pointer into the temporary byte array.
    return qstrdup(encodeConfig(config).constData());
}

namespace {

// The zone the computer is set to in these tests. London carries the same zone, but as a stored
// value of its own.
const QString mac = QStringLiteral("Europe/London");

// Fields other than places and favourites keep their defaults, so a row's expected Config differs
// from its start just where the row says so.
Config config(QList<Place> places, QStringList favourites)
{
    Config c = Config::defaults(mac);
    c.places = std::move(places);
    c.favourites = std::move(favourites);
    return c;
}

Place london()
{
    return makePlace("London", "LON", "Europe/London", true);
}

// London (home), Paris, Tokyo; favourites London and Paris.
Config three()
{
    return config({london(), makePlace("Paris", "PAR", "Europe/Paris"), makePlace("Tokyo", "TYO", "Asia/Tokyo")},
        {"London", "Paris"});
}

// Takes the first n of seven places, in an order the rows rely on: Riyadh is index 3. Use at least
// two, since the favourites name London and Paris. Six is the most the store will add up to, and
// seven stands for a file edited by hand.
Config withPlaces(int n)
{
    const QList<Place> all{london(), makePlace("Paris", "PAR", "Europe/Paris"), makePlace("Tokyo", "TYO", "Asia/Tokyo"),
        makePlace("Riyadh", "RUH", "Asia/Riyadh"), makePlace("New York", "NYC", "America/New_York"),
        makePlace("Sydney", "SYD", "Australia/Sydney"), makePlace("Lima", "LIM", "America/Lima")};
    return config(all.mid(0, n), {"London", "Paris"});
}

// Takes the Config by value, so the change is made to a copy and the caller's base stays as it
// was.
Config with(Config c, const std::function<void(Config&)>& change)
{
    change(c);
    return c;
}

// The index is not checked here, so it must be one of the places in c.
Config withPlace(Config c, int index, const std::function<void(Place&)>& change)
{
    change(c.places[index]);
    return c;
}

// The file as a hand-edited one might look: the same values, not in the program's own layout, so any
// write shows in its bytes.
QByteArray compact(const Config& c)
{
    // Goes through the real encoder first, so that just the layout differs from what the store
    // writes. Without that difference, an edit that changes no value would leave the same bytes
    // whether or not it wrote.
    return QJsonDocument::fromJson(encodeConfig(c)).toJson(QJsonDocument::Compact);
}

// Adding this city gives a place with its name, code and zone; the country is not part of the
// expected place.
const City lisbon{"Lisbon", "Portugal", "Europe/Lisbon", "LIS", {}};

} // namespace

class StoreEditsTest : public QObject {
    Q_OBJECT

    static void edit(const char* name, const Config& before, const Op& op, const Config& after)
    {
        QTest::newRow(name) << before << op << after << false;
    }

    // A refusal expects the starting Config back and sets the flag that makes check() demand an
    // untouched file and silent signals.
    static void refusal(const char* name, const Config& before, const Op& op)
    {
        QTest::newRow(name) << before << op << before << true;
    }

    // Starts a store on a file holding before, runs op, and checks the configuration, the file and
    // the signals afterwards.
    static void check(const Config& before, const Op& op, const Config& after, bool refused)
    {
        StoreFixture f(mac);
        f.writeConfig(compact(before));
        Store& s = f.make();
        // Makes sure the starting values, however odd, survive loading. Otherwise a later mismatch
        // could be blamed on the operation.
        QCOMPARE(s.config(), before);
        const QByteArray onDisk = f.configBytes();
        QCOMPARE(onDisk, compact(before)); // loading left the file alone

        // The spies are attached after the store has started, so signals sent while loading are
        // not counted.
        QSignalSpy changed(&s, &Store::changed);
        QSignalSpy configs(&s, &Store::configChanged);
        op(s);
        QCOMPARE(s.config(), after);
        if (refused) {
            QCOMPARE(f.configBytes(), onDisk);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(configs.count(), 0);
        } else {
            // The bytes must now be in the program's own layout, which proves a write even where
            // after equals before.
            QCOMPARE(f.configBytes(), encodeConfig(after));
            // One edit must publish the configuration exactly once, while changed may fire more
            // often.
            QCOMPARE(configs.count(), 1);
            QVERIFY(changed.count() >= 1);
        }
        // What was written reads back as what was published.
        s.reload();
        QCOMPARE(s.config(), after);
    }

private slots:
    void edits_data()
    {
        QTest::addColumn<Config>("before");
        QTest::addColumn<Op>("op");
        QTest::addColumn<Config>("after");
        QTest::addColumn<bool>("refused");

        // Favourites and home
        edit(
            "favouring Tokyo replaces Paris", three(), [](Store& s) { s.toggleFavourite(2); },
            with(three(), [](Config& c) {
                c.favourites = {"London", "Tokyo"};
            }));
        edit(
            "unfavouring Paris leaves home alone", three(), [](Store& s) { s.toggleFavourite(1); },
            with(three(), [](Config& c) { c.favourites = {"London"}; }));
        // Favourites match labels without regard to case: PARIS in the list is taken as Paris and
        // is removed, not joined by a second entry.
        edit(
            "a favourite in another case is still unfavoured",
            with(three(),
                [](Config& c) {
                    c.favourites = {"London", "PARIS"};
                }),
            [](Store& s) { s.toggleFavourite(1); }, with(three(), [](Config& c) { c.favourites = {"London"}; }));
        refusal("the home place is no favourite to toggle", three(), [](Store& s) { s.toggleFavourite(0); });
        // Home is index 0 and the first favourite, so a new home changes three things at once: the
        // order of the places, the home flag and the favourites. Paris loses its place as
        // favourite to London.
        edit(
            "a new home moves first and the old one becomes the favourite", three(), [](Store& s) { s.setHome(2); },
            config({makePlace("Tokyo", "TYO", "Asia/Tokyo", true), makePlace("London", "LON", "Europe/London"),
                       makePlace("Paris", "PAR", "Europe/Paris")},
                {"Tokyo", "London"}));
        edit(
            "the favourite as new home swaps the two", three(), [](Store& s) { s.setHome(1); },
            config({makePlace("Paris", "PAR", "Europe/Paris", true), makePlace("London", "LON", "Europe/London"),
                       makePlace("Tokyo", "TYO", "Asia/Tokyo")},
                {"Paris", "London"}));
        refusal("home again is refused", three(), [](Store& s) { s.setHome(0); });

        // Renaming
        edit(
            "renaming follows the favourite whatever its case, not the code",
            with(three(),
                [](Config& c) {
                    c.favourites = {"London", "paris"};
                }),
            [](Store& s) { s.rename(1, "Lisbon"); },
            with(withPlace(three(), 1, [](Place& p) { p.label = "Lisbon"; }), [](Config& c) {
                c.favourites = {"London", "Lisbon"};
            }));
        // Favourites refer to places by label, so the entry has to be renamed together with the
        // place or home would no longer be named first.
        edit(
            "renaming home renames the first favourite", three(), [](Store& s) { s.rename(0, "Greenwich"); },
            with(withPlace(three(), 0, [](Place& p) { p.label = "Greenwich"; }), [](Config& c) {
                c.favourites = {"Greenwich", "Paris"};
            }));
        // The spaces and the case are kept: the store does not trim or tidy a name.
        edit(
            "a name is stored as given", three(), [](Store& s) { s.rename(2, " tōkyō  "); },
            withPlace(three(), 2, [](Place& p) { p.label = " tōkyō  "; }));

        // Removing and adding
        edit(
            "removing the favourite leaves home alone", three(), [](Store& s) { s.remove(1); },
            config({london(), makePlace("Tokyo", "TYO", "Asia/Tokyo")}, {"London"}));
        edit(
            "removing another place keeps the favourite", three(), [](Store& s) { s.remove(2); },
            config({london(), makePlace("Paris", "PAR", "Europe/Paris")}, {"London", "Paris"}));
        refusal("the home place stays", three(), [](Store& s) { s.remove(0); });
        edit(
            "a sixth place is added bare", withPlaces(5), [](Store& s) { s.add(lisbon); },
            with(withPlaces(5), [](Config& c) { c.places.append(makePlace("Lisbon", "LIS", "Europe/Lisbon")); }));
        refusal("no seventh place", withPlaces(6), [](Store& s) { s.add(lisbon); });
        // The limit applies to adding, not to loading. All seven places are read back unchanged,
        // and the edit is refused because the list is already over six.
        refusal("a hand-edited seventh place is kept but not added to", withPlaces(7), [](Store& s) { s.add(lisbon); });

        // Moving
        edit(
            "moving down swaps the second and third", three(), [](Store& s) { s.move(1, 1); },
            config({london(), makePlace("Tokyo", "TYO", "Asia/Tokyo"), makePlace("Paris", "PAR", "Europe/Paris")},
                {"London", "Paris"}));
        edit(
            "moving by nothing still writes", three(), [](Store& s) { s.move(1, 0); }, three());
        // Index 0 belongs to home, so it can be neither the target nor the source of a move.
        refusal("no move onto home", three(), [](Store& s) { s.move(1, -1); });
        refusal("no move off home", three(), [](Store& s) { s.move(0, 1); });
        refusal("no move past the end", withPlaces(6), [](Store& s) { s.move(5, 1); });
        refusal("no move before the start", three(), [](Store& s) { s.move(2, -3); });
        // 2 plus INT_MAX does not fit in an int, so the bounds must be tested without forming that
        // sum.
        refusal("an offset that would overflow", three(), [](Store& s) { s.move(2, INT_MAX); });
        refusal("an offset that would underflow", three(), [](Store& s) { s.move(1, INT_MIN); });
        // INT_MAX plus INT_MIN plus 2 is 1, a valid target. Checking the target alone would let
        // this through, so the index has to be checked by itself.
        refusal("an index and offset that sum to a valid one", three(), [](Store& s) { s.move(INT_MAX, INT_MIN + 2); });

        // Appearance and welcome
        edit(
            "dark appearance", three(), [](Store& s) { s.setAppearance("dark"); },
            with(three(), [](Config& c) { c.appearance = "dark"; }));
        // The default is already "system", so the Config is equal before and after and the new
        // layout of the file is the sign of the write.
        edit(
            "the same appearance is written all the same", three(), [](Store& s) { s.setAppearance("system"); },
            three());
        edit(
            "an unknown appearance is stored as given", three(), [](Store& s) { s.setAppearance("Sepia"); },
            with(three(), [](Config& c) { c.appearance = "Sepia"; }));
        edit(
            "welcomed", three(), [](Store& s) { s.markWelcomed(); },
            with(three(), [](Config& c) { c.welcomed = true; }));

        // Working hours
        const auto hours = [](double start, double end) {
            return withPlace(three(), 1, [=](Place& p) { p.work = QList<double>{start, end}; });
        };
        edit(
            "a half-hour later start is stored", three(), [](Store& s) { s.nudgeWork(1, true, 0.5); }, hours(8.5, 18));
        // Hours equal to the default are removed from the file instead of being stored as 8 and
        // 18, so the result equals a place that was never edited.
        edit(
            "back to 8–18 is stored as absent", hours(8.5, 18), [](Store& s) { s.nudgeWork(1, true, -0.5); }, three());
        edit(
            "the end back to 18 is stored as absent", hours(8, 17.5), [](Store& s) { s.nudgeWork(1, false, 0.5); },
            three());
        // 24 plus 1 is clamped back to 24. The hours stay the same, but the edit is accepted and
        // the file is written.
        edit(
            "the end stops at 24", hours(8, 24), [](Store& s) { s.nudgeWork(1, false, 1); }, hours(8, 24));
        edit(
            "the start stops at 0", hours(0.5, 18), [](Store& s) { s.nudgeWork(1, true, -1); }, hours(0, 18));
        // 17.5 plus 0.5 would make the start equal the end, which is not allowed, so both keep
        // their values. The file is still written.
        edit(
            "a start meeting the end leaves the hours", hours(17.5, 18), [](Store& s) { s.nudgeWork(1, true, 0.5); },
            hours(17.5, 18));
        // The end goes from 23.5 to 24.5 and is clamped to 24, which equals the start. The test
        // for equal ends must therefore follow the clamp.
        edit(
            "meeting the end only after clamping leaves the hours", hours(24, 23.5),
            [](Store& s) { s.nudgeWork(1, false, 1); }, hours(24, 23.5));
        // 18 minus 20 is -2, clamped to 0. An end lower than the start is a valid shift over
        // midnight, so it is kept.
        edit(
            "an end before the start runs past midnight", three(), [](Store& s) { s.nudgeWork(1, false, -20); },
            hours(8, 0));
        // Hours that are not exactly a pair are ignored as a whole: the nudge starts from 8, not
        // from the stored 9.
        edit(
            "three numbers count as 8–18",
            withPlace(three(), 1,
                [](Place& p) {
                    p.work = QList<double>{9, 17, 20};
                }),
            [](Store& s) { s.nudgeWork(1, true, 0.5); }, hours(8.5, 18));
        // Only the end being nudged is brought into the range 0 to 24; the other keeps its stored
        // value, however far out.
        edit(
            "huge hand-edited hours: the nudged end is clamped, the other kept", hours(-1e300, 1e300),
            [](Store& s) { s.nudgeWork(1, true, 1); }, hours(0, 1e300));
        edit(
            "huge hand-edited end nudged back into the day", hours(-1e300, 1e300),
            [](Store& s) { s.nudgeWork(1, false, -1); }, hours(-1e300, 24));
        edit(
            "an infinite step stops at 24", three(),
            [](Store& s) { s.nudgeWork(1, false, std::numeric_limits<double>::infinity()); }, hours(8, 24));
        // A NaN passes through ordinary range tests because its comparisons are false, so it has
        // to be caught before it can reach the file.
        edit(
            "a step that is not a number leaves the hours", hours(9, 17),
            [](Store& s) { s.nudgeWork(1, true, std::nan("")); }, hours(9, 17));

        // Working days
        const auto days = [](const Config& base, int index, QList<qint64> workdays) {
            return withPlace(base, index, [=](Place& p) { p.workdays = workdays; });
        };
        edit(
            "Saturday added to a Monday-to-Friday week", three(), [](Store& s) { s.toggleWorkday(1, 7); },
            days(three(), 1, {2, 3, 4, 5, 6, 7}));
        // A week equal to the country's own is removed from the file. For Paris that is 2 to 6,
        // Monday to Friday.
        edit(
            "Saturday removed again is the country's week, absent", days(three(), 1, {2, 3, 4, 5, 6, 7}),
            [](Store& s) { s.toggleWorkday(1, 7); }, three());
        edit(
            "the home place follows its zone's country", three(), [](Store& s) { s.toggleWorkday(0, 1); },
            days(three(), 0, {1, 2, 3, 4, 5, 6}));
        // Riyadh is index 3, and its default week is 1 to 5, Sunday to Thursday. That shows the
        // default comes from the place's country and is not the same week everywhere.
        const Config riyadh = withPlaces(4);
        edit(
            "Friday added to a Sunday-to-Thursday week", riyadh, [](Store& s) { s.toggleWorkday(3, 6); },
            days(riyadh, 3, {1, 2, 3, 4, 5, 6}));
        // Turning holidays off must not cut the link to the country: removing Friday still gives 1
        // to 5, which is stored as absent.
        const Config riyadhOff = withPlace(riyadh, 3, [](Place& p) { p.holidays = false; });
        edit(
            "with holidays off the default is still the zone's country", days(riyadhOff, 3, {1, 2, 3, 4, 5, 6}),
            [](Store& s) { s.toggleWorkday(3, 6); }, riyadhOff);
        // An empty list means no working days and is stored as such. It must not be confused with
        // an absent week, which means the country's default.
        edit(
            "the last day removed leaves an empty week", days(three(), 1, {4}), [](Store& s) { s.toggleWorkday(1, 4); },
            days(three(), 1, {}));
        // Numbers that name no day are neither dropped nor corrected. Just the order changes, and
        // the second 3 goes.
        edit(
            "odd hand-edited days are carried, sorted, once", days(three(), 1, {6, 5, 99, 4, -5, 3, 9999999999, 2, 3}),
            [](Store& s) { s.toggleWorkday(1, 7); }, days(three(), 1, {-5, 2, 3, 4, 5, 6, 7, 99, 9999999999}));
        // 4294967298 is 2 to the power of 32 plus 2, so cutting it to 32 bits would give 2. Monday
        // would then seem present and be removed instead of added.
        edit(
            "a number past int is not mistaken for Monday", days(three(), 1, {4294967298, 3, 4, 5, 6}),
            [](Store& s) { s.toggleWorkday(1, 2); }, days(three(), 1, {2, 3, 4, 5, 6, 4294967298}));

        // Holidays and days off
        const auto off = [](QStringList keys) { return withPlace(three(), 1, [=](Place& p) { p.daysOff = keys; }); };
        edit(
            "holidays off", three(), [](Store& s) { s.setHolidays(1, false); },
            withPlace(three(), 1, [](Place& p) { p.holidays = false; }));
        // True is the default, so turning holidays back on gives a Config equal to one where the
        // field was never set.
        edit(
            "holidays on is stored as absent", withPlace(three(), 1, [](Place& p) { p.holidays = false; }),
            [](Store& s) { s.setHolidays(1, true); }, three());
        edit(
            "a day off", three(), [](Store& s) { s.addDayOff(1, "2025-12-24"); }, off({"2025-12-24"}));
        edit(
            "the same day off twice is kept once", off({"2025-12-24"}), [](Store& s) { s.addDayOff(1, "2025-12-24"); },
            off({"2025-12-24"}));
        // Dates written year first sort correctly as plain text, so 2025-12-24 moves ahead of
        // 2025-12-31 although it was added later.
        edit(
            "days off stay in order", off({"2025-12-31"}), [](Store& s) { s.addDayOff(1, "2025-12-24"); },
            off({"2025-12-24", "2025-12-31"}));
        edit(
            "a hand-edited list is sorted and de-duplicated", off({"2026-01-02", "2025-01-01", "2026-01-02"}),
            [](Store& s) { s.addDayOff(1, "2025-06-01"); }, off({"2025-01-01", "2025-06-01", "2026-01-02"}));
        // A list edited by hand may hold a date twice. Removing the first match alone would leave
        // the day off in force.
        edit(
            "removing a day off removes every copy", off({"2025-01-01", "2025-06-01", "2025-01-01"}),
            [](Store& s) { s.removeDayOff(1, "2025-01-01"); }, off({"2025-06-01"}));
        edit(
            "removing the last day off leaves none", off({"2025-12-24"}),
            [](Store& s) { s.removeDayOff(1, "2025-12-24"); }, three());
        // Removing a date that is not there is accepted, so the file is written although the list
        // stays empty.
        edit(
            "removing from no days off still writes", three(), [](Store& s) { s.removeDayOff(1, "2025-12-24"); },
            three());
        // Hours, working days and the holiday setting return to their defaults. The days off and
        // the abbreviation are not part of the week and must survive.
        edit(
            "resetting the week keeps the days off and the rest",
            withPlace(three(), 1,
                [](Place& p) {
                    p.work = QList<double>{9, 17};
                    p.workdays = QList<qint64>{2, 3};
                    p.holidays = false;
                    p.daysOff = QStringList{"2025-12-24"};
                    p.abbr = "CET";
                }),
            [](Store& s) { s.resetWeek(1); }, withPlace(three(), 1, [](Place& p) {
                p.daysOff = QStringList{"2025-12-24"};
                p.abbr = "CET";
            }));
    }

    void edits()
    {
        QFETCH(Config, before);
        QFETCH(Op, op);
        QFETCH(Config, after);
        QFETCH(bool, refused);
        // The checks inside check() return from check() alone when they fail, so nothing that
        // depends on them should follow this call.
        check(before, op, after, refused);
    }

    void badIndex_data()
    {
        QTest::addColumn<IndexOp>("op");
        QTest::addColumn<int>("index");

        // Each operation here takes a place index. Moving down from -1 and moving up from the
        // count both aim at a valid place, so they show that the source index is checked as well
        // as the target.
        const QList<std::pair<const char*, IndexOp>> ops{
            {"toggleFavourite", [](Store& s, int i) { s.toggleFavourite(i); }},
            {"setHome", [](Store& s, int i) { s.setHome(i); }},
            {"rename", [](Store& s, int i) { s.rename(i, "Lisbon"); }},
            {"remove", [](Store& s, int i) { s.remove(i); }},
            {"move up", [](Store& s, int i) { s.move(i, -1); }},
            {"move down", [](Store& s, int i) { s.move(i, 1); }},
            {"nudgeWork", [](Store& s, int i) { s.nudgeWork(i, true, 0.5); }},
            {"toggleWorkday", [](Store& s, int i) { s.toggleWorkday(i, 7); }},
            {"setHolidays", [](Store& s, int i) { s.setHolidays(i, false); }},
            {"addDayOff", [](Store& s, int i) { s.addDayOff(i, "2025-12-24"); }},
            {"removeDayOff", [](Store& s, int i) { s.removeDayOff(i, "2025-12-24"); }},
            {"resetWeek", [](Store& s, int i) { s.resetWeek(i); }},
        };
        // The count is 3, one past the last valid index of the base Config. The two extremes catch
        // arithmetic done on the index before it is checked.
        const QList<std::pair<const char*, int>> indexes{
            {"-1", -1}, {"the count", 3}, {"INT_MIN", INT_MIN}, {"INT_MAX", INT_MAX}};
        // Twelve operations with four indexes give 48 rows, each named after both.
        for (const auto& [name, op] : ops) {
            for (const auto& [where, index] : indexes)
                QTest::addRow("%s at %s", name, where) << op << index;
        }
    }

    void badIndex()
    {
        QFETCH(IndexOp, op);
        QFETCH(int, index);
        // The day off gives removeDayOff something to remove, so hitting Paris by mistake would
        // show.
        const Config before = withPlace(three(), 1, [](Place& p) { p.daysOff = QStringList{"2025-12-24"}; });
        check(
            before, [&](Store& s) { op(s, index); }, before, true);
    }

    void queriesAtBadIndexes_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("the count") << 3;
        QTest::newRow("INT_MIN") << INT_MIN;
        QTest::newRow("INT_MAX") << INT_MAX;
    }

    void queriesAtBadIndexes()
    {
        QFETCH(int, index);
        StoreFixture f(mac);
        f.writeConfig(three());
        Store& s = f.make();
        // Unlike an edit, a query has no refusal to report; an index outside the list simply
        // answers false.
        QVERIFY(!s.isHome(index));
        QVERIFY(!s.isFavourite(index));
    }

    void queries()
    {
        StoreFixture f(mac);
        f.writeConfig(with(three(), [](Config& c) { c.favourites = {"London", "PARIS"}; }));
        Store& s = f.make();
        QCOMPARE((QList<bool>{s.isHome(0), s.isHome(1), s.isHome(2)}), (QList<bool>{true, false, false}));
        // The home label is the first favourite; Paris is one in another case.
        QCOMPARE((QList<bool>{s.isFavourite(0), s.isFavourite(1), s.isFavourite(2)}), (QList<bool>{true, true, false}));
    }

    // A city counts as present when its name matches without regard to case and its zone is the
    // same. The code is not compared, as PA against PAR shows.
    void has_data()
    {
        QTest::addColumn<City>("city");
        QTest::addColumn<bool>("has");
        QTest::newRow("same name and zone") << City{"Paris", "France", "Europe/Paris", "PAR", {}} << true;
        QTest::newRow("name in another case") << City{"paris", "France", "Europe/Paris", "PA", {}} << true;
        QTest::newRow("same name, other zone") << City{"Paris", "United States", "America/Chicago", "PAR", {}} << false;
        QTest::newRow("same zone, other name") << City{"Lyon", "France", "Europe/Paris", "LYO", {}} << false;
        // Home is stored with an empty zone. Although the computer is in Europe/London, that zone
        // is not filled in for the comparison, so the city does not match.
        QTest::newRow("a zone that follows the computer is no zone")
            << City{"Home", "United Kingdom", "Europe/London", "HOM", {}} << false;
    }

    void has()
    {
        QFETCH(City, city);
        QFETCH(bool, has);
        StoreFixture f(mac);
        f.writeConfig(
            config({makePlace("Home", "HOM", "", true), makePlace("Paris", "PAR", "Europe/Paris")}, {"Home", "Paris"}));
        Store& s = f.make();
        QCOMPARE(s.has(city), has);
    }

    // Only the week edits ask the holiday service: a place just added has its country asked by none of
    // the others.
    void holidaysAskedAfterWeekEdits_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("asks");
        // The lambda is wrapped in Op because the value streamed into a row must have the very
        // type of its column.
        QTest::newRow("nudgeWork") << Op([](Store& s) { s.nudgeWork(1, true, 0.5); }) << true;
        QTest::newRow("toggleWorkday") << Op([](Store& s) { s.toggleWorkday(1, 7); }) << true;
        QTest::newRow("setHolidays") << Op([](Store& s) { s.setHolidays(1, false); }) << true;
        QTest::newRow("addDayOff") << Op([](Store& s) { s.addDayOff(1, "2025-12-24"); }) << true;
        QTest::newRow("removeDayOff") << Op([](Store& s) { s.removeDayOff(1, "2025-12-24"); }) << true;
        QTest::newRow("resetWeek") << Op([](Store& s) { s.resetWeek(1); }) << true;
        // The index is refused before any work is done, so the service is not asked either.
        QTest::newRow("a refused week edit") << Op([](Store& s) { s.resetWeek(-1); }) << false;
        QTest::newRow("rename") << Op([](Store& s) { s.rename(1, "Lisbon"); }) << false;
        QTest::newRow("toggleFavourite") << Op([](Store& s) { s.toggleFavourite(2); }) << false;
        QTest::newRow("setHome") << Op([](Store& s) { s.setHome(1); }) << false;
        QTest::newRow("move") << Op([](Store& s) { s.move(1, 1); }) << false;
        QTest::newRow("remove") << Op([](Store& s) { s.remove(1); }) << false;
        QTest::newRow("setAppearance") << Op([](Store& s) { s.setAppearance("dark"); }) << false;
        QTest::newRow("markWelcomed") << Op([](Store& s) { s.markWelcomed(); }) << false;
    }

    void holidaysAskedAfterWeekEdits()
    {
        QFETCH(Op, op);
        QFETCH(bool, asks);
        StoreFixture f(mac);
        f.writeConfig(three());
        // The file for AU is in place before the store starts, so the country can appear as soon
        // as the service is asked about it.
        f.writeHolidays(QStringLiteral("AU"), {{"2025-01-27", "Australia Day", ""}});
        Store& s = f.make();
        s.add(City{"Sydney", "Australia", "Australia/Sydney", "SYD", {}});
        // Guards the test itself: if adding Sydney already loaded AU, the result below would say
        // nothing about op.
        QVERIFY(!s.holidays().days().contains(QStringLiteral("AU")));
        op(s);
        // The operations work on Paris or on no Australian place, yet AU appears after a week
        // edit. The question put to the service therefore covers the other places too, not just
        // the edited one.
        QCOMPARE(s.holidays().days().contains(QStringLiteral("AU")), asks);
    }

    void renamedHiddenPlaceShowsAgain()
    {
        StoreFixture f(mac);
        f.writeConfig(three());
        Store& s = f.make();
        s.toggleHidden(s.places().at(1));
        QVERIFY(s.isHidden(s.places().at(1)));
        s.rename(1, QStringLiteral("Lisbon"));
        QVERIFY(!s.isHidden(s.places().at(1)));
        // Hidden places are remembered by label in lower case. Renaming does not carry the mark
        // over to the new label, so the place shows again while the old entry "paris" stays in the
        // set.
        QVERIFY(s.hidden().contains(QStringLiteral("paris")));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreEditsTest)
#include "StoreEditsTest.moc"
