#include "model/ConfigFile.h"

#include "places/RegularFile.h"
#include "places/SnapshotMode.h"
#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {
// Far above any real configuration of six places.
constexpr qint64 largestFile = 1024 * 1024;
} // namespace

ConfigFile::ConfigFile(QString path, QString olderPath)
    : m_path(std::move(path))
    , m_olderPath(std::move(olderPath))
{
}

ConfigFile ConfigFile::standard()
{
    const QString data = UserFolders::data();
    const QString home = UserFolders::home();
    return ConfigFile(data.isEmpty() ? QString() : data + QStringLiteral("/Tavimore/places.json"),
        home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".config/lumbrel/places.json")));
}

Config ConfigFile::load(const QString& computerZone)
{
    m_computerZone = computerZone;
    if (m_path.isEmpty())
        return Config::defaults(computerZone);

    // A snapshot run writes nothing, so it reads the older file where it lies instead of copying it.
    QString source = m_path;
    if (!QFileInfo::exists(m_path) && !m_olderPath.isEmpty() && QFileInfo::exists(m_olderPath)) {
        // An older file that is no plain file of a sane size is not adopted.
        if (const std::optional<QByteArray> older = readRegularFile(m_olderPath, largestFile)) {
            if (snapshotMode())
                source = m_olderPath;
            else
                WholeFile::save(m_path, *older);
        }
    }

    if (!QFileInfo::exists(source)) {
        m_damaged = false;
        Config config = Config::defaults(computerZone).tidied(computerZone);
        save(config);
        return config;
    }

    if (std::optional<Config> config = loadWhole(source, computerZone))
        return *config;
    if (source == m_path)
        m_damaged = true;
    return Config::defaults(computerZone);
}

std::optional<Config> ConfigFile::loadWhole(const QString& source, const QString& computerZone)
{
    // A FIFO, a device or a huge file counts as one that cannot be decoded.
    std::optional<Config> decoded;
    bool foreignKeys = false;
    if (const std::optional<QByteArray> bytes = readRegularFile(source, largestFile))
        decoded = decodeConfig(*bytes, computerZone, &foreignKeys);
    if (!decoded)
        return std::nullopt;

    m_damaged = false;
    const Config config = decoded->tidied(computerZone);
    auto labels = [](const Config& c) {
        QStringList out;
        for (const Place& p : c.places)
            out.append(p.label);
        return out;
    };
    if (foreignKeys || config.favourites != decoded->favourites || labels(config) != labels(*decoded))
        save(config);
    return config;
}

std::optional<Config> ConfigFile::save(const Config& config)
{
    if (snapshotMode() || m_path.isEmpty())
        return std::nullopt;
    const QByteArray bytes = encodeConfig(config);

    if (m_damaged) {
        // Another program may have been writing the file just as it was loaded. When it is whole now, it
        // is the user's own and wins over this edit, made on defaults shown only for want of it.
        if (std::optional<Config> whole = loadWhole(m_path, m_computerZone))
            return whole;
        // The damaged file must be safe before anything replaces it; when it cannot be moved, keep it.
        if (!setDamagedFileAside())
            return std::nullopt;
    }

    WholeFile::save(m_path, bytes);
    return std::nullopt;
}

bool ConfigFile::setDamagedFileAside()
{
    if (!QFileInfo::exists(m_path)) {
        m_damaged = false;
        return true;
    }
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int n = 1; n < 1000; ++n) {
        QString aside = m_path + QStringLiteral(".damaged-") + stamp;
        if (n > 1)
            aside += u'-' + QString::number(n);
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        // rename(2) itself: QFile::rename falls back to copying, which on a full disk could leave a short copy.
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) != 0) {
            WholeFile::report(QStringLiteral("set aside"), m_path, qt_error_string(errno));
            return false;
        }
        m_damaged = false;
        return true;
    }
    return false;
}
