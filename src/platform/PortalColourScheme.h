#pragma once

#include "platform/ColourScheme.h"

#include <QDBusVariant>

// The desktop portal's appearance setting, read over the session bus and followed as it changes.
// Without a portal, or until it answers, the desktop is taken to prefer light.
class PortalColourScheme final : public SystemColourScheme {
    Q_OBJECT
public:
    explicit PortalColourScheme(QObject* parent = nullptr);
    ColourScheme current() const override { return m_scheme; }

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QVariant& value);

    bool m_heard = false; // a change signal came in, so the first read's answer is stale
    ColourScheme m_scheme = ColourScheme::light;
};
