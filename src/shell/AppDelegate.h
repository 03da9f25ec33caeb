#pragma once

#include "look/NotchUI.h"
#include "model/Store.h"

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRectF>
#include <QScreen>

// The program's shell: it owns the one store and the one notch state for the life of the process, and
// carries out the launch.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The store is made first, so the configuration is loaded and the holidays asked for before launch.
    explicit AppDelegate(Store::Services services, QObject* parent = nullptr);

    Store& store() { return m_store; }
    NotchUI& ui() { return m_ui; }

    // The notch in Qt's desktop coordinates (its top edge is its screen's top edge), and its screen;
    // zero and none until the first findNotch.
    const QRectF& notch() const { return m_notch; }
    QScreen* screen() const { return m_screen; }

    // Measures the notch afresh and gives its size to the notch state. With no screen at all the last
    // measurement stays.
    void findNotch();

    // The launch, once the application object exists: no window of its own, the panels' typeface, the
    // notch, then either the snapshot pictures or the rest of the start. True when the run's work is done
    // and the program should leave (a snapshot run).
    bool applicationDidFinishLaunching(const QProcessEnvironment& environment);

private:
    Store m_store;
    NotchUI m_ui;
    QRectF m_notch;
    QPointer<QScreen> m_screen;
};
