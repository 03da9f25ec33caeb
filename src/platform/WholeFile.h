#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files replaced as a whole: the bytes go to a temporary file beside the old one, and only when every
// step of that (write, flush, sync) succeeded does it take the old file's place. On a full or read-only
// disk the old file stays as it was; Qt's QSaveFile alone would commit a short file after a failed flush.
namespace WholeFile {

// Writes bytes to path, making its folder first; the reason it failed, or nothing when the file on disk
// now holds exactly these bytes.
std::optional<QString> write(const QString& path, const QByteArray& bytes);

// write, and a failure said once on stderr; true when saved.
bool save(const QString& path, const QByteArray& bytes);

// Says on stderr that action ("save", "set aside") failed for path, once per action, folder and reason for
// the whole run: a full disk is told once, not at every save, and nothing else is ever printed.
void report(const QString& action, const QString& path, const QString& reason);

} // namespace WholeFile
