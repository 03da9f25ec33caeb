#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeSystemZone.h"
#include "model/Store.h"
#include "places/HolidayCache.h"
#include "places/Holidays.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A store with a fixed clock, a fake system zone, a configuration file and holiday caches in a folder
// of its own, and no network: a country without a cache simply has no holidays.
class StoreFixture {
public:
    explicit StoreFixture(QString macZone = QStringLiteral("Europe/London"),
        QDateTime now = QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC))
        : clock(std::move(now))
        , zone(std::move(macZone))
    {
    }

    QString configPath() const { return m_dir.path() + QStringLiteral("/data/Tavimore/places.json"); }
    QString olderPath() const { return m_dir.path() + QStringLiteral("/home/.config/lumbrel/places.json"); }
    QString holidayFolder() const { return m_dir.path() + QStringLiteral("/data/Tavimore/Holidays"); }

    // The configuration the store will find on disk.
    void writeConfig(const Config& config) { writeFile(configPath(), encodeConfig(config)); }
    void writeConfig(const QByteArray& json) { writeFile(configPath(), json); }

    QByteArray configBytes() const
    {
        QFile f(configPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A day-old cache for a country: day key, name, and a region for a regional holiday.
    void writeHolidays(const QString& code, const QList<std::tuple<QString, QString, QString>>& days)
    {
        HolidayCache cache;
        cache.fetched = HolidayCache::seconds(clock.now().addDays(-1));
        for (const auto& [key, name, region] : days)
            cache.days.insert(key, Holiday{name, region.isEmpty() ? std::nullopt : std::optional<QString>(region)});
        writeFile(holidayFolder() + u'/' + code + QStringLiteral(".json"), encodeHolidayCache(cache));
    }

    Store& make()
    {
        Holidays::Setup setup;
        setup.folder = holidayFolder();
        setup.clock = &clock;
        setup.snapshot = [] { return true; }; // read caches, never download
        holidays = std::make_unique<Holidays>(setup);
        store = std::make_unique<Store>(Store::Services{clock, zone, *holidays, ConfigFile(configPath(), olderPath())});
        return *store;
    }

    FakeClock clock;
    FakeSystemZone zone;
    std::unique_ptr<Holidays> holidays;
    std::unique_ptr<Store> store;

private:
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

    QTemporaryDir m_dir;
};

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

inline QDateTime local(const char* zone, int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(zone)).toUTC();
}

// The place row with this label, or an empty row when there is none.
inline Row placeRow(const Store& store, const QString& label)
{
    for (const Row& r : store.places()) {
        if (r.label == label)
            return r;
    }
    return {};
}

inline Place makePlace(const QString& label, const QString& shortCode, const QString& zone, bool home = false)
{
    Place p;
    p.label = label;
    p.shortCode = shortCode;
    p.zone = zone;
    if (home)
        p.home = true;
    return p;
}
