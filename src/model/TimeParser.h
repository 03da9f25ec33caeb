#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

class Store;

// Typed meeting times such as "7:30am ny tue" or "tmrw 5pm pst": an hour with optional minutes and am or
// pm, then a place or zone, with day words anywhere. Reads the store's rows, time axis and clock and
// changes nothing.
namespace TimeParser {

// The moment the text names, or nothing when it is not understood.
std::optional<QDateTime> parse(const QString& text, const Store& store);

// The same, read against the strip dayOffset days from today instead of the one shown.
std::optional<QDateTime> parse(const QString& text, const Store& store, int dayOffset);

// The zone a place text names: the home zone when empty, else a place, a zone word, a catalogue code
// or the first search result, in that order.
std::optional<QTimeZone> zone(const QString& text, const Store& store);

} // namespace TimeParser
