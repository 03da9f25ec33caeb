/*
 * Puts the store's current state on the clipboard and confirms it with a flash message. Each copy
 * builds its content, offers it to the clipboard and calls flash only when the clipboard took it,
 * so a failed copy leaves the message already showing untouched. flash hands the scheduler a
 * delayed step that clears the message again.
 */
#include "shell/Copier.h"

#include "model/Store.h"
#include "platform/Clipboard.h"
#include "platform/Scheduler.h"

Copier::Copier(Store& store, Clipboard& clipboard, Scheduler& scheduler,
    std::function<std::optional<QByteArray>()> picture, QObject* context)
    : m_store(store)
    , m_clipboard(clipboard)
    , m_scheduler(scheduler)
    , m_picture(std::move(picture))
    , m_context(context ? context : &store)
{
}

QString Copier::inviteMessage(const QString& range, int places)
{
    return QStringLiteral("Copied %1 for %2 places \u2014 paste it into the email").arg(range).arg(places);
}

QString Copier::textMessage()
{
    return QStringLiteral("Copied the times as text \u2014 paste them into a message");
}

QString Copier::pictureMessage()
{
    return QStringLiteral("Copied as a picture \u2014 paste it to the people in the meeting");
}

void Copier::copyInvite()
{
    // The argument of value_or is evaluated first, so the fairest column is worked out even when
    // there is a proposal.
    const QDateTime moment = m_store.proposal().value_or(m_store.instant(m_store.fairestCol()));
    if (!m_clipboard.setText(m_store.emailText(moment)))
        return;
    flash(inviteMessage(m_store.range(moment, m_store.homeRow()), int(m_store.visiblePlaces().size())));
}

void Copier::copyText()
{
    if (m_clipboard.setText(m_store.asText(m_store.focus())))
        flash(textMessage());
}

void Copier::copyPicture()
{
    // Calling an empty std::function throws, so a missing picture source is treated like a failed
    // rendering.
    const std::optional<QByteArray> png = m_picture ? m_picture() : std::nullopt;
    if (png && !png->isEmpty() && m_clipboard.setPng(*png))
        flash(pictureMessage());
}

void Copier::flash(const std::optional<QString>& text)
{
    m_store.setFlash(text);
    if (!text || !m_context)
        return;
    // The step runs later and may find the store gone; the guarded pointer then reads null where a
    // captured reference would dangle.
    QPointer<Store> store(&m_store);
    m_scheduler.after(flashTime, m_context, [store, text] {
        // A newer message keeps its own full time.
        if (store && store->flash() == text)
            store->setFlash(std::nullopt);
    });
}
