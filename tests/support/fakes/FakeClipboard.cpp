/*
 * Both setters count the attempt before the refusal check, and a refused set leaves the earlier
 * text or picture in place.
 */
#include "fakes/FakeClipboard.h"

bool FakeClipboard::setText(const QString& value)
{
    ++sets;
    if (refusing)
        return false;
    text = value;
    png.reset();
    return true;
}

bool FakeClipboard::setPng(const QByteArray& value)
{
    ++sets;
    if (refusing)
        return false;
    png = value;
    text.reset();
    return true;
}
