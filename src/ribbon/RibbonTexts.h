#pragma once

#include "look/Palette.h"
#include "model/Row.h"
#include "places/DayOff.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The ribbon's own words, and the choices between them, as plain functions of the store's values.
namespace RibbonTexts {

// --- Rows
// The day-off badge beside a place's name.
struct Badge {
    QString text;
    QColor textColour;
    QColor fill;
    QString tooltip;

    bool operator==(const Badge&) const = default;
};
Badge badge(const DayOff& reason, const Row& row, const Palette& palette);

// Abbreviation, date and difference from home; the empty ones left out.
QString detailLine(const QString& abbr, const QString& date, const QString& diff);
QString hideTooltip(const QString& label);
QString hiddenNote();

// --- Day switcher
QString shownDay(int dayOffset, const QString& date);
QString previousDayTooltip();
QString nextDayTooltip();
QString todayButton();

// --- Proposal bar
enum class BarMode { typing, proposed, fairest };
BarMode barMode(const std::optional<QString>& timeQuery, const std::optional<QDateTime>& proposal);
QColor barBorder(BarMode mode, const Palette& palette);
QString segmentLabel(int minutes);
QString segmentTooltip(int minutes);
QString earlierTooltip();
QString laterTooltip();
QString clearTooltip();
QString copyLabel();
QString copyTooltip();
QString queryPlaceholder();
QString typingHint(bool understood);
// The notes of the days off at the moment the bar speaks of, on one line.
QString offNotes(const QStringList& notes);

// --- Hint line
enum class HintItem { flash, travel, hints };
// What the left of the hint line shows: a copy's confirmation, else the travel banner where it may show,
// else the keyboard hints. Pictures show the banner only in snapshot mode.
HintItem hintItem(bool flash, bool away, bool solid, bool snapshot);
QString hints();

struct TravelPill {
    QString text;
    bool strong = false;
    bool here = false; // what it answers: plan from here, or from home

    bool operator==(const TravelPill&) const = default;
};
struct TravelBanner {
    QString text;
    QColor textColour;
    QList<TravelPill> pills;

    bool operator==(const TravelBanner&) const = default;
};
TravelBanner travelBanner(
    bool undecided, bool planningHere, const QString& hereName, const QString& homeName, const Palette& palette);

struct UpdatePill {
    QString text;
    QString tooltip;

    bool operator==(const UpdatePill&) const = default;
};
std::optional<UpdatePill> updatePill(const std::optional<QString>& version, bool solid, bool snapshot);

QString settingsLabel();
QString settingsTooltip();

} // namespace RibbonTexts
