/*
 * Ties the clock format to its text through one switch: fromRawValue accepts exactly what rawValue
 * writes, and next steps round the ring 24h, 12h, utc.
 */
#include "model/HourFormat.h"

std::optional<HourFormat> HourFormat::fromRawValue(const QString& text)
{
    for (const Value value : allCases) {
        if (HourFormat(value).rawValue() == text)
            return HourFormat(value);
    }
    return std::nullopt;
}

HourFormat HourFormat::atStartup(const QString& configText)
{
    // Lower-casing happens here because fromRawValue compares exactly: "12H" gives h12, "noon"
    // gives h24.
    return fromRawValue(configText.toLower()).value_or(h24);
}

QString HourFormat::rawValue() const
{
    switch (m_value) {
    case h12:
        return QStringLiteral("12h");
    case utc:
        return QStringLiteral("utc");
    case h24:
        break;
    }
    return QStringLiteral("24h");
}

HourFormat HourFormat::next() const
{
    switch (m_value) {
    case h24:
        return h12;
    case h12:
        return utc;
    case utc:
        break;
    }
    return h24;
}
