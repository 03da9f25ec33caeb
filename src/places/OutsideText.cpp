/*
 * Looks for characters that affect direction and, only when it finds one, copies the text between
 * isolate marks while balancing the isolates inside. A separate step turns control characters and
 * separators into spaces, and embedded runs that step first.
 */
#include "places/OutsideText.h"

namespace {

constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popIsolate = u'\u2069';

// Characters that are right to left themselves or change the direction of others.
bool turnsDirection(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString isolated(const QString& text)
{
    bool turns = false;
    for (qsizetype i = 0; i < text.size() && !turns; ++i) {
        char32_t c = text[i].unicode();
        // Letters above U+FFFF, some of them right to left, take two units, and only the joined
        // pair has their direction.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        turns = turnsDirection(QChar::direction(c));
    }
    if (!turns)
        return text;

    QString out;
    out.reserve(text.size() + 2);
    out.append(QChar(firstStrongIsolate));
    int open = 0;
    // Single units are enough here, since the isolate characters all lie below U+10000.
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
            ++open;
        } else if (direction == QChar::DirPDI) {
            // A pop with nothing of its own open would close ours.
            if (open == 0)
                continue;
            --open;
        }
        out.append(c);
    }
    // Closes what the text left open: RLI "a" comes out as FSI RLI "a" PDI PDI, while a stray PDI
    // before "a" gives FSI "a" PDI.
    for (; open > 0; --open)
        out.append(QChar(popIsolate));
    out.append(QChar(popIsolate));
    return out;
}

QString oneLine(const QString& text)
{
    QString out = text;
    // Replaced one for one, so the length stays the same and "\r\n" becomes two spaces.
    for (QChar& c : out) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            c = u' ';
    }
    return out;
}

QString embedded(const QString& text)
{
    // In this order because a paragraph separator left inside would end the isolate early.
    return isolated(oneLine(text));
}
