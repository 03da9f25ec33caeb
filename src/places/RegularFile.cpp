#include "places/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, since opening some devices already does something; looked at again
    // once open, for whatever was put there in between. Without O_NONBLOCK a FIFO's open waits for a writer.
    struct stat before { };
    if (::stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_size > limit)
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat opened { };
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > limit) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte more than it said it held tells of a file still growing.
    const QByteArray bytes = file.read(qint64(opened.st_size) + 1);
    if (bytes.size() > opened.st_size || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool isRefusedFile(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    return info.exists() && (!info.isFile() || info.size() > limit);
}
