/*
 * Tests the mode that draws the app into PNG files from environment variables. Snapshot::read
 * turns variables into a SnapshotSettings, prepare applies it to a Store and a NotchUI, and
 * writePictures draws and saves the pictures whose paths are set. Most tests pass made-up
 * variables through one or more of these steps, with a StoreFixture supplying the places, the
 * clock and the configuration file. Picture tests read the PNG back and probe single pixels,
 * finding positions in a second settings view laid out the same way. Other tests make a write fail
 * and check what remains on disk.
 */
#include "Colours.h"
#include "FailingDisk.h"
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "fakes/FakeCityLookUp.h"
#include "fakes/FakeLoginItem.h"
#include "look/NotchUI.h"
#include "look/Palette.h"
#include "look/Picture.h"
#include "places/SnapshotMode.h"
#include "platform/LoginItem.h"
#include "settings/SettingsView.h"
#include "settings/controls/PlainButton.h"
#include "shell/Snapshot.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <limits>

// These declarations let the types travel as columns of a test table.
Q_DECLARE_METATYPE(SnapshotSettings)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<Travel>)

using Env = QList<std::pair<QString, QString>>;
// The alias is needed here: the macro would take the comma inside the pair's type as a separator
// between arguments.
Q_DECLARE_METATYPE(Env)

namespace {

// Starts from an empty environment, so variables of the machine running the tests cannot leak in.
// If a name occurs twice, the later value wins.
QProcessEnvironment environment(const Env& variables)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    return env;
}

SnapshotSettings settingsFrom(const Env& variables)
{
    return Snapshot::read(environment(variables));
}

// Four places at home in London, the computer there too, on a Tuesday at 15:00 UTC.
Config fourPlaces()
{
    Config c;
    // Tests rely on this order: index 1 is Tokyo and index 3 is the last place.
    c.places = {makePlace("London", "LON", "Europe/London", true), makePlace("Tokyo", "TYO", "Asia/Tokyo"),
        makePlace("San Francisco", "SF", "America/Los_Angeles"), makePlace("New York", "NYC", "America/New_York")};
    return c;
}

// Labels in the store's own order, so a comparison also checks that the order was kept.
QStringList labels(const Store& store)
{
    QStringList out;
    for (const Place& p : store.config().places)
        out << p.label;
    return out;
}

// A store and a NotchUI after Snapshot::prepare, as a run has them before it draws. The fixture is
// kept as a member because the store it makes is used through a pointer for as long as this object
// lives.
struct Prepared {
    StoreFixture fixture;
    NotchUI ui;
    Store* store = nullptr;

    explicit Prepared(const Env& variables, QString computerZone = QStringLiteral("Europe/London"))
        : fixture(std::move(computerZone))
    {
        // The configuration has to be on disk before make() builds the store from it.
        fixture.writeConfig(fourPlaces());
        store = &fixture.make();
        Snapshot::prepare(settingsFrom(variables), *store, ui);
    }
};

// Gives a null image when the file is absent or is no PNG, which callers test with isNull.
QImage picture(const QString& path)
{
    return QImage(path, "PNG");
}

// The settings picture of a prepared run, written as the run writes it.
QImage settingsPicture(Prepared& p, Env variables)
{
    // Only the drawing step happens here. A variable that acts in prepare, such as the rolling
    // day, must also have been given to Prepared, while the search text and the editor index are
    // read from these variables. The image is loaded before the temporary folder goes away.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.png"));
    variables.append({QStringLiteral("TAVIMORE_SETTINGS"), path});
    Snapshot::writePictures(settingsFrom(variables), *p.store, p.ui);
    return picture(path);
}

// The same view laid out as the picture draws it, to find where its parts are; a point of the view is two
// pixels of the picture.
struct SettingsLayout {
    // The fakes come before the view because the view's constructor is given both.
    FakeCityLookUp cities;
    FakeLoginItem login;
    SettingsView view;

    SettingsLayout(Prepared& p, ColourScheme scheme, const QString& query = {}, std::optional<int> editing = {})
        : view(*p.store, p.ui, cities, login, query, editing)
    {
        // Keeps the view off the screen even if something shows it.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        applyColourScheme(&view, scheme);
        // Drawing it once delivers the resizes a hidden view holds back, which place its parts.
        renderPicture(view);
    }

    // Finds a part by its object name and gives its rectangle in the view's coordinates, whatever
    // parents lie between. A missing name ends the whole test program, because every probe that
    // follows would be meaningless.
    QRect rectOf(const QString& name) const
    {
        const QWidget* w = view.findChild<QWidget*>(name);
        if (!w)
            qFatal("no %s in the settings view", qPrintable(name));
        return QRect(w->mapTo(&view, QPoint(0, 0)), w->size());
    }
    // The label that shows text, as still text, if there is one.
    const QLabel* label(const QString& text) const
    {
        for (const QLabel* l : view.findChildren<QLabel*>()) {
            // Visibility is asked relative to the view. The view itself is never shown, so plain
            // isVisible would be false for each label.
            if (l->text() == text && l->isVisibleTo(&view))
                return l;
        }
        return nullptr;
    }
};

// Turns a point of the view into a pixel of the picture: (10.5, 4) is read at (21, 8).
QColor pixel(const QImage& image, QPointF point)
{
    return image.pixelColor((point * 2).toPoint());
}

// Picture pixels inside a view rectangle that differ from the given background.
QList<QColor> inked(const QImage& image, const QRect& area, const QColor& background)
{
    QList<QColor> out;
    // QRect's bottom is the last row inside, so the limit is (bottom + 1) × 2. A rectangle with
    // rows 3 to 6 covers pixel rows 6 to 13.
    for (int y = area.top() * 2; y < (area.bottom() + 1) * 2; ++y) {
        for (int x = area.left() * 2; x < (area.right() + 1) * 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!near(c, background))
                out.append(c);
        }
    }
    return out;
}

// The width in points that ink covers inside a view rectangle.
qreal inkedWidth(const QImage& image, const QRect& area, const QColor& background)
{
    // The starting values make any inked pixel replace both ends, and leave right below left when
    // there is none, which gives 0. Ink from pixel 10 to pixel 29 is (29 − 10 + 1) / 2 = 10 points
    // wide.
    int left = std::numeric_limits<int>::max(), right = -1;
    for (int y = area.top() * 2; y < (area.bottom() + 1) * 2; ++y) {
        for (int x = area.left() * 2; x < (area.right() + 1) * 2; ++x) {
            if (!near(image.pixelColor(x, y), background)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < left ? 0 : (right - left + 1) / 2.0;
}

} // namespace

// The early tests check how variables are read, the middle ones what prepare does to the store,
// and the later ones the files and pixels that are written.
class SnapshotTest : public QObject {
    Q_OBJECT

private slots:
    // One optional sign followed by ASCII digits is a number if it fits in 64 bits. Everything
    // else gives no value rather than a partial or limited one: spaces, other scripts' digits,
    // other notations and overflow.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("number");
        const std::optional<qint64> none;
        QTest::newRow("plain digits") << "5" << std::optional<qint64>(5);
        QTest::newRow("a leading zero") << "07" << std::optional<qint64>(7);
        QTest::newRow("a plus sign") << "+5" << std::optional<qint64>(5);
        QTest::newRow("a minus sign") << "-5" << std::optional<qint64>(-5);
        QTest::newRow("minus zero") << "-0" << std::optional<qint64>(0);
        QTest::newRow("64-bit maximum") << "9223372036854775807"
                                        << std::optional<qint64>(std::numeric_limits<qint64>::max());
        QTest::newRow("64-bit minimum") << "-9223372036854775808"
                                        << std::optional<qint64>(std::numeric_limits<qint64>::min());
        // This is 2^32 + 45. Cut to 32 bits it would read as 45, so the row shows that the full
        // value survives.
        QTest::newRow("above 32 bits") << "4294967341" << std::optional<qint64>(4294967341LL);
        QTest::newRow("one past the 64-bit maximum") << "9223372036854775808" << none;
        QTest::newRow("one past the 64-bit minimum") << "-9223372036854775809" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("a sign alone") << "+" << none;
        QTest::newRow("two signs") << "+-5" << none;
        QTest::newRow("a leading space") << " 5" << none;
        QTest::newRow("a trailing space") << "5 " << none;
        QTest::newRow("hexadecimal") << "0x5" << none;
        QTest::newRow("a decimal point") << "5.0" << none;
        QTest::newRow("an Arabic-Indic digit") << QStringLiteral("\u0665") << none;
        QTest::newRow("full-width digits") << QStringLiteral("\uFF15") << none;
        QTest::newRow("words") << "five" << none;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, number);
        QCOMPARE(Snapshot::wholeNumber(text), number);
    }

    // Each row sets one variable and compares the whole struct, which also proves that no other
    // field changed. The last column says whether the variable by itself switches the picture mode
    // on; the four picture paths do, the others only adjust a picture.
    void eachVariableAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<SnapshotSettings>("expected");
        QTest::addColumn<bool>("selected");

        // Starts from default settings and applies one change, so a row states only what differs.
        const auto with = [](auto change) {
            SnapshotSettings s;
            change(s);
            return s;
        };
        QTest::newRow("SNAPSHOT") << "TAVIMORE_SNAPSHOT"
                                  << "r.png" << with([](auto& s) { s.snapshot = QStringLiteral("r.png"); }) << true;
        QTest::newRow("NOTCH") << "TAVIMORE_NOTCH"
                               << "n.png" << with([](auto& s) { s.notch = QStringLiteral("n.png"); }) << true;
        QTest::newRow("SETTINGS") << "TAVIMORE_SETTINGS"
                                  << "s.png" << with([](auto& s) { s.settings = QStringLiteral("s.png"); }) << true;
        QTest::newRow("WELCOME") << "TAVIMORE_WELCOME"
                                 << "w.png" << with([](auto& s) { s.welcome = QStringLiteral("w.png"); }) << true;
        QTest::newRow("FIVE") << "TAVIMORE_FIVE"
                              << "1" << with([](auto& s) { s.five = true; }) << false;
        QTest::newRow("TRAVEL") << "TAVIMORE_TRAVEL"
                                << "here" << with([](auto& s) { s.travel = QStringLiteral("here"); }) << false;
        QTest::newRow("ROLL") << "TAVIMORE_ROLL"
                              << "1" << with([](auto& s) { s.roll = true; }) << false;
        QTest::newRow("UPDATE") << "TAVIMORE_UPDATE"
                                << "2.1" << with([](auto& s) { s.update = QStringLiteral("2.1"); }) << false;
        QTest::newRow("COL") << "TAVIMORE_COL"
                             << "9" << with([](auto& s) { s.col = 9; }) << false;
        QTest::newRow("MINUTES") << "TAVIMORE_MINUTES"
                                 << "45" << with([](auto& s) { s.minutes = 45; }) << false;
        QTest::newRow("TIME") << "TAVIMORE_TIME"
                              << "9am NY" << with([](auto& s) { s.time = QStringLiteral("9am NY"); }) << false;
        // The value is a list even when it names one place.
        QTest::newRow("HIDE") << "TAVIMORE_HIDE"
                              << "Tokyo" << with([](auto& s) { s.hide = QStringList{QStringLiteral("Tokyo")}; })
                              << false;
        QTest::newRow("FORMAT") << "TAVIMORE_FORMAT"
                                << "12h" << with([](auto& s) { s.format = HourFormat::h12; }) << false;
        QTest::newRow("LIGHT") << "TAVIMORE_LIGHT"
                               << "1" << with([](auto& s) { s.light = true; }) << false;
        QTest::newRow("QUERY") << "TAVIMORE_QUERY"
                               << "par" << with([](auto& s) { s.query = QStringLiteral("par"); }) << false;
        QTest::newRow("EDIT") << "TAVIMORE_EDIT"
                              << "2" << with([](auto& s) { s.edit = 2; }) << false;
        QTest::newRow("a name in lower case is another variable") << "tavimore_snapshot"
                                                                  << "r.png" << SnapshotSettings{} << false;
    }
    void eachVariableAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(SnapshotSettings, expected);
        QFETCH(bool, selected);
        const SnapshotSettings read = settingsFrom({{name, value}});
        QVERIFY(read == expected);
        QCOMPARE(read.selected(), selected);
    }

    // A variable that is set but empty is not the same as one that is absent. Switches count as
    // on, and texts and paths hold an empty string. Numbers, the hide list and the hour format
    // have no meaning when empty and stay at their defaults.
    void emptyValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SnapshotSettings>("expected");
        const auto with = [](auto change) {
            SnapshotSettings s;
            change(s);
            return s;
        };
        // The run is then in picture mode with a path that cannot be written, which writePicture
        // answers with false.
        QTest::newRow("an empty ribbon path still selects the mode")
            << "TAVIMORE_SNAPSHOT" << with([](auto& s) { s.snapshot = QString(); });
        QTest::newRow("an empty notch path still selects the mode")
            << "TAVIMORE_NOTCH" << with([](auto& s) { s.notch = QString(); });
        QTest::newRow("an empty settings path still selects the mode")
            << "TAVIMORE_SETTINGS" << with([](auto& s) { s.settings = QString(); });
        QTest::newRow("an empty welcome path still selects the mode")
            << "TAVIMORE_WELCOME" << with([](auto& s) { s.welcome = QString(); });
        QTest::newRow("presence alone leaves out San Francisco")
            << "TAVIMORE_FIVE" << with([](auto& s) { s.five = true; });
        QTest::newRow("an empty travel answer is an answer")
            << "TAVIMORE_TRAVEL" << with([](auto& s) { s.travel = QString(); });
        QTest::newRow("presence alone rolls the day") << "TAVIMORE_ROLL" << with([](auto& s) { s.roll = true; });
        QTest::newRow("an empty version is an update")
            << "TAVIMORE_UPDATE" << with([](auto& s) { s.update = QString(); });
        // An empty text is no number, so the field stays unset instead of becoming 0, which would
        // be a column.
        QTest::newRow("an empty column is no number") << "TAVIMORE_COL" << SnapshotSettings{};
        QTest::newRow("an empty length is no number") << "TAVIMORE_MINUTES" << SnapshotSettings{};
        QTest::newRow("an empty time is kept for the parser")
            << "TAVIMORE_TIME" << with([](auto& s) { s.time = QString(); });
        QTest::newRow("an empty hide list hides nothing") << "TAVIMORE_HIDE" << SnapshotSettings{};
        QTest::newRow("an empty format is none") << "TAVIMORE_FORMAT" << SnapshotSettings{};
        QTest::newRow("presence alone makes light pictures")
            << "TAVIMORE_LIGHT" << with([](auto& s) { s.light = true; });
        QTest::newRow("an empty search text") << "TAVIMORE_QUERY" << with([](auto& s) { s.query = QString(); });
        QTest::newRow("an empty editor index is no number") << "TAVIMORE_EDIT" << SnapshotSettings{};
    }
    void emptyValues()
    {
        QFETCH(QString, name);
        QFETCH(SnapshotSettings, expected);
        // A null QString is stored as an empty value, so the variable is present in the
        // environment.
        QVERIFY(settingsFrom({{name, QString()}}) == expected);
    }

    // The rows mix texts that wholeNumber refuses with two that it accepts, "+5" and "-0". What is
    // checked is that all three numeric variables follow the same rule.
    void numbersThatAreNotWholeCountAsAbsent_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* text : {"+5", "-0", " 5", "5 ", "0x5", "9223372036854775808"})
            QTest::newRow(text) << QString::fromLatin1(text);
        QTest::newRow("Arabic-Indic five") << QStringLiteral("\u0665");
    }
    void numbersThatAreNotWholeCountAsAbsent()
    {
        QFETCH(QString, value);
        const SnapshotSettings s
            = settingsFrom({{"TAVIMORE_COL", value}, {"TAVIMORE_MINUTES", value}, {"TAVIMORE_EDIT", value}});
        // The expected value comes from wholeNumber itself, whose own results wholeNumbers pins
        // down.
        const std::optional<qint64> number = Snapshot::wholeNumber(value);
        QCOMPARE(s.col, number);
        QCOMPARE(s.minutes, number);
        QCOMPARE(s.edit, number);
    }

    // The list is split at commas and nothing is trimmed. The columns keep apart the pieces as
    // they are read and the rows that end up hidden, since a piece may match no place.
    void hideSplitting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QStringList>("hiddenRows");
        // The second piece starts with a space, so it does not equal "London" and that row stays
        // visible.
        QTest::newRow("a space after the comma belongs to the label")
            << "Tokyo, London" << QStringList{"Tokyo", " London"} << QStringList{"Tokyo"};
        QTest::newRow("without the space both are hidden")
            << "Tokyo,London" << QStringList{"Tokyo", "London"} << QStringList{"London", "Tokyo"};
        QTest::newRow("empty pieces are dropped") << ",,Tokyo,,," << QStringList{"Tokyo"} << QStringList{"Tokyo"};
        QTest::newRow("only commas hide nothing") << ",," << QStringList{} << QStringList{};
        QTest::newRow("case is ignored") << "NEW YORK" << QStringList{"NEW YORK"} << QStringList{"New York"};
        QTest::newRow("an unknown label hides no row") << "Paris" << QStringList{"Paris"} << QStringList{};
    }
    void hideSplitting()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, pieces);
        QFETCH(QStringList, hiddenRows);
        QCOMPARE(settingsFrom({{"TAVIMORE_HIDE", value}}).hide, pieces);

        Prepared p({{"TAVIMORE_HIDE", value}});
        // The store holds the pieces in lower case, which is how "NEW YORK" finds "New York".
        // Unknown pieces such as "Paris" are kept as well.
        QSet<QString> lowered;
        for (const QString& piece : pieces)
            lowered.insert(piece.toLower());
        QCOMPARE(p.store->hidden(), lowered);
        QStringList hidden;
        for (const Row& row : p.store->places()) {
            if (p.store->isHidden(row))
                hidden << row.label;
        }
        // Sorted so that the comparison does not depend on the order of the rows; the expected
        // lists are in alphabetical order.
        hidden.sort();
        QCOMPARE(hidden, hiddenRows);
    }

    // The values are matched exactly, with case and spaces counting. The format travels as an int
    // because the enum is not declared as a table type here.
    void hourFormat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("format");
        QTest::newRow("12h") << "12h" << int(HourFormat::h12);
        QTest::newRow("utc") << "utc" << int(HourFormat::utc);
        QTest::newRow("24h over a 12-hour configuration") << "24h" << int(HourFormat::h24);
        QTest::newRow("UTC in capitals changes nothing") << "UTC" << int(HourFormat::h12);
        QTest::newRow("12H in capitals changes nothing") << "12H" << int(HourFormat::h12);
        QTest::newRow("a space changes nothing") << " utc" << int(HourFormat::h12);
    }
    void hourFormat()
    {
        QFETCH(QString, value);
        QFETCH(int, format);
        // The configuration starts the store in 12 hours, so a format that changes nothing shows.
        StoreFixture fixture;
        Config c = fourPlaces();
        // Twelve hours, so that the "24h" row must cause a real change and a refused value leaves
        // something other than 24 hours behind.
        c.hourFormat = QStringLiteral("12h");
        fixture.writeConfig(c);
        Store& store = fixture.make();
        NotchUI ui;
        Snapshot::prepare(settingsFrom({{"TAVIMORE_FORMAT", value}}), store, ui);
        QCOMPARE(int(store.format()), format);
        // The format is changed for the pictures only; the configuration keeps the stored choice.
        QCOMPARE(store.config().hourFormat, QStringLiteral("12h"));
    }

    void travel_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<Travel>>("travel");
        const QString tokyo = QStringLiteral("Asia/Tokyo");
        // An empty optional means that no answer is stored. In the other rows the flag is true for
        // planning from where the computer is and false for planning from home.
        QTest::newRow("ask clears the answer") << "ask" << std::optional<Travel>();
        QTest::newRow("here plans from the computer's zone") << "here" << std::optional<Travel>(Travel{tokyo, true});
        QTest::newRow("home plans from home") << "home" << std::optional<Travel>(Travel{tokyo, false});
        // Only the exact word "here" plans from the computer's zone, so capitals fall to the home
        // answer.
        QTest::newRow("any other text plans from home") << "HERE" << std::optional<Travel>(Travel{tokyo, false});
        QTest::newRow("an empty value plans from home") << "" << std::optional<Travel>(Travel{tokyo, false});
    }
    void travel()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<Travel>, travel);
        // Away in Tokyo, with an answer already stored, so that "ask" has one to clear.
        StoreFixture fixture(QStringLiteral("Asia/Tokyo"));
        Config c = fourPlaces();
        // Takes Tokyo out, so the zone the computer is in belongs to none of the places, while
        // home stays in London.
        c.places.removeAt(1);
        c.homeZones = QStringList{QStringLiteral("Europe/London")};
        c.travel = Travel{QStringLiteral("Asia/Tokyo"), true};
        fixture.writeConfig(c);
        Store& store = fixture.make();
        const QByteArray before = fixture.configBytes();
        NotchUI ui;
        Snapshot::prepare(settingsFrom({{"TAVIMORE_TRAVEL", value}}), store, ui);
        QCOMPARE(store.config().travel, travel);
        // The answer changes in memory alone: the file must be the same byte for byte.
        QCOMPARE(fixture.configBytes(), before);
    }

    void fiveLeavesOutSanFranciscoOnly()
    {
        StoreFixture fixture;
        Config c = fourPlaces();
        // Same zone as San Francisco and the same name in lower case. It stays in the list, which
        // shows that the place is left out by its exact label and not by zone or by a loose match.
        c.places.append(makePlace("san francisco", "SFO", "America/Los_Angeles"));
        fixture.writeConfig(c);
        Store& store = fixture.make();
        const QByteArray before = fixture.configBytes();
        NotchUI ui;
        Snapshot::prepare(settingsFrom({{"TAVIMORE_FIVE", ""}}), store, ui);
        QCOMPARE(labels(store), (QStringList{"London", "Tokyo", "New York", "san francisco"}));
        QCOMPARE(fixture.configBytes(), before);
    }

    void rollAndUpdate()
    {
        // A run without variables first, to show that both are off by default and that the
        // variables below switch them on.
        Prepared plain({});
        QVERIFY(!plain.store->config().rolling);
        QVERIFY(!plain.ui.updateReady());

        Prepared p({{"TAVIMORE_ROLL", ""}, {"TAVIMORE_UPDATE", "2.4.1"}});
        QVERIFY(p.store->config().rolling);
        QCOMPARE(p.ui.updateReady(), std::optional<QString>(QStringLiteral("2.4.1")));
    }

    // A number outside the day moves to the nearest hour column, 0 or 23, while a text that is no
    // number proposes nothing at all.
    void proposalColumn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<int>>("column");
        QTest::newRow("a column") << "9" << std::optional<int>(9);
        QTest::newRow("with a plus sign") << "+9" << std::optional<int>(9);
        QTest::newRow("below the day is its first hour") << "-3" << std::optional<int>(0);
        QTest::newRow("past the day is its last hour") << "40" << std::optional<int>(23);
        QTest::newRow("2^32 + 45 is past the day, not column 45 cut short") << "4294967341" << std::optional<int>(23);
        // Cut to 32 bits this would be 5, a valid column. The expected 0 shows that the limit is
        // applied to the 64-bit value.
        QTest::newRow("-2^32 + 5 is before the day") << "-4294967291" << std::optional<int>(0);
        QTest::newRow("the 64-bit maximum") << "9223372036854775807" << std::optional<int>(23);
        QTest::newRow("one past the 64-bit maximum proposes nothing") << "9223372036854775808" << std::optional<int>();
        QTest::newRow("a padded number proposes nothing") << " 5" << std::optional<int>();
        QTest::newRow("hexadecimal proposes nothing") << "0x5" << std::optional<int>();
        QTest::newRow("an Arabic-Indic digit proposes nothing") << QStringLiteral("\u0665") << std::optional<int>();
    }
    void proposalColumn()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<int>, column);
        Prepared p({{"TAVIMORE_COL", value}});
        // An absent column must leave the store without any proposal, not with one at the first
        // hour.
        if (!column) {
            QVERIFY(!p.store->proposal());
            return;
        }
        QVERIFY(p.store->proposal());
        // Compared with the store's own instant for the column, so the test need not repeat how
        // hours map to times.
        QCOMPARE(*p.store->proposal(), p.store->instant(*column));
    }

    // A length that is a number but not on offer becomes 60, while a text that is no number leaves
    // the stored 30 alone.
    void minutesWithColumn_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("duration");
        QTest::newRow("45 minutes") << "45" << 45;
        QTest::newRow("15 minutes") << "+15" << 15;
        QTest::newRow("a length not offered reads as 60") << "20" << 60;
        // Cut to 32 bits this would be 45, a length on offer, so 60 shows that the whole value was
        // looked at.
        QTest::newRow("2^32 + 45 is not 45") << "4294967341" << 60;
        QTest::newRow("not a number keeps the stored length") << "45 " << 30;
    }
    void minutesWithColumn()
    {
        QFETCH(QString, minutes);
        QFETCH(int, duration);
        StoreFixture fixture;
        Config c = fourPlaces();
        // Differs from 60, so the fallback and the stored length can be told apart.
        c.meetingMinutes = 30;
        fixture.writeConfig(c);
        Store& store = fixture.make();
        const QByteArray before = fixture.configBytes();
        NotchUI ui;
        // The last column of the day, where the length of the meeting matters most.
        Snapshot::prepare(settingsFrom({{"TAVIMORE_COL", "23"}, {"TAVIMORE_MINUTES", minutes}}), store, ui);
        QCOMPARE(store.duration(), duration);
        // The meeting is placed again with its length, so it still ends within the day.
        QVERIFY(store.proposal());
        // The latest start is the day's end less the length. For 45 minutes that is 1440 − 45 =
        // 1395 minutes, or 23:15, so 23:00 stands; for 60 it is 1380, exactly 23:00.
        const QDateTime latest = store.dayStart().addSecs(qint64(24 * 60 - duration) * 60);
        QCOMPARE(*store.proposal(), std::min(store.instant(23), latest));
        QCOMPARE(fixture.configBytes(), before);
    }

    // The typed time is tried against the column: if it is understood it wins, otherwise the
    // column's proposal remains.
    void typedTime_data()
    {
        QTest::addColumn<Env>("variables");
        QTest::addColumn<QDateTime>("proposal");
        QTest::addColumn<int>("dayOffset");
        // At home in London on Tuesday 7 January 2025, 15:00.
        QTest::newRow("a time the parser understands wins over the column")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", "9am"}} << utc(2025, 1, 7, 9) << 0;
        // New York is five hours behind London in winter, so 7:30 there is 12:30 at home.
        QTest::newRow("a time in another place")
            << Env{{"TAVIMORE_TIME", "7:30am new york"}} << utc(2025, 1, 7, 12, 30) << 0;
        // The day shown moves along with the proposal, so the offset becomes 1; otherwise the
        // proposed time would lie outside the ribbon.
        QTest::newRow("a time tomorrow moves the day to it")
            << Env{{"TAVIMORE_TIME", "tomorrow 9am"}} << utc(2025, 1, 8, 9) << 1;
        // Column 5 is 05:00 at home, which in winter is also 05:00 UTC.
        QTest::newRow("a time not understood leaves the column")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", "soon"}} << utc(2025, 1, 7, 5) << 0;
        QTest::newRow("an empty time leaves the column")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", ""}} << utc(2025, 1, 7, 5) << 0;
    }
    void typedTime()
    {
        QFETCH(Env, variables);
        QFETCH(QDateTime, proposal);
        QFETCH(int, dayOffset);
        Prepared p(variables);
        QCOMPARE(p.store->proposal(), std::optional<QDateTime>(proposal));
        QCOMPARE(p.store->dayOffset(), dayOffset);
    }

    void notchAndPanelShown()
    {
        // Even with no variables, prepare opens the ears with their times and marks the panel as
        // shown, so the pictures show the finished state and not the start of an animation.
        Prepared p({});
        QVERIFY(snapshotMode());
        QVERIFY(p.ui.expanded());
        QVERIFY(p.ui.showTimes());
        QVERIFY(p.ui.panelShown());
        QVERIFY(!p.ui.settingsShown());
        QVERIFY(!p.ui.welcomeShown());
    }

    void colourScheme()
    {
        QCOMPARE(Snapshot::scheme(settingsFrom({})), ColourScheme::dark);
        // Being present is enough, even with an empty value. The scheme follows from the settings
        // alone, so no store has to be prepared.
        QCOMPARE(Snapshot::scheme(settingsFrom({{"TAVIMORE_LIGHT", ""}})), ColourScheme::light);
    }

    void writingPictures()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        // Writing twice to one path replaces the first content completely, including the case
        // where the new one is longer.
        QVERIFY(Snapshot::writePicture(path, "first"));
        QVERIFY(Snapshot::writePicture(path, "second"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));

        // Three paths that cannot be written: none at all, one in a folder that does not exist,
        // and one that is itself a folder. Each returns false; the absent folder is not created
        // and the existing one is left in place.
        QVERIFY(!Snapshot::writePicture(QString(), "bytes"));
        QVERIFY(!Snapshot::writePicture(dir.filePath(QStringLiteral("missing/picture.png")), "bytes"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!Snapshot::writePicture(dir.path(), "bytes"));
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    // A picture is written whole or not at all: the one there stays byte for byte, no short file or
    // temporary is left, the write says it failed, and like every write failure of a run nothing is said.
    void aFailedWriteKeepsThePicture_data()
    {
        // The fault is carried as an int and turned back into the enum in the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("old"); // empty: no picture there before
        QTest::newRow("full disk keeps the old picture") << int(FailingDisk::Fault::full) << QByteArray("old picture");
        QTest::newRow("full disk leaves no picture where there was none")
            << int(FailingDisk::Fault::full) << QByteArray();
        QTest::newRow("read-only folder keeps the old picture")
            << int(FailingDisk::Fault::readOnly) << QByteArray("old picture");
    }
    void aFailedWriteKeepsThePicture()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, old);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pictures"));
        const QString path = folder + QStringLiteral("/picture.png");
        QVERIFY(QDir().mkpath(folder));
        if (!old.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Empty unless the row asks for it, so the folder stays writable in the full-disk rows.
        std::optional<FailingDisk::ReadOnlyFolder> readOnly;
        if (FailingDisk::Fault(fault) == FailingDisk::Fault::readOnly)
            readOnly.emplace(folder, dir.path());
        // Smaller than Qt's write buffer, so the failure comes only when the buffer is flushed.
        const QByteArray bytes(4096, 'p');
        // The write runs in a child process, so the limit does not touch the test itself. The data
        // is 4096 bytes against a limit of 1024, so it cannot fit.
        const FailingDisk::Run run = FailingDisk::inChild(FailingDisk::Fault(fault), 1024, [&] {
            // A write that claims success ends the child with an error code. _exit runs no
            // destructors, so the child does not remove the temporary folder that the parent still
            // uses.
            if (Snapshot::writePicture(path, bytes))
                ::_exit(1);
        });
        // Lifted before the folder is examined and before dir has to delete it.
        readOnly.reset();
        QVERIFY2(run.exited, "the write said it succeeded");
        QCOMPARE(run.stderrText, QByteArray());
        // Hidden files are listed too, so a leftover temporary would be found even if its name
        // starts with a dot.
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (old.isEmpty()) {
            QCOMPARE(left, QStringList());
        } else {
            QCOMPARE(left, QStringList{"picture.png"});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        }
    }

    // A full disk that stops the ribbon stops no other picture, and the run still ends normally.
    void aFullDiskSkipsOnlyThePictureItStops()
    {
        QTemporaryDir dir;
        const QString ribbon = dir.filePath(QStringLiteral("ribbon.png"));
        const QString notch = dir.filePath(QStringLiteral("notch.png"));
        Prepared p({});
        qint64 notchSize = 0;
        {
            // The notch picture's size, drawn as the run draws it, sets a limit the ribbon's cannot fit.
            QTemporaryDir probe;
            Snapshot::writePictures(settingsFrom({{"TAVIMORE_NOTCH", probe.filePath(QStringLiteral("n.png"))},
                                        {"TAVIMORE_SNAPSHOT", probe.filePath(QStringLiteral("r.png"))}}),
                *p.store, p.ui);
            // With the size of the notch picture as the limit, that picture just fits and the
            // larger ribbon does not. The two checks below make sure that this holds before the
            // real run relies on it.
            notchSize = QFileInfo(probe.filePath(QStringLiteral("n.png"))).size();
            QVERIFY(notchSize > 0);
            QVERIFY(QFileInfo(probe.filePath(QStringLiteral("r.png"))).size() > notchSize);
        }
        // The ribbon is drawn first, so its failure comes before the notch picture, which must
        // still be written.
        const FailingDisk::Run run = FailingDisk::inChild(FailingDisk::Fault::full, notchSize, [&] {
            Snapshot::writePictures(
                settingsFrom({{"TAVIMORE_SNAPSHOT", ribbon}, {"TAVIMORE_NOTCH", notch}}), *p.store, p.ui);
        });
        QVERIFY(run.exited);
        QCOMPARE(run.stderrText, QByteArray());
        QVERIFY(!QFileInfo::exists(ribbon));
        QVERIFY(!picture(notch).isNull());
        // The listing also shows that the failed ribbon left no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"notch.png"});
    }

    void notchPicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notch.png"));
        Prepared p({});
        // Fixed measures, so that the picture's size does not depend on the screen the test runs
        // on.
        p.ui.setNotchWidth(184);
        p.ui.setHeight(24);
        Snapshot::writePictures(settingsFrom({{"TAVIMORE_NOTCH", path}}), *p.store, p.ui);
        const QImage image = picture(path);
        // The notch window, 184 + 2 × 92 + 2 × 7 wide, in a 30-point margin, at two pixels a point.
        QCOMPARE(image.size(), QSize(884, 168));
        // Both points lie in the margin of 60 pixels around the window, near the top left and near
        // the bottom, where only the backdrop is drawn.
        QCOMPARE(image.pixelColor(4, 4), QColor(0x3A, 0x4A, 0x5A));
        QCOMPARE(image.pixelColor(442, 160), QColor(0x3A, 0x4A, 0x5A));
        // The cap is black across the middle of the notch.
        QCOMPARE(image.pixelColor(442, 84), QColor(Qt::black));
    }

    void ribbonPicture_data()
    {
        QTest::addColumn<Env>("variables");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("dark without LIGHT") << Env{} << QColor(0x08, 0x1E, 0x32);
        QTest::newRow("light with LIGHT") << Env{{"TAVIMORE_LIGHT", ""}} << QColor(0xF5, 0xF8, 0xFB);
    }
    void ribbonPicture()
    {
        QFETCH(Env, variables);
        QFETCH(QColor, tint);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ribbon.png"));
        // Added before prepare, so both steps see the same variables, as in a real run.
        variables.append({QStringLiteral("TAVIMORE_SNAPSHOT"), path});
        Prepared p(variables);
        Snapshot::writePictures(settingsFrom(variables), *p.store, p.ui);
        const QImage image = picture(path);
        // 1196 points at two pixels each; the height is left open because it depends on the
        // ribbon's contents.
        QCOMPARE(image.width(), 2392);
        // An opaque panel with rounded top corners: the corner itself is clear.
        QCOMPARE(image.pixelColor(8, 100), tint);
        // The panel's corner is rounded and nothing is drawn behind it, so the PNG stays
        // transparent there.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void onePathForTwoPicturesHoldsTheNotch()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("same.png"));
        Prepared p({});
        p.ui.setNotchWidth(184);
        p.ui.setHeight(24);
        // The ribbon is written first and the notch second, so with a shared path the later
        // picture replaces the earlier one. The size below is that of the notch picture.
        Snapshot::writePictures(settingsFrom({{"TAVIMORE_SNAPSHOT", path}, {"TAVIMORE_NOTCH", path}}), *p.store, p.ui);
        QCOMPARE(picture(path).size(), QSize(884, 168));
    }

    void onlyTheSettingsPictureIsWritten_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<QColor>("backdrop");
        QTest::newRow("dark") << false << QColor(0x08, 0x1E, 0x32);
        QTest::newRow("light") << true << QColor(0xF5, 0xF8, 0xFB);
    }
    void onlyTheSettingsPictureIsWritten()
    {
        QFETCH(bool, light);
        QFETCH(QColor, backdrop);
        QTemporaryDir dir;
        Prepared p({});
        const QString path = dir.filePath(QStringLiteral("settings.png"));
        Env variables{{"TAVIMORE_SETTINGS", path}};
        if (light)
            variables.push_back({"TAVIMORE_LIGHT", QString()});
        const SnapshotSettings s = settingsFrom(variables);
        QVERIFY(s.selected());
        Snapshot::writePictures(s, *p.store, p.ui);
        // Asking for the settings picture must not also produce a ribbon or a notch picture.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"settings.png"});
        const QImage image = picture(path);
        // 1196 by 540 points and the 6-point stripe, at two pixels a point.
        QCOMPARE(image.size(), QSize(2392, 1092));
        // The rounded bottom corner shows the full backdrop; everything is opaque.
        QCOMPARE(image.pixelColor(0, image.height() - 1), backdrop);
        // The bottom left corner is covered by the comparison above, so the other three are
        // checked for being opaque.
        for (const QPoint corner :
            {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(image.width() - 1, image.height() - 1)})
            QCOMPARE(image.pixelColor(corner).alpha(), 255);
        // Inside, the panel's own tint, opaque as every picture's panel is.
        const ColourScheme scheme = light ? ColourScheme::light : ColourScheme::dark;
        COMPARE_COLOUR(image.pixelColor(40, 400), Palette::of(scheme).tint);
    }

    // A switch in a picture is drawn from the data, so its place, knob and fill can be computed.
    // Both schemes are tried with the rolling day off and on.
    void settingsSwitchesAreStillDrawings_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("roll");
        QTest::newRow("dark, rolling off") << false << false;
        QTest::newRow("dark, rolling on") << false << true;
        QTest::newRow("light, rolling off") << true << false;
        QTest::newRow("light, rolling on") << true << true;
    }
    void settingsSwitchesAreStillDrawings()
    {
        QFETCH(bool, light);
        QFETCH(bool, roll);
        Env variables;
        if (light)
            variables.push_back({"TAVIMORE_LIGHT", QString()});
        if (roll)
            variables.push_back({"TAVIMORE_ROLL", QString()});
        Prepared p(variables);
        const ColourScheme scheme = light ? ColourScheme::light : ColourScheme::dark;
        const Palette& colours = Palette::of(scheme);
        const QImage image = settingsPicture(p, variables);
        const SettingsLayout layout(p, scheme);

        // The header's switch shows the rolling day; opening at login always shows on, whatever the desktop holds.
        for (const auto& [name, on] :
            {std::pair{QStringLiteral("rolling"), roll}, std::pair{QStringLiteral("login"), true}}) {
            const QRectF r = layout.rectOf(name);
            QCOMPARE(r.size(), QSizeF(26, 15));
            // Three points above the middle of the switch. The colour there is needed because the
            // capsule's fill is blended over it.
            const QColor behind = pixel(image, r.topLeft() + QPointF(13, -3));
            // The knob has radius 6 and keeps 1.5 from the end, so its centre is at 26 − 1.5 − 6 =
            // 18.5 when on and at 7.5 when off. The bare end is probed at 6 or at 20, clear of the
            // knob.
            const QPointF knob = r.topLeft() + QPointF(on ? 26 - 1.5 - 6 : 1.5 + 6, 7.5);
            const QPointF bare = r.topLeft() + QPointF(on ? 6 : 26 - 6, 7.5);
            COMPARE_COLOUR(pixel(image, knob), QColor(Qt::white));
            const QColor capsule = over(on ? colours.button : colours.chipBorder, behind);
            QVERIFY2(near(pixel(image, bare), capsule), describeColours(pixel(image, bare), capsule, name));
        }
    }

    void settingsSearchText_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("no query: the placeholder in mist") << QString() << true;
        QTest::newRow("a query in the text colour") << QStringLiteral("Lis") << false;
    }
    void settingsSearchText()
    {
        QFETCH(QString, query);
        QFETCH(bool, placeholder);
        Env variables;
        // Without a query the variable is left out altogether, since an empty one would count as a
        // search text.
        if (!query.isEmpty())
            variables.append({"TAVIMORE_QUERY", query});
        Prepared p(variables);
        const Palette& colours = Palette::dark();
        const QImage image = settingsPicture(p, variables);
        const SettingsLayout layout(p, ColourScheme::dark, query);
        // The expected placeholder must match the view's text exactly, or no label is found.
        const QString shown = placeholder ? QStringLiteral("A city \u2014 Tokyo, Nairobi, Toronto\u2026") : query;
        const QLabel* label = layout.label(shown);
        QVERIFY(label);
        // Clear of the field's border, which the label may reach.
        const QRect area = QRect(label->mapTo(&layout.view, QPoint(0, 0)), label->size()).adjusted(0, 3, 0, -3);
        // The field is a chip laid over the panel's tint, so the background to subtract is the
        // blend of the two.
        const QColor field = over(colours.chip, colours.tint);
        // The glyphs' solid middles take the colour; none is in the other one.
        const QColor wanted = over(placeholder ? colours.mist : colours.text, field);
        const QColor other = over(placeholder ? colours.text : colours.mist, field);
        const QList<QColor> ink = inked(image, area, field);
        QVERIFY(!ink.isEmpty());
        // One solid pixel in the wanted colour is enough, because smoothed edges give many
        // mixtures. The other text colour must not occur at all, which tells the placeholder from
        // a typed query.
        QVERIFY2(std::any_of(ink.begin(), ink.end(), [&](const QColor& c) { return near(c, wanted); }),
            "the text is drawn in its colour");
        QVERIFY(std::none_of(ink.begin(), ink.end(), [&](const QColor& c) { return near(c, other); }));
    }

    void settingsQueryIsPlainText()
    {
        // Markup would draw a bold x alone; the picture shows every character as typed.
        const QString markup = QStringLiteral("<b>x</b>");
        Prepared p({{"TAVIMORE_QUERY", markup}});
        // The query is given again here because the picture takes the search text from its own
        // variables.
        const QImage image = settingsPicture(p, {{"TAVIMORE_QUERY", markup}});
        const SettingsLayout layout(p, ColourScheme::dark, markup);
        const QLabel* label = layout.label(markup);
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Clear of the field's border, which the label may reach.
        const QRect area = QRect(label->mapTo(&layout.view, QPoint(0, 0)), label->size()).adjusted(0, 3, 0, -3);
        const QColor field = over(Palette::dark().chip, Palette::dark().tint);
        // The width the text needs when each character is drawn. The ink may fall short by up to 4
        // points for the space beside the outer letters; a lone bold x would be much narrower.
        const qreal advance = QFontMetricsF(label->font()).horizontalAdvance(markup);
        QVERIFY2(
            inkedWidth(image, area, field) > advance - 4, qPrintable(QString::number(inkedWidth(image, area, field))));
        // The look-up offer quotes it as typed too.
        const auto* lookUp = layout.view.findChild<PlainButton*>(QStringLiteral("lookUp"));
        QVERIFY(lookUp->isVisibleTo(&layout.view));
        QVERIFY(lookUp->text().contains(markup));
    }

    void settingsWeekEditor_data()
    {
        QTest::addColumn<bool>("light");
        QTest::newRow("dark") << false;
        QTest::newRow("light") << true;
    }
    void settingsWeekEditor()
    {
        QFETCH(bool, light);
        // Index 1 is Tokyo, counting from 0, as the heading checked below confirms.
        Env variables{{"TAVIMORE_EDIT", "1"}};
        if (light)
            variables.push_back({"TAVIMORE_LIGHT", QString()});
        Prepared p(variables);
        const ColourScheme scheme = light ? ColourScheme::light : ColourScheme::dark;
        const Palette& colours = Palette::of(scheme);
        const QImage image = settingsPicture(p, variables);
        QCOMPARE(image.size(), QSize(2392, 1092));
        const SettingsLayout layout(p, scheme, {}, 1);
        QVERIFY(layout.label(QStringLiteral("Tokyo \u2014 working week")));
        // The look-up offer belongs to the search, which gives way to the editor. The widget still
        // exists, so its visibility is what counts.
        QVERIFY(!layout.view.findChild<QWidget*>(QStringLiteral("lookUp"))->isVisibleTo(&layout.view));

        // Tokyo works Monday to Friday: those chips are filled, the weekend's are chips with a border. Probed
        // above the letters, against the card just left of each chip.
        for (int weekday = 1; weekday <= 7; ++weekday) {
            // Weekdays count from Sunday as 1 to Saturday as 7, so Monday to Friday are 2 to 6.
            const bool working = weekday >= 2 && weekday <= 6;
            const QRectF chip = layout.rectOf(QStringLiteral("day-") + QString::number(weekday));
            QCOMPARE(chip.size(), QSizeF(28, 28));
            const QColor card = pixel(image, chip.topLeft() + QPointF(-2, 14));
            const QPointF top = chip.topLeft() + QPointF(14, 4);
            // Both fills may be partly transparent, so the expected colour is the fill blended
            // over the card.
            const QColor expected = over(working ? colours.button : colours.chip, card);
            QVERIFY2(near(pixel(image, top), expected),
                describeColours(pixel(image, top), expected, QStringLiteral("day %1").arg(weekday)));
        }
    }

    // There are four places, so 0 to 3 are valid. Any other value must act as if the variable were
    // absent, not open the nearest place.
    void settingsEditorOutOfRangeOpensNone_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("past the last place") << "4";
        QTest::newRow("far past it") << "9";
        QTest::newRow("below the first") << "-1";
        QTest::newRow("the 64-bit maximum") << "9223372036854775807";
        // Cut to 32 bits this would be 1 and open Tokyo's editor.
        QTest::newRow("2^32 + 1, not place 1 cut short") << "4294967297";
        QTest::newRow("not a whole number") << "1 ";
    }
    void settingsEditorOutOfRangeOpensNone()
    {
        QFETCH(QString, edit);
        Prepared p({});
        // The picture with no editor, against which each row is compared pixel for pixel. Both are
        // drawn from the same prepared store, so the index is the only difference.
        const QImage without = settingsPicture(p, {});
        const QImage with = settingsPicture(p, {{"TAVIMORE_EDIT", edit}});
        QCOMPARE(with.size(), QSize(2392, 1092));
        QVERIFY(with == without);
        // An index in range does open one.
        QVERIFY(settingsPicture(p, {{"TAVIMORE_EDIT", "1"}}) != without);
    }

    void settingsPictureWritesNothingElse()
    {
        QTemporaryDir dir;
        Prepared p({});
        const QByteArray before = p.fixture.configBytes();
        // Opening at login is drawn as on, so the run must be shown not to have switched it on for
        // real. Whether the folder existed beforehand is noted, because only a change would
        // matter.
        const QString autostart = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart");
        const bool hadAutostart = QFileInfo::exists(autostart);
        // An open editor and a search text together, the settings that could tempt the view to
        // save something.
        Snapshot::writePictures(settingsFrom({{"TAVIMORE_SETTINGS", dir.filePath(QStringLiteral("s.png"))},
                                    {"TAVIMORE_EDIT", "1"}, {"TAVIMORE_QUERY", "Lis"}}),
            *p.store, p.ui);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"s.png"});
        QCOMPARE(p.fixture.configBytes(), before);
        QCOMPARE(QFileInfo::exists(autostart), hadAutostart);
    }

    void onlyTheWelcomeCardIsWritten_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("dark") << false << Palette::dark().tint;
        QTest::newRow("light") << true << Palette::light().tint;
    }

    void onlyTheWelcomeCardIsWritten()
    {
        QFETCH(bool, light);
        QFETCH(QColor, tint);
        QTemporaryDir dir;
        Prepared p({});
        const QString welcome = dir.filePath(QStringLiteral("welcome.png"));
        Env variables{{"TAVIMORE_WELCOME", welcome}};
        if (light)
            variables.push_back({"TAVIMORE_LIGHT", QString()});
        Snapshot::writePictures(settingsFrom(variables), *p.store, p.ui);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"welcome.png"});
        const QImage card = picture(welcome);
        // 620 points wide at two pixels a point, opaque in the scheme's tint away from the texts.
        QCOMPARE(card.width(), 1240);
        QVERIFY(card.height() > 600);
        // Read 24 pixels in from the top right corner. Using rgb() leaves out the alpha value, so
        // the tint's own transparency does not count against the opaque card.
        QCOMPARE(card.pixelColor(card.width() - 24, 24).rgb(), tint.rgb());
    }

    void anUnwritablePictureDoesNotStopTheNext()
    {
        QTemporaryDir dir;
        const QString notch = dir.filePath(QStringLiteral("notch.png"));
        Prepared p({});
        // The ribbon comes first and its folder does not exist. The notch picture must follow all
        // the same, and the listing below shows that no folder was made for the ribbon.
        Snapshot::writePictures(settingsFrom({{"TAVIMORE_SNAPSHOT", dir.filePath(QStringLiteral("no/such/folder.png"))},
                                    {"TAVIMORE_NOTCH", notch}}),
            *p.store, p.ui);
        QVERIFY(!picture(notch).isNull());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"notch.png"});
    }
};

TAVIMORE_TEST_MAIN(QApplication, SnapshotTest)
#include "SnapshotTest.moc"
