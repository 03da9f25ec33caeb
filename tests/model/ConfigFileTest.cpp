/*
 * Runs ConfigFile against a temporary folder and compares the bytes left on disk with encodeConfig
 * or with what the test put there. It covers the first run, repairs at loading, damaged and
 * strange files, copying from an older location and writes that fail. init empties the folder and
 * sets both paths before a test, and file() then gives a ConfigFile that remembers nothing, like a
 * new start of the program. The snapshot test has to stay last, because it sets a flag for the
 * whole process.
 */
#include "FailingDisk.h"
#include "ScopedVariable.h"
#include "TestEnvironment.h"

#include "model/ConfigFile.h"
#include "places/SnapshotMode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The home zone most tests pass to load(); its defaults are London, New York, Singapore and Tokyo.
const QString london = QStringLiteral("Europe/London");

// A file that cannot be opened reads as empty, just like an empty one, so tests that care about
// absence ask QFileInfo or list the folder.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    // Tests write to m_path and m_older before the program has made their folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList sideFiles(const QString& folder)
{
    // Without QDir::System a FIFO is not listed, so the test that sets strange files aside makes
    // its own listing.
    return QDir(folder).entryList({QStringLiteral("places.json.damaged-*")}, QDir::Files, QDir::Name);
}

// Everything in a folder, hidden and temporary files too.
QStringList entries(const QString& folder)
{
    // Hidden and System bring in dot files, FIFOs and broken links, so a leftover temporary file
    // shows up in the comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Keeps the order of the places, which the tests compare too. Where a test has a local variable
// called labels, it reaches this function as ::labels.
QStringList labels(const Config& c)
{
    QStringList out;
    for (const Place& p : c.places)
        out.append(p.label);
    return out;
}

// Compact JSON on purpose: any rewrite by the program comes out indented, so the bytes tell.
const QByteArray tokyoParis
    = R"({"places":[{"label":"Tokyo","short":"TYO","zone":"Asia/Tokyo","home":true},)"
      R"({"label":"Paris","short":"PAR","zone":"Europe/Paris"}],"favourites":["Tokyo","Paris"]})";
// The same with a key loading does not know, so loading rewrites it.
const QByteArray tokyoParisColour
    = QByteArray(tokyoParis).replace("\"favourites\"", "\"colour\":\"blue\",\"favourites\"");

// Each way the program writes places.json.
enum class Writer { edit, rewriteAtLoad, adoption, afterDamage };

// Something at path that is no plain file of a sane size; what it is, read back by kind().
void makeStrange(const QString& path, const QString& what)
{
    // mkfifo and link do not create parent folders; write would do it for itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (what == u"fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (what == u"zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else // valid JSON, padded beyond what is read
        write(path, tokyoParis + QByteArray(1024 * 1024, ' '));
}

// Shared by two tests, one placing the strange thing at m_path and the other at m_older.
void strangeRows()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
    // Its content would parse as Tokyo and Paris, so getting the defaults instead shows that the
    // size alone ruled it out.
    QTest::newRow("larger than a mebibyte") << QStringLiteral("huge");
}

// Describes what stands at path without opening it: opening a FIFO for reading can wait for a
// writer, and /dev/zero has no end. Comparing the text before and after shows that the thing was
// left, or moved, as it was.
QString kind(const QString& path)
{
    const QFileInfo info(path);
    // Comes first so that a link is named as a link with its target.
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    struct stat s { };
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0)
        return QStringLiteral("nothing");
    if (S_ISFIFO(s.st_mode))
        return QStringLiteral("fifo");
    // The size is part of the text, so a file cut short or rewritten at another length no longer
    // matches.
    return S_ISREG(s.st_mode) ? QStringLiteral("file of %1 bytes").arg(s.st_size) : QStringLiteral("other");
}

} // namespace

class ConfigFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The file the program reads and writes. m_older is the earlier location, from which load()
    // copies when this one is missing.
    QString m_path;
    QString m_older;

    // Makes a new object at each call. What load() notes about a damaged file belongs to the
    // object, so a test that saves after such a load must keep using the same one.
    ConfigFile file() const { return ConfigFile(m_path, m_older); }

private slots:
    // Qt Test calls this before each test function and each data row, so rows share nothing on
    // disk.
    void init()
    {
        // This deletes the temporary folder itself, not just its contents, so the next line makes
        // it again. The folders of m_path stay missing, and a first run has to create them.
        QVERIFY(QDir(m_dir.path()).removeRecursively());
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_path = m_dir.path() + "/data/Tavimore/places.json";
        m_older = m_dir.path() + "/home/.config/lumbrel/places.json";
    }

    void standardLocations()
    {
        const ConfigFile standard = ConfigFile::standard();
        // Needs XDG_DATA_HOME to hold an absolute path; relative and missing values have their own
        // tests below.
        QCOMPARE(standard.path(), qEnvironmentVariable("XDG_DATA_HOME") + "/Tavimore/places.json");
    }

    void firstRunWritesTheDefaults_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("London") << london << QStringList{"London", "New York", "Singapore", "Tokyo"};
        // The home place leads and the list stays at four. Bangalore comes first here, so Tokyo
        // drops off the end, while in the London row the home place is already one of the usual
        // four and is not repeated.
        QTest::newRow("Kolkata") << "Asia/Kolkata" << QStringList{"Bangalore", "London", "New York", "Singapore"};
        QTest::newRow("UTC") << "Etc/UTC" << QStringList{"UTC", "London", "New York", "Singapore"};
    }

    void firstRunWritesTheDefaults()
    {
        QFETCH(QString, zone);
        QFETCH(QStringList, labels);
        ConfigFile f = file();
        const Config c = f.load(zone);
        QCOMPARE(::labels(c), labels);
        QCOMPARE(c.homeZones, QStringList{zone});
        const QByteArray bytes = read(m_path);
        // What load() returned and what it wrote must agree, or the next start would show
        // something else.
        QCOMPARE(bytes, encodeConfig(c));
        QVERIFY(!bytes.contains("travel"));
        QVERIFY(bytes.contains("\"zone\": \"America/New_York\""));

        // Loading what was written changes nothing and writes nothing.
        QCOMPARE(file().load(zone), c);
        QCOMPARE(read(m_path), bytes);
    }

    void loadRewritesOnlyWhenNeeded_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("favourites");

        QTest::newRow("nothing to repair")
            << tokyoParis << false << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo", "Paris"};
        // The place marked as home stands second in the file and has to come out first.
        QTest::newRow("home moves first")
            << QByteArray(R"({"places":[{"label":"Paris","short":"PAR","zone":"Europe/Paris"},)"
                          R"({"label":"Tokyo","short":"TYO","zone":"Asia/Tokyo","home":true}],"favourites":["Tokyo"]})")
            << true << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo"};
        // Two home marks alone are no reason to write: the order is already right, so the bytes
        // must stay.
        QTest::newRow("a second home stays until the next save")
            << QByteArray(R"({"places":[{"label":"Tokyo","short":"TYO","zone":"","home":true},)"
                          R"({"label":"Paris","short":"PAR","zone":"","home":true}],"favourites":["Tokyo"]})")
            << false << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo"};
        // "tokyo" finds Tokyo despite its case, "Nowhere" matches no place, and Berlin would be a
        // third favourite, so Tokyo and Paris remain.
        QTest::newRow("favourites rebuilt")
            << QByteArray(R"({"places":[{"label":"Tokyo","short":"TYO","zone":"","home":true},)"
                          R"({"label":"Paris","short":"PAR","zone":""},{"label":"Berlin","short":"BER","zone":""}],)"
                          R"("favourites":["tokyo","Nowhere","Paris","Berlin"]})")
            << true << QStringList{"Tokyo", "Paris", "Berlin"} << QStringList{"Tokyo", "Paris"};
        // The list under "notch" is read as the favourites, and the rewritten file no longer has
        // that key.
        QTest::newRow("older favourites key")
            << QByteArray(R"({"places":[{"label":"Tokyo","short":"TYO","zone":"","home":true},)"
                          R"({"label":"Paris","short":"PAR","zone":""}],"notch":["Tokyo","Paris"]})")
            << true << QStringList{"Tokyo", "Paris"} << QStringList{"Tokyo", "Paris"};
        QTest::newRow("unknown key") << QByteArray(
            R"({"places":[{"label":"Tokyo","short":"TYO","zone":"","home":true}],)"
            R"("favourites":["Tokyo"],"colour":"blue"})")
                                     << true << QStringList{"Tokyo"} << QStringList{"Tokyo"};
        // "travel" is a known key, unlike "colour" above, so it causes no rewrite.
        QTest::newRow("travel record alone")
            << QByteArray(R"({"places":[{"label":"Tokyo","short":"TYO","zone":"","home":true}],)"
                          R"("favourites":["Tokyo"],"travel":{"zone":"Asia/Dubai","here":true}})")
            << false << QStringList{"Tokyo"} << QStringList{"Tokyo"};
        // An empty list is replaced by the defaults on disk as well. When the list is missing, as
        // in the next row, the defaults are filled in for the caller and the file keeps its bytes.
        QTest::newRow("empty place list")
            << QByteArray(R"({"places":[],"welcomed":true,"appearance":"dark"})") << true
            << QStringList{"London", "New York", "Singapore", "Tokyo"} << QStringList{"London", "New York"};
        QTest::newRow("missing places are not written")
            << QByteArray(R"({"favourites":["London","New York"]})") << false
            << QStringList{"London", "New York", "Singapore", "Tokyo"} << QStringList{"London", "New York"};
    }

    void loadRewritesOnlyWhenNeeded()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, rewritten);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, favourites);
        write(m_path, json);
        ConfigFile f = file();
        const Config c = f.load(london);
        QCOMPARE(::labels(c), labels);
        QCOMPARE(c.favourites, favourites);
        const QByteArray after = read(m_path);
        if (rewritten) {
            QCOMPARE(after, encodeConfig(c));
            QVERIFY(!after.contains("notch"));
        } else {
            // The input is compact and saved files are indented, so even a rewrite with equal
            // content would fail here.
            QCOMPARE(after, json);
        }
        // Repairing a readable file is not damage, so nothing may go aside in any row.
        QVERIFY(sideFiles(QFileInfo(m_path).absolutePath()).isEmpty());
    }

    void damagedFileIsKeptThenSetAside_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Valid JSON of the wrong shape counts as damaged just like broken JSON, even when a
        // single field has the wrong type.
        QTest::newRow("places is an object") << QByteArray(R"({"places": {}})");
        QTest::newRow("label is a number") << QByteArray(R"({"places": [{"label": 5, "short": "X", "zone": ""}]})");
        // Forty bytes end inside the string "TYO", before its closing quote.
        QTest::newRow("truncated") << QByteArray(tokyoParis.left(40));
        QTest::newRow("meetingMinutes is text") << QByteArray(R"({"meetingMinutes": "60"})");
        QTest::newRow("place without short") << QByteArray(R"({"places": [{"label": "X", "zone": ""}]})");
        // The length is given because the first byte is zero; taken as a C string this would be
        // empty.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff", 3);
    }

    void damagedFileIsKeptThenSetAside()
    {
        QFETCH(QByteArray, json);
        write(m_path, json);
        ConfigFile f = file();
        const Config c = f.load(london);
        QCOMPARE(c, Config::defaults(london));
        // Loading alone must not touch a damaged file. It goes aside at the first save.
        QCOMPARE(read(m_path), json);

        // A second load of the still damaged file changes nothing either.
        QCOMPARE(f.load(london), c);
        QCOMPARE(read(m_path), json);

        Config edited = c;
        // Makes the saved content differ from the defaults, so the last comparison shows that the
        // edit itself was written.
        edited.welcomed = true;
        f.save(edited);
        const QString folder = QFileInfo(m_path).absolutePath();
        const QStringList aside = sideFiles(folder);
        QCOMPARE(aside.size(), 1);
        // The side file holds the damaged bytes unchanged, so the user can still recover them.
        QCOMPARE(read(folder + u'/' + aside.first()), json);
        QCOMPARE(read(m_path), encodeConfig(edited));

        // Only the damaged file goes aside, and only once.
        f.save(c);
        QCOMPARE(sideFiles(folder).size(), 1);
    }

    // Nothing waits on it or reads it without end: it counts as damaged, and is set aside as it is.
    void placesThatIsNoPlainFileCountsAsDamaged_data() { strangeRows(); }
    void placesThatIsNoPlainFileCountsAsDamaged()
    {
        QFETCH(QString, what);
        makeStrange(m_path, what);
        // Taken before loading. The same description is expected after load() and again for the
        // side file, so a FIFO must still be a FIFO and the link must still point to /dev/zero.
        const QString before = kind(m_path);
        ConfigFile f = file();
        const Config c = f.load(london);
        QCOMPARE(c, Config::defaults(london));
        QCOMPARE(kind(m_path), before);

        Config edited = c;
        edited.welcomed = true;
        f.save(edited);
        const QString folder = QFileInfo(m_path).absolutePath();
        // System is needed here to see the FIFO among the side files.
        const QStringList aside = QDir(folder).entryList(
            {QStringLiteral("places.json.damaged-*")}, QDir::Files | QDir::System | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(kind(folder + u'/' + aside.first()), before);
        QCOMPARE(read(m_path), encodeConfig(edited));
    }

    void olderFileThatIsNoPlainFileIsNotAdopted_data() { strangeRows(); }
    void olderFileThatIsNoPlainFileIsNotAdopted()
    {
        QFETCH(QString, what);
        makeStrange(m_older, what);
        const QString before = kind(m_older);
        const Config c = file().load(london);
        // An unusable older file is treated as if there were none: the defaults come back tidied
        // and are written, as on a first run, with no damage noted.
        QCOMPARE(c, Config::defaults(london).tidied(london));
        QCOMPARE(read(m_path), encodeConfig(c));
        QCOMPARE(kind(m_older), before);
    }

    void twoDamagedRunsGiveTwoSideFiles()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        for (int run = 1; run <= 2; ++run) {
            const QByteArray damaged = "{ damaged run " + QByteArray::number(run);
            write(m_path, damaged);
            // A new object for each run, as if the program had been started twice.
            ConfigFile f = file();
            const Config c = f.load(london);
            f.save(c);
            // The runs follow each other closely, so the names of the side files must differ even
            // then; a clash would leave the count at 1.
            QCOMPARE(sideFiles(folder).size(), run);
        }
        QStringList contents;
        for (const QString& name : sideFiles(folder))
            contents.append(QString::fromUtf8(read(folder + u'/' + name)));
        // The names need not sort in the order of the runs, so the contents are sorted before
        // comparing.
        contents.sort();
        QCOMPARE(contents, (QStringList{"{ damaged run 1", "{ damaged run 2"}));
    }

    void damagedFileThatCannotBeMovedStays()
    {
        write(m_path, "{ broken");
        ConfigFile f = file();
        const Config c = f.load(london);
        const QString folder = QFileInfo(m_path).absolutePath();
        // A read-only folder refuses the rename: nothing is replaced, and the next save tries again.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Some users, root among them, can write despite the permissions, and then the refusal
        // cannot be produced.
        if (QFileInfo(folder).isWritable())
            QSKIP("running with permissions that ignore a read-only folder");
        f.save(c);
        QCOMPARE(read(m_path), QByteArray("{ broken"));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The refused save did not clear the note of damage, so the same object now moves the file
        // aside and writes.
        f.save(c);
        QCOMPARE(sideFiles(folder).size(), 1);
        QCOMPARE(read(m_path), encodeConfig(c));
    }

    void saveThatFailsLosesNothing()
    {
        // The Tavimore folder is a file: nothing can be written, and that file is left alone.
        write(m_dir.path() + "/data/Tavimore", "not a folder");
        // Gives load() something to copy, so that this step fails as well.
        write(m_older, tokyoParis);
        // Has to start before load(), because the first failure happens there.
        FailingDisk::StderrCapture stderrText;
        ConfigFile f = file();
        const Config c = f.load(london);
        // The older file could not be copied, so its places are not used and the defaults are
        // shown.
        QCOMPARE(labels(c), (QStringList{"London", "New York", "Singapore", "Tokyo"}));
        f.save(c);
        QCOMPARE(read(m_dir.path() + "/data/Tavimore"), QByteArray("not a folder"));
        QCOMPARE(read(m_older), tokyoParis);
        // The adoption, the defaults and the save all fail alike, and that is said once.
        const QByteArray said = stderrText.text();
        QVERIFY2(FailingDisk::saysOnce(said, m_path), said.constData());
        // The message ends with the system's reason, here for a path that runs through a plain
        // file.
        QVERIFY(said.trimmed().endsWith(": Not a directory"));
    }

    void olderFileIsCopiedNotMoved()
    {
        write(m_older, tokyoParis);
        const Config c = file().load(london);
        QCOMPARE(labels(c), (QStringList{"Tokyo", "Paris"}));
        // The copy keeps the compact bytes, since this file needs no repair.
        QCOMPARE(read(m_path), tokyoParis);
        QCOMPARE(read(m_older), tokyoParis);

        // An existing file wins over the older one; a deleted one is copied again.
        write(m_path, R"({"places":[{"label":"Rome","short":"ROM","zone":"","home":true}],"favourites":["Rome"]})");
        QCOMPARE(labels(file().load(london)), QStringList{"Rome"});
        QVERIFY(QFile::remove(m_path));
        QCOMPARE(labels(file().load(london)), (QStringList{"Tokyo", "Paris"}));
        QCOMPARE(read(m_older), tokyoParis);
    }

    void savingTwiceIsByteIdentical()
    {
        ConfigFile f = file();
        Config c = f.load(london);
        // Both hours are exact in binary, so they survive the trip through text and the comparison
        // after loading holds.
        c.places[1].work = QList<double>{8.5, 17.25};
        f.save(c);
        const QByteArray first = read(m_path);
        f.save(c);
        QCOMPARE(read(m_path), first);
        QCOMPARE(file().load(london), c);
    }

    void noUsableHomeSavesNothing()
    {
        ConfigFile f{QString(), QString()};
        const Config c = f.load(london);
        QCOMPARE(c, Config::defaults(london));
        // load() still gives usable defaults without paths, and this save must leave no trace.
        f.save(c);
        QVERIFY(QDir(m_dir.path()).isEmpty());
    }

    // On a full disk or in a read-only folder, the file is left exactly as it was and the failure is said once
    // on stderr, however often it is tried. Each row runs in a child of its own, which starts with nothing said.
    void failedWriteKeepsTheFile_data()
    {
        // The enums are passed as ints, which test columns take without registering a type.
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("keptAs"); // what stands in the folder afterwards; empty: nothing
        QTest::addColumn<QByteArray>("kept");
        const auto full = int(FailingDisk::Fault::full);
        const auto readOnly = int(FailingDisk::Fault::readOnly);
        const QString places = QStringLiteral("places.json");
        // Crosses both faults with three writers. Saving after damage has rows of its own below,
        // because there the two faults leave different files behind.
        for (const auto& [fault, how] : {std::pair{full, "on a full disk"}, {readOnly, "in a read-only folder"}}) {
            QTest::addRow("an edit %s", how) << int(Writer::edit) << fault << places << tokyoParis;
            // The unknown key makes load() itself write, so the failure comes before any edit.
            QTest::addRow("a rewrite at loading %s", how)
                << int(Writer::rewriteAtLoad) << fault << places << tokyoParisColour;
            // Nothing may stand in the folder afterwards, not even a partial copy.
            QTest::addRow("the older file's adoption %s", how)
                << int(Writer::adoption) << fault << QString() << QByteArray();
        }
        // The damaged file goes aside by a rename, which needs no room; what fails then is the new file.
        QTest::addRow("an edit after a damaged load on a full disk")
            << int(Writer::afterDamage) << full << QStringLiteral("places.json.damaged-") << QByteArray("{ half");
        // In a read-only folder the rename fails too, so the damaged file keeps its own name.
        QTest::addRow("an edit after a damaged load in a read-only folder")
            << int(Writer::afterDamage) << readOnly << places << QByteArray("{ half");
    }
    void failedWriteKeepsTheFile()
    {
        QFETCH(int, writer);
        QFETCH(int, fault);
        QFETCH(QString, keptAs);
        QFETCH(QByteArray, kept);
        const QString folder = QFileInfo(m_path).absolutePath();
        // Made in advance, since the adoption rows write nothing into it and it must exist before
        // it is made read-only.
        QVERIFY(QDir().mkpath(folder));
        switch (Writer(writer)) {
        case Writer::edit:
            write(m_path, tokyoParis);
            break;
        case Writer::rewriteAtLoad:
            write(m_path, tokyoParisColour);
            break;
        case Writer::adoption:
            write(m_older, tokyoParis);
            break;
        case Writer::afterDamage:
            write(m_path, "{ half");
            break;
        }

        // Filled only after the files above are in place, and emptied once the child is done.
        std::optional<FailingDisk::ReadOnlyFolder> readOnly;
        if (FailingDisk::Fault(fault) == FailingDisk::Fault::readOnly)
            readOnly.emplace(folder, m_dir.path());
        // Far below any file the program writes, and any it is given here.
        const FailingDisk::Run run = FailingDisk::inChild(FailingDisk::Fault(fault), 100, [&] {
            // Two objects load once and save twice each, yet one message is expected in all, so
            // what was said must be remembered beyond a single object.
            for (int attempt = 0; attempt < 2; ++attempt) {
                ConfigFile f = file();
                Config c = f.load(london);
                c.welcomed = true;
                f.save(c);
                f.save(c);
            }
        });
        readOnly.reset();

        const QStringList after = entries(folder);
        if (keptAs.isEmpty()) {
            QCOMPARE(after, QStringList());
        } else {
            // Hidden files are listed too, so an abandoned temporary file would make this 2.
            QCOMPARE(after.size(), 1);
            QVERIFY2(after.first().startsWith(keptAs), qPrintable(after.first()));
            QCOMPARE(read(folder + u'/' + after.first()), kept);
        }
        if (Writer(writer) == Writer::adoption)
            QCOMPARE(read(m_older), tokyoParis);
        QVERIFY(run.exited);
        QVERIFY2(FailingDisk::saysOnce(run.stderrText, m_path), run.stderrText.constData());
    }

    // Another program was writing the file just as it was loaded: when it is whole by the first edit it is
    // taken, as loading would take it, and nothing goes aside; the edit, made on defaults, is dropped.
    void damagedFileIsReadAgainBeforeItGoesAside_data()
    {
        QTest::addColumn<QByteArray>("later"); // null: gone
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("whole now: taken as it is") << tokyoParis << true << false << false;
        QTest::newRow("whole now with a key to drop: taken and rewritten") << tokyoParisColour << true << true << false;
        QTest::newRow("still damaged: set aside") << QByteArray("{ other half") << false << false << true;
        QTest::newRow("gone meanwhile: the edit is written") << QByteArray() << false << false << false;
    }
    void damagedFileIsReadAgainBeforeItGoesAside()
    {
        QFETCH(QByteArray, later);
        QFETCH(bool, taken);
        QFETCH(bool, rewritten);
        QFETCH(bool, setAside);
        // Sixty bytes stop just before the closing quote of "Asia/Tokyo", like a file caught
        // halfway through being written.
        write(m_path, tokyoParis.left(60));
        ConfigFile f = file();
        Config edited = f.load(london);
        QCOMPARE(edited, Config::defaults(london));
        // Tests for null, not for empty: null stands for a file that has gone.
        if (later.isNull())
            QVERIFY(QFile::remove(m_path));
        else
            write(m_path, later);

        edited.welcomed = true;
        // save() returns a configuration when it took the file on disk in place of the edit. The
        // caller must then go on with that one.
        const std::optional<Config> shown = f.save(edited);
        const QString folder = QFileInfo(m_path).absolutePath();
        QCOMPARE(shown.has_value(), taken);
        if (taken) {
            QCOMPARE(labels(*shown), (QStringList{"Tokyo", "Paris"}));
            // The edit had set welcomed, so false shows that it was dropped and not merged in.
            QVERIFY(!shown->welcomed);
            QCOMPARE(read(m_path), rewritten ? encodeConfig(*shown) : later);
        } else {
            QCOMPARE(read(m_path), encodeConfig(edited));
        }
        const QStringList aside = sideFiles(folder);
        QCOMPARE(aside.size(), setAside ? 1 : 0);
        if (setAside)
            QCOMPARE(read(folder + u'/' + aside.first()), later);

        // The note is cleared either way: the next edit is simply written.
        Config next = shown.value_or(edited);
        next.meetingMinutes = 30;
        // No value this time means that the edit was not replaced, and the next line finds it on
        // disk.
        QVERIFY(!f.save(next));
        QCOMPARE(read(m_path), encodeConfig(next));
        QCOMPARE(sideFiles(folder).size(), setAside ? 1 : 0);
    }

    // The base-directory rules ignore a relative value; the user's file under ~/.local/share is the one.
    void relativeDataHomeUsesTheHomeFolder()
    {
        const QString home = qEnvironmentVariable("HOME");
        const ScopedVariable data("XDG_DATA_HOME", QStringLiteral("relative/data"));
        // Called while the relative value is set, as the path is worked out from the environment.
        const ConfigFile standard = ConfigFile::standard();
        QCOMPARE(standard.path(), home + QStringLiteral("/.local/share/Tavimore/places.json"));
    }

    // Without a home there is nowhere to keep the file: not the root, not the working folder.
    void noHomeWritesNothingAnywhere()
    {
        const QString cwd = QDir::currentPath();
        const QString work = m_dir.path() + QStringLiteral("/cwd");
        QVERIFY(QDir().mkpath(work));
        // An empty working folder, so that a file written under a relative path would be seen
        // below.
        QVERIFY(QDir::setCurrent(work));
        // The machine may already have such a folder, and then the last check would prove nothing.
        const bool rootHadIt = QFileInfo::exists(QStringLiteral("/.local/share/Tavimore"));
        {
            const ScopedVariable home("HOME", QString());
            const ScopedVariable data("XDG_DATA_HOME", QString());
            ConfigFile standard = ConfigFile::standard();
            QCOMPARE(standard.path(), QString());
            Config c = standard.load(london);
            QCOMPARE(c, Config::defaults(london));
            c.welcomed = true;
            // Nothing is returned although nothing was written either: the result tells whether
            // the edit was replaced, not whether it was saved.
            QVERIFY(!standard.save(c));
        }
        // Goes back first, because later tests delete the folder that was current until now.
        QVERIFY(QDir::setCurrent(cwd));
        QCOMPARE(entries(work), QStringList());
        // Just the folder made above may be there, with no data or settings folder beside it.
        QCOMPARE(entries(m_dir.path()), QStringList{"cwd"});
        if (!rootHadIt)
            QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/Tavimore")));
    }

    // Last: the flag cannot be cleared again in this process.
    void snapshotRunWritesNothing()
    {
        // Applies to the whole process, so a test placed after this one could no longer write
        // places.json.
        setSnapshotMode();
        ConfigFile missing = file();
        const Config c = missing.load(london);
        QCOMPARE(c, Config::defaults(london));
        missing.save(c);
        QVERIFY(!QFileInfo::exists(m_path));

        write(m_older, tokyoParis);
        ConfigFile older = file();
        const Config o = older.load(london);
        // The older file is still read and shown in this mode, but it is not copied.
        QCOMPARE(labels(o), (QStringList{"Tokyo", "Paris"}));
        older.save(o);
        QVERIFY(!QFileInfo::exists(m_path));
        // Even the folder must not be created.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_path).absolutePath()));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, ConfigFileTest)
#include "ConfigFileTest.moc"
