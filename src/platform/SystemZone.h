#pragma once

#include <QObject>
#include <QString>

// The zone this computer is set to, and word when it changes.
class SystemZone : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QString id() const = 0;

signals:
    // Once per change, on a later turn of the event loop than whatever noticed it.
    void changed();
};
