#pragma once

#include "places/FeedTransport.h"
#include "places/Holiday.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The public calendar service's per-country iCalendar feeds: their addresses, the small part of
// iCalendar we read, and the download that tries a country's candidate calendars in turn.
class HolidayFeed : public QObject {
    Q_OBJECT

public:
    struct Endpoint {
        QString host; // may carry a port, "127.0.0.1:8443"
        QString suffix; // the calendar id's text after the at sign
        // PEM certificates trusted in place of the system's, asked once, at the first request: a run whose
        // holidays all come from the cache never needs them. None: the system's trusted certificates.
        std::function<QByteArray()> trusted{};
        int timeoutMs = 60000; // for each request, from sending to the last byte
        qint64 bodyCap = 8 << 20;

        // The service this build was configured for, with the system's trusted certificates.
        static Endpoint standard();
    };

    // transport is not owned and must outlive the feed; all of it runs on the thread it lives in.
    HolidayFeed(FeedTransport* transport, Endpoint endpoint, QObject* parent = nullptr);

    using Done = std::function<void(std::optional<HolidayDays>)>;

    // The first candidate calendar that answers 200 with a UTF-8 calendar wins, even when it holds
    // no holidays; nothing when every one fails. done runs once, on a later turn of the event loop,
    // and not at all when context is gone by then.
    void fetch(const QString& code, QObject* context, Done done);

    // The service's calendar name of a country code, when it has one of its own.
    static std::optional<QString> calendarName(const QString& code);

    // The calendar name first, then the lower-case code, unless that is another country's calendar
    // name ("sa" is South Africa's, never Saudi Arabia's). Nothing for a code that is not two capitals.
    static QStringList candidates(const QString& code);

    static QString address(const QString& host, const QString& suffix, const QString& calendarName);

    // The holidays of one document by day key; events that are not public holidays are left out.
    static HolidayDays parse(const QString& ics);

    // The day keys of an event from its DTSTART and DTEND values: the end day excluded, at most 14.
    static QStringList dates(const QString& from, const std::optional<QString>& to);

    // Every request's trusted certificates, taken from the endpoint when the first request goes out.
    const QByteArray& trusted();

private:
    FeedTransport* m_transport;
    Endpoint m_endpoint;
    std::optional<QByteArray> m_trusted;
};

// Two ASCII capital letters: the only codes that may name a cache file or a feed address.
bool isCountryCode(const QString& code);
