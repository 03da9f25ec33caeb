#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeSystemZone.h"
#include "model/Store.h"
#include "places/HolidayCache.h"
#include "places/Holidays.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <tuple>

// What a store stands on, with nothing from the machine or the network: a folder of its own for the
// configuration and the holiday caches, a fixed clock, a system zone the test sets, and holidays read from
// the caches only (a country without a cache simply has none).
class OfflineServices {
public:
    explicit OfflineServices(QString systemZone = QStringLiteral("Europe/London"),
        QDateTime now = QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC))
        : clock(std::move(now))
        , zone(std::move(systemZone))
    {
        holidaySetup.folder = holidayFolder();
        holidaySetup.clock = &clock;
        holidaySetup.snapshot = [] { return true; }; // read caches, never download
    }

    QString path() const { return m_dir.path(); }
    QString configPath() const { return m_dir.path() + QStringLiteral("/data/Tavimore/places.json"); }
    QString olderPath() const { return m_dir.path() + QStringLiteral("/home/.config/lumbrel/places.json"); }
    QString holidayFolder() const { return m_dir.path() + QStringLiteral("/data/Tavimore/Holidays"); }

    // The configuration the store will find on disk.
    bool writeConfig(const Config& config) { return writeFile(configPath(), encodeConfig(config)); }
    bool writeConfig(const QByteArray& json) { return writeFile(configPath(), json); }

    QByteArray configBytes() const
    {
        QFile f(configPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A day-old cache for a country: day key, name, and a region for a regional holiday. Caches are read
    // when the holidays are made, so write them first.
    bool writeHolidays(const QString& code, const QList<std::tuple<QString, QString, QString>>& days)
    {
        HolidayCache cache;
        cache.fetched = HolidayCache::seconds(clock.now().addDays(-1));
        for (const auto& [key, name, region] : days)
            cache.days.insert(key, Holiday{name, region.isEmpty() ? std::nullopt : std::optional<QString>(region)});
        return writeFile(holidayFolder() + u'/' + code + QStringLiteral(".json"), encodeHolidayCache(cache));
    }

    // Made from holidaySetup on first use.
    Holidays& holidays()
    {
        if (!m_holidays)
            m_holidays = std::make_unique<Holidays>(holidaySetup);
        return *m_holidays;
    }

    Store::Services services() { return {clock, zone, holidays(), ConfigFile(configPath(), olderPath())}; }

    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    FakeClock clock;
    FakeSystemZone zone;
    // A test that wants downloads changes this before the holidays are first used.
    Holidays::Setup holidaySetup;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Holidays> m_holidays;
};
