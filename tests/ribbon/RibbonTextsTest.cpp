/*
 * Pins the exact wording and colours of the ribbon's texts and the rules that choose between them,
 * from badges and detail lines to the bar's mode, the travel banner and the update pill. The
 * functions are called directly with plain values, without a store or a panel. Where colours
 * matter, the test runs over both the dark and the light palette and names the palette's member,
 * not a colour value. Keys such as d and n are quoted in tooltips and again in the hints line, so
 * a changed key has to be changed in both texts.
 */
#include "TestEnvironment.h"

#include "look/Veskaran.h"
#include "places/OutsideText.h"
#include "ribbon/RibbonTexts.h"

using namespace RibbonTexts;

// These types travel through the data columns below, and QtTest holds column values by metatype.
Q_DECLARE_METATYPE(DayOff)
Q_DECLARE_METATYPE(BarMode)
Q_DECLARE_METATYPE(HintItem)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QDateTime>)

namespace {

// Builds a row in which only the label and the country vary; the zone is Kolkata whatever the
// label says. The short form is the label's first three letters in capitals, PUN for Pune. An
// empty optional leaves the row without a country, which the badge test needs for its fallback.
Row place(const QString& label, std::optional<QString> country)
{
    Row row(0, label, label.left(3).toUpper(), QTimeZone("Asia/Kolkata"), std::nullopt, false);
    row.country = std::move(country);
    return row;
}

// A name that runs right to left, used to check that a place is isolated inside an English
// sentence.
const QString cairo = QStringLiteral("القاهرة");

} // namespace

// Several slots have the same name as the function they test. Inside the class the slot hides the
// function brought in by the using directive, so those calls are written with RibbonTexts:: in
// front. Functions without such a slot, hideTooltip for one, can be called bare.
class RibbonTextsTest : public QObject {
    Q_OBJECT
private slots:
    // The kind of day off decides both the colours and whom the tooltip names. A public holiday
    // names the country and falls back to the place's label when there is none; a regional one
    // names its region; a weekend and an own day off name the place even though the country is
    // known.
    void badge_data()
    {
        QTest::addColumn<DayOff>("reason");
        QTest::addColumn<std::optional<QString>>("country");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("neutral");
        QTest::addColumn<QString>("tooltip");
        const std::optional<QString> india(QStringLiteral("IN"));
        QTest::newRow("weekend: the weekday in the chip colours")
            << DayOff::weekend(QStringLiteral("Saturday")) << india << QStringLiteral("Saturday") << true
            << QStringLiteral("Not a working day in Pune");
        QTest::newRow("public holiday names the country")
            << DayOff::holiday(QStringLiteral("Republic Day")) << india << QStringLiteral("Republic Day") << false
            << QStringLiteral("Republic Day: a public holiday in India");
        QTest::newRow("public holiday without a country names the place")
            << DayOff::holiday(QStringLiteral("Republic Day")) << std::optional<QString>()
            << QStringLiteral("Republic Day") << false << QStringLiteral("Republic Day: a public holiday in Pune");
        // The question mark goes on the badge only; the tooltip gives the name without it and says
        // where the holiday applies.
        QTest::newRow("regional holiday asks, in the holiday colours")
            << DayOff::regional(QStringLiteral("Gudi Padwa"), QStringLiteral("Maharashtra")) << india
            << QStringLiteral("Gudi Padwa?") << false << QStringLiteral("Gudi Padwa: a holiday in Maharashtra only");
        QTest::newRow("own day off") << DayOff::ownDay() << india << QStringLiteral("Day off") << false
                                     << QStringLiteral("A day off you added for Pune");
        // The name comes back unescaped in both texts, so whatever draws them must treat them as
        // plain text and not as markup.
        QTest::newRow("markup in names stays text")
            << DayOff::holiday(QStringLiteral("<b>Feast</b>")) << std::optional<QString>()
            << QStringLiteral("<b>Feast</b>") << false << QStringLiteral("<b>Feast</b>: a public holiday in Pune");
    }
    void badge()
    {
        QFETCH(DayOff, reason);
        QFETCH(std::optional<QString>, country);
        QFETCH(QString, text);
        QFETCH(bool, neutral);
        QFETCH(QString, tooltip);
        for (const Palette* palette : {&Palette::dark(), &Palette::light()}) {
            const Badge b = RibbonTexts::badge(reason, place(QStringLiteral("Pune"), country), *palette);
            QCOMPARE(b.text, text);
            QCOMPARE(b.tooltip, tooltip);
            // Neutral stands for a pair of colours, mist on chip; the other kinds take offText on
            // off. Text and fill have to change together.
            QCOMPARE(b.textColour, neutral ? palette->mist : palette->offText);
            QCOMPARE(b.fill, neutral ? palette->chip : palette->off);
        }
    }

    // The abbreviation, the date and the difference are joined by a dot with one space on each
    // side. An empty part takes its separator with it, so no line starts or ends with a dot.
    void detailLine_data()
    {
        QTest::addColumn<QString>("abbr");
        QTest::addColumn<QString>("diff");
        QTest::addColumn<QString>("line");
        QTest::newRow("all three") << QStringLiteral("IST") << QStringLiteral("+5:30")
                                   << QStringLiteral("IST · Tue 7 Jan · +5:30");
        QTest::newRow("no abbreviation") << QString() << QStringLiteral("−3h") << QStringLiteral("Tue 7 Jan · −3h");
        QTest::newRow("home: no difference") << QStringLiteral("GMT") << QString() << QStringLiteral("GMT · Tue 7 Jan");
        QTest::newRow("the date alone, no separators") << QString() << QString() << QStringLiteral("Tue 7 Jan");
    }
    void detailLine()
    {
        QFETCH(QString, abbr);
        QFETCH(QString, diff);
        QFETCH(QString, line);
        // The date is the same for each row, since the table leaves out only the other two parts.
        QCOMPARE(RibbonTexts::detailLine(abbr, QStringLiteral("Tue 7 Jan"), diff), line);
    }

    void rowTexts()
    {
        QCOMPARE(hideTooltip(QStringLiteral("Tokyo")),
            QStringLiteral("Hide Tokyo for now — left out of the email and the fairest hour"));
        QCOMPARE(hiddenNote(), QStringLiteral("hidden — not in the email or the fairest hour · click to show"));
    }

    void daySwitcher()
    {
        // The first argument is the distance in days from today. Only 0 adds a prefix; for 1 and
        // −2 the ready-made date is returned as it is.
        QCOMPARE(shownDay(0, QStringLiteral("Thu 14 Mar")), QStringLiteral("Today · Thu 14 Mar"));
        QCOMPARE(shownDay(1, QStringLiteral("Fri 15 Mar")), QStringLiteral("Fri 15 Mar"));
        QCOMPARE(shownDay(-2, QStringLiteral("Tue 12 Mar")), QStringLiteral("Tue 12 Mar"));
        QCOMPARE(previousDayTooltip(), QStringLiteral("Previous day ([)"));
        QCOMPARE(nextDayTooltip(), QStringLiteral("Next day (])"));
        QCOMPARE(todayButton(), QStringLiteral("Today"));
    }

    // Typing comes before a proposal, and a proposal before the fairest hour. What counts is
    // whether the query is there, not what it holds: an optional with an empty string in it is
    // still typing, so clearing the field does not leave that mode.
    void barMode_data()
    {
        QTest::addColumn<std::optional<QString>>("query");
        QTest::addColumn<std::optional<QDateTime>>("proposal");
        QTest::addColumn<BarMode>("mode");
        const std::optional<QDateTime> at(QDateTime(QDate(2025, 1, 7), QTime(9, 0), Qt::UTC));
        QTest::newRow("nothing: fairest") << std::optional<QString>() << std::optional<QDateTime>() << BarMode::fairest;
        QTest::newRow("a proposal") << std::optional<QString>() << at << BarMode::proposed;
        QTest::newRow("typing, no proposal")
            << std::optional<QString>(QStringLiteral("9")) << std::optional<QDateTime>() << BarMode::typing;
        QTest::newRow("typing outranks a proposal")
            << std::optional<QString>(QStringLiteral("9")) << at << BarMode::typing;
        QTest::newRow("an empty query is still typing") << std::optional<QString>(QString()) << at << BarMode::typing;
    }
    void barMode()
    {
        QFETCH(std::optional<QString>, query);
        QFETCH(std::optional<QDateTime>, proposal);
        QFETCH(BarMode, mode);
        QCOMPARE(RibbonTexts::barMode(query, proposal), mode);
        for (const Palette* palette : {&Palette::dark(), &Palette::light()}) {
            // The expected border is worked out from the table's mode and not from what barMode
            // returned, so the choice of mode and the choice of colour are checked apart.
            const QColor border = mode == BarMode::typing ? palette->fair
                : mode == BarMode::proposed               ? withOpacity(palette->selected, 0.6)
                                                          : palette->chipBorder;
            QCOMPARE(barBorder(mode, *palette), border);
        }
    }

    void segments_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("15") << 15 << QStringLiteral("15") << QStringLiteral("15 minutes meeting (d)");
        QTest::newRow("30") << 30 << QStringLiteral("30") << QStringLiteral("30 minutes meeting (d)");
        QTest::newRow("45") << 45 << QStringLiteral("45") << QStringLiteral("45 minutes meeting (d)");
        // At 60 both texts switch to hours, "1 h" and "1 hour"; the shorter lengths keep their
        // number of minutes.
        QTest::newRow("60 is an hour") << 60 << QStringLiteral("1 h") << QStringLiteral("1 hour meeting (d)");
    }
    void segments()
    {
        QFETCH(int, minutes);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        QCOMPARE(segmentLabel(minutes), label);
        QCOMPARE(segmentTooltip(minutes), tooltip);
    }

    void barTexts()
    {
        QCOMPARE(earlierTooltip(), QStringLiteral("Earlier by 5 minutes (←)"));
        QCOMPARE(laterTooltip(), QStringLiteral("Later by 5 minutes (→)"));
        QCOMPARE(clearTooltip(), QStringLiteral("Clear the proposed time (n)"));
        QCOMPARE(copyLabel(), QStringLiteral("Copy for email"));
        QCOMPARE(copyTooltip(), QStringLiteral("Copies each place's hour, start to end, ready to paste into an email"));
        QCOMPARE(queryPlaceholder(), QStringLiteral("6:15 India · 7:30am NY · 18:00 London"));
        // The flag chooses between the keys that finish the entry and a reminder of how to write
        // one.
        QCOMPARE(typingHint(true), QStringLiteral("return to keep · esc to cancel"));
        QCOMPARE(typingHint(false), QStringLiteral("a time, then a place — or leave the place out for home"));
        QCOMPARE(offNotes({QStringLiteral("Saturday everywhere")}), QStringLiteral("Saturday everywhere"));
        // Notes are joined by a dot with two spaces on each side, wider than in detailLine, and a
        // single note gets no separator.
        QCOMPARE(offNotes({QStringLiteral("Christmas Day in London"), QStringLiteral("maybe Holi in Pune")}),
            QStringLiteral("Christmas Day in London  ·  maybe Holi in Pune"));
    }

    // A flash comes first in each case. After it the travel banner needs the computer to be away
    // and the picture to be either not solid or a snapshot. Away with solid alone therefore falls
    // back to the hints, while away with solid and snapshot shows the banner. At home without a
    // flash the hints stay, whatever the picture.
    void hintItem_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<HintItem>("item");
        QTest::newRow("at home: hints") << false << false << false << false << HintItem::hints;
        QTest::newRow("away: travel banner") << false << true << false << false << HintItem::travel;
        QTest::newRow("a flash outranks the banner") << true << true << false << false << HintItem::flash;
        QTest::newRow("a flash outranks the hints") << true << false << false << false << HintItem::flash;
        QTest::newRow("away, solid picture: hints") << false << true << true << false << HintItem::hints;
        QTest::newRow("away, snapshot picture: banner") << false << true << true << true << HintItem::travel;
        QTest::newRow("away, snapshot on screen: banner") << false << true << false << true << HintItem::travel;
        QTest::newRow("flash in a solid picture") << true << true << true << false << HintItem::flash;
        QTest::newRow("at home in a snapshot: hints") << false << false << true << true << HintItem::hints;
    }
    void hintItem()
    {
        QFETCH(bool, flash);
        QFETCH(bool, away);
        QFETCH(bool, solid);
        QFETCH(bool, snapshot);
        QFETCH(HintItem, item);
        QCOMPARE(RibbonTexts::hintItem(flash, away, solid, snapshot), item);
    }

    void hints()
    {
        const QString text = RibbonTexts::hints();
        // The two literals join into one line, so the two spaces that end the first belong to the
        // separator that opens the second.
        QCOMPARE(text,
            QString::fromUtf8(
                "Click an hour  \u00B7  \u2190 \u2192 nudge 5 min (\u21E7 an hour)  \u00B7  drag the block  "
                "\u00B7  type: 7:30am NY tue  \u00B7  [ ] day  \u00B7  d length  \u00B7  n clear"));
        // Seven hints need six separators, each with two spaces on both sides.
        QCOMPARE(text.count(QStringLiteral("  \u00B7  ")), 6);
    }

    // While the choice is open the banner offers two pills, the first one strong, in the ordinary
    // text colour. Once it is made, the text turns to mist and a single pill offers the opposite
    // choice. The here flag marks a pill that plans from the computer's own zone: true for "Plan
    // from New York", false for "Keep London" and "Plan from London".
    void travelBanner_data()
    {
        QTest::addColumn<bool>("undecided");
        QTest::addColumn<bool>("planningHere");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mist");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QList<bool>>("strong");
        QTest::addColumn<QList<bool>>("here");
        QTest::newRow("undecided: asks, the first pill filled")
            << true << false << QStringLiteral("This computer is on New York time.") << false
            << QStringList{QStringLiteral("Plan from New York"), QStringLiteral("Keep London")}
            << QList<bool>{true, false} << QList<bool>{true, false};
        QTest::newRow("planning from here offers home")
            << false << true << QStringLiteral("Planning from New York while you travel") << true
            << QStringList{QStringLiteral("Plan from London")} << QList<bool>{false} << QList<bool>{false};
        QTest::newRow("planning from home offers here")
            << false << false << QStringLiteral("On New York time · planning from London") << true
            << QStringList{QStringLiteral("Plan from New York")} << QList<bool>{false} << QList<bool>{true};
    }
    void travelBanner()
    {
        QFETCH(bool, undecided);
        QFETCH(bool, planningHere);
        QFETCH(QString, text);
        QFETCH(bool, mist);
        QFETCH(QStringList, pills);
        QFETCH(QList<bool>, strong);
        QFETCH(QList<bool>, here);
        for (const Palette* palette : {&Palette::dark(), &Palette::light()}) {
            const TravelBanner banner = RibbonTexts::travelBanner(
                undecided, planningHere, QStringLiteral("New York"), QStringLiteral("London"), *palette);
            QCOMPARE(banner.text, text);
            QCOMPARE(banner.textColour, mist ? palette->mist : palette->text);
            // A failed QCOMPARE leaves the function, so the loop below indexes banner.pills only
            // when the sizes agree. The table's strong and here lists must be as long as its
            // pills, because they are read with the same index.
            QCOMPARE(banner.pills.size(), pills.size());
            for (qsizetype i = 0; i < pills.size(); ++i) {
                QCOMPARE(banner.pills[i].text, pills[i]);
                QCOMPARE(banner.pills[i].strong, strong[i]);
                QCOMPARE(banner.pills[i].here, here[i]);
            }
        }
    }

    // Follows the same picture rule as the travel banner: the pill is left out of a solid picture
    // unless that is a snapshot. Without a version there is no pill in either case.
    void updatePill_data()
    {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<bool>("shown");
        const std::optional<QString> version(QStringLiteral("1.4"));
        QTest::newRow("no update") << std::optional<QString>() << false << false << false;
        QTest::newRow("update on screen") << version << false << false << true;
        QTest::newRow("update, copied picture") << version << true << false << false;
        QTest::newRow("update, snapshot picture") << version << true << true << true;
        QTest::newRow("no update, snapshot") << std::optional<QString>() << true << true << false;
    }
    void updatePill()
    {
        QFETCH(std::optional<QString>, version);
        QFETCH(bool, solid);
        QFETCH(bool, snapshot);
        QFETCH(bool, shown);
        const auto pill = RibbonTexts::updatePill(version, solid, snapshot);
        QCOMPARE(pill.has_value(), shown);
        // Reached only when the presence matched the table, so the texts are compared just for
        // rows that expect a pill. The version goes into both of them.
        if (pill) {
            QCOMPARE(pill->text, QStringLiteral("Update to 1.4"));
            QCOMPARE(pill->tooltip, QStringLiteral("Tavimore 1.4 is ready (u)"));
        }
    }

    void settings()
    {
        QCOMPARE(settingsLabel(), QStringLiteral("Places & appearance"));
        QCOMPARE(settingsTooltip(), QStringLiteral("Add, remove or pin places; light or dark (s)"));
    }

    // Place names come from outside, so each is prepared before it is set into the sentence or a
    // pill.
    void travelBannerIsolatesThePlaces()
    {
        const RibbonTexts::TravelBanner banner
            = RibbonTexts::travelBanner(true, false, cairo, QStringLiteral("Lon\u2029don"), Palette::dark());
        // The expected text is built with isolated() itself, so this test checks that the name is
        // wrapped, not which characters do it.
        QCOMPARE(banner.text, QStringLiteral("This computer is on ") + isolated(cairo) + QStringLiteral(" time."));
        QCOMPARE(banner.pills.at(0).text, QStringLiteral("Plan from ") + isolated(cairo));
        // The paragraph separator in the name becomes a space, and this left-to-right name is
        // expected without anything wrapped round it.
        QCOMPARE(banner.pills.at(1).text, QStringLiteral("Keep Lon don"));
    }
};

// Texts and colours need no window, so a QCoreApplication is enough here as well.
TAVIMORE_TEST_MAIN(QCoreApplication, RibbonTextsTest)
#include "RibbonTextsTest.moc"
