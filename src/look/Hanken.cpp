#include "look/Hanken.h"

#include <QFontDatabase>
#include <QStringList>

QFont hanken(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Hanken Grotesk"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void registerHankenFonts()
{
    // A single variable font draws every weight alike in this Qt, hence one static file per weight.
    static const bool registered = [] {
        for (const char* weight : {"300Light", "400Regular", "500Medium", "600SemiBold", "700Bold"})
            QFontDatabase::addApplicationFont(
                QStringLiteral(":/fonts/HankenGrotesk_%1.ttf").arg(QLatin1String(weight)));
        return true;
    }();
    Q_UNUSED(registered);
}
