/*
 * Drives the settings view with the week editor open on one place and compares what the editor
 * shows with what the store's configuration holds. A test builds a list of places, hands it to a
 * fixture, opens the view at a place index, clicks widgets found by object name, then reads both
 * labels and config. Changes are made through clicks, so the path from widget to store and back to
 * the refreshed view is covered. Expected dates rest on the fixture's fixed moment, 7 January
 * 2025.
 */
#include "OutsideNames.h"
#include "SettingsFixture.h"
#include "TestEnvironment.h"

#include "fakes/FakeCityLookUp.h"
#include "fakes/FakeLoginItem.h"
#include "settings/controls/Stepper.h"

#include <QDateEdit>
#include <QLabel>

namespace {

// Reads the formatted text rather than the stored number, so rounding and clamping for display are
// part of what is compared.
QString shownHours(const SettingsFixture& f, const char* which)
{
    return f.find<Stepper>(QLatin1String(which))->text();
}

void press(const SettingsFixture& f, const char* stepper, bool plus)
{
    auto* s = f.find<Stepper>(QLatin1String(stepper));
    SettingsFixture::click(plus ? s->plus() : s->minus());
}

// An empty string stands for a hidden reset button. isVisibleTo asks about visibility relative to
// the view, which works even when the view itself is not on screen; isVisible would then be false
// throughout.
QString resetFace(const SettingsFixture& f)
{
    auto* reset = f.find<PlainButton>(QStringLiteral("reset"));
    return reset->isVisibleTo(f.view.get()) ? reset->text() : QString();
}

// Keys come in the order findChildren yields the chips, so comparing with a list checks order as
// well as content. Hidden chips are skipped because they may still exist as children of the view.
QStringList chipKeys(const SettingsFixture& f)
{
    QStringList keys;
    for (auto* chip : f.view->findChildren<PlainButton*>(QStringLiteral("dayOffChip"))) {
        if (chip->isVisibleTo(f.view.get()))
            keys.append(chip->property("key").toString());
    }
    return keys;
}

// Gives null when no visible chip carries the key. Callers use the result directly, so ask only
// for a day that is expected to be listed.
PlainButton* chip(const SettingsFixture& f, const QString& key)
{
    for (auto* chip : f.view->findChildren<PlainButton*>(QStringLiteral("dayOffChip"))) {
        if (chip->isVisibleTo(f.view.get()) && chip->property("key") == key)
            return chip;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class WeekEditorTest : public QObject {
    Q_OBJECT

private slots:
    void storedOddHoursShowWithinTheDay()
    {
        QList<Place> places = SettingsFixture::sixPlaces();
        // 8.9999 hours is 539.994 minutes, so it must round to 09:00; cutting off the fraction
        // would show 08:59. The huge end has to be held at 24:00 before it is turned into hours
        // and minutes.
        places[1].work = QList<double>{8.9999, 1e300};
        SettingsFixture f(4, places);
        f.open({}, 1);
        QCOMPARE(shownHours(f, "start"), QStringLiteral("09:00"));
        QCOMPARE(shownHours(f, "end"), QStringLiteral("24:00"));
    }

    void defaultsAndReset()
    {
        SettingsFixture f(4);
        f.open({}, 1);
        QCOMPARE(shownHours(f, "start"), QStringLiteral("08:00"));
        QCOMPARE(shownHours(f, "end"), QStringLiteral("18:00"));
        QCOMPARE(f.find<Toggle>(QStringLiteral("holidays"))->value(), true);
        QCOMPARE(resetFace(f), QString());
        // Days are numbered from 1 for Sunday, so 2 to 6 is Monday to Friday.
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(
                f.find(QStringLiteral("day-") + QString::number(d))->property("working").toBool(), d >= 2 && d <= 6);

        press(f, "start", true);
        QCOMPARE(shownHours(f, "start"), QStringLiteral("08:30"));
        // One press moves half an hour, 8 to 8.5. Both ends are stored as a pair even though only
        // the start moved.
        QCOMPARE(f.store().config().places.at(1).work, (QList<double>{8.5, 18}));
        QCOMPARE(resetFace(f), QStringLiteral("Back to 8\u201318, Monday to Friday, with holidays"));
        // Stepping back to 08:00 restores the default week, so there is nothing left to reset and
        // the button hides again.
        press(f, "start", false);
        QCOMPARE(shownHours(f, "start"), QStringLiteral("08:00"));
        QCOMPARE(resetFace(f), QString());

        // Sets up changes for the reset to undo: the end goes to 17:30 and Sunday becomes a
        // working day. The day off added next is there to prove that it survives.
        press(f, "end", false);
        f.click(f.find(QStringLiteral("day-1")));
        f.store().addDayOff(1, QStringLiteral("2025-03-01"));
        f.click(f.find(QStringLiteral("reset")));
        const Place& p = f.store().config().places.at(1);
        // Reset empties the optionals instead of writing the default values into them; an empty
        // one means the default applies.
        QVERIFY(!p.work && !p.workdays && !p.holidays);
        QCOMPARE(p.daysOff, QStringList{QStringLiteral("2025-03-01")});
        QCOMPARE(resetFace(f), QString());
    }

    void limits_data()
    {
        QTest::addColumn<QList<double>>("work");
        QTest::addColumn<QString>("stepper");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Each row makes a single press from the given hours and names what both steppers must
        // show afterwards, so a press that wrongly moves the other end fails too.
        QTest::newRow("end at 24 goes no further") << QList<double>{8, 24} << "end" << true << "08:00"
                                                   << "24:00";
        // Another half hour would bring the start to 18, equal to the end, so the press leaves it
        // at 17:30.
        QTest::newRow("start may not meet the end") << QList<double>{17.5, 18} << "start" << true << "17:30"
                                                    << "18:00";
        QTest::newRow("start at 0 goes no lower") << QList<double>{0, 18} << "start" << false << "00:00"
                                                  << "18:00";
        // An end earlier than the start is a valid overnight span: from 22 to 6, plus moves the
        // end to 6.5 and the start does not hold it back.
        QTest::newRow("a start after the end runs past midnight") << QList<double>{22, 6} << "end" << true << "22:00"
                                                                  << "06:30";
    }
    void limits()
    {
        QFETCH(QList<double>, work);
        QFETCH(QString, stepper);
        QFETCH(bool, plus);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[2].work = work;
        SettingsFixture f(4, places);
        f.open({}, 2);
        // The column is a QString while press takes a C string, hence the mapping back to a
        // literal.
        press(f, stepper == QStringLiteral("end") ? "end" : "start", plus);
        QCOMPARE(shownHours(f, "start"), start);
        QCOMPARE(shownHours(f, "end"), end);
    }

    void sundayChip()
    {
        SettingsFixture f(4);
        f.open({}, 1);
        QCOMPARE(f.find(QStringLiteral("day-1"))->toolTip(), QStringLiteral("Sunday"));
        f.click(f.find(QStringLiteral("day-1")));
        // Adding Sunday to the default 2 to 6 stores the full resulting list with 1 at the front,
        // not just the difference.
        QCOMPARE(f.store().config().places.at(1).workdays, (QList<qint64>{1, 2, 3, 4, 5, 6}));
        QVERIFY(f.find(QStringLiteral("day-1"))->property("working").toBool());
        f.click(f.find(QStringLiteral("day-1")));
        // Clicking again returns to the default days, and the stored list is then dropped instead
        // of being kept as 2 to 6.
        QVERIFY(!f.store().config().places.at(1).workdays);
    }

    void usualWeek()
    {
        QList<Place> places = SettingsFixture::sixPlaces();
        places[1] = makePlace(QStringLiteral("Riyadh"), QStringLiteral("RUH"), QStringLiteral("Asia/Riyadh"));
        // Hours and days are left at their defaults, so the holiday switch alone makes the reset
        // button appear and its text can be read.
        places[1].holidays = false;
        SettingsFixture f(4, places);
        f.open({}, 1);
        // The text says "the usual week" here because this zone's default days are not described
        // as Monday to Friday.
        QCOMPARE(resetFace(f), QStringLiteral("Back to 8\u201318, the usual week, with holidays"));
    }

    void closeButton_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("face");
        QTest::newRow("five places") << 5 << "Add a place";
        QTest::newRow("six places") << 6 << "Close";
    }
    void closeButton()
    {
        QFETCH(int, places);
        QFETCH(QString, face);
        SettingsFixture f(places);
        SettingsView& view = f.open({}, 2);
        auto* close = f.find<PlainButton>(QStringLiteral("closeWeek"));
        QCOMPARE(close->text(), face);
        f.click(close);
        // Whatever the button's text, clicking it ends editing, which the view reports as an empty
        // optional.
        QCOMPARE(view.editing(), std::nullopt);
    }

    // --- Status lines

    void statusLines_data()
    {
        // The rows fix an order of precedence: a zone without a country wins over the switch, and
        // the switch wins over whatever the cache holds.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QString>("cache"); // "none", "empty" or "days"
        QTest::addColumn<QString>("line");
        QTest::newRow("no country for UTC") << "UTC" << false << "days"
                                            << "No country for this time zone.";
        QTest::newRow("no country whatever the switch") << "UTC" << true << "days"
                                                        << "No country for this time zone.";
        QTest::newRow("holidays off") << "Europe/Paris" << true << "days"
                                      << "Off \u2014 France's holidays are left out.";
        // Of the six cached entries, New Year's Day is past and Carnival is regional. Four remain,
        // and Ascension Day is the fourth, so it is cut.
        QTest::newRow("the next three from today")
            << "Europe/Paris" << false << "days"
            << "France, from Google's public calendar. Next: Easter Monday Mon 21 Apr \u00B7 Labour Day Thu 1 May "
               "\u00B7 Victory Day Thu 8 May";
        // A calendar with nothing ahead still counts as known, so the line names its source and
        // does not claim to be fetching.
        QTest::newRow("none to come") << "Europe/Paris" << false << "empty"
                                      << "France, from Google's public calendar. Next: ";
        QTest::newRow("not yet known") << "Europe/Paris" << false << "none"
                                       << "Fetching France's holidays\u2026";
    }
    void statusLines()
    {
        QFETCH(QString, zone);
        QFETCH(bool, off);
        QFETCH(QString, cache);
        QFETCH(QString, line);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[1].zone = zone;
        if (off)
            places[1].holidays = false;
        // A holiday before today (in the place's calendar) is gone, and a regional one never counts.
        SettingsFixture f(4, places, [&cache](StoreFixture& store) {
            // "none" matches neither branch, so nothing is written and the calendar stays unknown.
            if (cache == QStringLiteral("days")) {
                // The third field is the region, empty for a nationwide holiday. Carnival on 3
                // March would come before Easter Monday, so if it were counted it would show up
                // first in the line.
                store.writeHolidays(QStringLiteral("FR"),
                    {{"2025-01-01", "New Year's Day", ""}, {"2025-04-21", "Easter Monday", ""},
                        {"2025-05-01", "Labour Day", ""}, {"2025-05-08", "Victory Day", ""},
                        {"2025-05-29", "Ascension Day", ""}, {"2025-03-03", "Carnival", "FR-XX"}});
            } else if (cache == QStringLiteral("empty")) {
                store.writeHolidays(QStringLiteral("FR"), {{"2024-12-25", "Christmas Day", ""}});
            }
        });
        f.open({}, 1);
        QCOMPARE(f.find<QLabel>(QStringLiteral("status"))->text(), line);
        // Holiday names come from a feed; with QLabel's default automatic format, a name
        // containing markup would be rendered as rich text.
        QCOMPARE(f.find<QLabel>(QStringLiteral("status"))->textFormat(), Qt::PlainText);
    }

    void holidaySwitch()
    {
        SettingsFixture f(4);
        f.open({}, 1);
        auto* on = f.find<Toggle>(QStringLiteral("holidays"));
        f.click(on);
        // Off is stored as an explicit false, whereas switching back on empties the optional
        // instead of storing true. That is why the reset button disappears at the end.
        QCOMPARE(f.store().config().places.at(1).holidays, std::optional<bool>(false));
        // The same pointer is read after the click, so the refresh must keep the toggle and not
        // build a new one.
        QVERIFY(!on->value());
        QCOMPARE(f.find<QLabel>(QStringLiteral("status"))->text(),
            QStringLiteral("Off \u2014 France's holidays are left out."));
        QCOMPARE(resetFace(f), QStringLiteral("Back to 8\u201318, Monday to Friday, with holidays"));
        f.click(on);
        QVERIFY(!f.store().config().places.at(1).holidays);
        QCOMPARE(resetFace(f), QString());
    }

    void missingCalendar()
    {
        // A download that cannot connect and no cache: the country has no calendar.
        StoreFixture f;
        // The holiday setup is changed before make() builds the store, so that the store starts
        // with it.
        f.holidaySetup.snapshot = [] { return false; };
        f.holidaySetup.endpoint.host = QStringLiteral("127.0.0.1:1"); // refuses the connection
        // Half of the wait below, so even a connection that hangs instead of being refused ends in
        // time for the status to change.
        f.holidaySetup.endpoint.timeoutMs = 5000;
        Config config = Config::defaults(QStringLiteral("Europe/London"));
        // Two places are enough, since the editor is opened on index 1.
        config.places = SettingsFixture::sixPlaces().mid(0, 2);
        f.writeConfig(config);
        Store& store = f.make();
        NotchUI ui;
        FakeCityLookUp cities;
        FakeLoginItem login;
        // Declared last and so destroyed first, while the store and the fakes it refers to still
        // exist.
        SettingsView view(store, ui, cities, login, {}, 1);
        auto* status = view.findChild<QLabel*>(QStringLiteral("status"));
        // The failure arrives through the event loop, so the text is polled instead of read once.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("No holiday calendar found for France."), 10000);
    }

    // --- Days off

    void noDaysOff()
    {
        SettingsFixture f(4);
        f.open({}, 2);
        auto* text = f.find<QLabel>(QStringLiteral("noDaysOff"));
        QVERIFY(text->isVisibleTo(f.view.get()));
        QCOMPARE(text->text(), QStringLiteral("Office closures or leave that count as days off for Tokyo."));
    }

    void comingDaysOff()
    {
        QList<Place> places = SettingsFixture::sixPlaces();
        // Today in Paris is 7 January 2025.
        places[1].daysOff = QStringList{"2025-01-06", "2025-01-07", "2025-02-01", "2025-02-02", "2025-02-03",
            "2025-02-04", "2025-02-05", "2025-02-06", "not a date"};
        SettingsFixture f(4, places);
        f.open({}, 1);
        // Yesterday and the unreadable entry are left out while today counts. Seven days remain
        // and only the first five get a chip.
        QCOMPARE(chipKeys(f), (QStringList{"2025-01-07", "2025-02-01", "2025-02-02", "2025-02-03", "2025-02-04"}));
        QCOMPARE(chip(f, QStringLiteral("2025-01-07"))->text(), QStringLiteral("Tue 7 Jan"));
        QCOMPARE(chip(f, QStringLiteral("2025-01-07"))->toolTip(), QStringLiteral("Remove this day off"));
        f.click(chip(f, QStringLiteral("2025-02-02")));
        // Removing 2 February makes room for 5 February; 6 February is still beyond the five
        // shown.
        QCOMPARE(chipKeys(f), (QStringList{"2025-01-07", "2025-02-01", "2025-02-03", "2025-02-04", "2025-02-05"}));
        QVERIFY(!f.find(QStringLiteral("noDaysOff"))->isVisibleTo(f.view.get()));
        QVERIFY(f.store().config().places.at(1).daysOff->contains(QStringLiteral("2025-01-06"))); // kept, not shown
    }

    void addTwiceStoresOnce()
    {
        SettingsFixture f(4);
        f.open({}, 1);
        auto* date = f.find<QDateEdit>(QStringLiteral("dayOff"));
        // The picker starts on the computer's today.
        QCOMPARE(date->date(), QDate(2025, 1, 7));
        QVERIFY(!date->calendarPopup());
        QCOMPARE(date->text(), QStringLiteral("7 Jan 2025"));
        date->setDate(QDate(2025, 12, 24));
        f.click(f.find(QStringLiteral("addDayOff")));
        // The second click adds the same date again; the stored list must still hold it once.
        f.click(f.find(QStringLiteral("addDayOff")));
        QCOMPARE(f.store().config().places.at(1).daysOff, QStringList{QStringLiteral("2025-12-24")});
        QCOMPARE(chipKeys(f), QStringList{QStringLiteral("2025-12-24")});
        QCOMPARE(chip(f, QStringLiteral("2025-12-24"))->text(), QStringLiteral("Wed 24 Dec"));
        // The picked day stays when the editor moves to another place.
        f.click(f.inRow(2, QStringLiteral("week")));
        // The pointer was taken before the switch to the other place, so the picker itself must
        // survive it along with its date.
        QCOMPARE(date->date(), QDate(2025, 12, 24));
        QCOMPARE(f.view->newDayOff(), QDate(2025, 12, 24));
    }

    void computerCalendarAgainstPlace_data()
    {
        // "stored" is the computer's today, which the untouched picker offers; "listed" tells
        // whether that day is still today or later at the place. Kiritimati is 14 hours ahead of
        // UTC, so it is already 05:00 on 8 January there and London's 7 January has passed.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("computerZone");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("listed");
        // 15:00 UTC on 7 January.
        QTest::newRow("far east: the computer's today is already past there") << "Pacific/Kiritimati"
                                                                              << "Europe/London"
                                                                              << "2025-01-07" << false;
        // Eight hours behind UTC it is 07:00 on 7 January, so the date still counts as today.
        QTest::newRow("far west: the same day is still today there") << "America/Los_Angeles"
                                                                     << "Europe/London"
                                                                     << "2025-01-07" << true;
        // The roles are swapped: the computer offers 8 January, which is tomorrow in London and
        // therefore still to come.
        QTest::newRow("computer far east picks tomorrow's date") << "Europe/London"
                                                                 << "Pacific/Kiritimati"
                                                                 << "2025-01-08" << true;
    }
    void computerCalendarAgainstPlace()
    {
        QFETCH(QString, zone);
        QFETCH(QString, computerZone);
        QFETCH(QString, stored);
        QFETCH(bool, listed);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[1].zone = zone;
        SettingsFixture f(4, places);
        f.fixture.zone.set(computerZone);
        // The zone change and the reload come before the view opens, so the picker starts from the
        // new computer zone.
        f.store().reload();
        f.open({}, 1);
        f.click(f.find(QStringLiteral("addDayOff")));
        QCOMPARE(f.store().config().places.at(1).daysOff, QStringList{stored});
        // The day is stored in either case; the place's calendar decides only whether a chip
        // appears.
        QCOMPARE(chipKeys(f).contains(stored), listed);
    }

    void weekEditorTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("an Arabic name is isolated") << 1 << cairo;
        QTest::newRow("a line separator becomes a space") << 2 << split;
    }
    void weekEditorTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        SettingsFixture f(4, places());
        f.open({}, index);
        const QString title = f.find<QLabel>(QStringLiteral("weekTitle"))->text();
        // The label is compared in its display form, which embedded() gives, while the words
        // around it stay plain.
        QCOMPARE(title, embedded(label) + QStringLiteral(" \u2014 working week"));
        QVERIFY(oneLineOnly(title));
        // The Arabic name stands first, so unisolated it would turn the whole line right to left.
        QVERIFY(title.startsWith(QChar(0x2068)) || !title.contains(cairo));
        const QString note = f.find<QLabel>(QStringLiteral("noDaysOff"))->text();
        QVERIFY(note.contains(embedded(label)));
        QVERIFY(oneLineOnly(note));
        // What is stored stays as it was written.
        QCOMPARE(f.store().config().places.at(index).label, label);
    }

    void holidayNames()
    {
        const QString eid = QStringLiteral("عيد الميلاد");
        SettingsFixture f(4, places(), [&](StoreFixture& store) {
            store.writeHolidays(QStringLiteral("EG"),
                {{"2025-01-07", eid, ""}, {"2025-01-25", QStringLiteral("Revolution\u2028Day"), ""}});
        });
        f.open({}, 1);
        const QString status = f.find<QLabel>(QStringLiteral("status"))->text();
        // The holiday falls on today, so this also shows that today's holiday is still listed as
        // next. The whole line is printed on failure.
        QVERIFY2(status.contains(embedded(eid) + QStringLiteral(" Tue 7 Jan")), qPrintable(status));
        // The line separator, U+2028, is shown as a space, since a label would otherwise break the
        // line there.
        QVERIFY(status.contains(QStringLiteral("Revolution Day Sat 25 Jan")));
        QVERIFY(oneLineOnly(status));
        // The cache keeps the feed's names.
        const auto days = f.store().holidays().days().value(QStringLiteral("EG"));
        // The separator is still present here, so names are tidied for display and not when they
        // are cached.
        QCOMPARE(days.value(QStringLiteral("2025-01-25")).name, QStringLiteral("Revolution\u2028Day"));
    }
};

// Widgets need a QApplication rather than a plainer application object. The moc include follows
// because the Q_OBJECT class is defined in a source file, not in a header.
TAVIMORE_TEST_MAIN(QApplication, WeekEditorTest)
#include "WeekEditorTest.moc"
