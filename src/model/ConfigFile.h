#pragma once

#include "model/Config.h"

#include <QString>

// places.json on disk: loading with the older file's adoption, saving whole, and the note that
// the file on disk is damaged, so it is moved aside before anything replaces it.
class ConfigFile {
public:
    // An empty path means there is nowhere to keep the file: defaults are used and nothing is saved.
    ConfigFile(QString path, QString olderPath);

    // $XDG_DATA_HOME/Tavimore/places.json and ~/.config/lumbrel/places.json, when those are absolute.
    static ConfigFile standard();

    const QString& path() const { return m_path; }

    Config load(const QString& macZone);
    void save(const Config& config);

private:
    bool setDamagedFileAside();

    QString m_path;
    QString m_olderPath;
    bool m_damaged = false;
};
