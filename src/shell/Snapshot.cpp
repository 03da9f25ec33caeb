#include "shell/Snapshot.h"

#include "look/NotchUI.h"
#include "look/Palette.h"
#include "look/Picture.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "model/TimeParser.h"
#include "places/CityLookUp.h"
#include "places/SnapshotMode.h"
#include "platform/LoginItem.h"
#include "platform/WholeFile.h"
#include "ribbon/RenderRibbon.h"
#include "settings/RenderSettings.h"
#include "settings/WelcomeView.h"
#include "shell/NotchView.h"

#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// A picture's background, with an empty margin around the view on it.
class Backdrop : public QWidget {
public:
    Backdrop(QColor colour, int margin, QWidget* content)
        : m_colour(colour)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(0);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// A picture has no geocoder: a look-up is never answered.
class NoCityLookUp final : public CityLookUp {
public:
    void lookUp(const QString&, QObject*, std::function<void(QList<City>)>) override { }
};

// The picture shows opening at login switched on, and a snapshot run touches no autostart file.
class StillLoginItem final : public LoginItem {
public:
    bool enabled() const override { return true; }
    void set(bool) override { }
};

constexpr int notchMargin = 30;
constexpr quint32 notchBackground = 0x3A4A5A;

// The store and the settings view take plain ints: a 64-bit number is held at the ends of that range, never cut to its
// low bits.
int narrowed(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> value(const QProcessEnvironment& environment, const char* name)
{
    const QString key = QLatin1String(name);
    if (!environment.contains(key))
        return std::nullopt;
    return environment.value(key);
}

void writeIfDrawn(const QString& path, const std::optional<QByteArray>& png)
{
    if (png)
        Snapshot::writePicture(path, *png);
}

} // namespace

namespace Snapshot {

std::optional<qint64> wholeNumber(const QString& text)
{
    const qsizetype digitsFrom = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    // from_chars takes a minus but no plus; the text is plain ASCII by now.
    const QByteArray ascii = text.mid(text.startsWith(u'+') ? 1 : 0).toLatin1();
    qint64 number = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), number);
    if (error != std::errc() || end != ascii.constData() + ascii.size())
        return std::nullopt;
    return number;
}

SnapshotSettings read(const QProcessEnvironment& environment)
{
    const auto present = [&](const char* name) { return environment.contains(QLatin1String(name)); };
    const auto number = [&](const char* name) -> std::optional<qint64> {
        const std::optional<QString> text = value(environment, name);
        return text ? wholeNumber(*text) : std::nullopt;
    };

    SnapshotSettings s;
    s.snapshot = value(environment, "TAVIMORE_SNAPSHOT");
    s.notch = value(environment, "TAVIMORE_NOTCH");
    s.settings = value(environment, "TAVIMORE_SETTINGS");
    s.welcome = value(environment, "TAVIMORE_WELCOME");
    s.five = present("TAVIMORE_FIVE");
    s.travel = value(environment, "TAVIMORE_TRAVEL");
    s.roll = present("TAVIMORE_ROLL");
    s.update = value(environment, "TAVIMORE_UPDATE");
    s.col = number("TAVIMORE_COL");
    s.minutes = number("TAVIMORE_MINUTES");
    s.time = value(environment, "TAVIMORE_TIME");
    // Pieces are kept as written: " london" is a label of its own.
    s.hide = value(environment, "TAVIMORE_HIDE").value_or(QString()).split(u',', Qt::SkipEmptyParts);
    if (const std::optional<QString> format = value(environment, "TAVIMORE_FORMAT"))
        s.format = HourFormat::fromRawValue(*format);
    s.light = present("TAVIMORE_LIGHT");
    s.query = value(environment, "TAVIMORE_QUERY");
    s.edit = number("TAVIMORE_EDIT");
    return s;
}

void prepare(const SnapshotSettings& settings, Store& store, NotchUI& ui)
{
    setSnapshotMode();

    if (settings.five) {
        Config c = store.config();
        c.places.removeIf([](const Place& p) { return p.label == QLatin1String("San Francisco"); });
        store.showWithoutSaving(c);
    }
    if (settings.travel) {
        Config c = store.config();
        if (*settings.travel == QLatin1String("ask"))
            c.travel.reset();
        else
            c.travel = Travel{store.computerZoneId(), *settings.travel == QLatin1String("here")};
        store.showWithoutSaving(c);
    }
    if (settings.roll) {
        Config c = store.config();
        c.rolling = true;
        store.showWithoutSaving(c);
    }
    ui.setUpdateReady(settings.update);
    if (settings.col)
        store.propose(narrowed(*settings.col));
    if (settings.minutes)
        store.setDuration(narrowed(*settings.minutes));
    if (settings.time) {
        if (const std::optional<QDateTime> moment = TimeParser::parse(*settings.time, store))
            store.show(*moment);
    }
    for (const QString& label : settings.hide)
        store.hide(label);
    if (settings.format)
        store.setFormat(*settings.format);
    ui.setExpanded(true);
    ui.setShowTimes(true);
    ui.setPanelShown(true);
}

ColourScheme scheme(const SnapshotSettings& settings)
{
    return settings.light ? ColourScheme::light : ColourScheme::dark;
}

bool writePicture(const QString& path, const QByteArray& bytes)
{
    // The picture goes where it is asked to, into a folder that is there: none is made for it.
    if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    // A picture that cannot be written is skipped without a word, as the run promises.
    return !WholeFile::write(path, bytes);
}

void writePictures(const SnapshotSettings& settings, Store& store, NotchUI& ui)
{
    if (settings.snapshot)
        writeIfDrawn(*settings.snapshot, pngData(renderRibbon(store, ui, scheme(settings), true, true)));
    if (settings.settings) {
        NoCityLookUp cities;
        StillLoginItem login;
        const std::optional<int> editing = settings.edit ? std::optional<int>(narrowed(*settings.edit)) : std::nullopt;
        writeIfDrawn(*settings.settings,
            pngData(renderSettingsPicture(
                store, ui, cities, login, scheme(settings), settings.query.value_or(QString()), editing)));
    }
    if (settings.welcome) {
        WelcomeView card(store, ui, [](bool) {});
        applyColourScheme(&card, scheme(settings));
        writeIfDrawn(*settings.welcome, pngData(renderPicture(card)));
    }
    if (settings.notch) {
        // The notch keeps its own colours: no scheme is given to it.
        Backdrop picture(Color::hex(notchBackground), notchMargin, new NotchView(store, ui));
        writeIfDrawn(*settings.notch, pngData(renderPicture(picture)));
    }
}

void run(const SnapshotSettings& settings, Store& store, NotchUI& ui)
{
    prepare(settings, store, ui);
    writePictures(settings, store, ui);
}

} // namespace Snapshot
