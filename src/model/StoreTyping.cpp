// Typing a meeting time: every edit previews what the text says, Return keeps it, Esc puts back what
// was there before.
#include "model/Store.h"

#include "model/TimeParser.h"

// Every edit is read against the day shown when typing began. A preview moves the strip, and reading
// the next edit against the moved strip would make the answer depend on the texts typed before it:
// in the rolling view at 14:22, "1" is tomorrow 13:00, and "15" typed after it would then be
// tomorrow too instead of today.

void Store::startTyping(const QString& text)
{
    m_beforeTyping = {m_proposal, m_dayOffset};
    setTimeQuery(text);
    preview();
}

void Store::preview()
{
    if (!m_timeQuery)
        return;
    if (const std::optional<QDateTime> moment = TimeParser::parse(*m_timeQuery, *this, m_beforeTyping.second)) {
        show(*moment);
    } else if (m_timeQuery->isEmpty()) {
        setProposal(m_beforeTyping.first);
        setDayOffset(m_beforeTyping.second);
    }
    // A text that reads as nothing (yet) keeps the last preview.
}

void Store::finishTyping(bool keep)
{
    // What was saved belongs to typing under way; once backToNow has ended it, there is nothing to restore.
    if (!m_timeQuery)
        return;
    if (!keep) {
        setProposal(m_beforeTyping.first);
        setDayOffset(m_beforeTyping.second);
    }
    setTimeQuery(std::nullopt);
}

bool Store::timeQueryValid() const
{
    if (!m_timeQuery)
        return false;
    return TimeParser::parse(*m_timeQuery, *this, m_beforeTyping.second).has_value();
}
