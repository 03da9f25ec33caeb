/*
 * Keeps one resolved colour scheme: a new setting and the desktop's changed signal both run
 * update(), which resolves the two again.
 */
#include "look/Appearance.h"

namespace {
ColourScheme schemeFor(const QString& setting, const SystemColourScheme& system)
{
    // The match is exact, so "Light" follows the desktop.
    if (setting == QLatin1String("light"))
        return ColourScheme::light;
    if (setting == QLatin1String("dark"))
        return ColourScheme::dark;
    return system.current();
}
} // namespace

Appearance::Appearance(SystemColourScheme& system, const QString& setting, QObject* parent)
    : QObject(parent)
    , m_system(system)
    , m_setting(setting)
    , m_scheme(schemeFor(setting, system))
{
    connect(&m_system, &SystemColourScheme::changed, this, &Appearance::update);
}

void Appearance::setSetting(const QString& setting)
{
    if (setting == m_setting)
        return;
    m_setting = setting;
    update();
}

void Appearance::update()
{
    const ColourScheme scheme = schemeFor(m_setting, m_system);
    // With a fixed setting, desktop changes end here.
    if (scheme == m_scheme)
        return;
    // Stored first, so slots calling scheme() see the new value.
    m_scheme = scheme;
    emit schemeChanged(scheme);
}
