#include "look/Hanken.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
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
    // A single variable font draws every weight alike in this Qt, hence one static file per weight. The ears'
    // two weights come first, as the ears are the first thing drawn.
    static const bool registered = [] {
        for (const char* weight : {"400Regular", "600SemiBold", "300Light", "500Medium", "700Bold"}) {
            const QResource file(QStringLiteral(":/fonts/HankenGrotesk_%1.ttf").arg(QLatin1String(weight)));
            if (!file.isValid())
                continue;
            // The files are stored uncompressed in the program, so the font database and every font engine
            // read the program's own mapped bytes: no copy on the heap, where a path to the resource would
            // have each of them read the file afresh.
            const QByteArray bytes = file.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()))
                : file.uncompressedData();
            QFontDatabase::addApplicationFontFromData(bytes);
        }
        return true;
    }();
    Q_UNUSED(registered);
}
