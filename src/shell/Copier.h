#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class Clipboard;
class QObject;
class Scheduler;
class Store;

// The ribbon's three ways out through the clipboard, each confirmed by a short message in place of the
// hint line. A copy the clipboard did not take shows no message.
class Copier {
public:
    // picture: the ribbon as PNG bytes in the panel's current scheme (solid, no hints), or nothing when
    // rendering fails. context: the clearing steps die with it (the store when none is given).
    Copier(Store& store, Clipboard& clipboard, Scheduler& scheduler, std::function<std::optional<QByteArray>()> picture,
        QObject* context);

    void copyInvite(); // the proposed meeting (else the fairest hour) as e-mail text
    void copyText(); // every visible place's time at the focus
    void copyPicture(); // the ribbon as a PNG
    // Shows text (or clears the message) and clears it 2.5 s later unless a newer text replaced it.
    void flash(const std::optional<QString>& text);

    static constexpr int flashTime = 2500;

    static QString inviteMessage(const QString& range, int places);
    static QString textMessage();
    static QString pictureMessage();

private:
    Store& m_store;
    Clipboard& m_clipboard;
    Scheduler& m_scheduler;
    std::function<std::optional<QByteArray>()> m_picture;
    QPointer<QObject> m_context;
};
