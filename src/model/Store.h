#pragma once

#include "model/Config.h"
#include "model/ConfigFile.h"
#include "model/HourFormat.h"
#include "model/Phase.h"
#include "model/Row.h"
#include "places/City.h"
#include "places/DayOff.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

class Clock;
class Holidays;
class SystemZone;

// The columns that may be chosen on the time axis, lo to hi inclusive.
struct ColumnRange {
    int lo = 0;
    int hi = 23;

    bool contains(int c) const { return c >= lo && c <= hi; }
    bool operator==(const ColumnRange&) const = default;
};

// The one model object: the configuration in use, the clock, the shown day and the proposal, and
// every judgement, text and edit the views need. Everything derived is worked out from the published
// state on each call. All on the main thread.
class Store : public QObject {
    Q_OBJECT

public:
    // What the outside world decides. The references must outlive the store.
    struct Services {
        const Clock& clock;
        SystemZone& zone;
        Holidays& holidays;
        ConfigFile file;
    };

    explicit Store(Services services, QObject* parent = nullptr);
    ~Store() override;

    // --- Published state; each setter announces a change, also when the value stays.
    const QDateTime& now() const { return m_now; }
    const std::optional<int>& hoverCol() const { return m_hoverCol; }
    void setHoverCol(std::optional<int> col);
    // True while the change being announced is an assignment of hoverCol and nothing else: a view that
    // does not show the hovered column (nor the focus) has nothing to redo then.
    bool announcingHoverOnly() const { return m_hoverOnly; }
    const std::optional<QDateTime>& proposal() const { return m_proposal; }
    const QSet<QString>& hidden() const { return m_hidden; }
    int dayOffset() const { return m_dayOffset; }
    const std::optional<QString>& timeQuery() const { return m_timeQuery; }
    void setTimeQuery(std::optional<QString> text);
    HourFormat format() const { return m_format; }
    void setFormat(HourFormat format);
    const std::optional<QString>& flash() const { return m_flash; }
    void setFlash(std::optional<QString> text);
    const Config& config() const { return m_config; }

    Holidays& holidays() const { return m_holidays; }

    // --- State, clock and reload
    // The configuration file, the time and a stale travel answer afresh; asks for holidays.
    void reload();
    // The clock's tick: now = the current moment.
    void tick();
    // Shows a configuration, tidied, without writing it (snapshot pictures).
    void showWithoutSaving(const Config& config);
    // Adds a lower-cased label to the hidden rows (snapshot pictures).
    void hide(const QString& label);

    // --- Home, travel and row lists
    // The computer's own zone, as the system reports it now.
    QString computerZoneId() const;
    QTimeZone computerZone() const;
    QTimeZone homeZone() const;
    // The computer's zone is not among home's zones: the user is travelling with this machine.
    bool macElsewhere() const;
    bool away() const;
    bool planningHere() const;
    bool travelUndecided() const;
    QString hereName() const;
    QString homeName() const;
    void planFromHere(bool here);
    QList<Row> places() const;
    QList<Row> planRows() const;
    QList<Row> rows() const;
    QList<Row> notchRows() const;
    bool isHidden(const Row& row) const;
    void toggleHidden(const Row& row);
    QList<Row> visiblePlaces() const;
    Row homeRow() const;
    // The zone of an identifier, made once per identifier; nothing for one that is not a usable tz name.
    std::optional<QTimeZone> zone(const QString& id) const;

    // --- Time axis and proposal
    static constexpr std::array<int, 4> durations{15, 30, 45, 60};
    ColumnRange columns() const;
    QDateTime dayStart() const { return dayStart(m_dayOffset); }
    // Column 0 of the strip dayOffset days (or 24-hour steps) from today.
    QDateTime dayStart(int dayOffset) const;
    double scroll() const;
    int column(double x, double pitch) const;
    int col(const QDateTime& date) const;
    QDateTime shownDay() const;
    QDateTime instant(int col) const;
    QDateTime focus() const;
    int duration() const;
    void setDuration(int minutes);
    void cycleDuration();
    void setRolling(bool on);
    void changeDay(int n);
    void show(const QDateTime& date);
    void place(const QDateTime& date);
    void step(int minutes);
    void propose(int col);
    void backToNow();

    // --- Fairest hour, phases and day-off notes
    std::optional<DayOff> dayOff(const Row& row, const QDateTime& date) const;
    Phase phase(const Row& row, const QDateTime& date, bool mid = false) const;
    int fairestCol() const;
    QStringList offNotes(const QDateTime& date) const;
    void jumpToFairest();

    // --- Time texts and copy formats
    QString time(const QDateTime& date, const Row& row) const;
    QString date(const QDateTime& date, const Row& row) const;
    QString diff(const Row& row, const QDateTime& date) const;
    QString hourLabel(int hour) const;
    QString summary(const QDateTime& date) const;
    QString asText(const QDateTime& date) const;
    QString range(const QDateTime& date, const Row& row) const;
    QString emailText(const QDateTime& date) const;

    // --- Editing operations; a place is named by its index in config().places
    static constexpr int maxPlaces = 6;
    bool isHome(int index) const;
    bool isFavourite(int index) const;
    bool has(const City& city) const;
    void toggleFavourite(int index);
    void setHome(int index);
    void rename(int index, const QString& name);
    void remove(int index);
    void add(const City& city);
    void move(int index, int offset);
    void setAppearance(const QString& value);
    void markWelcomed();
    void nudgeWork(int index, bool start, double step);
    void toggleWorkday(int index, int weekday);
    void setHolidays(int index, bool on);
    void addDayOff(int index, const QString& key);
    void removeDayOff(int index, const QString& key);
    void resetWeek(int index);

    // --- Typing a time
    void startTyping(const QString& text = {});
    void preview();
    void finishTyping(bool keep);
    bool timeQueryValid() const;

signals:
    // Any published property was assigned, or the holidays changed. Views redraw on it.
    void changed();
    // The configuration was replaced (reload, edit, snapshot setup).
    void configChanged();
    void hiddenChanged();

private:
    // Copy, change, tidy, save, publish: the one way the configuration changes.
    void edit(const std::function<void(Config&)>& change);
    void setConfig(Config config);
    void setNow(QDateTime now);
    void setProposal(std::optional<QDateTime> proposal);
    void setDayOffset(int offset);
    void announce();
    void fetchHolidays();
    bool validIndex(int index) const;
    QDateTime rollingBase() const;
    QDateTime hourStart(const QDateTime& moment, const QTimeZone& zone) const;
    void queueReload();

    const Clock& m_clock;
    SystemZone& m_zone;
    Holidays& m_holidays;
    ConfigFile m_file;

    QDateTime m_now;
    std::optional<int> m_hoverCol;
    std::optional<QDateTime> m_proposal;
    QSet<QString> m_hidden;
    int m_dayOffset = 0;
    std::optional<QString> m_timeQuery;
    std::pair<std::optional<QDateTime>, int> m_beforeTyping{std::nullopt, 0};
    HourFormat m_format = HourFormat::h24;
    std::optional<QString> m_flash;
    Config m_config;

    QTimer m_timer;
    bool m_reloadQueued = false;
    bool m_hoverOnly = false;
    mutable QHash<QString, std::optional<QTimeZone>> m_zones;
};
