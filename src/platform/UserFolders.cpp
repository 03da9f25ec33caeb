/*
 * Every folder passes through one check that turns an unset, empty or relative variable into an
 * empty string, so isEmpty() is the one test a caller needs.
 */
#include "platform/UserFolders.h"

#include <QDir>

namespace {
QString absolute(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The variable's folder, else the fallback under an absolute home, else none.
QString underHome(const char* variable, const char* fallback)
{
    QString folder = absolute(variable);
    if (!folder.isEmpty())
        return folder;
    const QString home = absolute("HOME");
    // With XDG_DATA_HOME=data and HOME=/home/u/, the relative value is dropped and the result is
    // /home/u/.local/share.
    return home.isEmpty() ? QString() : QDir(home).filePath(QLatin1String(fallback));
}
} // namespace

namespace UserFolders {

QString home()
{
    return absolute("HOME");
}

QString data()
{
    return underHome("XDG_DATA_HOME", ".local/share");
}

QString config()
{
    return underHome("XDG_CONFIG_HOME", ".config");
}

} // namespace UserFolders
