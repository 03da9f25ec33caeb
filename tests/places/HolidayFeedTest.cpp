/*
 * Checks how a country's public holidays are downloaded as iCalendar text and turned into a map
 * from date to name and optional region. Parsing, date ranges, calendar names and the address are
 * tested on literal values; downloads run against a local FeedServer through one network module
 * shared by the class. A fetch goes from country code to candidate calendars, asks them in turn
 * until one gives a usable calendar, parses it and hands the map to a callback. An absent map
 * means failure, while an empty one means a calendar without holidays.
 */
#include "places/HolidayFeed.h"

#include "FeedServer.h"
#include "TestEnvironment.h"
#include "places/NetworkModule.h"

#include <QtTest>

namespace {

// "key=name" or "key=name@region", joined by "; ": readable when a comparison fails, and an
// empty region stays apart from none.
QString describe(const HolidayDays& days)
{
    QStringList out;
    // The map is sorted by key, and year-first dates sort as text in time order, so the expected
    // strings list earlier days first.
    for (auto it = days.begin(); it != days.end(); ++it)
        out.append(it.key() + u'=' + it->name + (it->regional ? u'@' + *it->regional : QString()));
    return out.join(QStringLiteral("; "));
}

// One event of a few lines; the lines are given as the feed would send them.
QString vevent(const QStringList& lines)
{
    // Callers pass lines without endings; the iCalendar line ending, carriage return and line
    // feed, is added here. A line that opens with a space therefore reads as the continuation of
    // the one before it.
    return QStringLiteral("BEGIN:VEVENT\r\n") + lines.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\nEND:VEVENT\r\n");
}

// The events must be empty or end with a line break, because the closing line follows them
// directly.
QString calendar(const QString& events)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nPRODID:test\r\n") + events + QStringLiteral("END:VCALENDAR\r\n");
}

// The default description makes the event a national holiday, as the parser keeps an event only
// for a description that opens with these words. Texts go in as they are, so a caller that wants
// an escaped comma writes the backslash itself.
QString holiday(
    const QString& date, const QString& title, const QString& description = QStringLiteral("Public holiday"))
{
    return vevent({QStringLiteral("DTSTART;VALUE=DATE:") + date, QStringLiteral("SUMMARY:") + title,
        QStringLiteral("DESCRIPTION:") + description});
}

} // namespace

class HolidayFeedTest : public QObject {
    Q_OBJECT

private:
    // Runs one download and keeps the event loop turning until the callback fires or 20 seconds
    // pass. Through answered the caller can tell a reported failure from a callback that never
    // came, as the returned value is absent in both cases.
    std::optional<HolidayDays> fetch(const HolidayFeed::Endpoint& endpoint, const QString& code, bool* answered)
    {
        HolidayFeed feed(&m_transport, endpoint);
        std::optional<HolidayDays> result;
        bool done = false;
        feed.fetch(code, nullptr, [&](std::optional<HolidayDays> days) {
            result = std::move(days);
            done = true;
        });
        *answered = QTest::qWaitFor([&] { return done; }, 20000);
        return result;
    }

    // Every download here goes out through the network module, as the program's do.
    NetworkModule m_transport{{QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR)}};

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("ics");
        QTest::addColumn<QString>("expected");

        const QString start = QStringLiteral("DTSTART;VALUE=DATE:20250815");
        const QString publicHoliday = QStringLiteral("DESCRIPTION:Public holiday");

        // Unfolding removes the line break and the single space after it, so a space wanted in the
        // title would need a second one.
        QTest::newRow("folded title joins without a space")
            << calendar(vevent({start, QStringLiteral("SUMMARY:Independence"), QStringLiteral(" Day"), publicHoliday}))
            << "2025-08-15=IndependenceDay";
        // Only a space marks a continuation here. The line that opens with a tab is neither joined
        // to the title nor read as a property.
        QTest::newRow("tab continuation is left alone")
            << calendar(vevent({start, QStringLiteral("SUMMARY:Independence"), QStringLiteral("\tDay"), publicHoliday}))
            << "2025-08-15=Independence";
        // Lines must be joined before the description is judged: "Public holi" alone would not
        // count, and the region sits wholly on the second line.
        QTest::newRow("folded description still counts") << calendar(vevent({start, QStringLiteral("SUMMARY:Onam"),
            QStringLiteral("DESCRIPTION:Public holi"), QStringLiteral(" day in Kerala")}))
                                                         << "2025-08-15=Onam@Kerala";
        QTest::newRow("bare line feeds read like carriage returns") << QStringLiteral(
            "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20250815\nSUMMARY:Ferragosto\nDESCRIPTION:Public "
            "holiday\nEND:VEVENT\nEND:VCALENDAR\n") << "2025-08-15=Ferragosto";
        QTest::newRow("escaped comma and semicolon")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral("Peter\\, Paul\\; and all")))
            << "2025-08-15=Peter, Paul; and all";
        // The text holds two backslashes and both stay; this escape is not undone, unlike those of
        // the comma, semicolon and line break.
        QTest::newRow("doubled backslash stays")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral("Back\\\\slash")))
            << "2025-08-15=Back\\\\slash";
        QTest::newRow("escaped line break stays in the title")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral("Two\\nLines"))) << "2025-08-15=Two\nLines";
        QTest::newRow("title trimmed of spaces and tabs")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral(" \t Diwali \t "))) << "2025-08-15=Diwali";
        // The escaped line break is turned into a real one first, and only the text before it
        // decides the kind and the region. Without the cut, the hint that follows would become
        // part of a region.
        QTest::newRow("description cut at its first line break") << calendar(holiday(QStringLiteral("20250815"),
            QStringLiteral("Assumption"), QStringLiteral("Public holiday\\nTo hide observances, go to settings")))
                                                                 << "2025-08-15=Assumption";
        // Trimming works on the ends of the whole description, before the cut. The two leading
        // spaces go, so the text opens as required, but the two after Kerala are then in the
        // middle and stay in the region.
        QTest::newRow("description trimmed, then cut") << calendar(holiday(QStringLiteral("20250815"),
            QStringLiteral("Onam"), QStringLiteral("  Public holiday in Kerala  \\nMore text")))
                                                       << "2025-08-15=Onam@Kerala  ";
        // The first line is empty, so the event does not count, although the second line would
        // have matched.
        QTest::newRow("description opening with a line break is empty") << calendar(
            holiday(QStringLiteral("20250815"), QStringLiteral("Onam"), QStringLiteral("\\nPublic holiday")))
                                                                        << "";
        QTest::newRow("regions after \"Public holiday in \"") << calendar(holiday(QStringLiteral("20250815"),
            QStringLiteral("Onam"), QStringLiteral("Public holiday in Kerala\\, Tamil Nadu")))
                                                              << "2025-08-15=Onam@Kerala, Tamil Nadu";
        // The x at the end shields the space before the line break from trimming. The prefix
        // matches with its space, and what remains is a region that is present but empty.
        QTest::newRow("region may be empty") << calendar(
            holiday(QStringLiteral("20250815"), QStringLiteral("Onam"), QStringLiteral("Public holiday in \\nx")))
                                             << "2025-08-15=Onam@";
        // Here the space is the last character and is trimmed away, so the prefix for regions no
        // longer matches. The text still opens with "Public holiday", which makes the day
        // national.
        QTest::newRow("\"Public holiday in\" without its space is national") << calendar(
            holiday(QStringLiteral("20250815"), QStringLiteral("Onam"), QStringLiteral("Public holiday in ")))
                                                                             << "2025-08-15=Onam";
        QTest::newRow("regional holiday marker removed") << calendar(holiday(QStringLiteral("20250815"),
            QStringLiteral("Onam (regional holiday)"), QStringLiteral("Public holiday in Kerala")))
                                                         << "2025-08-15=Onam@Kerala";
        QTest::newRow("no description is left out") << calendar(vevent({start, QStringLiteral("SUMMARY:Onam")})) << "";
        QTest::newRow("another word is left out")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral("Valentine"), QStringLiteral("Observance")))
            << "";
        QTest::newRow("lower-case description is left out")
            << calendar(holiday(QStringLiteral("20250815"), QStringLiteral("Onam"), QStringLiteral("public holiday")))
            << "";
        QTest::newRow("no title is left out") << calendar(vevent({start, publicHoliday})) << "";
        // What counts is that a title line exists, not that it has text; the row above has no such
        // line and is dropped.
        QTest::newRow("empty title still counts")
            << calendar(vevent({start, QStringLiteral("SUMMARY:"), publicHoliday})) << "2025-08-15=";
        QTest::newRow("no start is left out")
            << calendar(vevent({QStringLiteral("SUMMARY:Onam"), publicHoliday})) << "";
        // The hyphens make the first start unreadable. The event after it must still come through,
        // so one bad date costs only its own holiday.
        QTest::newRow("unreadable start drops only its own event")
            << calendar(holiday(QStringLiteral("2025-08-15"), QStringLiteral("Bad"))
                   + holiday(QStringLiteral("20251225"), QStringLiteral("Christmas")))
            << "2025-12-25=Christmas";
        QTest::newRow("property names are case-sensitive")
            << calendar(vevent({start, QStringLiteral("summary:Onam"), publicHoliday})) << "";
        // Each property keeps its last value, so both the second title and the second start win,
        // and no entry remains for the 15th.
        QTest::newRow("a later line replaces an earlier one")
            << calendar(vevent({start, QStringLiteral("SUMMARY:First"), QStringLiteral("SUMMARY:Second"),
                   QStringLiteral("DTSTART:20250816"), publicHoliday}))
            << "2025-08-16=Second";
        // Parameters between the property name and the colon are passed over, and the date is
        // taken as written, with no conversion from the named zone.
        QTest::newRow("start with a time and a zone") << calendar(
            vevent({QStringLiteral("DTSTART;TZID=Europe/Berlin:20250815T090000"), QStringLiteral("SUMMARY:Morning"),
                publicHoliday})) << "2025-08-15=Morning";
        // DTEND names the first day after the event, so an end on the 27th gives the 24th, 25th
        // and 26th.
        QTest::newRow("event spans its days") << calendar(vevent({QStringLiteral("DTSTART;VALUE=DATE:20251224"),
            QStringLiteral("DTEND;VALUE=DATE:20251227"), QStringLiteral("SUMMARY:Break"), publicHoliday}))
                                              << "2025-12-24=Break; 2025-12-25=Break; 2025-12-26=Break";
        // These lines would make a complete holiday inside an event; properties of the calendar
        // itself must not be collected.
        QTest::newRow("text before the first event is ignored") << QStringLiteral(
            "BEGIN:VCALENDAR\r\nDTSTART:20250101\r\nSUMMARY:Calendar\r\nDESCRIPTION:Public holiday\r\n")
                                                                << "";
        QTest::newRow("no events") << calendar(QString()) << "";
        QTest::newRow("empty text") << QString() << "";
    }

    void parse()
    {
        QFETCH(QString, ics);
        QFETCH(QString, expected);
        QCOMPARE(describe(HolidayFeed::parse(ics)), expected);
    }

    void merge_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");

        const QString national = QStringLiteral("Public holiday");
        const QString kerala = QStringLiteral("Public holiday in Kerala");
        const QString goa = QStringLiteral("Public holiday in Goa");
        const QString day = QStringLiteral("20250101");

        QTest::newRow("two national, A then B")
            << holiday(day, "A", national) << holiday(day, "B", national) << "2025-01-01=A · B";
        QTest::newRow("two national, B then A")
            << holiday(day, "B", national) << holiday(day, "A", national) << "2025-01-01=B · A";
        QTest::newRow("the same holiday twice")
            << holiday(day, "A", national) << holiday(day, "A", national) << "2025-01-01=A";
        // A name is added only if the stored text does not already contain it. "New Year" is part
        // of "New Year's Day", so nothing changes.
        QTest::newRow("a name inside the stored one is not repeated") << holiday(day, "New Year's Day",
            national) << holiday(day, "New Year", national) << "2025-01-01=New Year's Day";
        // The check works one way only: the longer name is not contained in the shorter one, so
        // both are joined, in the order they came.
        QTest::newRow("a longer name after a shorter one is added") << holiday(day, "New Year",
            national) << holiday(day, "New Year's Day", national) << "2025-01-01=New Year · New Year's Day";
        // A national holiday outranks a regional one on the same day. The regional name is dropped
        // rather than joined, and the next row shows that the order makes no difference.
        QTest::newRow("national then regional keeps the national")
            << holiday(day, "A", national) << holiday(day, "R", kerala) << "2025-01-01=A";
        QTest::newRow("regional then national keeps the national")
            << holiday(day, "R", kerala) << holiday(day, "A", national) << "2025-01-01=A";
        // Two regional names are joined, but an entry has room for one region, and the first one
        // read stays.
        QTest::newRow("two regional keep the first region")
            << holiday(day, "R", kerala) << holiday(day, "S", goa) << "2025-01-01=R · S@Kerala";
        QTest::newRow("two regional the other way")
            << holiday(day, "S", goa) << holiday(day, "R", kerala) << "2025-01-01=S · R@Goa";
        // The name is already there, so it is not repeated, and the second region does not replace
        // the first.
        QTest::newRow("one regional holiday in two regions")
            << holiday(day, "R", kerala) << holiday(day, "R", goa) << "2025-01-01=R@Kerala";
        QTest::newRow("different days stay apart")
            << holiday(day, "A", national) << holiday(QStringLiteral("20250102"), "B", kerala)
            << "2025-01-01=A; 2025-01-02=B@Kerala";
    }

    void merge()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        // Both events go into one calendar, so the order of merging is the order of the text.
        QCOMPARE(describe(HolidayFeed::parse(calendar(first + second))), expected);
    }

    // A name or region of megabytes, within the body cap, is cut to its first thousand characters, and
    // the events around it read as ever.
    void hugeTextsAreCut_data()
    {
        QTest::addColumn<QString>("ics");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("region");

        const QString day = QStringLiteral("20250101");
        const QString huge(5'000'000, u'N');
        const QString thousand(1000, u'N');
        QTest::newRow("a 5 MB name") << holiday(day, huge) << thousand << std::optional<QString>();
        QTest::newRow("a 5 MB region") << holiday(
            day, QStringLiteral("R"), QStringLiteral("Public holiday in ") + QString(5'000'000, u'K'))
                                       << QStringLiteral("R") << std::optional<QString>(QString(1000, u'K'));
        // The limit holds for the joined name too, with the separator counted: 800 + 3 + 197 =
        // 1000.
        QTest::newRow("two long names joined")
            << holiday(day, QString(800, u'A')) + holiday(day, QString(800, u'B'))
            << QString(800, u'A') + QStringLiteral(" · ") + QString(197, u'B') << std::optional<QString>();
        // Each emoji takes two UTF-16 units. A cut at 1000 would fall between the halves of the
        // first one, so the name ends at 999.
        QTest::newRow("never half a character") << holiday(day, QString(999, u'x') + QStringLiteral("😀😀"))
                                                << QString(999, u'x') << std::optional<QString>();
        QTest::newRow("exactly a thousand") << holiday(day, thousand) << thousand << std::optional<QString>();
    }

    void hugeTextsAreCut()
    {
        QFETCH(QString, ics);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, region);
        const HolidayDays days = HolidayFeed::parse(calendar(ics
            + holiday(QStringLiteral("20250102"), QStringLiteral("Next"), QStringLiteral("Public holiday in Goa"))));
        QCOMPARE(days.keys(), (QStringList{QStringLiteral("2025-01-01"), QStringLiteral("2025-01-02")}));
        QCOMPARE(days.first().name, name);
        QCOMPARE(days.first().regional, region);
        QCOMPARE(days.last(), (Holiday{QStringLiteral("Next"), QStringLiteral("Goa")}));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // "-" for no DTEND
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one day, end excluded") << "20250815"
                                               << "20250816" << QStringList{"2025-08-15"};
        QTest::newRow("no end is one day") << "20250815"
                                           << "-" << QStringList{"2025-08-15"};
        QTest::newRow("unreadable end is one day") << "20250815"
                                                   << "soon" << QStringList{"2025-08-15"};
        // The start day is given even when the range is empty or, as in the next row, runs
        // backwards.
        QTest::newRow("end equal to start gives the start") << "20250815"
                                                            << "20250815" << QStringList{"2025-08-15"};
        QTest::newRow("end before start gives the start") << "20250815"
                                                          << "20250801" << QStringList{"2025-08-15"};
        QTest::newRow("over the year's end") << "20251231"
                                             << "20260102" << QStringList{"2025-12-31", "2026-01-01"};
        QTest::newRow("leap day") << "20240228"
                                  << "20240301" << QStringList{"2024-02-28", "2024-02-29"};
        // Only the dates are read. The span is two hours across midnight, and the end on the 16th
        // is excluded, which leaves the 15th.
        QTest::newRow("times and zones ignored") << "20250815T230000Z"
                                                 << "20250816T010000Z" << QStringList{"2025-08-15"};
        // Builds 2025-08-01 to 2025-08-14, with the day padded to two digits.
        QStringList fortnight;
        for (int d = 1; d <= 14; ++d)
            fortnight.append(QStringLiteral("2025-08-%1").arg(d, 2, 10, QLatin1Char('0')));
        // The range covers 30 days, of which the first 14 are kept. In the next row the excluded
        // end on the 15th gives exactly 14, so the limit is reached without a cut.
        QTest::newRow("a month is cut to 14 days") << "20250801"
                                                   << "20250831" << fortnight;
        QTest::newRow("exactly 14 days") << "20250801"
                                         << "20250815" << fortnight;
        QTest::newRow("start too short") << "2025081"
                                         << "20250816" << QStringList{};
        QTest::newRow("start not in digits") << "2025-08-15"
                                             << "-" << QStringList{};
        // The text has the right length, and number parsing would accept "+1" and "+5", so each
        // character has to be checked for being a digit.
        QTest::newRow("signs are not digits") << "2025+1+5"
                                              << "-" << QStringList{};
        // Eight digits are not enough; they must also form a day that exists.
        QTest::newRow("no 30th of February") << "20250230"
                                             << "-" << QStringList{};
        QTest::newRow("no year 0") << "00000101"
                                   << "-" << QStringList{};
        QTest::newRow("empty start") << ""
                                     << "-" << QStringList{};
    }

    void dates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QCOMPARE(HolidayFeed::dates(from, to == u"-" ? std::nullopt : std::optional<QString>(to)), expected);
    }

    void candidates_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("calendar name first") << "IN" << QStringList{"indian", "in"};
        // A country with a calendar name of its own is asked for under that name first, and under
        // its lower-case code second.
        QTest::newRow("Britain tries uk, then gb") << "GB" << QStringList{"uk", "gb"};
        QTest::newRow("code without a name") << "KE" << QStringList{"ke"};
        // South Africa's calendar name is the same as the lower-case code of Saudi Arabia, so the
        // two countries need care together.
        QTest::newRow("South Africa's name is sa") << "ZA" << QStringList{"sa", "za"};
        // The lower-case code is left out here, because "sa" would fetch South Africa's holidays.
        // That leaves a single candidate and no fallback.
        QTest::newRow("Saudi Arabia never asks for South Africa's sa") << "SA" << QStringList{"saudiarabian"};
        // In lower case this would be Britain's calendar name, so the code gives no candidate at
        // all.
        QTest::newRow("uk is Britain's, not a code's") << "UK" << QStringList{};
        QTest::newRow("lower case is no code") << "gb" << QStringList{};
        QTest::newRow("digit") << "G1" << QStringList{};
        QTest::newRow("three letters") << "GBR" << QStringList{};
        // The code becomes part of a request path, so anything other than two capital letters from
        // A to Z yields no candidates.
        QTest::newRow("path") << "../GB" << QStringList{};
        // Both characters are upper-case letters in Unicode, so a general upper-case check would
        // let them through.
        QTest::newRow("accented capitals") << "ÉÅ" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void candidates()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        QCOMPARE(HolidayFeed::candidates(code), expected);
    }

    void address()
    {
        // The hash and at signs of the calendar's id must be percent-encoded, as %23 and %40. A
        // bare hash would start a fragment, which is not sent to the server.
        QCOMPARE(HolidayFeed::address(QStringLiteral("calendar.google.com"),
                     QStringLiteral("group.v.calendar.google.com"), QStringLiteral("uk")),
            QStringLiteral(
                "https://calendar.google.com/calendar/ical/en.uk%23holiday%40group.v.calendar.google.com/public/"
                "basic.ics"));
        QCOMPARE(HolidayFeed::calendarName(QStringLiteral("ZA")), QStringLiteral("sa"));
        QCOMPARE(HolidayFeed::calendarName(QStringLiteral("SA")), QStringLiteral("saudiarabian"));
        // Only the exact upper-case code has a calendar name. KE below has none either, although
        // it still has its lower-case code as a candidate.
        QCOMPARE(HolidayFeed::calendarName(QStringLiteral("gb")), std::nullopt);
        QCOMPARE(HolidayFeed::calendarName(QStringLiteral("KE")), std::nullopt);
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");

        const QByteArray ics = FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"));
        QTest::newRow("200 with a calendar") << 200 << ics << true;
        // A calendar without events is a valid answer, so it ends the search and gives an empty
        // map.
        QTest::newRow("200 with a calendar that has no holidays") << 200 << FeedServer::calendar("") << true;
        QTest::newRow("203 is not exactly 200") << 203 << ics << false;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("304") << 304 << QByteArray() << false;
        // The body is a good calendar, so the status alone causes the refusal.
        QTest::newRow("404") << 404 << ics << false;
        QTest::newRow("500") << 500 << ics << false;
        QTest::newRow("200 with an HTML error page")
            << 200 << QByteArray("<!DOCTYPE html><html><body>Not here</body></html>") << false;
        // The byte e4 followed by a plain letter is not valid UTF-8. The replacement works on a
        // copy, as the rows above share the original text.
        QTest::newRow("200 with a body that is not UTF-8")
            << 200 << QByteArray(ics).replace("Christmas", "Christm\xe4s") << false;
        QTest::newRow("200 with an empty body") << 200 << QByteArray() << false;
    }

    // GB asks for "uk", and for "gb" only when "uk" fails.
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);

        FeedServer server;
        server.set(QStringLiteral("uk"), {status, body});
        // The second calendar holds a different holiday, so the result shows which of the two was
        // used.
        server.set(QStringLiteral("gb"), {200, FeedServer::calendar(FeedServer::event("20250505", "Fallback"))});

        bool answered = false;
        const std::optional<HolidayDays> days = fetch(server.endpoint(), QStringLiteral("GB"), &answered);
        QVERIFY(answered);
        QVERIFY(days);
        if (accepted) {
            // An accepted answer ends the search: the second calendar must not be asked for.
            QCOMPARE(server.requests(), QStringList{FeedServer::path(QStringLiteral("uk"))});
            QCOMPARE(*days, HolidayFeed::parse(QString::fromUtf8(body)));
        } else {
            QCOMPARE(server.requests(),
                QStringList({FeedServer::path(QStringLiteral("uk")), FeedServer::path(QStringLiteral("gb"))}));
            QCOMPARE(describe(*days), QStringLiteral("2025-05-05=Fallback"));
        }
    }

    void requestPathIsExact()
    {
        FeedServer server;
        bool answered = false;
        fetch(server.endpoint(), QStringLiteral("IN"), &answered);
        QVERIFY(answered);
        // Neither calendar is set up on the server, so the feed goes on to the second and both
        // paths are recorded. They must arrive with their escapes intact, neither decoded nor
        // encoded twice.
        QCOMPARE(server.requests(),
            QStringList(
                {QStringLiteral("/calendar/ical/en.indian%23holiday%40group.v.calendar.google.com/public/basic.ics"),
                    QStringLiteral("/calendar/ical/en.in%23holiday%40group.v.calendar.google.com/public/basic.ics")}));
    }

    void everyCandidateFailing()
    {
        FeedServer server;
        bool answered = false;
        QCOMPARE(fetch(server.endpoint(), QStringLiteral("KE"), &answered), std::nullopt);
        // Failure must be reported through the callback too; a caller left waiting would look the
        // same in the line above.
        QVERIFY(answered);
        QCOMPARE(server.asked(), QStringList{"ke"});
    }

    void saudiArabiaNeverGetsSouthAfrica()
    {
        FeedServer server;
        // South Africa's calendar is on offer, so asking for the wrong name would succeed and show
        // up as a result.
        server.set(QStringLiteral("sa"), {200, FeedServer::calendar(FeedServer::event("20250616", "Youth Day"))});
        bool answered = false;
        QCOMPARE(fetch(server.endpoint(), QStringLiteral("SA"), &answered), std::nullopt);
        QVERIFY(answered);
        QCOMPARE(server.asked(), QStringList{"saudiarabian"});

        // Clears the recorded requests, so that the last comparison sees only those made for South
        // Africa.
        server.forget();
        const std::optional<HolidayDays> southAfrica = fetch(server.endpoint(), QStringLiteral("ZA"), &answered);
        QVERIFY(southAfrica);
        QCOMPARE(describe(*southAfrica), QStringLiteral("2025-06-16=Youth Day"));
        QCOMPARE(server.asked(), QStringList{"sa"});
    }

    void invalidCodeAsksNothing()
    {
        FeedServer server;
        bool answered = false;
        QCOMPARE(fetch(server.endpoint(), QStringLiteral("../GB"), &answered), std::nullopt);
        // The callback comes even though no request was made, so callers need no separate check of
        // the code.
        QVERIFY(answered);
        QCOMPARE(server.requests(), QStringList{});
    }

    void untrustedCertificateFails_data()
    {
        QTest::addColumn<QByteArray>("trusted");
        QTest::newRow("only the system's certificates") << QByteArray();
        // A text that cannot be read as a certificate must add no trust and must not turn checking
        // off.
        QTest::newRow("text that is no certificate trusts nothing") << QByteArray("-----BEGIN CERTIFICATE-----\nno\n");
    }

    void untrustedCertificateFails()
    {
        QFETCH(QByteArray, trusted);
        FeedServer server;
        server.set(QStringLiteral("uk"), {200, FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"))});
        HolidayFeed::Endpoint endpoint = server.endpoint();
        // Takes away the trust that the server's own endpoint supplies. A row with text then puts
        // a function returning that text in its place; the empty row leaves none.
        endpoint.trusted = {};
        if (!trusted.isEmpty())
            endpoint.trusted = [trusted] { return trusted; };
        bool answered = false;
        QCOMPARE(fetch(endpoint, QStringLiteral("GB"), &answered), std::nullopt);
        QVERIFY(answered);
        // GB has two candidates and each needs a connection of its own, hence at least two
        // handshakes.
        QVERIFY(server.handshakes() >= 2);
        // The connection must fail during the handshake, before any request with its path is sent.
        QCOMPARE(server.requests(), QStringList{});
    }

    void wrongHostNameFails()
    {
        // The certificate names 127.0.0.1 and localhost only.
        FeedServer server(QHostAddress(QStringLiteral("127.0.0.2")));
        server.set(QStringLiteral("uk"), {200, FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"))});
        bool answered = false;
        // The endpoint is used unchanged here, so it is the host name that must make the
        // connection fail.
        QCOMPARE(fetch(server.endpoint(), QStringLiteral("GB"), &answered), std::nullopt);
        QVERIFY(answered);
        QVERIFY(server.handshakes() >= 2);
        QCOMPARE(server.requests(), QStringList{});
    }

    void stalledServerTimesOut()
    {
        FeedServer server;
        server.set(QStringLiteral("uk"), {200, {}, FeedServer::Mode::stall});
        server.set(QStringLiteral("gb"), {200, FeedServer::calendar(FeedServer::event("20250505", "Fallback"))});
        HolidayFeed::Endpoint endpoint = server.endpoint();
        // The limit applies to each candidate by itself: after "uk" runs out of time, "gb" is
        // still asked and can answer.
        endpoint.timeoutMs = 700;
        QElapsedTimer timer;
        timer.start();
        bool answered = false;
        const std::optional<HolidayDays> days = fetch(endpoint, QStringLiteral("GB"), &answered);
        QVERIFY(answered);
        // The lower bound shows that the feed waited for the timeout and did not move on because
        // of some quicker error.
        QVERIFY(timer.elapsed() >= 700);
        QVERIFY(days);
        QCOMPARE(describe(*days), QStringLiteral("2025-05-05=Fallback"));
        QCOMPARE(server.asked(), QStringList({"uk", "gb"}));
    }

    void bodyCap_data()
    {
        QTest::addColumn<qint64>("slack");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a body the size of the cap is read") << qint64(0) << true;
        QTest::newRow("one byte over the cap fails") << qint64(-1) << false;
    }

    void bodyCap()
    {
        QFETCH(qint64, slack);
        QFETCH(bool, accepted);
        const QByteArray ics = FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"));
        FeedServer server;
        // KE has a single candidate, so no fallback can hide a refused body.
        server.set(QStringLiteral("ke"), {200, ics});
        HolidayFeed::Endpoint endpoint = server.endpoint();
        // The cap follows the body's size: a slack of 0 makes them equal, and -1 leaves the body
        // one byte too long.
        endpoint.bodyCap = ics.size() + slack;
        bool answered = false;
        const std::optional<HolidayDays> days = fetch(endpoint, QStringLiteral("KE"), &answered);
        QVERIFY(answered);
        QCOMPARE(days.has_value(), accepted);
    }

    void endlessBodyStopsAtTheCap()
    {
        FeedServer server;
        server.set(QStringLiteral("uk"), {200, {}, FeedServer::Mode::endless});
        server.set(QStringLiteral("gb"), {200, FeedServer::calendar(FeedServer::event("20250505", "Fallback"))});
        HolidayFeed::Endpoint endpoint = server.endpoint();
        // 1 << 20 is 1048576 bytes, far more than the fallback calendar needs, so only the endless
        // body can reach it.
        endpoint.bodyCap = 1 << 20;
        endpoint.timeoutMs = 60000; // so only the cap can end it within the wait
        bool answered = false;
        const std::optional<HolidayDays> days = fetch(endpoint, QStringLiteral("GB"), &answered);
        QVERIFY(answered);
        QVERIFY(days);
        // Reaching the cap fails that one candidate, not the whole fetch.
        QCOMPARE(describe(*days), QStringLiteral("2025-05-05=Fallback"));
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("followed");
        QTest::newRow("to https is followed") << "https" << true;
        QTest::newRow("to plain http is refused") << "http" << false;
    }

    void redirects()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, followed);
        FeedServer server;
        // Both rows point to the same host and path, so the scheme is the only difference between
        // them.
        const QByteArray target
            = (scheme + QStringLiteral("://") + server.host() + FeedServer::path(QStringLiteral("moved"))).toLatin1();
        server.set(QStringLiteral("ke"), {301, {}, FeedServer::Mode::answer, target});
        server.set(QStringLiteral("moved"), {200, FeedServer::calendar(FeedServer::event("20251212", "Jamhuri Day"))});
        bool answered = false;
        const std::optional<HolidayDays> days = fetch(server.endpoint(), QStringLiteral("KE"), &answered);
        QVERIFY(answered);
        // With one candidate for KE, a refused redirect leaves nothing else to try and the result
        // is absent.
        QCOMPARE(days.has_value(), followed);
    }

    void goneContextHearsNothing()
    {
        FeedServer server;
        HolidayFeed feed(&m_transport, server.endpoint());
        auto* context = new QObject;
        bool called = false;
        feed.fetch(QStringLiteral("KE"), context, [&](std::optional<HolidayDays>) { called = true; });
        // The context goes before the event loop runs again, so the answer can only arrive after
        // it is gone.
        delete context;
        // Waits until the request has reached the server; otherwise the check below could pass
        // simply because nothing had been sent.
        QTRY_COMPARE(server.asked(), QStringList{"ke"});
        // Gives the answer time to come back, so that a wrongly kept callback would have fired by
        // now.
        QTest::qWait(100);
        QVERIFY(!called);
    }

    // Qt Test runs this once after the last test. It pins that the network module came from the
    // directory given to it and not from another place on the machine.
    void cleanupTestCase()
    {
        QCOMPARE(m_transport.loadedFrom(), QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR "/") + NetworkModule::fileName());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HolidayFeedTest)
#include "HolidayFeedTest.moc"
