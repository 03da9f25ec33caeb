/*
 * Keeps the state the views show and announces its changes. Each setter assigns its member and
 * emits changed, even for an equal value; replacing the configuration emits configChanged as well.
 * A timer refreshes the time every 15 seconds, and a zone change queues a reload of the
 * configuration and the time. Edits are made on a copy that is tidied and handed to the file
 * before it is published.
 */
#include "model/Store.h"

#include "places/Holidays.h"
#include "places/ZoneId.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"

#include <utility>

Store::Store(Services services, QObject* parent)
    : QObject(parent)
    , m_clock(services.clock)
    , m_zone(services.zone)
    , m_holidays(services.holidays)
    , m_file(std::move(services.file))
{
    m_now = m_clock.now();
    m_config = m_file.load(computerZoneId());
    // Taken from the configuration here and not in reload, so a format chosen during the run
    // survives a reload.
    m_format = HourFormat::atStartup(m_config.hourFormat);

    // Connected before fetchHolidays, so a change reported while it runs is announced too.
    connect(&m_holidays, &Holidays::daysChanged, this, &Store::announce);
    connect(&m_holidays, &Holidays::missingChanged, this, &Store::announce);
    fetchHolidays();

    m_timer.setInterval(15000);
    connect(&m_timer, &QTimer::timeout, this, &Store::tick, Qt::QueuedConnection);
    m_timer.start();

    connect(&m_zone, &SystemZone::changed, this, &Store::queueReload);
}

Store::~Store() = default;

void Store::announce()
{
    // A change announced from within a hover announcement is a change of its own.
    const bool hover = std::exchange(m_hoverOnly, false);
    emit changed();
    // Put back for the listeners that the interrupted hover announcement has yet to reach.
    m_hoverOnly = hover;
}

void Store::setHoverCol(std::optional<int> col)
{
    m_hoverCol = col;
    // The flag holds only during the emit, so a listener must read it while handling changed; over
    // a queued connection it would already be false.
    m_hoverOnly = true;
    emit changed();
    m_hoverOnly = false;
}

void Store::setTimeQuery(std::optional<QString> text)
{
    m_timeQuery = std::move(text);
    announce();
}

void Store::setFormat(HourFormat format)
{
    m_format = format;
    announce();
}

void Store::setFlash(std::optional<QString> text)
{
    m_flash = std::move(text);
    announce();
}

void Store::setNow(QDateTime now)
{
    m_now = std::move(now);
    announce();
}

void Store::setProposal(std::optional<QDateTime> proposal)
{
    m_proposal = std::move(proposal);
    announce();
}

void Store::setDayOffset(int offset)
{
    m_dayOffset = offset;
    announce();
}

void Store::setConfig(Config config)
{
    m_config = std::move(config);
    announce();
    emit configChanged();
}

void Store::tick()
{
    setNow(m_clock.now());
}

void Store::queueReload()
{
    // However many sources report the change in one turn, the store reloads once.
    if (m_reloadQueued)
        return;
    m_reloadQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before reloading, so a zone change reported during the reload queues another
            // one.
            m_reloadQueued = false;
            reload();
        },
        Qt::QueuedConnection);
}

void Store::reload()
{
    // The order matters: the travel answer is judged on the fresh configuration and time, and
    // holidays are asked for last, for the rows that result.
    setConfig(m_file.load(computerZoneId()));
    setNow(m_clock.now());
    if (!away() && m_config.travel)
        edit([](Config& c) { c.travel.reset(); });
    fetchHolidays();
}

void Store::showWithoutSaving(const Config& config)
{
    // The shown configuration becomes the current one, so a later edit starts from it.
    setConfig(config.tidied(computerZoneId()));
}

void Store::hide(const QString& label)
{
    m_hidden.insert(label.toLower());
    announce();
    emit hiddenChanged();
}

void Store::edit(const std::function<void(Config&)>& change)
{
    // The change works on a copy, so nothing is published half done. Tidying comes before saving,
    // so file and views get the same configuration.
    Config copy = m_config;
    change(copy);
    copy = copy.tidied(computerZoneId());
    // A file found damaged that has become whole since is shown instead, and this edit is dropped.
    if (std::optional<Config> whole = m_file.save(copy))
        copy = *std::move(whole);
    setConfig(std::move(copy));
}

void Store::fetchHolidays()
{
    for (const Row& row : planRows()) {
        if (row.country)
            m_holidays.ensure(*row.country);
    }
}

bool Store::validIndex(int index) const
{
    return index >= 0 && index < m_config.places.size();
}

std::optional<QTimeZone> Store::zone(const QString& id) const
{
    // An identifier that gave no zone is remembered as well, so a hit means it was tried, not that
    // it is usable.
    const auto found = m_zones.constFind(id);
    if (found != m_zones.constEnd())
        return *found;
    // Making a zone reads its tzdata file; every row, cell and text reuses this one.
    std::optional<QTimeZone> made = makeZone(id);
    m_zones.insert(id, made);
    return made;
}
