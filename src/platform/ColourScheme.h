#pragma once

#include <QObject>

// The two appearances the panels are drawn in.
enum class ColourScheme { light, dark };

// The desktop's own light or dark preference, which "follow the system" goes by.
class SystemColourScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ColourScheme current() const = 0;

signals:
    void changed();
};
