#pragma once

#include <QObject>
#include <QPoint>

// Presses of the left or right button anywhere on the desktop, reported wherever the pointer is; the shell
// tells its own windows apart.
class OutsideClicks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void pressed();
};
