/*
 * Checks the wording of the settings as plain functions from values to strings, without opening a
 * view. Most tests are a table of inputs and expected texts with a short body that makes the call;
 * oneLiners makes its calls while filling the table. The rows pin down which case wins when
 * several apply, and what becomes of input that is empty, out of range, malformed or spread over
 * two lines. Today's date, the times and the zone names are passed in, so the results don't depend
 * on the clock or the machine's time zone.
 */
#include "TestEnvironment.h"

#include "settings/SettingsTexts.h"

#include <cmath>
#include <limits>

using namespace SettingsTexts;

using Upcoming = QList<std::pair<QString, Holiday>>;
// QtTest keeps table cells in QVariants, so these types must be declared as metatypes, outside any
// namespace. The list has an alias because the comma in its pair would split it into two macro
// arguments.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Calendar)
Q_DECLARE_METATYPE(Upcoming)

class SettingsTextsTest : public QObject {
    Q_OBJECT
private slots:
    // Only a full yyyy-MM-dd key that names a real day is turned into text. Anything else comes
    // back unchanged, so a damaged entry stays readable and an empty one stays empty.
    void shortDay_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Christmas 2025") << "2025-12-25"
                                        << "Thu 25 Dec";
        // The day has no leading zero and September has four letters, unlike the three of "Dec".
        QTest::newRow("September the British way") << "2025-09-01"
                                                   << "Mon 1 Sept";
        QTest::newRow("not a date") << "tomorrow"
                                    << "tomorrow";
        // The form is right but February has no 30th, so the form alone must not decide.
        QTest::newRow("no such day") << "2025-02-30"
                                     << "2025-02-30";
        // Month and day need two digits each, although the date could be guessed.
        QTest::newRow("digits missing") << "2025-1-5"
                                        << "2025-1-5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shortDay()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        // The namespace is spelled out because this test has the same name as the function and
        // would hide it.
        QCOMPARE(SettingsTexts::shortDay(key), text);
    }

    // Hours are a decimal number held between 0 and 24 and shown as hours and minutes: in 17.5 the
    // half becomes 30 minutes.
    void stepperText_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole hour") << 8.0 << "08:00";
        QTest::newRow("half hour") << 17.5 << "17:30";
        QTest::newRow("quarter hour") << 8.25 << "08:15";
        QTest::newRow("midnight") << 0.0 << "00:00";
        // The end of the day stays 24:00. Wrapping it to 00:00 would make it look like the start.
        QTest::newRow("end of day") << 24.0 << "24:00";
        // The fraction .9999 is 59.994 minutes, which rounds to 60. The minutes must carry into
        // the hour, or the text would read 08:60.
        QTest::newRow("hand-edited 8.9999 rounds to the hour") << 8.9999 << "09:00";
        QTest::newRow("negative held at 0") << -1.0 << "00:00";
        // The value has to be limited before it becomes an integer, since converting a double that
        // doesn't fit is undefined in C++.
        QTest::newRow("huge held at 24") << 1e300 << "24:00";
        // NaN compares false with both limits, so limiting alone can't be relied on to catch it.
        QTest::newRow("NaN is 0") << std::numeric_limits<double>::quiet_NaN() << "00:00";
        QTest::newRow("infinity held at 24") << std::numeric_limits<double>::infinity() << "24:00";
    }
    void stepperText()
    {
        QFETCH(double, hours);
        QFETCH(QString, text);
        QCOMPARE(SettingsTexts::stepperText(hours), text);
    }

    // The star's tooltip depends on both flags, the house's on home alone.
    void marks_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("house");
        // Home comes first here: the star says why it is fixed and doesn't offer to unstar.
        QTest::newRow("home is a favourite that cannot be unstarred") << true << true << "Home is always a favourite"
                                                                      << "Home";
        QTest::newRow("a favourite may be unstarred or made home")
            << false << true << "Favourite \u2014 beside the notch. Click to unstar"
            << "Make this home";
        QTest::newRow("any other place may be starred") << false << false << "Make this a favourite, beside the notch"
                                                        << "Make this home";
    }
    void marks()
    {
        QFETCH(bool, home);
        QFETCH(bool, favourite);
        QFETCH(QString, star);
        QFETCH(QString, house);
        QCOMPARE(starTooltip(home, favourite), star);
        QCOMPARE(houseTooltip(home), house);
    }

    // The zone and the away flag decide the first part; the other four are handed in and joined on
    // unchanged.
    void placeDetail_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("detail");
        // Underscores become spaces, but the slash between region and city stays.
        QTest::newRow("a zone reads with spaces") << "America/New_York" << false
                                                  << "America/New York \u00B7 EST \u00B7 16:05 \u00B7 works 8\u201318 "
                                                     "Mon\u2013Fri";
        QTest::newRow("no zone follows this computer") << "" << false
                                                       << "Follows this computer \u00B7 EST \u00B7 16:05 \u00B7 works "
                                                          "8\u201318 Mon\u2013Fri";
        // Being away changes the first part only when the zone is empty, because such a place
        // otherwise follows the computer's own time.
        QTest::newRow("no zone while away keeps home time")
            << "" << true << "Home time while you travel \u00B7 EST \u00B7 16:05 \u00B7 works 8\u201318 Mon\u2013Fri";
        QTest::newRow("away changes nothing for a zone")
            << "Asia/Tokyo" << true << "Asia/Tokyo \u00B7 EST \u00B7 16:05 \u00B7 works 8\u201318 Mon\u2013Fri";
    }
    void placeDetail()
    {
        QFETCH(QString, zone);
        QFETCH(bool, away);
        QFETCH(QString, detail);
        // Every row passes the same abbreviation and time, even the one for Tokyo: the function
        // prints what it is given and works out no time itself.
        QCOMPARE(SettingsTexts::placeDetail(zone, away, QStringLiteral("EST"), QStringLiteral("16:05"),
                     QStringLiteral("8\u201318"), QStringLiteral("Mon\u2013Fri")),
            detail);
    }

    // The parts are joined by a middle dot, and empty ones are dropped together with their
    // separator. An empty part at the end, at the start or everywhere therefore leaves no stray
    // dot.
    void cityDetail_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("detail");
        QTest::newRow("all four") << QStringList{"Japan", "JST", "06:05", "+9h"}
                                  << "Japan \u00B7 JST \u00B7 06:05 \u00B7 +9h";
        QTest::newRow("no difference at home")
            << QStringList{"United Kingdom", "GMT", "21:05", ""} << "United Kingdom \u00B7 GMT \u00B7 21:05";
        QTest::newRow("an empty country leaves no leading dot")
            << QStringList{"", "IST", "02:35", "+5:30"} << "IST \u00B7 02:35 \u00B7 +5:30";
        QTest::newRow("nothing at all") << QStringList{"", "", "", ""} << "";
    }
    void cityDetail()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, detail);
        // The order is country, abbreviation, time and difference. at() needs the index to exist,
        // so each row must list four parts, empty ones included.
        QCOMPARE(SettingsTexts::cityDetail(parts.at(0), parts.at(1), parts.at(2), parts.at(3)), detail);
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("still");
        QTest::newRow("no query shows the placeholder") << ""
                                                        << "A city \u2014 Tokyo, Nairobi, Toronto\u2026";
        QTest::newRow("a query shows itself") << "Lis"
                                              << "Lis";
        // Hebrew runs right to left and could reorder the text around it. The isolate marks U+2068
        // and U+2069 confine it, while "Lis" above gets none.
        QTest::newRow("a right-to-left query is isolated") << "\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD"
                                                           << "\u2068\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD\u2069";
        // The text is drawn on one line, so a line break in the query must not get through.
        QTest::newRow("a line break becomes a space") << "a\nb"
                                                      << "a b";
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QString, still);
        QCOMPARE(searchStill(query), still);
        // The placeholder takes no query, so it is the same in each row, and an empty query must
        // give exactly this text.
        QCOMPARE(searchPlaceholder(), QStringLiteral("A city \u2014 Tokyo, Nairobi, Toronto\u2026"));
    }

    // The function gives only the words before and after the query, so that the query between them
    // can be shortened to fit. Each half carries its own quotation mark.
    void lookUpQuotes_data()
    {
        QTest::addColumn<bool>("lookingUp");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("offered") << false << "Not in the list \u2014 look up \u201C"
                                 << "\u201D with GeoNames";
        QTest::newRow("under way") << true << "Looking up \u201C"
                                   << "\u201D\u2026";
    }
    void lookUpQuotes()
    {
        QFETCH(bool, lookingUp);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(SettingsTexts::lookUpQuotes(lookingUp), (Quoted{before, after}));
    }

    // The rows fix an order of precedence: a missing country comes first, then the switch being
    // off, and only then the state of the calendar.
    void statusLine_data()
    {
        QTest::addColumn<std::optional<QString>>("country");
        QTest::addColumn<bool>("on");
        QTest::addColumn<Calendar>("calendar");
        QTest::addColumn<Upcoming>("next");
        QTest::addColumn<QString>("line");
        // The function takes a country code and writes the country's name, so FR reads as France.
        const std::optional<QString> france(QStringLiteral("FR"));
        const Upcoming three{
            {"2025-04-21", {"Easter Monday"}}, {"2025-05-01", {"Labour Day"}}, {"2025-05-08", {"Victory Day"}}};
        // The empty optional is written with its full type because a cell must match its column's
        // type; a bare std::nullopt would not.
        QTest::newRow("no country") << std::optional<QString>() << true << Calendar::known << three
                                    << "No country for this time zone.";
        QTest::newRow("no country whatever the switch")
            << std::optional<QString>() << false << Calendar::missing << Upcoming{} << "No country for this time zone.";
        // Three holidays are at hand, yet none is listed once the switch is off.
        QTest::newRow("off wins over a known calendar")
            << france << false << Calendar::known << three << "Off \u2014 France's holidays are left out.";
        QTest::newRow("off wins over a missing calendar")
            << france << false << Calendar::missing << Upcoming{} << "Off \u2014 France's holidays are left out.";
        // The holidays keep the order of the list, and each date is written the way shortDay
        // writes it: 2025-04-21 becomes "Mon 21 Apr".
        QTest::newRow("known: the next ones with their days")
            << france << true << Calendar::known << three
            << "France, from Google's public calendar. Next: Easter Monday Mon 21 Apr \u00B7 Labour Day Thu 1 May "
               "\u00B7 Victory Day Thu 8 May";
        QTest::newRow("known with none to come")
            << france << true << Calendar::known << Upcoming{} << "France, from Google's public calendar. Next: ";
        // Holiday names come from a calendar, so a line break inside one is turned into a space to
        // keep the status on one line.
        QTest::newRow("a holiday name is outside text")
            << france << true << Calendar::known << Upcoming{{"2025-07-14", {"F\u00EAte\nnationale"}}}
            << "France, from Google's public calendar. Next: F\u00EAte nationale Mon 14 Jul";
        QTest::newRow("missing") << france << true << Calendar::missing << Upcoming{}
                                 << "No holiday calendar found for France.";
        // Fetching and missing are told apart, so a calendar still on its way isn't reported as
        // not found.
        QTest::newRow("still fetching") << std::optional<QString>(QStringLiteral("JP")) << true << Calendar::fetching
                                        << Upcoming{} << "Fetching Japan's holidays\u2026";
    }
    void statusLine()
    {
        QFETCH(std::optional<QString>, country);
        QFETCH(bool, on);
        QFETCH(Calendar, calendar);
        QFETCH(Upcoming, next);
        QFETCH(QString, line);
        QCOMPARE(SettingsTexts::statusLine(country, on, calendar, next), line);
    }

    // An empty result means that no button is shown. Otherwise the country decides whether the
    // week is spelled out as Monday to Friday or just called usual.
    void resetLabel_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<std::optional<QString>>("country");
        QTest::addColumn<std::optional<QString>>("label");
        const std::optional<QString> weekdays(QStringLiteral("Back to 8\u201318, Monday to Friday, with holidays"));
        const std::optional<QString> usual(QStringLiteral("Back to 8\u201318, the usual week, with holidays"));
        // With nothing stored there is nothing to go back to, whatever the country.
        QTest::newRow("nothing stored: no button")
            << false << std::optional<QString>(QStringLiteral("FR")) << std::optional<QString>();
        QTest::newRow("a Monday-to-Friday country") << true << std::optional<QString>(QStringLiteral("FR")) << weekdays;
        QTest::newRow("a Sunday-to-Thursday country") << true << std::optional<QString>(QStringLiteral("SA")) << usual;
        QTest::newRow("a Saturday-to-Wednesday country")
            << true << std::optional<QString>(QStringLiteral("IR")) << usual;
        // Without a country the week falls back to Monday to Friday, so the label can name the
        // days.
        QTest::newRow("no country works Monday to Friday") << true << std::optional<QString>() << weekdays;
    }
    void resetLabel()
    {
        QFETCH(bool, stored);
        QFETCH(std::optional<QString>, country);
        QFETCH(std::optional<QString>, label);
        QCOMPARE(SettingsTexts::resetLabel(stored, country), label);
    }

    // Keeps the keys that are not before today and takes the first five of them, without sorting.
    void comingDaysOff_data()
    {
        QTest::addColumn<QStringList>("daysOff");
        QTest::addColumn<QStringList>("coming");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("today counts, yesterday does not")
            << QStringList{"2025-01-06", "2025-01-07", "2025-01-08"} << QStringList{"2025-01-07", "2025-01-08"};
        // Six days are still to come. The last in the list is dropped although 2025-02-05 is
        // earlier than 2025-03-01, which shows that the stored order counts and not the date.
        QTest::newRow("at most five, in stored order")
            << QStringList{"2025-03-01", "2025-02-01", "2025-02-02", "2025-02-03", "2025-02-04", "2025-02-05"}
            << QStringList{"2025-03-01", "2025-02-01", "2025-02-02", "2025-02-03", "2025-02-04"};
        // The past day must go before the five are counted. Taking five first and filtering
        // afterwards would leave four.
        QTest::newRow("past days take no place among the five")
            << QStringList{"2024-12-25", "2025-02-01", "2025-02-02", "2025-02-03", "2025-02-04", "2025-02-05"}
            << QStringList{"2025-02-01", "2025-02-02", "2025-02-03", "2025-02-04", "2025-02-05"};
        // Keys with padded digits sort as text in the same order as their dates. By that rule "not
        // a date" comes after today's key, since n follows 2, and "1999" comes before it.
        QTest::newRow("a key is compared as text") << QStringList{"not a date", "1999"} << QStringList{"not a date"};
    }
    void comingDaysOff()
    {
        QFETCH(QStringList, daysOff);
        QFETCH(QStringList, coming);
        // Today is an argument, 2025-01-07, which keeps the rows valid on whatever day they run.
        QCOMPARE(SettingsTexts::comingDaysOff(daysOff, QStringLiteral("2025-01-07")), coming);
    }

    // The functions are called here while the table is filled, so the first column already holds
    // their results.
    void oneLiners_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("list header") << listHeader(4, 6) << "Your places  \u00B7  4 of 6";
        // The label says where closing the editor leads: to the add panel while another place
        // fits, otherwise just to a closed editor.
        QTest::newRow("close while there is room") << closeWeekLabel(true) << "Add a place";
        QTest::newRow("close once full") << closeWeekLabel(false) << "Close";
        QTest::newRow("no days off names the place")
            << noDaysOff(QStringLiteral("Tokyo")) << "Office closures or leave that count as days off for Tokyo.";
        // A label may contain a line break, which is replaced by a space inside the sentence.
        QTest::newRow("no days off with a label on two lines")
            << noDaysOff(QStringLiteral("Tok\nyo")) << "Office closures or leave that count as days off for Tok yo.";
        QTest::newRow("no update waiting") << updateLabel(std::nullopt) << "Check for updates";
        QTest::newRow("an update waiting") << updateLabel(QStringLiteral("2.0")) << "Update to 2.0";
    }
    void oneLiners()
    {
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QCOMPARE(shown, text);
    }
};

// Only strings are built, so a QCoreApplication is enough and no window system is needed.
TAVIMORE_TEST_MAIN(QCoreApplication, SettingsTextsTest)
#include "SettingsTextsTest.moc"
