#pragma once

#include "platform/Geocoder.h"

#include <QHash>
#include <QStringList>

// Answers what the test told it for each exact text, and nothing otherwise.
class FakeGeocoder final : public Geocoder {
public:
    void answer(const QString& text, const QList<Placemark>& placemarks) { m_answers.insert(text, placemarks); }
    QList<Placemark> geocode(const QString& text) override
    {
        m_asked.append(text);
        return m_answers.value(text);
    }
    const QStringList& asked() const { return m_asked; }

private:
    QHash<QString, QList<Placemark>> m_answers;
    QStringList m_asked;
};
