#pragma once

#include "places/Holiday.h"
#include "places/HolidayFeed.h"
#include "places/SnapshotMode.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <utility>

class Clock;

// The public holidays of every country the user plans with.
//
// How the store uses it (all on the main thread):
//   Holidays& holidays = Holidays::shared();
//   holidays.ensure("IN");                  // returns at once; each country is handled once per run
//   holidays.days("IN")                     // day key → Holiday; empty until known
//   holidays.days().contains("IN")          // known, even with no holidays at all
//   holidays.missing().contains("IN")       // download failed and there is no cache: no calendar
//   connect daysChanged and missingChanged to the store's own change signal.
// Neither known nor missing means the calendar is still being fetched.
//
// ensure reads the country's cache file (<folder>/<code>.json) and publishes it at once; unless in
// snapshot mode it downloads when there is no cache or the cache is more than 30 days old, then
// publishes the download and rewrites the file. A failed download keeps what the cache gave.
// Signals come after the change, so a slot reads the new value. A code that is not two capital
// letters names no file and no address: it simply ends up missing.
// Day keys are Holidays::key of a moment in the row's own zone.
class Holidays : public QObject {
    Q_OBJECT

public:
    // Everything the outside world decides, so tests run against a loopback server and a temporary folder.
    struct Setup {
        HolidayFeed::Endpoint endpoint = HolidayFeed::Endpoint::standard();
        QString folder{}; // empty: no cache is read or written
        const Clock* clock = nullptr; // not owned, must outlive the service; none: the system clock
        std::function<bool()> snapshot = snapshotMode;
        // Not owned, must outlive the service; none: the service's own NetworkModule, loaded at the first download.
        FeedTransport* transport = nullptr;

        // The configured calendar service and the cache folder in the user's data folder.
        static Setup standard();
    };

    explicit Holidays(Setup setup, QObject* parent = nullptr);
    ~Holidays() override;

    // The program's one instance, made on first use with Setup::standard() and kept for the process.
    static Holidays& shared();

    // <data folder>/Tavimore/Holidays (UserFolders::data), or empty without a usable home.
    static QString standardFolder();

    void ensure(const QString& code);

    const QHash<QString, HolidayDays>& days() const { return m_days; }
    HolidayDays days(const QString& code) const { return m_days.value(code); }
    const QSet<QString>& missing() const { return m_missing; }

    std::optional<Holiday> holiday(const QString& code, const QString& key) const;

    // The next national holidays on or after the day key from, in day order.
    QList<std::pair<QString, Holiday>> upcoming(const QString& code, const QString& from, int count = 3) const;

    // The day key of a moment in a zone.
    static QString key(const QDateTime& moment, const QTimeZone& zone);

signals:
    void daysChanged(const QString& code);
    void missingChanged();

private:
    QString cachePath(const QString& code) const;
    void publish(const QString& code, const HolidayDays& days);
    void downloaded(const QString& code, bool hadCache, std::optional<HolidayDays> days);

    QString m_folder;
    const Clock* m_clock;
    std::function<bool()> m_snapshot;
    std::unique_ptr<FeedTransport> m_ownTransport;
    HolidayFeed* m_feed;

    QHash<QString, HolidayDays> m_days;
    QSet<QString> m_missing;
    QSet<QString> m_asked;
    QSet<QString> m_leftAlone; // codes whose cache path holds something that is no cache file
};
