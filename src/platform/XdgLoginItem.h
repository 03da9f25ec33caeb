#pragma once

#include "platform/LoginItem.h"

// The program's entry in the user's XDG autostart folder, $XDG_CONFIG_HOME/autostart/tavimore.desktop.
// It is on exactly while the file is there and not marked Hidden; switching off removes the file.
class XdgLoginItem final : public LoginItem {
public:
    // binary is what the entry starts: the running program unless a test names another.
    explicit XdgLoginItem(QString binary = {});

    bool enabled() const override;
    bool present() const override;
    void set(bool on) override;

    // The entry's file, empty when there is no usable configuration folder.
    static QString path();
    // Where an installation puts the program, the one place first-run registration starts it from.
    static QString installedBinary();
    // The Exec value that starts this program, escaped for a desktop entry; empty when no entry can
    // name it (a control character in the path).
    static QString execValue(const QString& binary);

private:
    QString m_binary;
};
