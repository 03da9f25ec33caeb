/*
 * Builds the words, colours and small choices shown by the ribbon's rows, day switcher, proposal
 * bar and hint line. The functions work from their arguments alone and keep no state, so a caller
 * can ask again on every redraw. Where several things compete for one spot, barMode and hintItem
 * choose first, and separate calls such as barBorder, travelBanner and hints then supply the
 * colour or words. Keys named in the tooltips are only text here; nothing in these functions
 * handles them.
 */
#include "ribbon/RibbonTexts.h"

#include "look/Veskaran.h"
#include "places/Country.h"
#include "places/OutsideText.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

RibbonTexts::Badge RibbonTexts::badge(const DayOff& reason, const Row& row, const Palette& palette)
{
    // Starts with the day-off colours and an empty tooltip, so the cases below set only what
    // differs: the weekend swaps both colours, the others just add a tooltip. A reason that is not
    // surely off gets a question mark after its name.
    Badge badge{embedded(reason.name()) + (reason.off() ? QString() : u"?"_s), palette.offText, palette.off, {}};
    switch (reason.kind) {
    case DayOff::Kind::weekend:
        badge.textColour = palette.mist;
        badge.fill = palette.chip;
        badge.tooltip = u"Not a working day in "_s + row.label;
        break;
    case DayOff::Kind::holiday:
        // The country's name is used when the row has one, otherwise the row's own label.
        badge.tooltip
            = reason.title + u": a public holiday in "_s + (row.country ? Country::name(*row.country) : row.label);
        break;
    case DayOff::Kind::regional:
        badge.tooltip = reason.title + u": a holiday in "_s + reason.region + u" only"_s;
        break;
    case DayOff::Kind::ownDay:
        badge.tooltip = u"A day off you added for "_s + row.label;
        break;
    }
    return badge;
}

QString RibbonTexts::detailLine(const QString& abbr, const QString& date, const QString& diff)
{
    // Empty parts are dropped before joining, so no separator is left dangling: "EST", "" and "+3
    // h" give "EST · +3 h".
    QStringList parts;
    for (const QString& part : {abbr, date, diff}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u" · "_s);
}

QString RibbonTexts::hideTooltip(const QString& label)
{
    return u"Hide "_s + label + u" for now — left out of the email and the fairest hour"_s;
}

QString RibbonTexts::hiddenNote()
{
    return u"hidden — not in the email or the fairest hour · click to show"_s;
}

QString RibbonTexts::shownDay(int dayOffset, const QString& date)
{
    return dayOffset == 0 ? u"Today · "_s + date : date;
}

QString RibbonTexts::previousDayTooltip()
{
    return u"Previous day ([)"_s;
}

QString RibbonTexts::nextDayTooltip()
{
    return u"Next day (])"_s;
}

QString RibbonTexts::todayButton()
{
    return u"Today"_s;
}

RibbonTexts::BarMode RibbonTexts::barMode(
    const std::optional<QString>& timeQuery, const std::optional<QDateTime>& proposal)
{
    // Typing wins over a proposal that is already there. The test is whether a query exists, not
    // whether it has text, so a just opened, empty query counts as typing too.
    if (timeQuery)
        return BarMode::typing;
    return proposal ? BarMode::proposed : BarMode::fairest;
}

QColor RibbonTexts::barBorder(BarMode mode, const Palette& palette)
{
    switch (mode) {
    case BarMode::typing:
        return palette.fair;
    case BarMode::proposed:
        return withOpacity(palette.selected, 0.6);
    case BarMode::fairest:
        // Leaves the switch for the plain border below, which also gives the function a return
        // value after the switch.
        break;
    }
    return palette.chipBorder;
}

QString RibbonTexts::segmentLabel(int minutes)
{
    // Only 60 is written as an hour; other lengths stay in minutes, so 90 gives "90".
    return minutes == 60 ? u"1 h"_s : QString::number(minutes);
}

QString RibbonTexts::segmentTooltip(int minutes)
{
    return (minutes == 60 ? u"1 hour"_s : QString::number(minutes) + u" minutes"_s) + u" meeting (d)"_s;
}

QString RibbonTexts::earlierTooltip()
{
    return u"Earlier by 5 minutes (←)"_s;
}

QString RibbonTexts::laterTooltip()
{
    return u"Later by 5 minutes (→)"_s;
}

QString RibbonTexts::clearTooltip()
{
    return u"Clear the proposed time (n)"_s;
}

QString RibbonTexts::copyLabel()
{
    return u"Copy for email"_s;
}

QString RibbonTexts::copyTooltip()
{
    return u"Copies each place's hour, start to end, ready to paste into an email"_s;
}

QString RibbonTexts::queryPlaceholder()
{
    return u"6:15 India · 7:30am NY · 18:00 London"_s;
}

QString RibbonTexts::typingHint(bool understood)
{
    return understood ? u"return to keep · esc to cancel"_s
                      : u"a time, then a place — or leave the place out for home"_s;
}

QString RibbonTexts::offNotes(const QStringList& notes)
{
    return notes.join(u"  ·  "_s);
}

RibbonTexts::HintItem RibbonTexts::hintItem(bool flash, bool away, bool solid, bool snapshot)
{
    if (flash)
        return HintItem::flash;
    // In the solid form the banner needs snapshot mode; without it, being away still gives the
    // keyboard hints.
    if (away && (!solid || snapshot))
        return HintItem::travel;
    return HintItem::hints;
}

QString RibbonTexts::hints()
{
    return u"Click an hour  ·  ← → nudge 5 min (⇧ an hour)  ·  drag the block  ·  type: 7:30am NY tue  ·  [ ] day  ·  "
           u"d length  ·  n clear"_s;
}

RibbonTexts::TravelBanner RibbonTexts::travelBanner(
    bool undecided, bool planningHere, const QString& hereText, const QString& homeText, const Palette& palette)
{
    const QString hereName = embedded(hereText);
    const QString homeName = embedded(homeText);
    // Tested first, so planningHere has no effect while the choice is open. This is also the one
    // case with two pills; the later ones offer only the switch to the other side.
    if (undecided) {
        return {u"This computer is on "_s + hereName + u" time."_s, palette.text,
            {{u"Plan from "_s + hereName, true, true}, {u"Keep "_s + homeName, false, false}}};
    }
    if (planningHere) {
        return {u"Planning from "_s + hereName + u" while you travel"_s, palette.mist,
            {{u"Plan from "_s + homeName, false, false}}};
    }
    return {u"On "_s + hereName + u" time · planning from "_s + homeName, palette.mist,
        {{u"Plan from "_s + hereName, false, true}}};
}

std::optional<RibbonTexts::UpdatePill> RibbonTexts::updatePill(
    const std::optional<QString>& version, bool solid, bool snapshot)
{
    // No version means no pill, and a solid picture outside snapshot mode leaves it out even when
    // there is one.
    if (!version || (solid && !snapshot))
        return std::nullopt;
    return UpdatePill{u"Update to "_s + *version, u"Tavimore "_s + *version + u" is ready (u)"_s};
}

QString RibbonTexts::settingsLabel()
{
    return u"Places & appearance"_s;
}

QString RibbonTexts::settingsTooltip()
{
    return u"Add, remove or pin places; light or dark (s)"_s;
}
