/*
 * Exercises the Config value from three sides: the defaults built for a time zone, the repairs
 * made by tidied(), and the trip through JSON with decodeConfig and encodeConfig. Most slots build
 * their own Config and compare whole values with ==, so a field that changes unnoticed makes a
 * test fail. Slots with a _data partner run once per row, with the columns handed over by name
 * through QFETCH. No state passes between slots. Decoding and tidying are separate steps: the
 * decoder refuses wrong types, while tidied() settles homes and favourites.
 */
#include "TestEnvironment.h"

#include "model/Config.h"

namespace {

// The short code is derived from the label, so "Paris" gives "PAR" and a one-letter label gives
// that letter. home stays optional, which lets a row tell a place with no flag from one that
// stores false.
Place place(const QString& label, const QString& zone = {}, std::optional<bool> home = std::nullopt)
{
    Place p;
    p.label = label;
    p.shortCode = label.left(3).toUpper();
    p.zone = zone;
    p.home = home;
    return p;
}

QStringList labels(const Config& c)
{
    QStringList out;
    for (const Place& p : c.places)
        out.append(p.label);
    return out;
}

// true, false, or absent written as false: a stored false would show as a failure elsewhere.
QList<bool> homes(const Config& c)
{
    QList<bool> out;
    for (const Place& p : c.places)
        out.append(p.home.has_value() ? *p.home : false);
    return out;
}

// Comparing an optional with false is true only when it holds false, so an absent flag passes.
// This covers the case that homes() cannot see, since that helper turns absent and false into the
// same value.
bool homeNeverFalse(const Config& c)
{
    return std::none_of(c.places.begin(), c.places.end(), [](const Place& p) { return p.home == false; });
}

} // namespace

class ConfigTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsFollowTheComputersZone_data()
    {
        // Columns have to be added before the first row, and their names and types have to match
        // the QFETCH calls in the test itself.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("homeCode");
        // The home city comes first, then candidates in the order London, New York, Singapore,
        // Tokyo, up to four places. London is already home here, so its candidate is skipped and
        // Tokyo fills the last slot.
        QTest::newRow("London") << "Europe/London" << QStringList{"London", "New York", "Singapore", "Tokyo"} << "LON";
        QTest::newRow("Kolkata names the first catalogue city")
            << "Asia/Kolkata" << QStringList{"Bangalore", "London", "New York", "Singapore"} << "BAN";
        QTest::newRow("Tokyo skips its own candidate")
            << "Asia/Tokyo" << QStringList{"Tokyo", "London", "New York", "Singapore"} << "TOK";
        // The label is the last part of the zone id with underscores turned into spaces. The code
        // takes the capitals P and S and nothing from "of", so it is not simply the first three
        // letters.
        QTest::newRow("outside the catalogue")
            << "America/Port_of_Spain" << QStringList{"Port of Spain", "London", "New York", "Singapore"} << "PS";
        QTest::newRow("UTC") << "Etc/UTC" << QStringList{"UTC", "London", "New York", "Singapore"} << "UTC";
        QTest::newRow("no zone at all") << "" << QStringList{"Home", "London", "New York", "Singapore"} << "HOM";
        // The zone id differs from Europe/London but the label is the same, and London still
        // appears once. The candidate is therefore skipped by label, not by zone id.
        QTest::newRow("label equal to a candidate")
            << "Elsewhere/London" << QStringList{"London", "New York", "Singapore", "Tokyo"} << "LON";
    }

    void defaultsFollowTheComputersZone()
    {
        QFETCH(QString, zone);
        QFETCH(QStringList, labels);
        QFETCH(QString, homeCode);
        const Config c = Config::defaults(zone);
        // The fetched variable hides the helper of the same name, so the helper needs the global
        // scope prefix.
        QCOMPARE(::labels(c), labels);
        QCOMPARE(c.places.first().shortCode, homeCode);
        // The home place stores no zone of its own. The zone passed in is kept in homeZones
        // instead, as checked below.
        QCOMPARE(c.places.first().zone, QString());
        QCOMPARE(homes(c), (QList<bool>{true, false, false, false}));
        // The favourites start as the first two labels, so home is among them.
        QCOMPARE(c.favourites, labels.mid(0, 2));
        QCOMPARE(c.homeZones, QStringList{zone});
        QCOMPARE(c.hourFormat, QStringLiteral("24h"));
        QCOMPARE(c.appearance, QStringLiteral("system"));
        QCOMPARE(c.meetingMinutes, 60);
        QVERIFY(c.clickSound);
        QVERIFY(!c.welcomed);
        QVERIFY(!c.rolling);
        QVERIFY(!c.travel);
        // Defaults must already be tidy: if tidied() changed anything here, a fresh configuration
        // would differ from itself after its first repair.
        QCOMPARE(c.tidied(zone), c);
    }

    void tidied_data()
    {
        QTest::addColumn<QList<Place>>("places");
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QStringList>("labelsAfter");
        QTest::addColumn<QStringList>("favouritesAfter");

        // Only the home place moves; the others keep their order behind it.
        QTest::newRow("home moves first")
            << QList<Place>{place("Paris", "Europe/Paris"), place("Tokyo", "Asia/Tokyo", true)} << QStringList{"Tokyo"}
            << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo"};
        // Both places claim to be home. Paris keeps the flag because it comes first, and Tokyo's
        // flag is removed rather than set to false.
        QTest::newRow("the first of two homes wins")
            << QList<Place>{place("Paris", {}, true), place("Tokyo", {}, true)} << QStringList{"Paris", "Tokyo"}
            << QStringList{"Paris", "Tokyo"} << QStringList{"Paris", "Tokyo"};
        // Without any flag the first place becomes home, and its label is put into the empty list
        // of favourites.
        QTest::newRow("no home: the first place") << QList<Place>{place("Paris"), place("Tokyo")} << QStringList{}
                                                  << QStringList{"Paris", "Tokyo"} << QStringList{"Paris"};
        // "tokyo" matches the home label and is replaced by its spelling, "Nowhere" has no place
        // and is dropped, "Paris" takes the second slot and "Berlin" falls to the limit of two.
        QTest::newRow("home label up to case, unknown names and the cut at two")
            << QList<Place>{place("Tokyo", {}, true), place("Paris"), place("Berlin")}
            << QStringList{"tokyo", "Nowhere", "Paris", "Berlin"} << QStringList{"Tokyo", "Paris", "Berlin"}
            << QStringList{"Tokyo", "Paris"};
        // Matching ignores case, but only the home entry is rewritten to the place's spelling.
        // "paris" stays as it was stored.
        QTest::newRow("second favourite keeps its case")
            << QList<Place>{place("Tokyo", {}, true), place("Paris")} << QStringList{"Tokyo", "paris"}
            << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo", "paris"};
        // Home is missing from the favourites, so Tokyo is put in front. With a limit of two that
        // leaves room for "Paris" alone.
        QTest::newRow("duplicates are kept")
            << QList<Place>{place("Tokyo", {}, true), place("Paris")} << QStringList{"Paris", "PARIS"}
            << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo", "Paris"};
    }

    void tidied()
    {
        QFETCH(QList<Place>, places);
        QFETCH(QStringList, favourites);
        QFETCH(QStringList, labelsAfter);
        QFETCH(QStringList, favouritesAfter);
        // Starting from valid defaults keeps the other fields out of the result, so a difference
        // can come only from the fields set below.
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = places;
        c.favourites = favourites;
        // 25 differs from the default of 60, so a tidied() that rebuilt the configuration from
        // defaults would be noticed.
        c.meetingMinutes = 25;
        const Config t = c.tidied(QStringLiteral("Europe/London"));
        QCOMPARE(labels(t), labelsAfter);
        QCOMPARE(t.favourites, favouritesAfter);
        // After tidying there is exactly one home and it is at index 0. Writing to that index
        // needs at least one expected label, which holds for each row above.
        QList<bool> expectedHomes(labelsAfter.size(), false);
        expectedHomes[0] = true;
        QCOMPARE(homes(t), expectedHomes);
        QVERIFY(homeNeverFalse(t));
        QCOMPARE(t.meetingMinutes, 25);
        // A second pass must change nothing, otherwise a configuration would keep shifting each
        // time it is tidied.
        QCOMPARE(t.tidied(QStringLiteral("Europe/London")), t);
    }

    // With no places left, tidied() gives up on the whole value: welcomed, appearance and travel
    // are lost too. The replacement follows the zone passed to tidied(), London, and not the one
    // the configuration was first built for.
    void emptyPlacesGiveTheWholeDefault()
    {
        Config c = Config::defaults(QStringLiteral("Asia/Kolkata"));
        c.places.clear();
        c.welcomed = true;
        c.appearance = QStringLiteral("dark");
        c.travel = Travel{"Asia/Dubai", true};
        QCOMPARE(c.tidied(QStringLiteral("Europe/London")), Config::defaults(QStringLiteral("Europe/London")));
    }

    void homeIndexAndSame()
    {
        Config c;
        // Zero is also the answer when no place is marked, so a result of 0 does not prove that a
        // home exists.
        QCOMPARE(c.homeIndex(), 0);
        c.places = {place("A"), place("B", {}, false), place("C", {}, true), place("D", {}, true)};
        // The stored false on B does not count, and of the two marked places C at index 2 wins
        // over D at index 3.
        QCOMPARE(c.homeIndex(), 2);
        // Case is ignored beyond ASCII as well, so ã equals Ã, but accents count: a plain a is a
        // different letter.
        QVERIFY(Config::same(QStringLiteral("São Paulo"), QStringLiteral("SÃO PAULO")));
        QVERIFY(!Config::same(QStringLiteral("Sao Paulo"), QStringLiteral("São Paulo")));
    }

    // A value of the wrong type anywhere makes the whole decode fail; nothing is salvaged from the
    // rest of the document. Each row is wrong in one way so that a failure points at one check.
    void undecodable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("places is an object") << QByteArray(R"({"places": {}})");
        QTest::newRow("label is a number") << QByteArray(R"({"places": [{"label": 5, "short": "X", "zone": ""}]})");
        QTest::newRow("place without short") << QByteArray(R"({"places": [{"label": "X", "zone": ""}]})");
        // Null is refused for a required field of a place, although optional fields and top-level
        // keys accept it as absent.
        QTest::newRow("label is null") << QByteArray(R"({"places": [{"label": null, "short": "X", "zone": ""}]})");
        QTest::newRow("truncated") << QByteArray("{\"places\": [{\"label\": \"X\", \"sho");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not an object") << QByteArray(R"([1, 2])");
        QTest::newRow("meetingMinutes is text") << QByteArray(R"({"meetingMinutes": "60"})");
        QTest::newRow("meetingMinutes has a fraction") << QByteArray(R"({"meetingMinutes": 25.5})");
        // 1e30 is a whole number, but it is far above the 64-bit limit of about 9.2e18, so it has
        // to be refused before any conversion.
        QTest::newRow("meetingMinutes beyond 64 bits") << QByteArray(R"({"meetingMinutes": 1e30})");
        QTest::newRow("clickSound is a number") << QByteArray(R"({"clickSound": 1})");
        QTest::newRow("homeZones holds a number") << QByteArray(R"({"homeZones": ["Europe/London", 3]})");
        QTest::newRow("favourites holds null") << QByteArray(R"({"favourites": [null]})");
        // The older key is checked for its type just like the current ones.
        QTest::newRow("notch is text") << QByteArray(R"({"notch": "London"})");
        QTest::newRow("travel without here") << QByteArray(R"({"travel": {"zone": "Asia/Dubai"}})");
        QTest::newRow("travel is text") << QByteArray(R"({"travel": "here"})");
        QTest::newRow("work holds text") << QByteArray(
            R"({"places": [{"label": "X", "short": "X", "zone": "", "work": ["8", 18]}]})");
        QTest::newRow("workdays has a fraction")
            << QByteArray(R"({"places": [{"label": "X", "short": "X", "zone": "", "workdays": [2.5]}]})");
        QTest::newRow("home is text") << QByteArray(
            R"({"places": [{"label": "X", "short": "X", "zone": "", "home": "yes"}]})");
        QTest::newRow("daysOff is text") << QByteArray(
            R"({"places": [{"label": "X", "short": "X", "zone": "", "daysOff": "2025-01-01"}]})");
        QTest::newRow("a place is a list") << QByteArray(R"({"places": [["X", "X", ""]]})");
        // The bytes ff and fe never occur in valid UTF-8, so the text must be refused rather than
        // decoded with replacement characters.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"hourFormat\": \"\xff\xfe\"}");
    }

    void undecodable()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!decodeConfig(json, QStringLiteral("Europe/London")));
    }

    void absentAndNullTakeDefaults()
    {
        bool foreign = true;
        // A null at the top level counts as a missing key, and the unknown key does not stop
        // decoding. The defaults are those for the zone given as the second argument.
        const auto c = decodeConfig(R"({"hourFormat": null, "places": null, "travel": null, "extra": 1})",
            QStringLiteral("Asia/Tokyo"), &foreign);
        QVERIFY(c);
        QVERIFY(foreign);
        QCOMPARE(*c, Config::defaults(QStringLiteral("Asia/Tokyo")));

        // Reset to true so that the check below proves the decoder writes false itself. Nulls
        // under known keys of a place do not count as foreign.
        foreign = true;
        const auto p = decodeConfig(
            R"({"places": [{"label": "X", "short": "X", "zone": "", "abbr": null, "work": null}]})", {}, &foreign);
        QVERIFY(p);
        QVERIFY(!foreign);
        QCOMPARE(p->places.size(), 1);
        QVERIFY(!p->places[0].abbr && !p->places[0].work);
    }

    void olderFavouritesKey()
    {
        // Starts as false, so the decoder has to raise it: the older key "notch" counts as foreign
        // even though its value is used.
        bool foreign = false;
        auto c = decodeConfig(R"({"notch": ["Tokyo", "Paris"]})", {}, &foreign);
        QVERIFY(c);
        QVERIFY(foreign);
        // The names come back exactly as stored. Dropping names without a place is left to
        // tidied().
        QCOMPARE(c->favourites, (QStringList{"Tokyo", "Paris"}));
        // When both keys hold a list, the current key wins and the older one is not merged in.
        c = decodeConfig(R"({"favourites": ["Rome"], "notch": ["Tokyo", "Paris"]})", {});
        QCOMPARE(c->favourites, QStringList{"Rome"});
        // A null under the current key counts as absent, so the older key is used again.
        c = decodeConfig(R"({"favourites": null, "notch": ["Tokyo"]})", {});
        QCOMPARE(c->favourites, QStringList{"Tokyo"});
    }

    void wholeNumbersAreIntegers()
    {
        // Whether a number is an integer depends on its value, not its spelling: 30.0 and 3e0
        // pass, while 25.5 and 2.5 are refused in the rows above.
        const auto c = decodeConfig(
            R"({"meetingMinutes": 30.0, "places": [{"label": "X", "short": "X", "zone": "", "workdays": [2, 3e0]}]})",
            {});
        QVERIFY(c);
        QCOMPARE(c->meetingMinutes, 30);
        QCOMPARE(*c->places[0].workdays, (QList<qint64>{2, 3}));
    }

    void encodesSortedPrettyAndPlain()
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        // One place gets its optional fields filled, while the others show that absent fields are
        // left out of the output instead of being written as null.
        c.places[1].work = QList<double>{8.5, 18};
        c.places[1].workdays = QList<qint64>{2, 3, 4, 5, 6};
        c.places[1].holidays = false;
        c.places[1].daysOff = QStringList{"2025-12-24"};
        // An empty abbreviation is set but blank, so it is written as "" and must not be dropped
        // like an absent one.
        c.places[1].abbr = QString();
        c.travel = Travel{"Asia/Dubai", true};
        const QByteArray expected = R"({
    "appearance": "system",
    "clickSound": true,
    "favourites": [
        "London",
        "New York"
    ],
    "homeZones": [
        "Europe/London"
    ],
    "hourFormat": "24h",
    "meetingMinutes": 60,
    "places": [
        {
            "home": true,
            "label": "London",
            "short": "LON",
            "zone": ""
        },
        {
            "abbr": "",
            "daysOff": [
                "2025-12-24"
            ],
            "holidays": false,
            "label": "New York",
            "short": "NYC",
            "work": [
                8.5,
                18
            ],
            "workdays": [
                2,
                3,
                4,
                5,
                6
            ],
            "zone": "America/New_York"
        },
        {
            "label": "Singapore",
            "short": "SIN",
            "zone": "Asia/Singapore"
        },
        {
            "label": "Tokyo",
            "short": "TYO",
            "zone": "Asia/Tokyo"
        }
    ],
    "rolling": false,
    "travel": {
        "here": true,
        "zone": "Asia/Dubai"
    },
    "welcomed": false
}
)";
        // The comparison is byte for byte: keys sorted by name at each level, four spaces per
        // indent, whole doubles such as 18 without a decimal point, and one newline at the end.
        QCOMPARE(encodeConfig(c), expected);
        // Decoding with a different zone shows that the zone only fills gaps: the stored London
        // values must not turn into Tokyo ones.
        QCOMPARE(decodeConfig(expected, QStringLiteral("Asia/Tokyo")), std::optional<Config>(c));
    }

    void rawValuesSurvive()
    {
        // These values have the right types but odd contents, such as three work numbers or
        // weekday 9. The decoder keeps them as they are, because judging them is left to the code
        // that reads them.
        const QByteArray json = R"({"hourFormat": "UTC", "meetingMinutes": 25, "appearance": "sepia",
            "places": [{"label": "X", "short": "X", "zone": "Mars/Olympus", "abbr": "", "work": [7, 12, 19],
                        "workdays": [0, 9], "daysOff": ["not a day"]}]})";
        const auto c = decodeConfig(json, {});
        QVERIFY(c);
        const auto again = decodeConfig(encodeConfig(*c), {});
        // Both sides are optionals and c is known to hold a value, so equality also proves that
        // the second decode succeeded before it is dereferenced below.
        QCOMPARE(again, c);
        QCOMPARE(again->hourFormat, QStringLiteral("UTC"));
        QCOMPARE(again->meetingMinutes, 25);
        QCOMPARE(*again->places[0].work, (QList<double>{7, 12, 19}));
        QCOMPARE(*again->places[0].abbr, QString());
        QCOMPARE(again->places[0].zone, QStringLiteral("Mars/Olympus"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the test to link.
TAVIMORE_TEST_MAIN(QCoreApplication, ConfigTest)
#include "ConfigTest.moc"
