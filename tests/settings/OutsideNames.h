#pragma once

#include "SettingsFixture.h"
#include "places/OutsideText.h"

// Names from the user, the holiday feed and the geocoder, which the view draws inside its own lines.
inline const QString cairo = QStringLiteral("القاهرة");
// A name pasted from somewhere with a line separator in it.
inline const QString split = QStringLiteral("Tel\u2028Aviv");

inline bool oneLineOnly(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

// London at home, then Cairo under its own name, then a name holding a line separator.
inline QList<Place> places()
{
    QList<Place> out = SettingsFixture::sixPlaces();
    out[1] = makePlace(cairo, QStringLiteral("CAI"), QStringLiteral("Africa/Cairo"));
    out[2] = makePlace(split, QStringLiteral("TLV"), QStringLiteral("Asia/Jerusalem"));
    return out;
}
