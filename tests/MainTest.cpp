/*
 * Runs the built program as a child process in throwaway folders and judges it from outside: by
 * its exit code, the pictures it leaves and the bytes in its home. Sandbox seeds the home, builds
 * the child's environment and starts it, and the tests then compare what they find. Most tests
 * take a copy of the home after seeding and expect it unchanged after the run. Tests of what a
 * picture shows run the program twice at one frozen moment and compare the two images pixel by
 * pixel.
 */
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

using Env = QList<std::pair<QString, QString>>;
// Lets the test tables carry an Env in a column. The alias is needed because the macro would split
// the type at the comma inside std::pair.
Q_DECLARE_METATYPE(Env)

namespace {

// Four places, so the last index TAVIMORE_EDIT can name is 3, and 4 is the first one past the end.
// The tests' hidden rows and their 12-hour clocks also rest on these labels and this format.
const QByteArray placesJson = R"({
    "favourites": ["London", "Tokyo"],
    "homeZones": ["Europe/London"],
    "hourFormat": "12h",
    "places": [
        {"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"},
        {"label": "San Francisco", "short": "SF", "zone": "America/Los_Angeles"},
        {"label": "New York", "short": "NYC", "zone": "America/New_York"}
    ],
    "welcomed": true
}
)";

// Fetched in 2001: long stale, so anything but a snapshot run would download it again.
const QByteArray holidayJson = R"({"days":{"2025-12-25":{"name":"Christmas Day"}},"fetched":0})";

// A home of its own for the program, and a folder for its pictures that is also its working folder.
class Sandbox {
public:
    // Powers of two, joined with |, so that a test can pick any mix; 0 leaves the home empty.
    enum Seed { placesFile = 1, holidayCache = 2, olderFile = 4 };

    explicit Sandbox(int seeds = placesFile | holidayCache | olderFile)
    {
        // Made whatever the seeds are, so an empty home still holds exactly these five folders.
        // emptyPathsSelectTheModeAndWriteNothing counts them, so a folder added here changes its
        // number.
        for (const char* sub : {"home", "data", "config", "cache", "runtime"})
            QDir(m_home.path()).mkpath(QLatin1String(sub));
        // The XDG rules want the runtime folder open to its owner alone.
        QFile::setPermissions(home(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (seeds & placesFile)
            write(home(QStringLiteral("data/Tavimore/places.json")), placesJson);
        if (seeds & holidayCache)
            write(home(QStringLiteral("data/Tavimore/Holidays/GB.json")), holidayJson);
        // Lies under HOME's .config, not under the separate folder that XDG_CONFIG_HOME names.
        // Seeded without placesFile, it shows whether a run takes over the older file: that would
        // add or change something in the home.
        if (seeds & olderFile)
            write(home(QStringLiteral("home/.config/lumbrel/places.json")), placesJson);
    }

    QString home(const QString& sub) const { return m_home.filePath(sub); }
    // The program's working folder is the same one, so a bare "p.png" in a variable ends up at
    // out("p.png").
    QString out(const QString& name) const { return m_out.filePath(name); }

    // Every file and folder of the home with its bytes.
    QMap<QString, QByteArray> homeContents() const
    {
        // A map sorts by path, so two listings compare equal whatever order the folder iterator
        // takes.
        QMap<QString, QByteArray> out;
        // Hidden entries are included because the older file sits below .config; without the flag
        // a change there would go unnoticed.
        QDirIterator it(
            m_home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // Folders get a marker in place of bytes, so that even a new empty folder makes two
            // listings differ.
            out.insert(path,
                it.fileInfo().isDir() ? QByteArray("<folder>")
                                      : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")));
        }
        return out;
    }

    QStringList pictures() const
    {
        // Hidden files are listed too, so a temporary file left beside a picture fails the
        // comparison. The list is sorted, so the expected names in the tests must be in sorted
        // order as well.
        QStringList names = QDir(m_out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    }

    // Runs the program with these variables and nothing of the test's display or platform; at a frozen
    // moment, when one is given, so that two runs draw the same clock. An ordinary start stays up until
    // it is quit: given settled, 0 means the program was still running once settled held.
    int run(const Env& variables, const QString& frozenAt = {}, const std::function<bool()>& settled = {}) const
    {
        // Starts empty rather than as a copy of the test's own environment: a variable the program
        // should see must be added here or passed in by the test.
        QProcessEnvironment env;
        const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
        // The sanitizer options are carried over so that an instrumented program runs under the
        // same settings as the test.
        for (const char* keep : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (mine.contains(QLatin1String(keep)))
                env.insert(QLatin1String(keep), mine.value(QLatin1String(keep)));
        }
        env.insert(QStringLiteral("HOME"), home(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home(QStringLiteral("runtime")));
        // In January UTC and London share an offset, so at the frozen moment the machine counts as
        // being at home in London.
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        // Inserted last, so a test can replace a value set above; the travel rows change TZ to
        // Asia/Tokyo this way.
        for (const auto& [name, value] : variables)
            env.insert(name, value);

        QProcess program;
        if (frozenAt.isEmpty()) {
            program.setProgram(QStringLiteral(TAVIMORE_BINARY));
        } else {
            // The time library comes in ahead of the sanitizer's, which the sanitizer would refuse.
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
            // Timers and timeouts measure the monotonic clock. It stays real, so they still run
            // out while the date stands still.
            env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
            // File times stay true: with faked ones fontconfig finds its caches out of date and, for root,
            // rewrites the system's with the wrong times, after which every start rescans every font folder.
            env.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
            program.setProgram(QStringLiteral("faketime"));
            // With -f, a plain date and time stops the clock at that moment; a leading @ would let
            // it run on from there.
            program.setArguments({QStringLiteral("-f"), frozenAt, QStringLiteral(TAVIMORE_BINARY)});
        }
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(m_out.path());
        // The program's error output goes straight to the test's own, so its warnings appear in
        // the test log.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        if (settled) {
            // The wait also ends as soon as the program does, so an early exit fails at once
            // instead of after two minutes. The state is checked again afterwards, because settled
            // may hold for a program that saved its file and then quit. qWaitFor keeps the event
            // loop turning, which QProcess needs to notice the end.
            const bool stayed
                = QTest::qWaitFor([&] { return settled() || program.state() == QProcess::NotRunning; }, 120000)
                && program.state() == QProcess::Running;
            // An ordinary start does not end by itself, so it is killed and waited for before the
            // sandbox's folders are removed.
            program.kill();
            program.waitForFinished();
            return stayed ? 0 : -3;
        }
        // -1 stands for a program that did not start or was still running after two minutes.
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        // A crash gives -2, apart from any exit code of the program's own. With -1 and -3 above, a
        // failed comparison with 0 tells which way the run went wrong.
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    }

private:
    // The folders on the way are made first. The file closes when this returns, so the bytes are
    // on disk before the program starts. It returns void because QVERIFY leaves the function
    // without a value.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Two folders, so that the pictures do not count as changes to the home. Both are removed with
    // the sandbox, and the tests read what they need before that.
    QTemporaryDir m_home;
    QTemporaryDir m_out;
};

// A missing or undecodable file gives a null image of 0 by 0, so comparing sizes also proves that
// a picture was written.
QSize pictureSize(const QString& path)
{
    return QImage(path, "PNG").size();
}

// The fallback notch's window, 184 + 2 × 92 + 2 × 7 by 24, in a margin of 30, at two pixels a point.
const QSize notchPicture(884, 168);
// 1196 points at two pixels a point. The tests compare the ribbon's width and leave its height
// open.
constexpr int ribbonWidth = 2392;
// The settings panel, 1196 by 540 and its 6-point stripe.
const QSize settingsPicture(2392, 1092);

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, or once when there is no
// partner. Each run builds its own Sandbox, so rows share no files and may run in any order.
class MainTest : public QObject {
    Q_OBJECT

private slots:
    void picturesWithoutADisplayChangeNothingAtHome_data()
    {
        QTest::addColumn<int>("seeds");
        QTest::newRow("places, holiday cache and older file")
            << int(Sandbox::placesFile | Sandbox::holidayCache | Sandbox::olderFile);
        // With no places.json in the home, taking over the older file would show up as a new file.
        QTest::newRow("only the older file and a stale cache: nothing is adopted")
            << int(Sandbox::holidayCache | Sandbox::olderFile);
        QTest::newRow("an empty home: no defaults are saved") << 0;
    }
    void picturesWithoutADisplayChangeNothingAtHome()
    {
        QFETCH(int, seeds);
        Sandbox box(seeds);
        const auto before = box.homeContents();
        // No platform is named and no display is passed on, so exit code 0 also shows that a
        // picture run needs neither.
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", "ribbon.png"}, {"TAVIMORE_NOTCH", "notch.png"}}), 0);
        QCOMPARE(box.pictures(), (QStringList{"notch.png", "ribbon.png"}));
        QCOMPARE(pictureSize(box.out("ribbon.png")).width(), ribbonWidth);
        QCOMPARE(pictureSize(box.out("notch.png")), notchPicture);
        QCOMPARE(box.homeContents(), before);
    }

    void settingsPictureChangesNothingAtHome_data()
    {
        QTest::addColumn<int>("seeds");
        QTest::addColumn<Env>("variables");
        // The seeds are spelled out because each row must fill both columns; the last row passes 0
        // for an empty home.
        const int all = Sandbox::placesFile | Sandbox::holidayCache | Sandbox::olderFile;
        QTest::newRow("dark") << all << Env{};
        QTest::newRow("light") << all << Env{{"TAVIMORE_LIGHT", ""}};
        QTest::newRow("a week editor open") << all << Env{{"TAVIMORE_EDIT", "1"}};
        QTest::newRow("a week editor in light") << all << Env{{"TAVIMORE_EDIT", "2"}, {"TAVIMORE_LIGHT", ""}};
        // A number far outside the four places must still give a picture of the usual size.
        QTest::newRow("an index past the places") << all << Env{{"TAVIMORE_EDIT", "40"}};
        QTest::newRow("a query with markup") << all << Env{{"TAVIMORE_QUERY", "<b>x</b>"}};
        QTest::newRow("an empty home: no defaults saved, no autostart file") << 0 << Env{{"TAVIMORE_EDIT", "0"}};
    }
    void settingsPictureChangesNothingAtHome()
    {
        QFETCH(int, seeds);
        QFETCH(Env, variables);
        Sandbox box(seeds);
        const auto before = box.homeContents();
        // The path is added here, so the rows list only the state to show.
        QCOMPARE(box.run(variables + Env{{"TAVIMORE_SETTINGS", "s.png"}}), 0);
        QCOMPARE(box.pictures(), QStringList{"s.png"});
        // 1196 × 2 = 2392 wide and (540 + 6) × 2 = 1092 high, whatever the row's state: an open
        // week editor or a search text must not change the panel's size.
        QCOMPARE(pictureSize(box.out("s.png")), settingsPicture);
        QCOMPARE(box.homeContents(), before);
    }

    void allFourPictures()
    {
        Sandbox box;
        const auto before = box.homeContents();
        // TAVIMORE_EDIT comes along to show that an open week editor does not hinder the other
        // three pictures in the same run.
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", "r.png"}, {"TAVIMORE_NOTCH", "n.png"}, {"TAVIMORE_SETTINGS", "s.png"},
                     {"TAVIMORE_WELCOME", "w.png"}, {"TAVIMORE_EDIT", "1"}}),
            0);
        QCOMPARE(box.pictures(), (QStringList{"n.png", "r.png", "s.png", "w.png"}));
        QCOMPARE(pictureSize(box.out("s.png")), settingsPicture);
        // 620 points at two pixels a point.
        QCOMPARE(pictureSize(box.out("w.png")).width(), 1240);
        QCOMPARE(box.homeContents(), before);
    }

    // At a frozen moment, so that the day-off picker and the clocks draw the same.
    void settingsStateInThePicture_data()
    {
        QTest::addColumn<Env>("first");
        QTest::addColumn<Env>("second");
        // False rows prove that a variable reaches the picture; true rows prove that a value is
        // ignored or read the same as another. A true row alone would also pass if the variable
        // did nothing, so EDIT 1 against no EDIT must differ for the other EDIT rows to mean
        // anything.
        QTest::addColumn<bool>("same");
        QTest::newRow("the same variables draw the same picture") << Env{} << Env{} << true;
        QTest::newRow("EDIT opens a week editor") << Env{{"TAVIMORE_EDIT", "1"}} << Env{} << false;
        QTest::newRow("EDIT past the places opens none") << Env{{"TAVIMORE_EDIT", "4"}} << Env{} << true;
        QTest::newRow("EDIT below the places opens none") << Env{{"TAVIMORE_EDIT", "-1"}} << Env{} << true;
        QTest::newRow("EDIT +1 is 1") << Env{{"TAVIMORE_EDIT", "+1"}} << Env{{"TAVIMORE_EDIT", "1"}} << true;
        QTest::newRow("EDIT ' 1' is no number") << Env{{"TAVIMORE_EDIT", " 1"}} << Env{} << true;
        // 4294967297 cut to 32 bits is 1, which would open an editor. The picture must equal the
        // one without EDIT, so the index has to be compared in 64 bits.
        QTest::newRow("EDIT 2^32 + 1 is not place 1") << Env{{"TAVIMORE_EDIT", "4294967297"}} << Env{} << true;
        QTest::newRow("QUERY fills the search") << Env{{"TAVIMORE_QUERY", "Lis"}} << Env{} << false;
        QTest::newRow("an empty QUERY shows the placeholder") << Env{{"TAVIMORE_QUERY", ""}} << Env{} << true;
        QTest::newRow("ROLL switches the header's switch on") << Env{{"TAVIMORE_ROLL", ""}} << Env{} << false;
        QTest::newRow("LIGHT") << Env{{"TAVIMORE_LIGHT", ""}} << Env{} << false;
    }
    void settingsStateInThePicture()
    {
        QFETCH(Env, first);
        QFETCH(Env, second);
        QFETCH(bool, same);
        // Both runs share one home, which works because a snapshot run saves nothing that the
        // second could pick up.
        Sandbox box;
        const QString at = QStringLiteral("2025-01-07 15:00:00");
        QCOMPARE(box.run(first + Env{{"TAVIMORE_SETTINGS", "a.png"}}, at), 0);
        QCOMPARE(box.run(second + Env{{"TAVIMORE_SETTINGS", "b.png"}}, at), 0);
        const QImage a(box.out("a.png"), "PNG");
        const QImage b(box.out("b.png"), "PNG");
        // Checked before the images are compared, since two null images count as equal and a pair
        // of missing files would pass as the same picture.
        QCOMPARE(a.size(), settingsPicture);
        QCOMPARE(b.size(), settingsPicture);
        QCOMPARE(a == b, same);
    }

    void eachVariableAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<bool>("snapshot");

        QTest::newRow("SNAPSHOT writes the ribbon") << "TAVIMORE_SNAPSHOT"
                                                    << "p.png" << QStringList{"p.png"} << true;
        QTest::newRow("NOTCH writes the notch") << "TAVIMORE_NOTCH"
                                                << "p.png" << QStringList{"p.png"} << true;
        QTest::newRow("SETTINGS writes the settings view") << "TAVIMORE_SETTINGS"
                                                           << "p.png" << QStringList{"p.png"} << true;
        QTest::newRow("WELCOME writes the welcome card") << "TAVIMORE_WELCOME"
                                                         << "p.png" << QStringList{"p.png"} << true;
        // None of these selects a picture, so the program must start as usual. Adding 9 skips the
        // prefix "TAVIMORE_", so the row for TAVIMORE_FIVE is named after FIVE.
        for (const char* name : {"TAVIMORE_FIVE", "TAVIMORE_TRAVEL", "TAVIMORE_ROLL", "TAVIMORE_UPDATE", "TAVIMORE_COL",
                 "TAVIMORE_MINUTES", "TAVIMORE_TIME", "TAVIMORE_HIDE", "TAVIMORE_FORMAT", "TAVIMORE_LIGHT",
                 "TAVIMORE_QUERY", "TAVIMORE_EDIT"})
            QTest::newRow(qPrintable(QStringLiteral("%1 alone is an ordinary start").arg(QLatin1String(name + 9))))
                << QString::fromLatin1(name) << "5" << QStringList{} << false;
        // Names of environment variables are case-sensitive here, so this one must not select the
        // notch picture.
        QTest::newRow("a lower-case name is another variable") << "tavimore_notch"
                                                               << "p.png" << QStringList{} << false;
    }
    void eachVariableAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QStringList, pictures);
        QFETCH(bool, snapshot);
        // An empty home tells the two apart: an ordinary start saves the default places, a snapshot run nothing.
        // An ordinary start needs a screen, so both get the offscreen one; it stays up once it has saved.
        Sandbox box(0);
        const auto before = box.homeContents();
        const QString places = box.home(QStringLiteral("data/Tavimore/places.json"));
        // Asked repeatedly while the program runs; the default places appearing on disk are the
        // sign that an ordinary start got going.
        const auto saved = [&] { return QFileInfo::exists(places); };
        // A snapshot run gets an empty function, so run waits for it to exit by itself. An
        // ordinary start gets saved, so 0 then means it was still up after writing its places.
        QCOMPARE(
            box.run({{name, value}, {"QT_QPA_PLATFORM", "offscreen"}}, {}, snapshot ? std::function<bool()>() : saved),
            0);
        QCOMPARE(box.pictures(), pictures);
        // The home must stay the same for a snapshot run and must differ for an ordinary start;
        // the next check pins that difference to the places file.
        QCOMPARE(box.homeContents() == before, snapshot);
        QCOMPARE(QFileInfo::exists(box.home(QStringLiteral("data/Tavimore/places.json"))), !snapshot);
    }

    void emptyPathsSelectTheModeAndWriteNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void emptyPathsSelectTheModeAndWriteNothing()
    {
        QFETCH(QString, name);
        Sandbox box(0);
        // The variable is present with an empty value, which still selects drawing. The failed
        // write is skipped, so the exit code stays 0.
        QCOMPARE(box.run({{name, QString()}}), 0);
        QCOMPARE(box.pictures(), QStringList());
        // Five entries also mean that no default places were saved, so this was not an ordinary
        // start.
        QCOMPARE(box.homeContents().size(), 5); // the five empty folders
    }

    void emptyStateValues_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"TAVIMORE_FIVE", "TAVIMORE_TRAVEL", "TAVIMORE_ROLL", "TAVIMORE_UPDATE", "TAVIMORE_COL",
                 "TAVIMORE_MINUTES", "TAVIMORE_TIME", "TAVIMORE_HIDE", "TAVIMORE_FORMAT", "TAVIMORE_LIGHT",
                 "TAVIMORE_QUERY", "TAVIMORE_EDIT"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void emptyStateValues()
    {
        QFETCH(QString, name);
        Sandbox box;
        const auto before = box.homeContents();
        // The two picture paths make this a drawing run; the row's variable only adds state. An
        // empty FIVE, ROLL or LIGHT switches its state on by being present, while an empty COL,
        // MINUTES or EDIT has no digit and counts as absent.
        QCOMPARE(box.run({{"TAVIMORE_NOTCH", "n.png"}, {"TAVIMORE_SNAPSHOT", "r.png"}, {name, QString()}}), 0);
        QCOMPARE(pictureSize(box.out("n.png")), notchPicture);
        QCOMPARE(pictureSize(box.out("r.png")).width(), ribbonWidth);
        QCOMPARE(box.homeContents(), before);
    }

    void numbersWhole_orNot_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a plus sign") << "+5";
        QTest::newRow("minus zero") << "-0";
        QTest::newRow("a leading space") << " 5";
        QTest::newRow("a trailing space") << "5 ";
        QTest::newRow("hexadecimal") << "0x5";
        QTest::newRow("an Arabic-Indic digit") << QStringLiteral("\u0665");
        QTest::newRow("64-bit maximum") << "9223372036854775807";
        // 2^63 does not fit a signed 64-bit number, so it counts as absent and is not lowered to
        // the maximum in the row above.
        QTest::newRow("one past the 64-bit maximum") << "9223372036854775808";
        QTest::newRow("2^32 + 45") << "4294967341";
        QTest::newRow("64-bit minimum") << "-9223372036854775808";
    }
    void numbersWhole_orNot()
    {
        QFETCH(QString, value);
        Sandbox box;
        const auto before = box.homeContents();
        // One value goes to all three numeric variables. Only a normal finish, the sizes and an
        // untouched home are checked here; stateInThePicture compares what such values come to for
        // COL and MINUTES.
        QCOMPARE(box.run({{"TAVIMORE_NOTCH", "n.png"}, {"TAVIMORE_SNAPSHOT", "r.png"}, {"TAVIMORE_COL", value},
                     {"TAVIMORE_MINUTES", value}, {"TAVIMORE_EDIT", value}}),
            0);
        QCOMPARE(pictureSize(box.out("n.png")), notchPicture);
        QCOMPARE(pictureSize(box.out("r.png")).width(), ribbonWidth);
        QCOMPARE(box.homeContents(), before);
    }

    void everyStateVariableTogether()
    {
        Sandbox box;
        const auto before = box.homeContents();
        // QUERY and EDIT are set without a settings picture, and FORMAT in capitals is none of the
        // three formats: neither may stop the run or add a file.
        QCOMPARE(box.run({{"TAVIMORE_NOTCH", "n.png"}, {"TAVIMORE_SNAPSHOT", "r.png"}, {"TAVIMORE_FIVE", "1"},
                     {"TAVIMORE_TRAVEL", "here"}, {"TAVIMORE_ROLL", "1"}, {"TAVIMORE_UPDATE", "2.0"},
                     {"TAVIMORE_COL", "9"}, {"TAVIMORE_MINUTES", "45"}, {"TAVIMORE_TIME", "7:30am NY tue"},
                     {"TAVIMORE_HIDE", "tokyo, london"}, {"TAVIMORE_FORMAT", "UTC"}, {"TAVIMORE_LIGHT", "1"},
                     {"TAVIMORE_QUERY", "par"}, {"TAVIMORE_EDIT", "1"}}),
            0);
        QCOMPARE(box.pictures(), (QStringList{"n.png", "r.png"}));
        QCOMPARE(box.homeContents(), before);
    }

    // Two runs at the same frozen moment draw the same ribbon exactly when the variables come to the same state.
    void stateInThePicture_data()
    {
        QTest::addColumn<Env>("first");
        QTest::addColumn<Env>("second");
        QTest::addColumn<bool>("same");
        // At home in London, on Tuesday 7 January 2025 at 15:00, the configuration in 12 hours.
        QTest::newRow("the same variables draw the same picture") << Env{} << Env{} << true;
        QTest::newRow("FORMAT UTC in capitals changes nothing") << Env{{"TAVIMORE_FORMAT", "UTC"}} << Env{} << true;
        // Together with the row above this shows that format names are matched by case: "utc" is a
        // format and "UTC" is not.
        QTest::newRow("FORMAT utc adds the UTC row") << Env{{"TAVIMORE_FORMAT", "utc"}} << Env{} << false;
        QTest::newRow("FORMAT 24h changes the clocks") << Env{{"TAVIMORE_FORMAT", "24h"}} << Env{} << false;
        // The list is split at commas and the pieces are not trimmed: "Tokyo, London" gives
        // "Tokyo" and " London", whose leading space matches no place. Letter case does not
        // matter, so "tokyo" hides the same row.
        QTest::newRow("HIDE 'Tokyo, London' hides Tokyo and a label no place has")
            << Env{{"TAVIMORE_HIDE", "Tokyo, London"}} << Env{{"TAVIMORE_HIDE", "tokyo"}} << true;
        QTest::newRow("HIDE Tokyo folds a row") << Env{{"TAVIMORE_HIDE", "Tokyo"}} << Env{} << false;
        // Without the space both labels match, so two rows are folded instead of one.
        QTest::newRow("HIDE 'Tokyo,London' hides both")
            << Env{{"TAVIMORE_HIDE", "Tokyo,London"}} << Env{{"TAVIMORE_HIDE", "Tokyo"}} << false;
        QTest::newRow("COL proposes a meeting") << Env{{"TAVIMORE_COL", "9"}} << Env{} << false;
        // 9am takes the place of column 5, so the picture equals the one with the typed time
        // alone. The next two rows show that the typed time is drawn, and that a text the parser
        // cannot read lets column 5 stand.
        QTest::newRow("a TIME the parser understands wins over COL")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", "9am"}} << Env{{"TAVIMORE_TIME", "9am"}} << true;
        QTest::newRow("the TIME is shown")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", "9am"}} << Env{{"TAVIMORE_COL", "5"}} << false;
        QTest::newRow("a TIME the parser does not understand leaves COL")
            << Env{{"TAVIMORE_COL", "5"}, {"TAVIMORE_TIME", "soon"}} << Env{{"TAVIMORE_COL", "5"}} << true;
        QTest::newRow("MINUTES 45 with COL")
            << Env{{"TAVIMORE_COL", "9"}, {"TAVIMORE_MINUTES", "45"}} << Env{{"TAVIMORE_COL", "9"}} << false;
        QTest::newRow("MINUTES ' 45' is no number")
            << Env{{"TAVIMORE_COL", "9"}, {"TAVIMORE_MINUTES", " 45"}} << Env{{"TAVIMORE_COL", "9"}} << true;
        // 4294967341 is 2^32 + 45, so cutting it to 32 bits would give a valid 45. Kept whole it
        // is not on offer, and the meeting keeps the length it has without MINUTES.
        QTest::newRow("MINUTES 2^32 + 45 is no length on offer, not 45")
            << Env{{"TAVIMORE_COL", "9"}, {"TAVIMORE_MINUTES", "4294967341"}} << Env{{"TAVIMORE_COL", "9"}} << true;
        QTest::newRow("COL +5 is 5") << Env{{"TAVIMORE_COL", "+5"}} << Env{{"TAVIMORE_COL", "5"}} << true;
        QTest::newRow("COL -0 is 0") << Env{{"TAVIMORE_COL", "-0"}} << Env{{"TAVIMORE_COL", "0"}} << true;
        QTest::newRow("COL ' 5' is no number") << Env{{"TAVIMORE_COL", " 5"}} << Env{} << true;
        QTest::newRow("COL '5 ' is no number") << Env{{"TAVIMORE_COL", "5 "}} << Env{} << true;
        QTest::newRow("COL 0x5 is no number") << Env{{"TAVIMORE_COL", "0x5"}} << Env{} << true;
        QTest::newRow("COL in Arabic-Indic digits is no number")
            << Env{{"TAVIMORE_COL", QStringLiteral("\u0665")}} << Env{} << true;
        // A number past the day is held to the last column, 23.
        QTest::newRow("COL at the 64-bit maximum is the last hour")
            << Env{{"TAVIMORE_COL", "9223372036854775807"}} << Env{{"TAVIMORE_COL", "23"}} << true;
        // One more no longer fits 64 bits, so nothing is proposed at all, unlike the row above.
        QTest::newRow("COL one past the 64-bit maximum is no number")
            << Env{{"TAVIMORE_COL", "9223372036854775808"}} << Env{} << true;
        // -4294967291 cut to 32 bits would be 5. Kept whole it lies before the day and is held to
        // column 0.
        QTest::newRow("COL -2^32 + 5 is before the day, not 5")
            << Env{{"TAVIMORE_COL", "-4294967291"}} << Env{{"TAVIMORE_COL", "0"}} << true;
        QTest::newRow("LIGHT") << Env{{"TAVIMORE_LIGHT", ""}} << Env{} << false;
        QTest::newRow("FIVE leaves out San Francisco") << Env{{"TAVIMORE_FIVE", ""}} << Env{} << false;
        QTest::newRow("ROLL") << Env{{"TAVIMORE_ROLL", ""}} << Env{} << false;
        QTest::newRow("UPDATE shows the update") << Env{{"TAVIMORE_UPDATE", "2.0"}} << Env{} << false;
        // Both belong to the settings view, so the ribbon must come out the same to the pixel.
        QTest::newRow("QUERY and EDIT leave the ribbon alone")
            << Env{{"TAVIMORE_QUERY", "par"}, {"TAVIMORE_EDIT", "1"}} << Env{} << true;

        // Away in Tokyo, where home's offset does not hold.
        const std::pair<QString, QString> tokyo{QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo")};
        // Both sides carry the Tokyo zone, so only the travel answer can make the pictures differ.
        // With nothing stored the question is open anyway, and "ask" matches leaving the variable
        // out.
        QTest::newRow("TRAVEL ask, with no answer stored, changes nothing")
            << Env{tokyo, {"TAVIMORE_TRAVEL", "ask"}} << Env{tokyo} << true;
        QTest::newRow("TRAVEL here plans from Tokyo") << Env{tokyo, {"TAVIMORE_TRAVEL", "here"}} << Env{tokyo} << false;
        QTest::newRow("TRAVEL home answers the question")
            << Env{tokyo, {"TAVIMORE_TRAVEL", "home"}} << Env{tokyo} << false;
        // Three outcomes are told apart: the open question, planning from home and planning from
        // here. Any text but "ask" and "here", even an empty one, comes to home, as the next two
        // rows check.
        QTest::newRow("TRAVEL home and here differ")
            << Env{tokyo, {"TAVIMORE_TRAVEL", "home"}} << Env{tokyo, {"TAVIMORE_TRAVEL", "here"}} << false;
        QTest::newRow("TRAVEL of any other text plans from home")
            << Env{tokyo, {"TAVIMORE_TRAVEL", "elsewhere"}} << Env{tokyo, {"TAVIMORE_TRAVEL", "home"}} << true;
        QTest::newRow("an empty TRAVEL plans from home")
            << Env{tokyo, {"TAVIMORE_TRAVEL", ""}} << Env{tokyo, {"TAVIMORE_TRAVEL", "home"}} << true;
    }
    void stateInThePicture()
    {
        QFETCH(Env, first);
        QFETCH(Env, second);
        QFETCH(bool, same);
        Sandbox box;
        const QString at = QStringLiteral("2025-01-07 15:00:00");
        // The row's variables and the picture path go in together, and both runs get the same
        // moment; otherwise a clock moving on between them would make equal states look different.
        QCOMPARE(box.run(first + Env{{"TAVIMORE_SNAPSHOT", "a.png"}}, at), 0);
        QCOMPARE(box.run(second + Env{{"TAVIMORE_SNAPSHOT", "b.png"}}, at), 0);
        const QImage a(box.out("a.png"), "PNG");
        const QImage b(box.out("b.png"), "PNG");
        QCOMPARE(a.width(), ribbonWidth);
        QCOMPARE(b.width(), ribbonWidth);
        QCOMPARE(a == b, same);
    }

    // The ribbon is written before the notch, so the file must end up with the notch's size, 884
    // by 168.
    void onePathForTwoPicturesHoldsTheLast()
    {
        Sandbox box;
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", "same.png"}, {"TAVIMORE_NOTCH", "same.png"}}), 0);
        QCOMPARE(box.pictures(), QStringList{"same.png"});
        QCOMPARE(pictureSize(box.out("same.png")), notchPicture);
    }

    void anUnwritablePathIsSkipped_data()
    {
        QTest::addColumn<QString>("ribbon");
        QTest::addColumn<QString>("notch");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("a missing folder is not made, the next picture is written") << "missing/r.png"
                                                                                   << "n.png" << QStringList{"n.png"};
        // "." is the working folder itself, which cannot be replaced by a file.
        QTest::newRow("a folder's own path") << "."
                                             << "n.png" << QStringList{"n.png"};
        QTest::newRow("the last picture unwritable") << "r.png"
                                                     << "missing/n.png" << QStringList{"r.png"};
        // /proc takes no new files even from root, so this row holds whichever user runs the
        // tests.
        QTest::newRow("both unwritable") << "/proc/r.png"
                                         << "missing/n.png" << QStringList{};
    }
    void anUnwritablePathIsSkipped()
    {
        QFETCH(QString, ribbon);
        QFETCH(QString, notch);
        QFETCH(QStringList, pictures);
        Sandbox box;
        // Skipped pictures do not turn into a failing exit code, so only the folder's list tells
        // what was written.
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", ribbon}, {"TAVIMORE_NOTCH", notch}}), 0);
        QCOMPARE(box.pictures(), pictures);
    }

    void anAbsolutePathAndAnExistingFile()
    {
        Sandbox box;
        QFile old(box.out("n.png"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
        // Closed before the run, so the old text is really on disk when the program replaces it.
        old.close();
        QCOMPARE(box.run({{"TAVIMORE_NOTCH", box.out("n.png")}}), 0);
        QCOMPARE(pictureSize(box.out("n.png")), notchPicture);
    }

    void darkUnlessLight()
    {
        Sandbox box;
        // TAVIMORE_LIGHT is left out here and present but empty in the next run: its presence
        // alone makes the picture light.
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", "dark.png"}}), 0);
        QCOMPARE(box.run({{"TAVIMORE_SNAPSHOT", "light.png"}, {"TAVIMORE_LIGHT", ""}}), 0);
        // Just inside the panel's left edge, below the rounded top corner: the opaque tint.
        const QImage dark(box.out("dark.png"), "PNG");
        const QImage light(box.out("light.png"), "PNG");
        // Pixel (8, 100) is point (4, 50) at two pixels a point. The expected colours have full
        // alpha, so a see-through panel would fail as well as a wrong tint.
        QCOMPARE(dark.pixelColor(8, 100), QColor(0x08, 0x1E, 0x32));
        QCOMPARE(light.pixelColor(8, 100), QColor(0xF5, 0xF8, 0xFB));
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, MainTest)
#include "MainTest.moc"
