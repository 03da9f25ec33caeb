#include "platform/UserFolders.h"

#include <QDir>

namespace {
QString absolute(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}
} // namespace

namespace UserFolders {

QString home()
{
    return absolute("HOME");
}

QString data()
{
    const QString data = absolute("XDG_DATA_HOME");
    if (!data.isEmpty())
        return data;
    const QString home = UserFolders::home();
    return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".local/share"));
}

} // namespace UserFolders
