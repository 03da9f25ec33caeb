#pragma once

#include "OfflineServices.h"

#include <memory>

// A store over the offline services, made once the test has written what it must find on disk.
class StoreFixture : public OfflineServices {
public:
    using OfflineServices::OfflineServices;

    Store& make()
    {
        store = std::make_unique<Store>(services());
        return *store;
    }

    std::unique_ptr<Store> store;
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
