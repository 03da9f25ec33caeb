#include "model/TimeParser.h"

#include "model/Store.h"
#include "model/WallClock.h"
#include "places/Cities.h"
#include "places/Fold.h"
#include "places/Weekday.h"

#include <QHash>
#include <QRegularExpression>

namespace TimeParser {

namespace {

constexpr qint64 day = 86400;

// Common zone words; they win over the catalogue, so "ist" is India and not Istanbul.
const QHash<QString, QString>& abbreviations()
{
    static const QHash<QString, QString> table = [] {
        // Zone identifier, then its words separated by spaces.
        const std::pair<const char*, const char*> groups[] = {
            {"Asia/Kolkata", "ist india"},
            {"America/New_York", "est edt et eastern"},
            {"America/Chicago", "cst cdt ct central"},
            {"America/Denver", "mst mdt mt mountain"},
            {"America/Los_Angeles", "pst pdt pt pacific"},
            {"Europe/London", "gmt bst uk"},
            {"Europe/Paris", "cet cest"},
            {"Asia/Singapore", "sgt"},
            {"Asia/Hong_Kong", "hkt"},
            {"Asia/Tokyo", "jst"},
            {"Asia/Seoul", "kst"},
            {"Asia/Dubai", "gst"},
            {"Australia/Sydney", "aest aedt"},
            {"UTC", "utc z"},
        };
        QHash<QString, QString> out;
        for (const auto& [zone, words] : groups) {
            for (const QString& word : QString::fromLatin1(words).split(u' '))
                out.insert(word, QString::fromLatin1(zone));
        }
        return out;
    }();
    return table;
}

// The catalogue's codes lower-cased, in catalogue order.
const QStringList& catalogueCodes()
{
    static const QStringList codes = [] {
        QStringList out;
        for (const City& city : Cities::curated())
            out.append(city.shortCode.toLower());
        return out;
    }();
    return codes;
}

// A day word: a number of days ahead, or a weekday (1 = Sunday … 7 = Saturday).
struct DayWord {
    bool isWeekday = false;
    int value = 0;
};

const QHash<QString, DayWord>& dayWords()
{
    static const QHash<QString, DayWord> table = [] {
        const std::pair<DayWord, const char*> groups[] = {
            {{false, 0}, "today tonight"},
            {{false, 1}, "tomorrow tmrw tmr tomorow tommorow"},
            {{true, 1}, "sun sunday"},
            {{true, 2}, "mon monday"},
            {{true, 3}, "tue tues tuesday"},
            {{true, 4}, "wed weds wednesday"},
            {{true, 5}, "thu thur thurs thursday"},
            {{true, 6}, "fri friday"},
            {{true, 7}, "sat saturday"},
        };
        QHash<QString, DayWord> out;
        for (const auto& [meaning, words] : groups) {
            for (const QString& word : QString::fromLatin1(words).split(u' '))
                out.insert(word, meaning);
        }
        return out;
    }();
    return table;
}

// Hour, then minutes after ":", "." or "h" or straight after the hour, then am or pm not followed by a
// letter, then the place. Unicode properties make a no-break space white space, as a typed "9 pm" with
// one from a pasted text should read; they also let \d take any script's digits, which readDecimal
// turns away.
const QRegularExpression& timePattern()
{
    static const QRegularExpression re = [] {
        QRegularExpression r(
            QStringLiteral(
                R"(^(\d{1,2})(?:[:.h](\d{2})|(\d{2}))?\s*(?:(am|pm|a\.m\.|p\.m\.|a|p)(?![a-z]))?(?:\s+|(?=[^\d\s])|$)(.*)$)"),
            QRegularExpression::UseUnicodePropertiesOption);
        r.optimize();
        return r;
    }();
    return re;
}

// Digits 0–9 only: a fullwidth "９" is a digit to the pattern but no number to the parser.
std::optional<int> readDecimal(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

template <typename Pred> QStringView trimmedBy(QStringView text, Pred strip)
{
    while (!text.isEmpty() && strip(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && strip(text.back()))
        text.chop(1);
    return text;
}

bool isPunctuation(QChar c)
{
    return c.isPunct();
}

bool isSpaceOrPunctuation(QChar c)
{
    return c.isSpace() || c.isPunct();
}

// hour:minute in the zone on the day the strip shows, or in the rolling view of today the next time
// the clock reads it.
std::optional<QDateTime> moment(int hour, int minute, const QTimeZone& zone, const Store& store, int dayOffset)
{
    if (store.config().rolling && dayOffset == 0) {
        const QDateTime& now = store.now();
        const QDate today = WallClock::dateOf(now, zone);
        for (int ahead = 0; ahead < 3; ++ahead) {
            const QDate date = today.addDays(ahead);
            if (!date.isValid())
                return std::nullopt;
            const QDateTime at = WallClock::at(date, hour, minute, zone);
            if (at > now)
                return at;
        }
        return std::nullopt;
    }

    // The zone's own day may straddle the strip, so its day before and after are tried too.
    const QDateTime start = store.dayStart(dayOffset);
    const QDateTime end = start.addSecs(day);
    const QDate base = WallClock::dateOf(start, zone);
    for (int shift = -1; shift <= 1; ++shift) {
        const QDate date = base.addDays(shift);
        if (!date.isValid())
            continue;
        const QDateTime at = WallClock::at(date, hour, minute, zone);
        if (at >= start && at < end)
            return at;
    }
    return std::nullopt;
}

} // namespace

std::optional<QTimeZone> zone(const QString& text, const Store& store)
{
    QString t = trimmedBy(QStringView(text), isSpaceOrPunctuation).toString();
    for (const QLatin1StringView prefix :
        {QLatin1StringView("in "), QLatin1StringView("for "), QLatin1StringView("at ")}) {
        if (t.startsWith(prefix))
            t.remove(0, prefix.size());
    }
    for (const QLatin1StringView suffix : {QLatin1StringView(" time"), QLatin1StringView(" local")}) {
        if (t.endsWith(suffix))
            t.chop(suffix.size());
    }
    t = trimSpacesAndTabs(t);

    if (t.isEmpty())
        return store.homeRow().tz;
    for (const Row& row : store.places()) {
        if (row.shortCode.toLower() == t || row.label.toLower().startsWith(t))
            return row.tz;
    }
    if (const auto found = abbreviations().constFind(t); found != abbreviations().constEnd())
        return store.zone(*found);
    const QStringList& codes = catalogueCodes();
    if (const qsizetype at = codes.indexOf(t); at >= 0)
        return store.zone(Cities::curated().at(at).zone);
    const QList<City> found = Cities::search(t);
    if (found.isEmpty())
        return std::nullopt;
    return store.zone(found.first().zone);
}

std::optional<QDateTime> parse(const QString& text, const Store& store)
{
    return parse(text, store, store.dayOffset());
}

std::optional<QDateTime> parse(const QString& text, const Store& store, int dayOffset)
{
    const QString lower = text.toLower();

    bool next = false;
    std::optional<DayWord> dayWord;
    QStringList kept;
    for (const QStringView word : QStringView(lower).split(u' ', Qt::SkipEmptyParts)) {
        // "Tue." and "tue," are day words; "tue.9" is not one and stays in the text.
        const QString w = trimmedBy(word, isPunctuation).toString();
        if (w == u"next") {
            next = true;
            continue;
        }
        if (w == u"on")
            continue;
        if (const auto found = dayWords().constFind(w); found != dayWords().constEnd()) {
            dayWord = *found; // a later day word replaces an earlier one
            continue;
        }
        kept.append(word.toString());
    }
    const QString rest = trimSpacesAndTabs(kept.join(u' '));

    const QRegularExpressionMatch match = timePattern().match(rest);
    if (!match.hasMatch())
        return std::nullopt;

    const QStringView hourDigits = match.capturedView(1);
    const std::optional<int> typedHour = readDecimal(hourDigits);
    if (!typedHour)
        return std::nullopt;
    int hour = *typedHour;
    int minute = 0;
    for (const int group : {2, 3}) {
        if (match.hasCaptured(group)) {
            // Minutes in other scripts' digits fail as the hour does, rather than silently reading as :00.
            const std::optional<int> typedMinute = readDecimal(match.capturedView(group));
            if (!typedMinute)
                return std::nullopt;
            minute = *typedMinute;
            break;
        }
    }

    if (minute > 59)
        return std::nullopt;
    if (!match.hasCaptured(4)) {
        if (hour > 23)
            return std::nullopt;
        // A lone 1 to 6 is an afternoon meeting; written with a leading zero ("06") it is as typed.
        if (hourDigits.size() == 1 && hour >= 1 && hour <= 6)
            hour += 12;
    } else {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = match.capturedView(4).startsWith(u'p');
        if (pm && hour != 12)
            hour += 12;
        else if (!pm && hour == 12)
            hour = 0;
    }

    const std::optional<QTimeZone> tz = zone(match.captured(5), store);
    if (!tz)
        return std::nullopt;
    if (!dayWord)
        return moment(hour, minute, *tz, store, dayOffset);

    const QDate today = WallClock::dateOf(store.now(), *tz);
    int ahead = dayWord->value;
    if (dayWord->isWeekday) {
        ahead = (dayWord->value - weekday(today) + 7) % 7;
        if (next && ahead == 0)
            ahead = 7;
    }
    const QDate date = today.addDays(ahead);
    if (!date.isValid())
        return std::nullopt;
    return WallClock::at(date, hour, minute, *tz);
}

} // namespace TimeParser
