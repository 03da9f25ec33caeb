#include "look/Hanken.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

#include <array>
#include <fontconfig/fontconfig.h>
#include <future>

namespace {
std::future<void>& fontConfigReading()
{
    static std::future<void> reading;
    return reading;
}

// A single variable font draws every weight alike in this Qt, hence one static file per weight.
struct File {
    QFont::Weight weight;
    const char* name;
};
constexpr std::array<File, 5> files{{
    {QFont::Light, "300Light"},
    {QFont::Normal, "400Regular"},
    {QFont::Medium, "500Medium"},
    {QFont::DemiBold, "600SemiBold"},
    {QFont::Bold, "700Bold"},
}};

void add(std::size_t index)
{
    static std::array<bool, files.size()> added{};
    if (added[index])
        return;
    added[index] = true;
    if (std::future<void>& reading = fontConfigReading(); reading.valid())
        reading.get();
    const QResource file(QStringLiteral(":/fonts/HankenGrotesk_%1.ttf").arg(QLatin1String(files[index].name)));
    if (!file.isValid())
        return;
    // The files are stored uncompressed in the program, so the font database and every font engine read the
    // program's own mapped bytes: no copy on the heap, where a path to the resource would have each of them
    // read the file afresh.
    const QByteArray bytes = file.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()))
        : file.uncompressedData();
    QFontDatabase::addApplicationFontFromData(bytes);
}
} // namespace

void startReadingFontConfig()
{
    if (!fontConfigReading().valid())
        fontConfigReading() = std::async(std::launch::async, [] { FcInit(); });
}

QFont hanken(int pixelSize, QFont::Weight weight)
{
    registerHankenWeight(weight);
    QFont font;
    font.setFamilies({QStringLiteral("Hanken Grotesk"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void registerHankenWeight(QFont::Weight weight)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].weight == weight) {
            add(i);
            return;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        add(i);
}

void registerHankenFonts()
{
    registerHankenWeight(QFont::Normal);
    registerHankenWeight(QFont::DemiBold);
}
