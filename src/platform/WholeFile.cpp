#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
// The file engine notes that a write failed but not why; errno, taken at once, still says it.
QString reason(int code, const QSaveFile& file)
{
    return code != 0 ? qt_error_string(code) : file.errorString();
}
} // namespace

namespace WholeFile {

std::optional<QString> write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();

    // Any failed step leaves the temporary file behind to be removed; the old file is never touched.
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString why = reason(errno, file);
        file.cancelWriting();
        return why;
    }
    errno = 0;
    if (!file.flush()) {
        const QString why = reason(errno, file);
        file.cancelWriting();
        return why;
    }
    // Some file systems only find out at sync that the blocks are not there; one that cannot sync at all
    // (EINVAL, EROFS on a special file) has nothing more to tell.
    if (::fdatasync(file.handle()) != 0) {
        const int code = errno;
        if (code != EINVAL && code != EROFS) {
            file.cancelWriting();
            return reason(code, file);
        }
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

bool save(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> failure = write(path, bytes);
    if (failure)
        report(QStringLiteral("save"), path, *failure);
    return !failure;
}

void report(const QString& action, const QString& path, const QString& reason)
{
    static QMutex mutex;
    static QSet<QString> told;
    const QString kind = action + u'\n' + QFileInfo(path).absolutePath() + u'\n' + reason;
    {
        const QMutexLocker lock(&mutex);
        if (told.contains(kind))
            return;
        told.insert(kind);
    }
    const QByteArray line = QStringLiteral("tavimore: could not %1 %2: %3\n").arg(action, path, reason).toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}

} // namespace WholeFile
