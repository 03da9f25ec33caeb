#pragma once

#include "places/CityLookUp.h"
#include "platform/Geocoder.h"

#include <QObject>
#include <QThreadPool>
#include <memory>

// The real look-up: one worker thread asks the geocoder, one request after another, and the answer is
// posted back to the thread that made this object. Destroying it waits for the request running, and
// answers not yet delivered are dropped.
class PooledCityLookUp final : public CityLookUp {
public:
    // The offline GeoNames geocoder.
    PooledCityLookUp();
    explicit PooledCityLookUp(std::unique_ptr<Geocoder> geocoder);
    ~PooledCityLookUp() override;

    void lookUp(const QString& text, QObject* context, std::function<void(QList<City>)> done) override;

private:
    std::unique_ptr<Geocoder> m_geocoder;
    // Lives on the creating thread; answers are queued to it, and die with it.
    QObject m_home;
    QThreadPool m_pool;
};
