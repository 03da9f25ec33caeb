/*
 * Builds the editor's controls once, in the constructor, and fills them from the store each time
 * showPlace() runs. Edits go the other way: a control calls one store operation with m_index, and
 * the handler redraws nothing itself, so the result appears when showPlace() is called again.
 * Until the first showPlace() the editor is hidden and m_index is -1. The three const helpers read
 * the store afresh and leave the wording to SettingsTexts. Besides the index, only the picked day
 * is kept from one place to the next.
 */
#include "settings/WeekEditor.h"

#include "look/Hanken.h"
#include "model/Store.h"
#include "places/Country.h"
#include "places/Holiday.h"
#include "places/Holidays.h"
#include "places/OutsideText.h"
#include "places/SnapshotMode.h"
#include "settings/SettingsTexts.h"
#include "settings/controls/Card.h"
#include "settings/controls/DateField.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Ink.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/Stepper.h"
#include "settings/controls/Toggle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// weekday counts from 1 for Sunday to 7 for Saturday, the numbering that Row::workdays and
// toggleWorkday() are given here. It is not that of QDate::dayOfWeek(), where Monday is 1.
struct Day {
    int weekday;
    const char* letter;
    const char* name;
};
// Listed in display order. The constructor appends one chip per entry to m_chips and showPlace()
// pairs days[i] with m_chips[i], so both must keep this order: i = 6 is Sunday, whose weekday is
// 1.
constexpr Day days[] = {{2, "M", "Monday"}, {3, "T", "Tuesday"}, {4, "W", "Wednesday"}, {5, "T", "Thursday"},
    {6, "F", "Friday"}, {7, "S", "Saturday"}, {1, "S", "Sunday"}};

// Passing the card as parent installs the layout on it, so the card owns the layout and the caller
// must not give it a second one.
QVBoxLayout* cardLayout(QWidget* card, int spacing)
{
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The handlers read m_index when they are clicked, not when they are connected, so this one set of
// connections serves whichever place is shown.
WeekEditor::WeekEditor(Store& store, QDate newDayOff, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_newDayOff(newDayOff)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    auto* header = new QHBoxLayout;
    m_title = new ElidedLabel(hanken(13, QFont::DemiBold), Qt::ElideRight, this);
    m_title->setObjectName(QStringLiteral("weekTitle"));
    m_mistLabels.append(m_title);
    header->addWidget(m_title, 1);
    PlainButton::Face closeFace;
    closeFace.font = hanken(12, QFont::DemiBold);
    closeFace.colour = ink(&Palette::fair);
    m_close = new PlainButton(closeFace, this);
    m_close->setObjectName(QStringLiteral("closeWeek"));
    // Closing is only announced here. Whoever listens decides what happens to the editor.
    connect(m_close, &PlainButton::clicked, this, [this] { emit closeClicked(); });
    header->addWidget(m_close);
    stack->addLayout(header);

    // Hours and days
    auto* week = new Card(12, ink(&Palette::chip), {}, this);
    auto* weekLayout = cardLayout(week, 12);
    auto* hours = new QHBoxLayout;
    hours->setSpacing(10);
    QLabel* hoursLabel = plainLabel(QStringLiteral("Hours"), hanken(13, QFont::DemiBold), week);
    // The same fixed width is used for "Days" below, so the steppers and the day chips start at
    // the same distance from the edge.
    hoursLabel->setFixedWidth(64);
    m_textLabels.append(hoursLabel);
    hours->addWidget(hoursLabel);
    m_start = new Stepper(week);
    m_start->setObjectName(QStringLiteral("start"));
    hours->addWidget(m_start);
    QLabel* to = plainLabel(QStringLiteral("to"), hanken(13), week);
    m_mistLabels.append(to);
    hours->addWidget(to);
    m_end = new Stepper(week);
    m_end->setObjectName(QStringLiteral("end"));
    hours->addWidget(m_end);
    hours->addStretch(1);
    weekLayout->addLayout(hours);
    // The flag tells which end of the working hours moves: true for the start, false for the end.
    // The step is passed on without changing the stepper, which gets its new value from the next
    // showPlace().
    connect(m_start, &Stepper::stepped, this, [this](double step) { m_store.nudgeWork(m_index, true, step); });
    connect(m_end, &Stepper::stepped, this, [this](double step) { m_store.nudgeWork(m_index, false, step); });

    auto* daysRow = new QHBoxLayout;
    daysRow->setSpacing(10);
    QLabel* daysLabel = plainLabel(QStringLiteral("Days"), hanken(13, QFont::DemiBold), week);
    daysLabel->setFixedWidth(64);
    m_textLabels.append(daysLabel);
    daysRow->addWidget(daysLabel);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(4);
    for (const Day& day : days) {
        // Made without a face, because fill, colour and border depend on the place's working days.
        // showPlace() sets them.
        auto* chip = new PlainButton(week);
        chip->setObjectName(QStringLiteral("day-") + QString::number(day.weekday));
        chip->setToolTip(QString::fromLatin1(day.name));
        connect(chip, &PlainButton::clicked, this,
            [this, weekday = day.weekday] { m_store.toggleWorkday(m_index, weekday); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    daysRow->addLayout(chips);
    daysRow->addStretch(1);
    weekLayout->addLayout(daysRow);
    stack->addWidget(week);

    // Public holidays
    auto* holidays = new Card(12, ink(&Palette::chip), {}, this);
    auto* holidaysLayout = cardLayout(holidays, 8);
    auto* switchRow = new QHBoxLayout;
    QLabel* holidaysLabel = plainLabel(QStringLiteral("Public holidays"), hanken(13, QFont::DemiBold), holidays);
    m_textLabels.append(holidaysLabel);
    switchRow->addWidget(holidaysLabel);
    switchRow->addStretch(1);
    m_holidays = new Toggle(holidays);
    m_holidays->setObjectName(QStringLiteral("holidays"));
    connect(m_holidays, &Toggle::flipped, this, [this](bool on) { m_store.setHolidays(m_index, on); });
    switchRow->addWidget(m_holidays);
    holidaysLayout->addLayout(switchRow);
    m_status = plainLabel({}, hanken(12), holidays);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_mistLabels.append(m_status);
    holidaysLayout->addWidget(m_status);
    stack->addWidget(holidays);

    // Days off
    auto* off = new Card(12, ink(&Palette::chip), {}, this);
    auto* offLayout = cardLayout(off, 8);
    auto* pickRow = new QHBoxLayout;
    pickRow->setSpacing(10);
    QLabel* offLabel = plainLabel(QStringLiteral("Days off"), hanken(13, QFont::DemiBold), off);
    m_textLabels.append(offLabel);
    pickRow->addWidget(offLabel);
    pickRow->addStretch(1);
    // Exactly one of m_dateStill and m_date is created and the other stays null, so code that uses
    // either must test it first.
    if (snapshotMode()) {
        m_dateStill = plainLabel({}, hanken(13), off);
        m_textLabels.append(m_dateStill);
        pickRow->addWidget(m_dateStill);
    } else {
        m_date = new DateField(off);
        m_date->setObjectName(QStringLiteral("dayOff"));
        // Set before the signal is connected, so only later changes are written back to
        // m_newDayOff.
        m_date->setDate(m_newDayOff);
        connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) { m_newDayOff = date; });
        pickRow->addWidget(m_date);
    }
    auto* addDay = new PlainButton(pillFace(QStringLiteral("Add")), off);
    addDay->setObjectName(QStringLiteral("addDayOff"));
    // The picked day is a day of this computer's calendar, as the user sees it in the field.
    connect(addDay, &PlainButton::clicked, this, [this] { m_store.addDayOff(m_index, dayKey(m_newDayOff)); });
    pickRow->addWidget(addDay);
    offLayout->addLayout(pickRow);
    m_noDaysOff = plainLabel({}, hanken(12), off);
    m_noDaysOff->setObjectName(QStringLiteral("noDaysOff"));
    m_noDaysOff->setWordWrap(true);
    m_mistLabels.append(m_noDaysOff);
    offLayout->addWidget(m_noDaysOff);
    // The chips have a widget of their own so that showPlace() can hide the row as a whole and
    // empty its layout without touching the rest of the card.
    m_daysOff = new QWidget(off);
    m_daysOffLayout = new QHBoxLayout(m_daysOff);
    m_daysOffLayout->setContentsMargins(0, 0, 0, 0);
    m_daysOffLayout->setSpacing(6);
    offLayout->addWidget(m_daysOff);
    stack->addWidget(off);

    PlainButton::Face resetFace;
    resetFace.font = hanken(12);
    resetFace.colour = ink(&Palette::fair);
    m_reset = new PlainButton(resetFace, this);
    m_reset->setObjectName(QStringLiteral("reset"));
    connect(m_reset, &PlainButton::clicked, this, [this] { m_store.resetWeek(m_index); });
    // The alignment keeps the button at its own width; without it the layout would stretch it
    // across the column.
    stack->addWidget(m_reset, 0, Qt::AlignLeft);
    // An explicit hide keeps the editor out of sight when its parent is shown, until showPlace()
    // has filled it.
    hide();
}

// The order matters: Qt moves focus along by itself when a focused widget hides, so listeners must
// hear of it while the editor is still visible. showPlace() also ends here when its index names no
// place.
void WeekEditor::hideEditor()
{
    emit hiding();
    hide();
}

// Serves both to open the editor on a place and to refresh it. The index must fit the store's rows
// as well as the configured places, since both are read with it below. If it fits neither or only
// one, the editor hides and index() keeps the place shown last.
void WeekEditor::showPlace(int index, const Palette& p)
{
    const Store& store = m_store;
    // Kept in a local list so that the row reference taken from it stays valid to the end of the
    // method.
    const QList<Row> rows = store.places();
    if (index < 0 || index >= rows.size() || index >= store.config().places.size()) {
        hideEditor();
        return;
    }
    // Set before the controls are filled, so a handler that runs meanwhile addresses this place
    // and not the former one.
    m_index = index;
    const Row& row = rows.at(index);
    const Place& place = store.config().places.at(index);
    // Labels are given a plain colour and need it again on each pass, while button faces are given
    // inks that name a member of the palette.
    for (QLabel* label : std::as_const(m_mistLabels))
        setLabelColour(label, p.mist);
    for (QLabel* label : std::as_const(m_textLabels))
        setLabelColour(label, p.text);

    m_title->setParts(embedded(place.label), QStringLiteral(" \u2014 working week"));
    m_close->setText(SettingsTexts::closeWeekLabel(store.config().places.size() < Store::maxPlaces));
    // The hours come from the row, because the place's own hours may be unset; resetLabel() tests
    // for just that.
    m_start->setValue(row.work.start);
    m_end->setValue(row.work.end);
    for (int i = 0; i < m_chips.size(); ++i) {
        // A working day is a filled circle with white text and no border, any other a bordered one
        // in the muted colour. With workdays 2 to 6, i = 4 (Friday, 6) is filled and i = 5
        // (Saturday, 7) is bordered.
        const bool working = row.workdays.contains(days[i].weekday);
        PlainButton::Face face;
        face.text = QString::fromLatin1(days[i].letter);
        face.font = hanken(12, QFont::Bold);
        face.fixed = QSizeF(28, 28);
        face.capsule = true;
        face.fill = ink(working ? &Palette::button : &Palette::chip);
        face.colour = working ? fixedInk(Qt::white) : ink(&Palette::mist);
        if (!working)
            face.border = ink(&Palette::chipBorder);
        face.spacing = 0;
        m_chips.at(i)->setFace(face);
        m_chips.at(i)->setProperty("working", working);
    }
    // Compared with false instead of tested for truth: only a stored false turns the switch off,
    // and an unset value reads as on. statusLine() uses the same test.
    m_holidays->setValue(place.holidays != false);
    m_status->setText(statusLine(index));

    // Written only when it differs, so a refresh leaves a field the user is working in alone.
    if (m_date && m_date->date() != m_newDayOff)
        m_date->setDate(m_newDayOff);
    if (m_dateStill)
        m_dateStill->setText(SettingsTexts::shortDay(dayKey(m_newDayOff)));

    const QStringList coming = comingDaysOff(index);
    m_noDaysOff->setVisible(coming.isEmpty());
    m_noDaysOff->setText(SettingsTexts::noDaysOff(place.label));
    m_daysOff->setVisible(!coming.isEmpty());
    // takeAt() hands over the layout item, which must be deleted here, but deleting it does not
    // delete its widget. The chip goes through deleteLater() because this refresh may be running
    // inside that chip's own click. Hiding it first clears it from view before the event loop gets
    // to the deletion.
    while (QLayoutItem* item = m_daysOffLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (const QString& key : coming) {
        PlainButton::Face face;
        face.text = SettingsTexts::shortDay(key);
        face.font = hanken(12, QFont::DemiBold);
        face.trailingSymbol = QStringLiteral("xmark");
        face.trailingSize = 8;
        face.colour = ink(&Palette::offText);
        face.fill = ink(&Palette::off);
        face.capsule = true;
        face.padding = QMarginsF(8, 3, 8, 3);
        face.spacing = 4;
        auto* chip = new PlainButton(face, m_daysOff);
        chip->setObjectName(QStringLiteral("dayOffChip"));
        chip->setProperty("key", key);
        chip->setToolTip(QStringLiteral("Remove this day off"));
        // The key is copied into the handler, since the list it comes from is gone by the time of
        // a click. A key also still names the right day when the chips have shifted.
        connect(chip, &PlainButton::clicked, this, [this, key] { m_store.removeDayOff(m_index, key); });
        m_daysOffLayout->addWidget(chip);
        chip->show();
    }
    // Keeps the chips to the left. The loop above takes the stretch out with the chips, so it is
    // added anew each time.
    m_daysOffLayout->addStretch(1);

    const std::optional<QString> reset = resetLabel(index);
    m_reset->setVisible(reset.has_value());
    m_reset->setText(reset.value_or(QString()));
    show();
}

// Today is reckoned in the place's time zone, not this computer's: at 23:00 UTC on 1 May, a place
// two hours ahead is already on 2 May. A place without stored days off counts as having an empty
// list.
QStringList WeekEditor::comingDaysOff(int index) const
{
    const Config& config = m_store.config();
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= config.places.size() || index >= rows.size())
        return {};
    return SettingsTexts::comingDaysOff(
        config.places.at(index).daysOff.value_or(QStringList()), Holidays::key(m_store.now(), rows.at(index).tz));
}

// The calendar counts as being fetched unless the store's holidays say otherwise. Known days win
// over a missing mark, and only then are up to three coming holidays looked up. A zone without a
// country keeps the first state, and the empty country is passed along for the text to deal with.
QString WeekEditor::statusLine(int index) const
{
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= rows.size() || index >= m_store.config().places.size())
        return {};
    const Row& row = rows.at(index);
    const std::optional<QString> country = Country::code(QString::fromUtf8(row.tz.id()));
    const Holidays& holidays = m_store.holidays();
    SettingsTexts::Calendar calendar = SettingsTexts::Calendar::fetching;
    QList<std::pair<QString, Holiday>> next;
    if (country && holidays.days().contains(*country)) {
        calendar = SettingsTexts::Calendar::known;
        next = holidays.upcoming(*country, Holidays::key(m_store.now(), row.tz), 3);
    } else if (country && holidays.missing().contains(*country)) {
        calendar = SettingsTexts::Calendar::missing;
    }
    return SettingsTexts::statusLine(country, m_store.config().places.at(index).holidays != false, calendar, next);
}

// Own hours, own working days or holidays switched off count as stored changes; days off do not,
// so a place with nothing but days off passes false. An empty result makes showPlace() hide the
// button.
std::optional<QString> WeekEditor::resetLabel(int index) const
{
    const QList<Row> rows = m_store.places();
    if (index < 0 || index >= rows.size() || index >= m_store.config().places.size())
        return std::nullopt;
    const Place& place = m_store.config().places.at(index);
    const bool stored = place.work || place.workdays || place.holidays == false;
    return SettingsTexts::resetLabel(stored, Country::code(QString::fromUtf8(rows.at(index).tz.id())));
}
