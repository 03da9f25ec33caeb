#pragma once

#include <QObject>

// The program's name on the session bus, which keeps it to one per session, and the two signals other
// programs send it.
class SessionBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Another process holds the name already.
    virtual bool taken() = 0;
    // Takes the name and starts listening; false when another process has it. Without a bus there is
    // nobody to clash with, so that counts as taken by us.
    virtual bool claim() = 0;

    static constexpr const char* name = "com.velcordimant.tavimore";

signals:
    void toggle();
    void settings();
};
