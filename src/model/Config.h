#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One configured place as stored in places.json. Absent optionals mean the default applies.
struct Place {
    QString label;
    QString shortCode{};
    QString zone{}; // empty: this computer's zone
    std::optional<bool> home{};
    std::optional<QString> abbr{};
    std::optional<QList<double>> work{}; // [start, end]; any other length counts as absent
    std::optional<QList<qint64>> workdays{}; // 1 = Sunday … 7 = Saturday
    std::optional<bool> holidays{};
    std::optional<QStringList> daysOff{}; // day keys "yyyy-mm-dd"

    bool operator==(const Place&) const = default;
};

// The user's answer to the travel question for one zone.
struct Travel {
    QString zone;
    bool here = false;

    bool operator==(const Travel&) const = default;
};

// Everything the user configures, the root of places.json.
struct Config {
    QString hourFormat = QStringLiteral("24h");
    QStringList homeZones;
    QStringList favourites;
    bool clickSound = true;
    QString appearance = QStringLiteral("system");
    qint64 meetingMinutes = 60;
    bool welcomed = false;
    std::optional<Travel> travel;
    bool rolling = false;
    QList<Place> places;

    bool operator==(const Config&) const = default;

    // The ten top-level keys, in field order.
    static const QStringList& keyNames();

    // A new configuration for a computer in computerZone.
    static Config defaults(const QString& computerZone);
    static QList<Place> defaultPlaces(const QString& computerZone);
    static QStringList defaultFavourites(const QString& computerZone);

    // Home first and alone, favourites rebuilt; an empty place list gives the whole default.
    Config tidied(const QString& computerZone) const;

    int homeIndex() const;

    // Labels compare without regard to case.
    static bool same(const QString& a, const QString& b);
};

// Strict decoding: a value of the wrong type anywhere, or text that is not a JSON object, gives nothing.
// foreignKeys, when given, tells whether the object holds a top-level key outside keyNames().
std::optional<Config> decodeConfig(const QByteArray& json, const QString& computerZone, bool* foreignKeys = nullptr);

// Pretty-printed, keys sorted, optionals written only when set.
QByteArray encodeConfig(const Config& config);
