#include "model/ConfigFile.h"

#include "places/RegularFile.h"
#include "places/SnapshotMode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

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
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = QDir::homePath();
    return ConfigFile(QDir::isAbsolutePath(data) ? data + QStringLiteral("/Tavimore/places.json") : QString(),
        QDir::isAbsolutePath(home) ? home + QStringLiteral("/.config/lumbrel/places.json") : QString());
}

Config ConfigFile::load(const QString& macZone)
{
    if (m_path.isEmpty())
        return Config::defaults(macZone);

    // A snapshot run writes nothing, so it reads the older file where it lies instead of copying it.
    QString source = m_path;
    if (!QFileInfo::exists(m_path) && !m_olderPath.isEmpty() && QFileInfo::exists(m_olderPath)) {
        // An older file that is no plain file of a sane size is not adopted.
        if (const std::optional<QByteArray> older = readRegularFile(m_olderPath, largestFile)) {
            if (snapshotMode()) {
                source = m_olderPath;
            } else {
                QDir().mkpath(QFileInfo(m_path).absolutePath());
                QSaveFile copy(m_path);
                if (copy.open(QIODevice::WriteOnly) && copy.write(*older) == older->size())
                    copy.commit();
            }
        }
    }

    if (!QFileInfo::exists(source)) {
        m_damaged = false;
        const Config config = Config::defaults(macZone).tidied(macZone);
        save(config);
        return config;
    }

    // A FIFO, a device or a huge file counts as one that cannot be decoded.
    std::optional<Config> decoded;
    bool foreignKeys = false;
    if (const std::optional<QByteArray> bytes = readRegularFile(source, largestFile))
        decoded = decodeConfig(*bytes, macZone, &foreignKeys);
    if (!decoded) {
        if (source == m_path)
            m_damaged = true;
        return Config::defaults(macZone);
    }

    m_damaged = false;
    const Config config = decoded->tidied(macZone);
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

void ConfigFile::save(const Config& config)
{
    if (snapshotMode() || m_path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QByteArray bytes = encodeConfig(config);

    // The damaged file must be safe before anything replaces it; when it cannot be moved, keep it.
    if (m_damaged && !setDamagedFileAside())
        return;

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(bytes);
    file.commit();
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
        if (QFileInfo::exists(aside))
            continue;
        if (!QFile::rename(m_path, aside))
            return false;
        m_damaged = false;
        return true;
    }
    return false;
}
