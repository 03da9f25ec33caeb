#pragma once

#include <QObject>

// The display's own word that its screens changed: outputs turned on or off, modes, arrangement. Qt says
// nothing when the last output goes dark (it keeps a placeholder screen of the same size), so the shell
// listens here as well as to Qt's screens.
class ScreenChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};
