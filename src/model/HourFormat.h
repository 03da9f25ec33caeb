#pragma once

#include <QString>
#include <array>
#include <optional>

// The clock format. The t key steps it for the rest of the run; the configuration's text only picks
// the one the program starts with.
class HourFormat {
public:
    enum Value { h24, h12, utc };

    constexpr HourFormat(Value value = h24)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    static constexpr std::array<Value, 3> allCases{h24, h12, utc};

    // "24h", "12h" or "utc", exactly as written: this is what snapshot settings give.
    static std::optional<HourFormat> fromRawValue(const QString& text);

    // The configuration's text, case ignored; anything unknown means 24 hours.
    static HourFormat atStartup(const QString& configText);

    QString rawValue() const;
    HourFormat next() const;
    bool twelve() const { return m_value == h12; }

private:
    Value m_value;
};
