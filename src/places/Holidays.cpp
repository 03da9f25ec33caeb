#include "places/Holidays.h"

#include "places/HolidayCache.h"
#include "places/NetworkModule.h"
#include "places/RegularFile.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

namespace {
// A cache is fresh for 30 days; one exactly that old, or dated in the future, still is.
constexpr double freshSeconds = 2'592'000;
// A year of holidays is a few kilobytes; this is far beyond any real calendar.
constexpr qint64 largestCache = 16 * 1024 * 1024;
} // namespace

Holidays::Setup Holidays::Setup::standard()
{
    Setup setup;
    setup.folder = standardFolder();
    return setup;
}

Holidays::Holidays(Setup setup, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(setup.folder))
    , m_clock(setup.clock)
    , m_snapshot(setup.snapshot ? std::move(setup.snapshot) : snapshotMode)
    , m_ownTransport(setup.transport ? nullptr : std::make_unique<NetworkModule>())
    , m_feed(new HolidayFeed(setup.transport ? setup.transport : m_ownTransport.get(), std::move(setup.endpoint), this))
{
    if (!m_clock) {
        static const SystemClock system;
        m_clock = &system;
    }
}

// The feed goes first: its downloads hold requests of the transport.
Holidays::~Holidays()
{
    delete m_feed;
}

Holidays& Holidays::shared()
{
    // Never destroyed: it lives as long as the process, like the store that watches it.
    static Holidays* const instance = new Holidays(Setup::standard());
    return *instance;
}

QString Holidays::standardFolder()
{
    const QString data = UserFolders::data();
    return data.isEmpty() ? QString() : data + QStringLiteral("/Tavimore/Holidays");
}

void Holidays::ensure(const QString& code)
{
    if (m_asked.contains(code))
        return;
    m_asked.insert(code);

    std::optional<HolidayCache> cache;
    const QString path = cachePath(code);
    if (!path.isEmpty()) {
        if (const std::optional<QByteArray> bytes = readRegularFile(path, largestCache))
            cache = decodeHolidayCache(*bytes);
        else if (isRefusedFile(path, largestCache))
            m_leftAlone.insert(code); // someone put it there; a download does not replace it
    }
    if (cache)
        publish(code, cache->days);

    if (m_snapshot())
        return;
    if (cache && HolidayCache::seconds(m_clock->now()) - cache->fetched <= freshSeconds)
        return;
    const bool hadCache = cache.has_value();
    m_feed->fetch(code, this,
        [this, code, hadCache](std::optional<HolidayDays> days) { downloaded(code, hadCache, std::move(days)); });
}

std::optional<Holiday> Holidays::holiday(const QString& code, const QString& key) const
{
    const auto country = m_days.find(code);
    if (country == m_days.end())
        return std::nullopt;
    const auto day = country->find(key);
    if (day == country->end())
        return std::nullopt;
    return *day;
}

QList<std::pair<QString, Holiday>> Holidays::upcoming(const QString& code, const QString& from, int count) const
{
    QList<std::pair<QString, Holiday>> out;
    const auto country = m_days.find(code);
    if (country == m_days.end())
        return out;
    for (auto it = country->lowerBound(from); it != country->end() && out.size() < count; ++it) {
        if (!it->regional)
            out.append({it.key(), it.value()});
    }
    return out;
}

QString Holidays::key(const QDateTime& moment, const QTimeZone& zone)
{
    return dayKey(moment.toTimeZone(zone).date());
}

QString Holidays::cachePath(const QString& code) const
{
    // The code names a file, so only a plain country code may.
    if (m_folder.isEmpty() || !isCountryCode(code))
        return {};
    return m_folder + u'/' + code + QStringLiteral(".json");
}

void Holidays::publish(const QString& code, const HolidayDays& days)
{
    m_days.insert(code, days);
    emit daysChanged(code);
}

void Holidays::downloaded(const QString& code, bool hadCache, std::optional<HolidayDays> days)
{
    if (!days) {
        // With a cache its holidays stay; the next try is in a later run.
        if (!hadCache && !m_missing.contains(code)) {
            m_missing.insert(code);
            emit missingChanged();
        }
        return;
    }

    publish(code, *days);
    if (m_missing.remove(code))
        emit missingChanged();

    const QString path = cachePath(code);
    if (path.isEmpty() || m_snapshot() || m_leftAlone.contains(code))
        return;
    // Written whole: a crash or a full disk leaves the old file or the new one, never a part of either.
    // A failure is said once and otherwise changes nothing: the download stays published for this run.
    WholeFile::save(path, encodeHolidayCache(HolidayCache{HolidayCache::seconds(m_clock->now()), *std::move(days)}));
}
