/*
 * Gives out the build's key and, for a non-empty one, a driver that does nothing; callers must
 * expect null.
 */
#include "platform/Updater.h"

QString updaterKey()
{
    return QStringLiteral(TAVIMORE_UPDATER_KEY);
}

std::unique_ptr<UpdaterDriver> createUpdater(const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    return std::make_unique<NullUpdaterDriver>();
}
