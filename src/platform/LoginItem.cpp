/*
 * Compares the two binaries by resolved path before it asks for or sets the login entry.
 */
#include "platform/LoginItem.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString samePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A missing file has an empty canonical path, so /opt/a/../b then compares as /opt/b.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
} // namespace

void registerAtFirstRun(LoginItem& item, const QString& runningBinary, const QString& installedBinary)
{
    if (runningBinary.isEmpty() || installedBinary.isEmpty() || samePath(runningBinary) != samePath(installedBinary))
        return;
    if (item.present())
        return;
    item.set(true);
}
