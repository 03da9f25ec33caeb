#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of a regular file (after links) of at most limit bytes; nothing for anything else.
// A FIFO, a device or a link to one is never opened for a wait or read without end.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit);

// Whether something stands at path (after links) that readRegularFile refuses: a FIFO, a device,
// a folder, or a file larger than limit.
bool isRefusedFile(const QString& path, qint64 limit);
