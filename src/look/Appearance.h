#pragma once

#include "platform/ColourScheme.h"

#include <QObject>
#include <QString>

// The main panel's scheme from the configuration's appearance: "light" and "dark" fix it, anything
// else follows the desktop as it changes. The notch panel keeps to the desktop and is not its business.
class Appearance final : public QObject {
    Q_OBJECT
public:
    Appearance(SystemColourScheme& system, const QString& setting = {}, QObject* parent = nullptr);

    ColourScheme scheme() const { return m_scheme; }
    // The configuration's text; the same text again changes nothing.
    void setSetting(const QString& setting);

signals:
    // Only when the scheme really changes.
    void schemeChanged(ColourScheme scheme);

private:
    void update();

    SystemColourScheme& m_system;
    QString m_setting;
    ColourScheme m_scheme;
};
