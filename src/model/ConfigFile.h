#pragma once

#include "model/Config.h"

#include <QString>

// places.json on disk: loading with the older file's adoption, saving whole, and the note that
// the file on disk is damaged, so it is moved aside before anything replaces it.
class ConfigFile {
public:
    // An empty path means there is nowhere to keep the file: defaults are used and nothing is saved.
    ConfigFile(QString path, QString olderPath);

    // <data folder>/Tavimore/places.json and ~/.config/lumbrel/places.json (UserFolders); empty paths
    // without a usable home.
    static ConfigFile standard();

    const QString& path() const { return m_path; }

    Config load(const QString& computerZone);
    // Writes config, unless the file the last load found damaged has become whole since: then nothing is
    // written or set aside, and that file's configuration, loaded as load would, is given back to be
    // shown instead of config.
    std::optional<Config> save(const Config& config);

private:
    std::optional<Config> loadWhole(const QString& source, const QString& computerZone);
    bool setDamagedFileAside();

    QString m_path;
    QString m_olderPath;
    bool m_damaged = false;
    QString m_computerZone; // of the last load, for reading the damaged file again
};
