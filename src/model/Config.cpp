/*
 * Builds the starting settings from the computer's zone, puts the places and favourites in order,
 * and converts settings from and to JSON. Decoding lays the keys it finds over the defaults and
 * gives either a whole Config or nothing, with one sticky failure flag in Reader deciding which.
 * Encoding leaves out optional values that are unset, which decoding then takes as not given.
 * Decoding doesn't call tidied, so the order of the places and the limit on favourites hold only
 * after a caller has done so.
 */
#include "model/Config.h"

#include "places/Cities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <cmath>

// The top-level keys decodeConfig counts as its own. A new setting has to be added here as well as
// to decodeConfig and encodeConfig, or a file written by this code would be reported as having
// foreign keys.
const QStringList& Config::keyNames()
{
    static const QStringList names{"hourFormat", "homeZones", "favourites", "clickSound", "appearance",
        "meetingMinutes", "welcomed", "travel", "rolling", "places"};
    return names;
}

QList<Place> Config::defaultPlaces(const QString& computerZone)
{
    QString label = Cities::nameOfZone(computerZone).value_or(QString());
    if (label.isEmpty()) {
        // Without a known name the last part of the zone's identifier serves: "America/New_York"
        // gives "New York". An empty identifier has no parts and gives "Home".
        const QStringList pieces = computerZone.split(u'/', Qt::SkipEmptyParts);
        label = pieces.isEmpty() ? QStringLiteral("Home") : QString(pieces.last()).replace(u'_', u' ');
    }

    QList<Place> places{Place{label, shortLabel(label), QString(), true}};
    const Place candidates[] = {
        {"London", "LON", "Europe/London"},
        {"New York", "NYC", "America/New_York"},
        {"Singapore", "SIN", "Asia/Singapore"},
        {"Tokyo", "TYO", "Asia/Tokyo"},
    };
    // Home plus four candidates would make five, so the limit of four drops Tokyo unless an
    // earlier candidate was skipped. With Europe/London as the computer's zone, London is skipped
    // and Tokyo gets in.
    for (const Place& candidate : candidates) {
        if (places.size() == 4)
            break;
        // The label is compared too, because one city can be reached by two zone identifiers: a
        // home labelled "Singapore" under another identifier still keeps the second Singapore out.
        if (candidate.zone != computerZone && candidate.label != label)
            places.append(candidate);
    }
    return places;
}

// Home comes first in defaultPlaces, so this gives home and the first candidate that wasn't
// skipped: London, or New York when home is London.
QStringList Config::defaultFavourites(const QString& computerZone)
{
    QStringList labels;
    for (const Place& place : defaultPlaces(computerZone).mid(0, 2))
        labels.append(place.label);
    return labels;
}

Config Config::defaults(const QString& computerZone)
{
    Config config;
    config.homeZones = {computerZone};
    config.favourites = defaultFavourites(computerZone);
    config.places = defaultPlaces(computerZone);
    return config;
}

// The first place marked home wins. An unset mark counts as not home, and 0 is returned when no
// place is marked, even if the list is empty, so callers must check for that before using it as an
// index.
int Config::homeIndex() const
{
    for (int i = 0; i < places.size(); ++i) {
        if (places[i].home == true)
            return i;
    }
    return 0;
}

bool Config::same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives a copy with exactly one home, at the front, and at most two favourites, the first being
// home's label. With places Paris, Oslo (home), Rome and favourites Rome, Paris, the places become
// Oslo, Paris, Rome and the favourites Oslo, Rome. Without any places the other settings are
// dropped too and the defaults returned.
Config Config::tidied(const QString& computerZone) const
{
    if (places.isEmpty())
        return defaults(computerZone);

    Config out = *this;
    const int home = homeIndex();
    // The marks are set before the move, while the index still fits the list. Other places lose
    // even an explicit false, so only home's mark is written to the file.
    for (int i = 0; i < out.places.size(); ++i)
        out.places[i].home = i == home ? std::optional<bool>(true) : std::nullopt;
    out.places.move(home, 0);

    const QString& homeLabel = out.places.first().label;
    QStringList rebuilt{homeLabel};
    for (const QString& favourite : favourites) {
        if (same(favourite, homeLabel))
            continue;
        // A favourite that matches no place's label is dropped, which also clears out those whose
        // place was renamed or removed.
        const bool named = std::any_of(
            out.places.cbegin(), out.places.cend(), [&](const Place& p) { return same(p.label, favourite); });
        if (named)
            rebuilt.append(favourite);
    }
    out.favourites = rebuilt.mid(0, 2);
    return out;
}

namespace {

// Reads JSON values the way a strict typed decoder would: the first wrong type spoils the whole file.
class Reader {
public:
    // Set by the first wrong type and never cleared, so a Reader serves one document, and what it
    // returned is only good while this is false.
    bool failed = false;

    QString string(const QJsonValue& v)
    {
        if (!v.isString())
            return fail<QString>();
        return v.toString();
    }

    bool boolean(const QJsonValue& v)
    {
        if (!v.isBool())
            return fail<bool>();
        return v.toBool();
    }

    double number(const QJsonValue& v)
    {
        if (!v.isDouble())
            return fail<double>();
        return v.toDouble();
    }

    // Takes whole numbers only: 30.5 fails, as does a string.
    qint64 integer(const QJsonValue& v)
    {
        if (!v.isDouble())
            return fail<qint64>();
        const QVariant variant = v.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return variant.toLongLong();
        // A whole number written with a fraction or exponent still counts, as long as it fits.
        const double d = v.toDouble();
        // The upper bound is excluded because 2^63 is one more than a qint64 holds, while -2^63
        // fits exactly. Outside these bounds the cast below would be undefined.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return fail<qint64>();
        return static_cast<qint64>(d);
    }

    template <typename T, typename F> QList<T> list(const QJsonValue& v, F element)
    {
        if (!v.isArray())
            return fail<QList<T>>();
        QList<T> out;
        for (const QJsonValue item : v.toArray()) {
            out.append(element(item));
            if (failed)
                break;
        }
        return out;
    }

    QStringList strings(const QJsonValue& v)
    {
        return list<QString>(v, [this](const QJsonValue& item) { return string(item); });
    }

    QJsonObject object(const QJsonValue& v)
    {
        if (!v.isObject())
            return fail<QJsonObject>();
        return v.toObject();
    }

    // Absent and null both mean "not given".
    static bool given(const QJsonObject& o, const QString& key)
    {
        const auto it = o.constFind(key);
        return it != o.constEnd() && !it->isNull();
    }

    // Returns an empty value of the caller's type, so a reading method can record the failure and
    // return in one statement.
    template <typename T> T fail()
    {
        failed = true;
        return T();
    }

    // The label, short code and zone are required: a missing key yields an undefined value, which
    // string() rejects. The other fields stay unset when absent or null, and unknown keys inside a
    // place are ignored.
    Place place(const QJsonValue& v)
    {
        const QJsonObject o = object(v);
        if (failed)
            return {};
        Place p;
        p.label = string(o.value(u"label"));
        p.shortCode = string(o.value(u"short"));
        p.zone = string(o.value(u"zone"));
        if (given(o, "home"))
            p.home = boolean(o.value(u"home"));
        if (given(o, "abbr"))
            p.abbr = string(o.value(u"abbr"));
        if (given(o, "work"))
            p.work = list<double>(o.value(u"work"), [this](const QJsonValue& item) { return number(item); });
        if (given(o, "workdays"))
            p.workdays = list<qint64>(o.value(u"workdays"), [this](const QJsonValue& item) { return integer(item); });
        if (given(o, "holidays"))
            p.holidays = boolean(o.value(u"holidays"));
        if (given(o, "daysOff"))
            p.daysOff = strings(o.value(u"daysOff"));
        return p;
    }

    // Both keys are required once a travel object is given.
    Travel travel(const QJsonValue& v)
    {
        const QJsonObject o = object(v);
        return Travel{string(o.value(u"zone")), boolean(o.value(u"here"))};
    }
};

} // namespace

// Returns nothing for malformed JSON, a root that isn't an object, or a wrong type in any key it
// reads. foreignKeys may be null, and is written only on success.
std::optional<Config> decodeConfig(const QByteArray& json, const QString& computerZone, bool* foreignKeys)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();

    Reader r;
    Config c = Config::defaults(computerZone);
    auto has = [&](const char* key) { return Reader::given(o, QLatin1String(key)); };
    if (has("hourFormat"))
        c.hourFormat = r.string(o.value(u"hourFormat"));
    if (has("homeZones"))
        c.homeZones = r.strings(o.value(u"homeZones"));
    // The "notch" key is read only when "favourites" is absent or null. It isn't in keyNames, so a
    // file that has it counts as having foreign keys.
    if (has("favourites"))
        c.favourites = r.strings(o.value(u"favourites"));
    else if (has("notch"))
        c.favourites = r.strings(o.value(u"notch"));
    if (has("clickSound"))
        c.clickSound = r.boolean(o.value(u"clickSound"));
    if (has("appearance"))
        c.appearance = r.string(o.value(u"appearance"));
    if (has("meetingMinutes"))
        c.meetingMinutes = r.integer(o.value(u"meetingMinutes"));
    if (has("welcomed"))
        c.welcomed = r.boolean(o.value(u"welcomed"));
    if (has("travel"))
        c.travel = r.travel(o.value(u"travel"));
    if (has("rolling"))
        c.rolling = r.boolean(o.value(u"rolling"));
    if (has("places"))
        c.places = r.list<Place>(o.value(u"places"), [&r](const QJsonValue& item) { return r.place(item); });
    // Checked once, after every key: until here c may hold empty values left by failed reads.
    if (r.failed)
        return std::nullopt;

    if (foreignKeys) {
        const QStringList& known = Config::keyNames();
        const QStringList keys = o.keys();
        *foreignKeys
            = std::any_of(keys.cbegin(), keys.cend(), [&](const QString& key) { return !known.contains(key); });
    }
    return c;
}

// Writes each plain setting even when it equals its default, so a later change of defaults doesn't
// alter a saved file's meaning.
QByteArray encodeConfig(const Config& config)
{
    // Generic because work hours are doubles and workdays are integers.
    auto numbers = [](const auto& values) {
        QJsonArray array;
        for (const auto value : values)
            array.append(value);
        return array;
    };

    QJsonArray places;
    for (const Place& p : config.places) {
        QJsonObject o{{"label", p.label}, {"short", p.shortCode}, {"zone", p.zone}};
        if (p.home)
            o.insert("home", *p.home);
        if (p.abbr)
            o.insert("abbr", *p.abbr);
        if (p.work)
            o.insert("work", numbers(*p.work));
        if (p.workdays)
            o.insert("workdays", numbers(*p.workdays));
        if (p.holidays)
            o.insert("holidays", *p.holidays);
        if (p.daysOff)
            o.insert("daysOff", QJsonArray::fromStringList(*p.daysOff));
        places.append(o);
    }

    QJsonObject root{
        {"hourFormat", config.hourFormat},
        {"homeZones", QJsonArray::fromStringList(config.homeZones)},
        {"favourites", QJsonArray::fromStringList(config.favourites)},
        {"clickSound", config.clickSound},
        {"appearance", config.appearance},
        {"meetingMinutes", config.meetingMinutes},
        {"welcomed", config.welcomed},
        {"rolling", config.rolling},
        {"places", places},
    };
    if (config.travel)
        root.insert("travel", QJsonObject{{"zone", config.travel->zone}, {"here", config.travel->here}});
    // QJsonObject keeps its keys sorted, which is the order the file is written in.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
