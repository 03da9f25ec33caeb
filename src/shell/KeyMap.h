#pragma once

#include <QObject>
#include <QString>
#include <functional>

class NotchUI;
class QKeyEvent;
class Scheduler;
class Store;

// One key as the keyboard map sees it, whatever the platform: Command is Ctrl, Option is Alt.
struct KeyPress {
    int key = 0; // Qt::Key
    QString text; // the typed characters, modifiers applied
    QString unmodified; // the characters ignoring modifiers except Shift (an upper-case W for Ctrl+Shift+W)
    bool command = false; // Ctrl held
    bool shift = false;
    // Works under xcb for letters, digits, [ ] and arrows.
    static KeyPress from(const QKeyEvent& event);
};

// The keys of the open main panel, read before the views see them.
class KeyMap {
public:
    struct Actions {
        std::function<void()> closePanel, layoutPanel, copyText, copyPicture, quit, updates;
        std::function<void()> caretToEnd; // move the typed-time field's caret to its end (run 0.05 s after a digit)
    };
    KeyMap(Store& store, NotchUI& ui, Scheduler& scheduler, Actions actions);

    // True: taken (the shell swallows the event); otherwise the views get it.
    bool handle(const KeyPress& key);

    static constexpr int caretDelay = 50;

private:
    bool ribbonLetter(QChar letter);
    static void run(const std::function<void()>& action);

    Store& m_store;
    NotchUI& m_ui;
    Scheduler& m_scheduler;
    Actions m_actions;
    QObject m_context; // delayed steps die with the map
};
