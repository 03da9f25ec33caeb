#pragma once

#include "places/CityLookUp.h"

#include <QPointer>

// Holds every request until the test answers it, in any order.
class FakeCityLookUp final : public CityLookUp {
public:
    struct Request {
        QString text;
        QPointer<QObject> context;
        std::function<void(QList<City>)> done;
    };

    void lookUp(const QString& text, QObject* context, std::function<void(QList<City>)> done) override
    {
        m_requests.append({text, context, std::move(done)});
    }

    int pending() const { return int(m_requests.size()); }
    const QString& text(int i) const { return m_requests.at(i).text; }
    // Answers request i (and forgets it); nothing runs when its context is gone.
    void answer(int i, const QList<City>& cities)
    {
        Request request = m_requests.takeAt(i);
        if (request.context)
            request.done(cities);
    }

private:
    QList<Request> m_requests;
};
