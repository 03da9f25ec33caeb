/*
 * Downloads a country's public holidays and reduces the calendar text to a map of day keys. A
 * fetch turns the country code into candidate calendar names and hands them to a download object,
 * which requests them in turn until one answers with a usable calendar. That text is unfolded,
 * split into events and filtered, and holidays that share a day are merged. The download object
 * belongs to the feed and reaches back to it for the certificates, so the feed has to outlive its
 * downloads; it deletes itself once it has answered.
 */
#include "places/HolidayFeed.h"

#include "places/Fold.h"

#include <QHash>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

namespace {

// Calendar names by country code. The names also serve as a list of taken words: candidates()
// searches them before it tries a bare lower-case code.
const QHash<QString, QString>& names()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("IN"), QStringLiteral("indian")},
        {QStringLiteral("US"), QStringLiteral("usa")},
        {QStringLiteral("GB"), QStringLiteral("uk")},
        {QStringLiteral("FR"), QStringLiteral("french")},
        {QStringLiteral("DE"), QStringLiteral("german")},
        {QStringLiteral("SG"), QStringLiteral("singapore")},
        {QStringLiteral("JP"), QStringLiteral("japanese")},
        {QStringLiteral("AU"), QStringLiteral("australian")},
        {QStringLiteral("CA"), QStringLiteral("canadian")},
        {QStringLiteral("HK"), QStringLiteral("hong_kong")},
        {QStringLiteral("CN"), QStringLiteral("china")},
        {QStringLiteral("NL"), QStringLiteral("dutch")},
        {QStringLiteral("IT"), QStringLiteral("italian")},
        {QStringLiteral("ES"), QStringLiteral("spain")},
        {QStringLiteral("IE"), QStringLiteral("irish")},
        {QStringLiteral("BR"), QStringLiteral("brazilian")},
        {QStringLiteral("MX"), QStringLiteral("mexican")},
        {QStringLiteral("NZ"), QStringLiteral("new_zealand")},
        {QStringLiteral("KR"), QStringLiteral("south_korea")},
        {QStringLiteral("MY"), QStringLiteral("malaysia")},
        {QStringLiteral("ID"), QStringLiteral("indonesian")},
        {QStringLiteral("PH"), QStringLiteral("philippines")},
        {QStringLiteral("SE"), QStringLiteral("swedish")},
        {QStringLiteral("DK"), QStringLiteral("danish")},
        {QStringLiteral("NO"), QStringLiteral("norwegian")},
        {QStringLiteral("FI"), QStringLiteral("finnish")},
        {QStringLiteral("PL"), QStringLiteral("polish")},
        {QStringLiteral("PT"), QStringLiteral("portuguese")},
        {QStringLiteral("RU"), QStringLiteral("russian")},
        {QStringLiteral("TW"), QStringLiteral("taiwan")},
        {QStringLiteral("VN"), QStringLiteral("vietnamese")},
        {QStringLiteral("AT"), QStringLiteral("austrian")},
        {QStringLiteral("GR"), QStringLiteral("greek")},
        {QStringLiteral("ZA"), QStringLiteral("sa")},
        {QStringLiteral("SA"), QStringLiteral("saudiarabian")},
        {QStringLiteral("TR"), QStringLiteral("turkish")},
        {QStringLiteral("UA"), QStringLiteral("ukrainian")},
        {QStringLiteral("HU"), QStringLiteral("hungarian")},
        {QStringLiteral("CZ"), QStringLiteral("czech")},
        {QStringLiteral("RO"), QStringLiteral("romanian")},
        {QStringLiteral("LT"), QStringLiteral("lithuanian")},
    };
    return table;
}

// The body as text when it is a calendar: valid UTF-8 that holds "BEGIN:VCALENDAR" somewhere.
std::optional<QString> calendarText(const QByteArray& body)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(body);
    if (decoder.hasError() || !text.contains(QLatin1String("BEGIN:VCALENDAR")))
        return std::nullopt;
    return text;
}

// A value's first eight characters as yyyymmdd; whatever follows (a time, a zone) is ignored.
std::optional<QDate> readDate(const QString& value)
{
    if (value.size() < 8)
        return std::nullopt;
    // The digits are checked first because toInt would also accept a sign or leading spaces.
    // "20250230" passes this loop and is refused by the date check below.
    for (qsizetype i = 0; i < 8; ++i) {
        if (value[i] < u'0' || value[i] > u'9')
            return std::nullopt;
    }
    const QDate date(value.left(4).toInt(), value.mid(4, 2).toInt(), value.mid(6, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString unescape(QString text)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\,"), QLatin1String(","));
    text.replace(QLatin1String("\\;"), QLatin1String(";"));
    return text;
}

// A national holiday outranks a regional one; names already present are not repeated.
void merge(HolidayDays& days, const QString& key, const QString& name, const std::optional<QString>& region)
{
    const auto it = days.find(key);
    if (it == days.end()) {
        days.insert(key, Holiday{name, region});
        return;
    }
    Holiday& stored = it.value();
    const bool storedNational = !stored.regional;
    const bool newNational = !region;
    // When just one of the two is national, that one is kept alone and the names are not joined,
    // whichever of them came first.
    if (storedNational != newNational) {
        if (newNational)
            stored = Holiday{name};
        return;
    }
    // The test is for a substring: with "Christmas Day" stored, "Christmas" adds nothing, while
    // "Boxing Day" gives "Christmas Day · Boxing Day". The joined text is clipped again because
    // two permitted names can exceed the limit together.
    if (!stored.name.contains(name))
        stored.name = clippedHolidayText(stored.name + QStringLiteral(" · ") + name);
}

// One country's download: the candidates strictly one after another, each under the time limit
// and the body cap. Lives until it has answered; deleting it stops the request under way.
class Download : public QObject {
public:
    Download(FeedTransport* transport, const HolidayFeed::Endpoint& endpoint, QStringList candidates, QObject* context,
        HolidayFeed::Done done, HolidayFeed* feed)
        : QObject(feed)
        , m_feed(feed)
        , m_transport(transport)
        , m_endpoint(endpoint)
        , m_candidates(std::move(candidates))
        , m_context(context)
        , m_hadContext(context != nullptr)
        , m_done(std::move(done))
    {
    }

    // Sends the request for the next usable candidate and returns; answered() calls it again after
    // a failure. The index moves on before the request goes out, so no candidate is tried twice.
    // An address that does not parse is passed over, and running out of candidates answers with
    // nothing.
    void next()
    {
        while (m_next < m_candidates.size()) {
            const QString name = m_candidates[m_next++];
            const QUrl url(HolidayFeed::address(m_endpoint.host, m_endpoint.suffix, name), QUrl::StrictMode);
            if (!url.isValid())
                continue;
            const FeedTransport::Request request{url, m_feed->trusted(), m_endpoint.timeoutMs, m_endpoint.bodyCap};
            // The callback may hold a bare this because this object owns the request: deleting it
            // stops the request, and the callback then never runs.
            m_transport->get(
                request, this, [this](std::optional<FeedTransport::Answer> reply) { answered(std::move(reply)); });
            return;
        }
        answer(std::nullopt);
    }

private:
    void answered(std::optional<FeedTransport::Answer> reply)
    {
        if (reply && reply->status == 200) {
            if (const std::optional<QString> text = calendarText(reply->body)) {
                // The decoded text is separate from the body, so the body is let go before parsing
                // starts.
                reply.reset();
                answer(HolidayFeed::parse(*text));
                return;
            }
        }
        reply.reset();
        next();
    }

    // Implicitly shared, so handing the map on by copy costs nothing.
    void answer(const std::optional<HolidayDays>& days)
    {
        // The pointer is null both when no context was given and when the context has died; the
        // flag tells the two apart, and only the second case silences the answer.
        if (!m_hadContext || m_context)
            m_done(days);
        // Deletion waits for the event loop because this can run inside the callback of a request
        // that is this object's child.
        deleteLater();
    }

    HolidayFeed* m_feed;
    FeedTransport* m_transport;
    HolidayFeed::Endpoint m_endpoint;
    QStringList m_candidates;
    qsizetype m_next = 0;
    QPointer<QObject> m_context;
    bool m_hadContext;
    HolidayFeed::Done m_done;
};

} // namespace

bool isCountryCode(const QString& code)
{
    return code.size() == 2 && code[0] >= u'A' && code[0] <= u'Z' && code[1] >= u'A' && code[1] <= u'Z';
}

HolidayFeed::Endpoint HolidayFeed::Endpoint::standard()
{
    return Endpoint{QStringLiteral(TAVIMORE_CALENDAR_HOST), QStringLiteral(TAVIMORE_CALENDAR_SUFFIX)};
}

HolidayFeed::HolidayFeed(FeedTransport* transport, Endpoint endpoint, QObject* parent)
    : QObject(parent)
    , m_transport(transport)
    , m_endpoint(std::move(endpoint))
{
}

const QByteArray& HolidayFeed::trusted()
{
    // The optional separates "not asked yet" from an empty answer, so an empty result is
    // remembered too and the endpoint is not asked again.
    if (!m_trusted)
        m_trusted = m_endpoint.trusted ? m_endpoint.trusted() : QByteArray();
    return *m_trusted;
}

void HolidayFeed::fetch(const QString& code, QObject* context, Done done)
{
    auto* download = new Download(m_transport, m_endpoint, candidates(code), context, std::move(done), this);
    // Queued so that even a code without candidates is answered after fetch() has returned. The
    // download is the receiver, so the call is dropped if it is deleted first.
    QMetaObject::invokeMethod(
        download, [download] { download->next(); }, Qt::QueuedConnection);
}

std::optional<QString> HolidayFeed::calendarName(const QString& code)
{
    const auto it = names().find(code);
    if (it == names().end())
        return std::nullopt;
    return it.value();
}

QStringList HolidayFeed::candidates(const QString& code)
{
    if (!isCountryCode(code))
        return {};
    QStringList out;
    if (const std::optional<QString> name = calendarName(code))
        out.append(*name);
    const QString lower = code.toLower();
    // Another country's calendar under our code's letters would publish the wrong holidays.
    const auto& table = names();
    // "US" gives "usa" and then "us". "SA" gives "saudiarabian" alone, since "sa" is listed for
    // "ZA". "CH" has no entry and gives just "ch".
    const bool someoneElses = std::any_of(table.keyValueBegin(), table.keyValueEnd(),
        [&](const auto& entry) { return entry.first != code && entry.second == lower; });
    if (!out.contains(lower) && !someoneElses)
        out.append(lower);
    return out;
}

QString HolidayFeed::address(const QString& host, const QString& suffix, const QString& calendarName)
{
    // The "#" and "@" of the calendar id are written percent-encoded; a bare "#" would start a
    // fragment and cut the rest off the path.
    return QStringLiteral("https://") + host + QStringLiteral("/calendar/ical/en.") + calendarName
        + QStringLiteral("%23holiday%40") + suffix + QStringLiteral("/public/basic.ics");
}

HolidayDays HolidayFeed::parse(const QString& ics)
{
    QString text = ics;
    // Line ends are unified before unfolding, or a carriage return would stay in the middle of
    // each rejoined line. Both come before the split into lines, which would otherwise lose the
    // tail of a folded title.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Folded lines continue after a line feed and one space; a tab continuation is left as it is.
    text.replace(QLatin1String("\n "), QString());

    HolidayDays days;
    const QStringList events = text.split(QLatin1String("BEGIN:VEVENT"));
    // Piece 0 is the calendar's header before the first event, so the loop starts at 1.
    for (qsizetype e = 1; e < events.size(); ++e) {
        std::optional<QString> start;
        std::optional<QString> end;
        std::optional<QString> title;
        QString description;
        const QStringList lines = events[e].split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("DTSTART"))) {
                // The value follows the last colon, so parameters drop away:
                // "DTSTART;VALUE=DATE:20250101" gives "20250101". The matched prefix guarantees at
                // least one non-empty part for constLast().
                start = line.split(u':', Qt::SkipEmptyParts).constLast();
            } else if (line.startsWith(QLatin1String("DTEND"))) {
                end = line.split(u':', Qt::SkipEmptyParts).constLast();
            } else if (line.startsWith(QLatin1String("SUMMARY:"))) {
                title = trimSpacesAndTabs(unescape(line.mid(8)));
            } else if (line.startsWith(QLatin1String("DESCRIPTION:"))) {
                // Unescaping comes first because it creates the line break searched for here; text
                // after the first line would otherwise end up in the region.
                const QString whole = trimSpacesAndTabs(unescape(line.mid(12)));
                const qsizetype lineBreak = whole.indexOf(u'\n');
                description = lineBreak < 0 ? whole : whole.left(lineBreak);
            }
        }
        // An event without a description is skipped too, as its empty text lacks the required
        // opening.
        if (!start || !title || !description.startsWith(QLatin1String("Public holiday")))
            continue;

        QString name = *title;
        name.remove(QLatin1String(" (regional holiday)"));
        name = clippedHolidayText(std::move(name));
        std::optional<QString> region;
        // The prefix is 18 characters long, so "Public holiday in Bavaria" leaves "Bavaria".
        if (description.startsWith(QLatin1String("Public holiday in ")))
            region = clippedHolidayText(description.mid(18));
        for (const QString& key : dates(*start, end))
            merge(days, key, name, region);
    }
    return days;
}

QStringList HolidayFeed::dates(const QString& from, const std::optional<QString>& to)
{
    const std::optional<QDate> start = readDate(from);
    if (!start)
        return {};
    std::optional<QDate> end = to ? readDate(*to) : std::nullopt;
    // A missing or unreadable end makes it a one-day event.
    if (!end)
        end = start->addDays(1);

    QStringList keys;
    // From 20251225 to 20251227 this gives the 25th and 26th. An end on or before the start gives
    // no days here, and the start day is then added below.
    for (QDate d = *start; d < *end && keys.size() < 14; d = d.addDays(1))
        keys.append(dayKey(d));
    if (keys.isEmpty())
        keys.append(dayKey(*start));
    return keys;
}
