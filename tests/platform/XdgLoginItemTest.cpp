/*
 * Checks the login item kept as autostart/tavimore.desktop in the XDG config folder, and the
 * registration at first run that relies on it. Tests prepare an entry or leave it out, call set on
 * an XdgLoginItem, then compare enabled and present with the file on disk. An entry can be present
 * and still off, when it is marked Hidden. init points XDG_CONFIG_HOME at an emptied folder before
 * each test, and tests that change HOME or the current folder put them back before their checks.
 * FakeLoginItem takes the place of the file where only the registration's decisions matter.
 */
#include "FailingDisk.h"
#include "ScopedVariable.h"
#include "TestEnvironment.h"

#include "fakes/FakeLoginItem.h"
#include "platform/XdgLoginItem.h"

#include <QProcess>

namespace {
// An entry that is on, ending in a newline within its only group, so a test can append a line such
// as Hidden=true and have it belong to that group.
const QByteArray ourEntry = "[Desktop Entry]\nType=Application\nName=Tavimore\nExec=/usr/bin/tavimore\n";

// Creates the parent folders first, since init leaves the config folder empty. The file is closed
// when the function returns, so its bytes are there for the next reader. QVERIFY returns from this
// helper only, not from the test that called it.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives empty bytes for a missing file, so a test that must know whether the file exists asks
// QFile::exists instead.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// desktop-file-validate's verdict: empty when the file is a valid desktop entry.
QString validation(const QString& path)
{
    QProcess validate;
    // Merging the channels catches a complaint whether the tool prints it to stdout or to stderr.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // False after 20 seconds, and also when the program could not be started. The text returned is
    // not empty, so a caller expecting a valid file fails.
    if (!validate.waitForFinished(20000))
        return QStringLiteral("did not finish");
    const QString out = QString::fromUtf8(validate.readAll()).trimmed();
    // A crash or a bad exit code without any output still needs some text, because empty means
    // valid.
    if (validate.exitStatus() != QProcess::NormalExit || validate.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("failed") : out;
    // Output printed with exit code 0 is returned as well, so a mere warning also fails a test
    // that expects an empty verdict.
    return out;
}

// The value of a written entry's line that starts with this key and its equals sign.
QString entryLine(const QString& path, const QByteArray& key)
{
    // The key has to start the line, so "Exec=" does not match the TryExec line. The first match
    // wins.
    for (const QByteArray& line : read(path).split('\n')) {
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()));
    }
    return {};
}
} // namespace

class XdgLoginItemTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    // The expected place, built from the temporary folder without asking XdgLoginItem, so that its
    // path() can be compared with it.
    QString entry() const { return m_config.filePath(QStringLiteral("autostart/tavimore.desktop")); }

private slots:
    void init()
    {
        // Checked first, so a missing validator shows up as such and not as an invalid entry in a
        // later test.
        QVERIFY(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).size() > 0);
        QDir(m_config.path()).removeRecursively();
        QDir().mkpath(m_config.path());
        // Set again for each test because some tests change it. The temporary path is absolute, as
        // the XDG rules demand.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void entryFileIsInTheAutostartFolder() { QCOMPARE(XdgLoginItem::path(), entry()); }

    void readsTheDesktop_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << QByteArray() << false << false;
        QTest::newRow("present") << ourEntry << true << true;
        QTest::newRow("Hidden=true") << ourEntry + "Hidden=true\n" << false << true;
        // Spaces round the equals sign are not part of the key or the value, so a plain search for
        // "Hidden=true" would miss this one.
        QTest::newRow("Hidden with spaces round the sign") << ourEntry + "Hidden = true\n" << false << true;
        QTest::newRow("Hidden=false") << ourEntry + "Hidden=false\n" << true << true;
        // Only the [Desktop Entry] group decides; the same line under another group leaves the
        // entry on.
        QTest::newRow("Hidden in another group does not count") << ourEntry + "[Desktop Action x]\nHidden=true\n"
                                                                << true << true;
        // Holds a single newline, because empty contents stand for no file in this table. Without
        // a Hidden line the entry counts as on.
        QTest::newRow("an empty file is there") << QByteArray("\n") << true << true;
    }
    void readsTheDesktop()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, enabled);
        QFETCH(bool, present);
        if (!contents.isEmpty())
            write(entry(), contents);
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        QCOMPARE(item.enabled(), enabled);
        QCOMPARE(item.present(), present);
    }

    // mkpath makes the last part of the path a folder as well, so something exists under the
    // entry's name. Existence alone must not count as an entry.
    void aFolderInPlaceOfTheFileIsNoEntry()
    {
        QDir().mkpath(entry());
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        QVERIFY(!item.enabled());
        QVERIFY(!item.present());
    }

    // Exec is escaped in two steps. Inside double quotes a backslash goes before a double quote,
    // backtick, dollar sign or backslash; then the desktop-entry string format doubles the
    // backslashes. A percent sign is doubled as well, since it would start a field code. TryExec
    // holds a plain path and takes only the string step. The C++ literals here double the
    // backslashes once more.
    void switchingOnWritesAValidEntry_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("tryExec"); // the path unquoted, as a desktop-entry string
        QTest::newRow("a plain path") << QStringLiteral("/usr/bin/tavimore") << QStringLiteral("/usr/bin/tavimore")
                                      << QStringLiteral("/usr/bin/tavimore");
        // The space calls for quotes and the percent sign is doubled. TryExec has no field codes,
        // so its percent sign stays single.
        QTest::newRow("a space and a percent sign")
            << QStringLiteral("/opt/My Apps/50% off/tavimore") << QStringLiteral("\"/opt/My Apps/50%% off/tavimore\"")
            << QStringLiteral("/opt/My Apps/50% off/tavimore");
        QTest::newRow("a percent sign alone is not quoted")
            << QStringLiteral("/opt/100%/tavimore") << QStringLiteral("/opt/100%%/tavimore")
            << QStringLiteral("/opt/100%/tavimore");
        // The path's single backslash becomes two by quoting and four by string escaping. TryExec
        // skips the quoting, so it has two.
        QTest::newRow("one backslash is four")
            << QStringLiteral("/opt/a\\b/tavimore") << QStringLiteral("\"/opt/a\\\\\\\\b/tavimore\"")
            << QStringLiteral("/opt/a\\\\b/tavimore");
        // Quoting puts one backslash before the dollar sign and string escaping makes it two.
        // TryExec holds no backslash, so it stays as the path is.
        QTest::newRow("a dollar sign") << QStringLiteral("/opt/$HOME/tavimore")
                                       << QStringLiteral("\"/opt/\\\\$HOME/tavimore\"")
                                       << QStringLiteral("/opt/$HOME/tavimore");
        QTest::newRow("a double quote and a backtick") << QStringLiteral("/opt/say \"hi\"`/tavimore")
                                                       << QStringLiteral("\"/opt/say \\\\\"hi\\\\\"\\\\`/tavimore\"")
                                                       << QStringLiteral("/opt/say \"hi\"`/tavimore");
        // A single quote makes the argument need double quotes, but it is not escaped inside them.
        QTest::newRow("a single quote") << QStringLiteral("/opt/it's/tavimore")
                                        << QStringLiteral("\"/opt/it's/tavimore\"")
                                        << QStringLiteral("/opt/it's/tavimore");
        QTest::newRow("a semicolon and a tilde")
            << QStringLiteral("/opt/a;b~/tavimore") << QStringLiteral("\"/opt/a;b~/tavimore\"")
            << QStringLiteral("/opt/a;b~/tavimore");
        // Letters outside ASCII need neither quotes nor escapes, and are read back here as UTF-8.
        QTest::newRow("letters beyond ASCII")
            << QStringLiteral("/opt/Zürich/tavimore") << QStringLiteral("/opt/Zürich/tavimore")
            << QStringLiteral("/opt/Zürich/tavimore");
    }
    void switchingOnWritesAValidEntry()
    {
        QFETCH(QString, binary);
        QFETCH(QString, exec);
        QFETCH(QString, tryExec);
        XdgLoginItem item(binary);
        // The entry has to be written before its state, its lines and its validity can be read
        // back below.
        item.set(true);
        QVERIFY(item.enabled());
        QCOMPARE(entryLine(entry(), "Exec="), exec);
        QCOMPARE(entryLine(entry(), "TryExec="), tryExec);
        // The comparisons above fix the exact text; the validator shows in addition that the file
        // as a whole is a valid entry.
        QCOMPARE(validation(entry()), QString());
    }

    // A newline would end the Exec line early and turn the rest of the path into a line of its
    // own. Nothing is written, so the item stays off.
    void aControlCharacterInThePathWritesNothing()
    {
        XdgLoginItem item(QStringLiteral("/opt/two\nlines/tavimore"));
        item.set(true);
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(!item.enabled());
    }

    void switchingOnTwiceLeavesItOn()
    {
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        // Kept to show that the second call leaves the same bytes, with no line added or doubled.
        const QByteArray first = read(entry());
        item.set(true);
        QVERIFY(item.enabled());
        QCOMPARE(read(entry()), first);
        QCOMPARE(validation(entry()), QString());
    }

    // Switching on must undo Hidden=true: an entry that merely exists is not enough.
    void switchingOnAHiddenEntryShowsIt()
    {
        write(entry(), ourEntry + "Hidden=true\n");
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        QVERIFY(item.enabled());
        QCOMPARE(validation(entry()), QString());
    }

    // Switching off deletes the entry and does not leave it behind marked as hidden.
    void switchingOffRemovesTheFile()
    {
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        item.set(false);
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(!item.enabled());
    }

    void switchingOffWhenAbsentDoesNothing()
    {
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(false);
        QVERIFY(!item.enabled());
        // Not even the autostart folder may appear, since there was nothing to remove.
        QVERIFY(!QFileInfo::exists(QFileInfo(entry()).absolutePath()));
    }

    void anUnwritableFolderStaysOff()
    {
        const QString folder = QFileInfo(entry()).absolutePath();
        QDir().mkpath(folder);
        // Reading and entering the folder stay possible, but no file can be created in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // A privileged user can write in spite of the permission bits, so the failure this test
        // needs would not happen.
        if (QFileInfo(folder).isWritable())
            QSKIP("running with permissions that ignore a read-only folder");
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        // Write permission comes back before the checks: a failed check returns at once, and the
        // folder must still be removable afterwards.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!item.enabled());
        QVERIFY(!QFile::exists(entry()));
    }

    // The entry there is kept byte for byte, never cut short, and the failure is said once however often it
    // is tried. Each row runs in a child of its own, which starts with nothing said.
    void failedWriteKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("fault");
        QTest::newRow("switching on, on a full disk") << true << int(FailingDisk::Fault::full);
        QTest::newRow("switching on, in a read-only folder") << true << int(FailingDisk::Fault::readOnly);
        QTest::newRow("switching off, in a read-only folder") << false << int(FailingDisk::Fault::readOnly);
    }
    void failedWriteKeepsTheEntry()
    {
        QFETCH(bool, on);
        QFETCH(int, fault);
        // The entry is hidden, so switching it on calls for a change to the file just as switching
        // it off does. Unchanged bytes then mean that the attempt failed and not that there was
        // nothing to do.
        const QByteArray old = ourEntry + "Hidden=true\n";
        write(entry(), old);
        const QString folder = QFileInfo(entry()).absolutePath();
        // Started only after the old entry is written, because a read-only folder would keep that
        // from being created too.
        std::optional<FailingDisk::ReadOnlyFolder> readOnly;
        if (FailingDisk::Fault(fault) == FailingDisk::Fault::readOnly)
            readOnly.emplace(folder, m_config.path());
        // The item is set twice within one child, so a message repeated on the second try would be
        // caught.
        const FailingDisk::Run run = FailingDisk::inChild(FailingDisk::Fault(fault), 50, [on] {
            XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
            item.set(on);
            item.set(on);
        });
        readOnly.reset();
        QCOMPARE(read(entry()), old);
        // Hidden and system entries are listed too, so a half-written temporary file beside the
        // entry would be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"tavimore.desktop"});
        QVERIFY(run.exited);
        QVERIFY2(FailingDisk::saysOnce(run.stderrText, entry()), run.stderrText.constData());
    }

    void anAutostartFileInPlaceOfTheFolderStaysOff()
    {
        // With a file named autostart in the way, the folder cannot be created. That file must
        // keep its contents.
        write(m_config.filePath(QStringLiteral("autostart")), "not a folder");
        // Capturing starts before set is called, as the message is printed during that call.
        FailingDisk::StderrCapture stderrText;
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        QVERIFY(!item.enabled());
        QCOMPARE(read(m_config.filePath(QStringLiteral("autostart"))), QByteArray("not a folder"));
        const QByteArray said = stderrText.text();
        QVERIFY2(FailingDisk::saysOnce(said, entry()), said.constData());
    }

    void noConfigurationFolderDoesNothing()
    {
        const QByteArray home = qgetenv("HOME");
        QTemporaryDir working;
        const QString before = QDir::currentPath();
        // The current folder is a fresh one, so an entry wrongly written below the relative path
        // would appear there and be found at the end.
        QDir::setCurrent(working.path());
        qputenv("XDG_CONFIG_HOME", "relative/config");
        qputenv("HOME", "");
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        const bool enabled = item.enabled();
        // HOME and the current folder are put back before the checks, since a failed check leaves
        // the function at once. XDG_CONFIG_HOME is set again by init.
        qputenv("HOME", home);
        QDir::setCurrent(before);
        QVERIFY(!enabled);
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The XDG rules pick the folder: a relative XDG_CONFIG_HOME is passed over for the home's, and with
    // neither there is no entry, which reads as off and is never written (not under /.config either).
    void theFolderFollowsTheXdgRules_data()
    {
        QTest::addColumn<QString>("home"); // null: unset; "home": a fresh folder
        QTest::addColumn<QString>("configHome"); // null: unset
        QTest::addColumn<bool>("written");
        const QString none;
        QTest::newRow("relative config home: the home's .config") << "home"
                                                                  << "relative/config" << true;
        QTest::newRow("no config home: the home's .config") << "home" << none << true;
        QTest::newRow("no home, no config home: nowhere") << none << none << false;
        QTest::newRow("empty home, no config home: nowhere") << "" << none << false;
        QTest::newRow("relative home and config home: nowhere") << "me"
                                                                << "relative/config" << false;
    }
    void theFolderFollowsTheXdgRules()
    {
        QFETCH(QString, home);
        QFETCH(QString, configHome);
        QFETCH(bool, written);
        QTemporaryDir homeFolder;
        QTemporaryDir working;
        const QString before = QDir::currentPath();
        QDir::setCurrent(working.path());
        // The home folder is made when the row runs, so the table cannot name it; the word "home"
        // is swapped for its path here. Other values, the relative "me" among them, are used as
        // they stand.
        const ScopedVariable h("HOME", home == QLatin1String("home") ? homeFolder.path() : home);
        const ScopedVariable c("XDG_CONFIG_HOME", configHome);
        // With nothing to write, path() is expected to be empty, not a path that merely fails to
        // open.
        const QString expected
            = written ? homeFolder.filePath(QStringLiteral(".config/autostart/tavimore.desktop")) : QString();
        // Asked only now, when both variables and the current folder are in place.
        const QString path = XdgLoginItem::path();
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        item.set(true);
        const bool enabled = item.enabled();
        const bool present = item.present();
        // Also called in the rows that have no folder, where switching off has to do nothing.
        item.set(false);
        const bool onAfterOff = item.enabled();
        // The results were gathered beforehand, so the current folder is restored before any check
        // can return early.
        QDir::setCurrent(before);
        QCOMPARE(path, expected);
        QCOMPARE(enabled, written);
        QCOMPARE(present, written);
        QVERIFY(!onAfterOff);
        // This is where an entry would land if an empty home were joined to /.config.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config/autostart/tavimore.desktop")));
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The second argument is the running program and the third the installed one. A copy running
    // from a build folder must not register itself; the same call with matching paths does.
    void firstRunRegistersTheInstalledProgramOnce()
    {
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        registerAtFirstRun(
            item, QStringLiteral("/home/me/src/tavimore/build/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        QVERIFY(!QFile::exists(entry()));

        registerAtFirstRun(item, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        QVERIFY(item.enabled());
        QCOMPARE(validation(entry()), QString());
    }

    void firstRunLeavesAnEntryAlone_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // The extra line is not one the program writes, so writing the entry afresh would lose it
        // and show in the comparison.
        QTest::newRow("one that is on") << ourEntry + "X-Mine=kept\n";
        QTest::newRow("one the user hid") << ourEntry + "Hidden=true\n";
    }
    void firstRunLeavesAnEntryAlone()
    {
        QFETCH(QByteArray, contents);
        write(entry(), contents);
        XdgLoginItem item(QStringLiteral("/usr/bin/tavimore"));
        // Called twice with matching paths, so the entry already there is the only thing that
        // holds registration back, on later starts as well.
        registerAtFirstRun(item, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        registerAtFirstRun(item, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        QCOMPARE(read(entry()), contents);
    }

    void firstRunKnowsTheInstalledProgramByAnotherName()
    {
        // Merged /usr: /bin/tavimore and /usr/bin/tavimore are the same file.
        QTemporaryDir root;
        QDir().mkpath(root.filePath(QStringLiteral("usr/bin")));
        // The file has to exist, as links can only be resolved for a real path.
        write(root.filePath(QStringLiteral("usr/bin/tavimore")), "program");
        // The link's target comes first and its name second: bin points to usr/bin. The two
        // program paths then differ as text but lead to one file.
        QVERIFY(QFile::link(root.filePath(QStringLiteral("usr/bin")), root.filePath(QStringLiteral("bin"))));
        FakeLoginItem item;
        registerAtFirstRun(
            item, root.filePath(QStringLiteral("bin/tavimore")), root.filePath(QStringLiteral("usr/bin/tavimore")));
        QVERIFY(item.enabled());
    }

    void firstRunOverTheInterface()
    {
        FakeLoginItem fresh;
        registerAtFirstRun(fresh, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        // sets() counts the calls to set. The first registration makes one, and the second finds
        // the item registered and adds none.
        QCOMPARE(fresh.sets(), 1);
        registerAtFirstRun(fresh, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        QCOMPARE(fresh.sets(), 1);

        FakeLoginItem switchedOff;
        switchedOff.switchOff();
        registerAtFirstRun(switchedOff, QStringLiteral("/usr/bin/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        // The item is off, yet it is not switched on: a user's choice to switch off must outlast
        // the next start.
        QCOMPARE(switchedOff.sets(), 0);
        QVERIFY(!switchedOff.enabled());

        FakeLoginItem elsewhere;
        registerAtFirstRun(elsewhere, QStringLiteral("/tmp/build/tavimore"), QStringLiteral("/usr/bin/tavimore"));
        // Two empty paths are equal as text but must not pass for the installed program.
        registerAtFirstRun(elsewhere, QString(), QString());
        QCOMPARE(elsewhere.sets(), 0);
    }

    void theInstalledProgramIsNotTheBuildFolder()
    {
        QVERIFY(QDir::isAbsolutePath(XdgLoginItem::installedBinary()));
        QVERIFY(XdgLoginItem::installedBinary().endsWith(QLatin1String("/bin/tavimore")));
        // The test program runs from where it was built, so its own path must differ from the
        // installed one.
        QVERIFY(XdgLoginItem::installedBinary() != QCoreApplication::applicationFilePath());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, XdgLoginItemTest)
#include "XdgLoginItemTest.moc"
