#include "places/PooledCityLookUp.h"

#include "places/Cities.h"
#include "platform/GeoNamesGeocoder.h"

#include <QMetaObject>
#include <QPointer>

PooledCityLookUp::PooledCityLookUp()
    : PooledCityLookUp(std::make_unique<GeoNamesGeocoder>())
{
}

PooledCityLookUp::PooledCityLookUp(std::unique_ptr<Geocoder> geocoder)
    : m_geocoder(std::move(geocoder))
{
    // One thread: the geocoder need not be safe for two at once, and requests end in the order made.
    m_pool.setMaxThreadCount(1);
}

PooledCityLookUp::~PooledCityLookUp()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void PooledCityLookUp::lookUp(const QString& text, QObject* context, std::function<void(QList<City>)> done)
{
    // The guard is read only on this thread, where the context can be deleted.
    QPointer<QObject> guard(context);
    Geocoder* geocoder = m_geocoder.get();
    QObject* home = &m_home;
    m_pool.start([=, done = std::move(done)]() mutable {
        QList<City> cities = Cities::lookUp(text, *geocoder);
        QMetaObject::invokeMethod(
            home,
            [guard, done = std::move(done), cities = std::move(cities)] {
                if (guard)
                    done(cities);
            },
            Qt::QueuedConnection);
    });
}
