/*
 * Checks that a write either replaces a file whole or leaves the old one as it was, and that
 * failures are reported without repeats. WholeFile::write returns the reason for a failure and
 * prints nothing, save returns whether it worked and reports a failure on stderr, and report drops
 * what was already said. Tests that need a faulty disk or a stderr of their own run a lambda
 * through FailingDisk::inChild. The parent then checks the captured text and the files the child
 * left behind.
 */
#include "FailingDisk.h"
#include "TestEnvironment.h"

#include "platform/WholeFile.h"

using FailingDisk::Fault;

namespace {
// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so a temporary file left behind would show even if its
// name starts with a dot.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
} // namespace

class WholeFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both paths are set in init. The folders a and b do not exist at that point, so a test that
    // writes also shows that they get created.
    QString m_folder;
    QString m_path;

private slots:
    void init()
    {
        // The temporary folder belongs to the test object and outlives a single test, so it is
        // deleted and made again before each test and each data row.
        QVERIFY(QDir(m_dir.path()).removeRecursively());
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_folder = m_dir.path() + QStringLiteral("/a/b");
        m_path = m_folder + QStringLiteral("/file.json");
    }

    void writesTheWholeFileAndItsFolders()
    {
        // Too many bytes to wait in Qt's write buffer until the final flush.
        const QByteArray bytes(100'000, 'x');
        QCOMPARE(WholeFile::write(m_path, bytes), std::nullopt);
        QCOMPARE(read(m_path), bytes);
        // A lone entry shows that nothing temporary was left beside the file.
        QCOMPARE(entries(m_folder), QStringList{"file.json"});

        // Replacing it leaves nothing beside it either.
        QCOMPARE(WholeFile::write(m_path, "new"), std::nullopt);
        QCOMPARE(read(m_path), QByteArray("new"));
        QCOMPARE(entries(m_folder), QStringList{"file.json"});
    }

    // Each run is a child of its own, so it starts with nothing yet said.
    void failureKeepsTheOldFileAndSaysSoOnce_data()
    {
        // Stored as an int and cast back in the test, so the enum needs no meta-type of its own.
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("reason");
        // Up to Qt's buffer the bytes only fail at flush, which QSaveFile alone would commit regardless.
        QTest::newRow("full disk, failing at flush") << int(Fault::full) << qint64(500) << QByteArray("File too large");
        QTest::newRow("full disk, failing at write")
            << int(Fault::full) << qint64(200'000) << QByteArray("File too large");
        // An empty reason means that the end of the message is not checked in this row.
        QTest::newRow("read-only folder") << int(Fault::readOnly) << qint64(500) << QByteArray();
    }
    void failureKeepsTheOldFileAndSaysSoOnce()
    {
        QFETCH(int, fault);
        QFETCH(qint64, size);
        QFETCH(QByteArray, reason);
        const QByteArray old = "the old file, whole";
        QVERIFY(WholeFile::write(m_path, old) == std::nullopt);

        // Filled only for the read-only row, and only after the old file is in place; an earlier
        // start would stop that first write too.
        std::optional<FailingDisk::ReadOnlyFolder> readOnly;
        if (Fault(fault) == Fault::readOnly)
            readOnly.emplace(m_folder, m_dir.path());
        const FailingDisk::Run run = FailingDisk::inChild(Fault(fault), 100, [&] {
            // The exit status tells the parent what the child saw.
            const bool failed = !WholeFile::save(m_path, QByteArray(size, 'n'));
            // A second failure within the same process, with other contents, must not print a
            // second message.
            const bool failedAgain = !WholeFile::save(m_path, QByteArray(size, 'm'));
            if (!failed || !failedAgain)
                ::_exit(1);
        });
        // Ends the read-only state before the folder's contents are examined.
        readOnly.reset();

        // Neither run of new letters may show up here, not even in part.
        QCOMPARE(read(m_path), old);
        QCOMPARE(entries(m_folder), QStringList{"file.json"});
        QVERIFY(run.exited);
        QVERIFY2(FailingDisk::saysOnce(run.stderrText, m_path), run.stderrText.constData());
        QVERIFY(run.stderrText.startsWith("tavimore: could not save "));
        // Trimming removes the line's newline, so the message can be checked to end in a colon, a
        // space and the reason.
        if (!reason.isEmpty())
            QVERIFY2(run.stderrText.trimmed().endsWith(": " + reason), run.stderrText.constData());
    }

    void writeGivesTheReason()
    {
        // The folder is a file: there is nowhere to write, and nothing is printed by write itself.
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/a")));
        QFile blocker(m_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const FailingDisk::Run run = FailingDisk::inChild(Fault::full, 1 << 20, [&] {
            // The returned reason exists only in the child's memory, so the exit status carries
            // the verdict: 0 for a reason with text, 1 for success or an empty reason.
            const std::optional<QString> reason = WholeFile::write(m_path, "bytes");
            ::_exit(reason && !reason->isEmpty() ? 0 : 1);
        });
        QVERIFY(run.exited);
        QCOMPARE(run.stderrText, QByteArray());
        QCOMPARE(read(m_folder), QByteArray());
    }

    // What counts as said already is the combination of action, folder and reason. The six calls
    // change one of these at a time and give four lines; the file name within a folder does not
    // count.
    void eachKindIsSaidOnce()
    {
        const QString a = m_dir.path() + QStringLiteral("/a/x");
        const QString sameFolder = m_dir.path() + QStringLiteral("/a/y");
        const QString b = m_dir.path() + QStringLiteral("/b/x");
        const FailingDisk::Run run = FailingDisk::inChild(Fault::full, 1 << 20, [&] {
            const QString full = QStringLiteral("No space left on device");
            const QString save = QStringLiteral("save");
            WholeFile::report(save, a, full);
            WholeFile::report(save, a, full); // again: not said
            WholeFile::report(save, sameFolder, full); // the same folder: not said
            // The same action and folder with a new reason is news, so it is printed.
            WholeFile::report(save, a, QStringLiteral("Permission denied"));
            WholeFile::report(QStringLiteral("set aside"), a, full);
            WholeFile::report(save, b, full);
        });
        QVERIFY(run.exited);
        // The paths are encoded to bytes as file names are, because stderr is compared as bytes.
        const QByteArray expected = "tavimore: could not save " + QFile::encodeName(a) + ": No space left on device\n"
            + "tavimore: could not save " + QFile::encodeName(a) + ": Permission denied\n"
            + "tavimore: could not set aside " + QFile::encodeName(a) + ": No space left on device\n"
            + "tavimore: could not save " + QFile::encodeName(b) + ": No space left on device\n";
        // Comparing the whole text checks the order of the messages and the absence of the two
        // repeats together.
        QCOMPARE(run.stderrText, expected);
    }

    void aSaveThatWorksSaysNothing()
    {
        // The child gives save a stderr of its own, so any output at all would show below.
        const FailingDisk::Run run = FailingDisk::inChild(Fault::full, 1 << 20, [&] {
            if (!WholeFile::save(m_path, "fine"))
                ::_exit(1);
        });
        QVERIFY(run.exited);
        QCOMPARE(run.stderrText, QByteArray());
        QCOMPARE(read(m_path), QByteArray("fine"));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, WholeFileTest)
#include "WholeFileTest.moc"
