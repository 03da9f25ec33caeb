#pragma once

#include "model/HourFormat.h"
#include "platform/ColourScheme.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

class NotchUI;
class Store;

// What a snapshot run is asked for: the pictures to write and the state to show in them, read from the
// TAVIMORE_… variables in this order. A present variable may be empty; a number that is not a whole
// number, or a format that is none of the three, counts as absent.
struct SnapshotSettings {
    std::optional<QString> snapshot; // the ribbon picture's path
    std::optional<QString> notch; // the notch picture's path
    std::optional<QString> settings; // the settings picture's path
    std::optional<QString> welcome; // the welcome card's path
    bool five = false; // leave out San Francisco
    std::optional<QString> travel; // "ask", "here", or anything else for planning from home
    bool roll = false; // the rolling day
    std::optional<QString> update; // the version of an update found
    std::optional<qint64> col; // a meeting proposed at this hour column
    std::optional<qint64> minutes; // the meeting's length
    std::optional<QString> time; // a typed time that places the meeting
    QStringList hide; // labels of rows to fold away, as written
    std::optional<HourFormat> format;
    bool light = false; // light pictures instead of dark
    std::optional<QString> query; // the settings view's search text
    std::optional<qint64> edit; // the place whose week editor is open in the settings picture

    // Any of the four pictures named, even by an empty path: this run only draws.
    bool selected() const { return snapshot || notch || settings || welcome; }
    bool operator==(const SnapshotSettings&) const = default;
};

namespace Snapshot {

// An optional + or - and one or more ASCII digits, nothing else, within 64 bits; anything else is nothing.
std::optional<qint64> wholeNumber(const QString& text);

SnapshotSettings read(const QProcessEnvironment& environment);

// Sets the snapshot flag and shows the asked-for state: places, travel answer, rolling day, update,
// proposal, length, typed time, hidden rows, hour format, and the notch expanded with the panel open.
// Nothing is saved.
void prepare(const SnapshotSettings& settings, Store& store, NotchUI& ui);

ColourScheme scheme(const SnapshotSettings& settings);

// Replaces the file at path (relative to the working folder) with bytes, whole or not at all. Folders are not
// made; an empty or unwritable path, or a disk that fills up on the way, gives false and leaves what was there.
bool writePicture(const QString& path, const QByteArray& bytes);

// Draws and writes each picture asked for, in the order ribbon, settings, welcome card, notch; a picture
// that cannot be drawn or written is skipped.
void writePictures(const SnapshotSettings& settings, Store& store, NotchUI& ui);

// prepare, then writePictures.
void run(const SnapshotSettings& settings, Store& store, NotchUI& ui);

} // namespace Snapshot
