#pragma once

#include "places/City.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// Looks up places the catalogue does not know, off the main thread. The answer comes back on the main
// thread, and only while context lives, so a view closed meanwhile is never touched. Failures give an
// empty list.
class CityLookUp {
public:
    virtual ~CityLookUp() = default;
    virtual void lookUp(const QString& text, QObject* context, std::function<void(QList<City>)> done) = 0;
};
