/*
 * Runs the holiday service against a local feed server, a settable clock and a temporary folder,
 * and checks what it publishes, saves and asks for. A test usually sets the server's answers,
 * plants a cache file if it needs one, builds a service and calls ensure(); a usable cache shows
 * at once, while downloads arrive only as the QTRY macros run the event loop. To prove that
 * something was not asked, a test calls settle() first and then compares the server's list of
 * requests, in which settle() itself leaves "german". Folder, server and clock are set anew before
 * each test and each table row, but the transport is shared by them all.
 */
#include "places/Holidays.h"

#include "FailingDisk.h"
#include "FeedServer.h"
#include "ScopedVariable.h"
#include "TestEnvironment.h"
#include "fakes/FakeClock.h"
#include "places/HolidayCache.h"
#include "places/NetworkModule.h"
#include "platform/Clock.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// In seconds, the unit of a cache's fetched time.
constexpr qint64 day = 86400;

// Its date and name both differ from those of the planted cache, so a test can tell from the days
// alone whether they came from the download or from the file.
const QByteArray fresh = FeedServer::calendar(FeedServer::event("20251102", "Fresh"));

// The network module's transport, counting the requests it has answered.
struct CountedTransport : FeedTransport {
    // The answer is counted before it is passed on, but both happen in one call. A test waiting on
    // the count in the event loop therefore resumes only after the service has dealt with that
    // answer. The callback holds this object's address, so a transport has to outlive the requests
    // made through it.
    QObject* get(const Request& request, QObject* owner, Done done) override
    {
        return module.get(request, owner, [this, done = std::move(done)](std::optional<Answer> answer) {
            ++answered;
            done(std::move(answer));
        });
    }

    NetworkModule module{{QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR)}};
    int answered = 0;
};

} // namespace

class HolidaysTest : public QObject {
    Q_OBJECT

private:
    // A default argument can't name a member, so the text "default" stands in for m_folder. A null
    // string passes through unchanged and gives a service without a cache folder.
    std::unique_ptr<Holidays> service(bool snapshot = false, const QString& folder = QStringLiteral("default"))
    {
        Holidays::Setup setup;
        setup.endpoint = m_server->endpoint();
        setup.folder = folder == u"default" ? m_folder : folder;
        setup.clock = &m_clock;
        setup.snapshot = [snapshot] { return snapshot; };
        setup.transport = &m_transport;
        return std::make_unique<Holidays>(std::move(setup));
    }

    QString path(const QString& code) const { return m_folder + u'/' + code + QStringLiteral(".json"); }

    // The age is taken off the fake clock's present: 31 * day dates the file 31 days back, and a
    // negative age dates it in the future. The clock must be set before this is called.
    void writeCache(const QString& code, double ageSeconds, const HolidayDays& days)
    {
        writeFile(code, encodeHolidayCache({HolidayCache::seconds(m_clock.now()) - ageSeconds, days}));
    }

    // A failed QVERIFY in here leaves only this helper; the test is marked as failed but carries
    // on. The file is closed when the function returns, so a service started afterwards sees all
    // the bytes.
    void writeFile(const QString& code, const QByteArray& bytes)
    {
        QDir().mkpath(m_folder);
        QFile file(path(code));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that can't be opened gives empty bytes, the same as an empty file, so tests that must
    // tell the two apart look at the folder or at QFileInfo.
    QByteArray readFile(const QString& code) const
    {
        QFile file(path(code));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Anything the service was going to ask the server has been asked once another country's
    // download, started later on the same network, has come and gone.
    void settle()
    {
        Holidays::Setup setup;
        setup.endpoint = m_server->endpoint();
        setup.clock = &m_clock;
        setup.snapshot = [] { return false; };
        setup.transport = &m_transport;
        // No folder is set, so this second service leaves no DE.json behind for the folder checks
        // to trip over.
        Holidays sentinel(std::move(setup));
        sentinel.ensure(QStringLiteral("DE"));
        QTRY_VERIFY(sentinel.days().contains(QStringLiteral("DE")));
    }

    const HolidayDays cached{{QStringLiteral("2025-10-20"), {QStringLiteral("Cached")}}};

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::unique_ptr<FeedServer> m_server;
    CountedTransport m_transport;
    FakeClock m_clock;

private slots:
    // QtTest calls this before every test function and again before every table row. Replacing the
    // temporary folder removes the last one with its files, and the new server starts with an
    // empty list of requests.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path() + QStringLiteral("/Tavimore/Holidays");
        m_server = std::make_unique<FeedServer>();
        m_server->set(QStringLiteral("german"), {200, FeedServer::calendar(FeedServer::event("20251003", "Unity"))});
        // The quarter second shows whether fractions of a second survive in the saved time.
        m_clock.set(QDateTime(QDate(2025, 10, 20), QTime(12, 0, 0, 250), Qt::UTC));
    }

    void cacheAge_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("29 days old is fresh") << double(29 * day) << false;
        // The limit itself still counts as fresh: 30 * 86400 = 2592000 seconds asks for nothing,
        // 2592001 does.
        QTest::newRow("exactly 30 days old is fresh") << double(30 * day) << false;
        QTest::newRow("30 days and a second is old") << double(30 * day + 1) << true;
        QTest::newRow("31 days old is replaced") << double(31 * day) << true;
        // An age of -432000 seconds is below the limit like any small age, so a clock set back
        // doesn't cause a download.
        QTest::newRow("dated in the future is fresh") << double(-5 * day) << false;
    }

    void cacheAge()
    {
        QFETCH(double, age);
        QFETCH(bool, downloads);
        m_server->set(QStringLiteral("indian"), {200, fresh});
        writeCache(QStringLiteral("IN"), age, cached);
        const QByteArray before = readFile(QStringLiteral("IN"));

        // The spy is connected before ensure() because the cached days are announced during that
        // call, before the event loop runs.
        auto holidays = service();
        QSignalSpy changes(holidays.get(), &Holidays::daysChanged);
        holidays->ensure(QStringLiteral("IN"));
        // The cache is published at once, whatever its age.
        QCOMPARE(holidays->days(QStringLiteral("IN")), cached);
        QCOMPARE(changes.count(), 1);

        if (!downloads) {
            settle();
            // The single entry is settle()'s own, so nothing was asked for IN.
            QCOMPARE(m_server->asked(), QStringList{"german"});
            QCOMPARE(holidays->days(QStringLiteral("IN")), cached);
            QCOMPARE(readFile(QStringLiteral("IN")), before);
            return;
        }
        QTRY_COMPARE(holidays->days(QStringLiteral("IN")),
            (HolidayDays{{QStringLiteral("2025-11-02"), {QStringLiteral("Fresh")}}}));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("IN"));
        QCOMPARE(m_server->asked(), QStringList{"indian"});
        // The file is read without waiting: it has to be saved by the time the event loop hands
        // back control with the new days in place. Its time is the moment of the download, which
        // starts the 30 days again.
        const std::optional<HolidayCache> written = decodeHolidayCache(readFile(QStringLiteral("IN")));
        QVERIFY(written);
        QCOMPARE(written->fetched, HolidayCache::seconds(m_clock.now()));
        QCOMPARE(written->days, holidays->days(QStringLiteral("IN")));
        // Hidden files are listed too, so a temporary file left over from saving would fail this.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"IN.json"});
    }

    void downloadWithoutCache()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        // While the download is under way the country is neither known nor missing; a caller can
        // take that third state as still loading.
        QVERIFY(!holidays->days().contains(QStringLiteral("IN")));
        QVERIFY(!holidays->missing().contains(QStringLiteral("IN")));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        // The folder is made, with its parents, for the first file.
        const std::optional<HolidayCache> written = decodeHolidayCache(readFile(QStringLiteral("IN")));
        QVERIFY(written);
        QCOMPARE(written->days, holidays->days(QStringLiteral("IN")));
        // This is the clock of init() counted from the start of 2001 in UTC: 9058 days of 86400
        // seconds make 782611200, noon adds 43200, and the quarter second stays. QCOMPARE allows
        // doubles a relative difference of about 1e-12, here under a millisecond, so a lost
        // fraction would still be noticed.
        QCOMPARE(written->fetched, 782654400.25);
    }

    void networkAndTlsAreMadeAtTheFirstDownloadOnly()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        m_server->set(QStringLiteral("ke"), {200, fresh});
        writeCache(QStringLiteral("GB"), 2 * day, cached);
        Holidays::Setup setup;
        setup.endpoint = m_server->endpoint();
        int made = 0;
        // The capture copies the old function before the assignment replaces it, so the wrapper
        // calls the original and not itself.
        setup.endpoint.trusted = [&made, trusted = setup.endpoint.trusted] {
            ++made;
            return trusted();
        };
        setup.folder = m_folder;
        setup.clock = &m_clock;
        setup.snapshot = [] { return false; };
        // A transport of its own is needed here, because the shared one may have loaded the
        // network module in an earlier test. It is declared before the service and so destroyed
        // after it.
        CountedTransport own;
        setup.transport = &own;
        Holidays holidays(std::move(setup));

        // A fresh cache and a code that names no calendar send nothing, so nothing needs TLS, nor even
        // the network module.
        holidays.ensure(QStringLiteral("GB"));
        holidays.ensure(QStringLiteral("../GB"));
        QTRY_VERIFY(holidays.missing().contains(QStringLiteral("../GB")));
        // The sentinel uses the shared transport and the server's own endpoint, so its download
        // changes neither made nor own.
        settle();
        QCOMPARE(made, 0);
        QCOMPARE(own.module.loadedFrom(), QString());

        holidays.ensure(QStringLiteral("IN"));
        QTRY_VERIFY(holidays.days().contains(QStringLiteral("IN")));
        QCOMPARE(made, 1);
        QCOMPARE(own.module.loadedFrom(), QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR "/") + NetworkModule::fileName());
        holidays.ensure(QStringLiteral("KE"));
        QTRY_VERIFY(holidays.days().contains(QStringLiteral("KE")));
        // The second country's download reuses what the first one set up: the count stays at 1.
        QCOMPARE(made, 1);
    }

    void ensureTwiceAsksOnce()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        // This call falls while the first request is still open, and the one after the wait falls
        // when the days are known. Neither may ask again.
        holidays->ensure(QStringLiteral("IN"));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        holidays->ensure(QStringLiteral("IN"));
        settle();
        QCOMPARE(m_server->asked(), QStringList({"indian", "german"}));
    }

    void failedDownloadKeepsTheCache()
    {
        writeCache(QStringLiteral("IN"), 31 * day, cached);
        const QByteArray before = readFile(QStringLiteral("IN"));
        auto holidays = service();
        QSignalSpy missing(holidays.get(), &Holidays::missingChanged);
        holidays->ensure(QStringLiteral("IN"));
        // The shared transport still holds the count of earlier tests. It can be cleared after
        // ensure() because answers come in through the event loop, which has not run since.
        m_transport.answered = 0;
        // Success here means that nothing changes, so there is no signal or state to wait for; the
        // test waits for the answers instead. There are two because IN is tried under a second
        // name, "in", once "indian" has failed.
        QTRY_COMPARE(m_transport.answered, 2);
        QCOMPARE(m_server->asked(), QStringList({"indian", "in"}));
        QCOMPARE(holidays->days(QStringLiteral("IN")), cached);
        QVERIFY(holidays->missing().isEmpty());
        QCOMPARE(missing.count(), 0);
        QCOMPARE(readFile(QStringLiteral("IN")), before);
    }

    void failedDownloadWithoutCacheIsMissing()
    {
        auto holidays = service();
        QSignalSpy missing(holidays.get(), &Holidays::missingChanged);
        holidays->ensure(QStringLiteral("IN"));
        QTRY_VERIFY(holidays->missing().contains(QStringLiteral("IN")));
        // One signal for the country, although two requests failed: it becomes missing only when
        // no name is left to try.
        QCOMPARE(missing.count(), 1);
        QVERIFY(!holidays->days().contains(QStringLiteral("IN")));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("IN"))));
        // Missing for the rest of the run: no second try.
        holidays->ensure(QStringLiteral("IN"));
        settle();
        QCOMPARE(m_server->asked(), QStringList({"indian", "in", "german"}));
    }

    void emptyFeedIsKnown()
    {
        m_server->set(QStringLiteral("indian"), {200, FeedServer::calendar("")});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        // days(code) is empty for an unknown country as well, so only days().contains(code) tells
        // a calendar without holidays from no calendar.
        QVERIFY(holidays->days(QStringLiteral("IN")).isEmpty());
        QVERIFY(!holidays->missing().contains(QStringLiteral("IN")));
        QTRY_VERIFY(readFile(QStringLiteral("IN")).contains(R"("days":{})"));
    }

    void snapshotReadsButNeverDownloads()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        m_server->set(QStringLiteral("kenya"), {200, fresh});
        // At 400 days the cache is far past the limit, so an ordinary service would ask for a new
        // one; only the snapshot setting holds it back.
        writeCache(QStringLiteral("IN"), 400 * day, cached);
        const QByteArray before = readFile(QStringLiteral("IN"));
        auto holidays = service(true);
        holidays->ensure(QStringLiteral("IN"));
        holidays->ensure(QStringLiteral("KE"));
        QCOMPARE(holidays->days(QStringLiteral("IN")), cached);
        settle();
        QCOMPARE(m_server->asked(), QStringList{"german"});
        QCOMPARE(holidays->days(QStringLiteral("IN")), cached);
        QCOMPARE(readFile(QStringLiteral("IN")), before);
        // Without a cache: neither known nor missing, and no file.
        QVERIFY(!holidays->days().contains(QStringLiteral("KE")));
        QVERIFY(!holidays->missing().contains(QStringLiteral("KE")));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"IN.json"});
    }

    void damagedCache_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // One entry is sound and one is not. The sound one must not be published either: a cache
        // is taken whole or not at all.
        QTest::newRow("one bad entry") << QByteArray(
            R"({"fetched":782654400,"days":{"2025-10-20":{"name":"Cached"},"2025-10-21":{"name":7}}})");
        QTest::newRow("fetched not a number") << QByteArray(R"({"fetched":"today","days":{}})");
        QTest::newRow("no days") << QByteArray(R"({"fetched":782654400})");
        // Taking off the last 8 bytes, ched"}}}, leaves the text ending inside the string "Ca,
        // which is no longer JSON.
        QTest::newRow("cut short")
            << QByteArray(R"({"fetched":782654400,"days":{"2025-10-20":{"name":"Cached"}}})").chopped(8);
        QTest::newRow("empty file") << QByteArray();
    }

    // A damaged file counts as no cache: nothing of it is published, and the download replaces it.
    void damagedCache()
    {
        QFETCH(QByteArray, bytes);
        m_server->set(QStringLiteral("indian"), {200, fresh});
        writeFile(QStringLiteral("IN"), bytes);
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        // Checked before the event loop runs, so days found here could only have come from the
        // damaged file.
        QVERIFY(!holidays->days().contains(QStringLiteral("IN")));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        QCOMPARE(holidays->days(QStringLiteral("IN")).firstKey(), QStringLiteral("2025-11-02"));
        QTRY_VERIFY(decodeHolidayCache(readFile(QStringLiteral("IN"))).has_value());
    }

    void cacheThatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("larger than 16 MiB") << QStringLiteral("huge");
    }

    // Nothing waits on it or reads it without end; it is ignored, the download is used and it stays.
    void cacheThatIsNoPlainFile()
    {
        QFETCH(QString, what);
        m_server->set(QStringLiteral("indian"), {200, fresh});
        QDir().mkpath(m_folder);
        const QString at = path(QStringLiteral("IN"));
        if (what == u"fifo") {
            // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does
            // here, so a plain open would hang the test.
            QVERIFY(::mkfifo(QFile::encodeName(at).constData(), 0600) == 0);
        } else if (what == u"zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at));
        } else {
            // A fresh, valid cache, padded beyond what is read.
            const QByteArray cache = encodeHolidayCache({HolidayCache::seconds(m_clock.now()), cached});
            // The closing brace is taken off, 16 MiB of spaces go in and the brace comes back.
            // JSON allows the spaces, so the content stays valid and fresh, and size is the only
            // ground for turning the file down.
            writeFile(QStringLiteral("IN"), cache.chopped(1) + QByteArray(16 * 1024 * 1024, ' ') + '}');
        }
        struct stat before { };
        // lstat looks at the link itself, where stat would follow it to /dev/zero and miss that
        // the link had been replaced.
        QVERIFY(::lstat(QFile::encodeName(at).constData(), &before) == 0);

        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        QVERIFY(!holidays->days().contains(QStringLiteral("IN")));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        QCOMPARE(holidays->days(QStringLiteral("IN")).firstKey(), QStringLiteral("2025-11-02"));
        settle();

        struct stat after { };
        QVERIFY(::lstat(QFile::encodeName(at).constData(), &after) == 0);
        // Saving through a temporary file and a rename would show as another inode, and writing in
        // place as another size.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
    }

    void codesThatAreNoCountry_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("lower case") << "gb";
        QTest::newRow("digit") << "G1";
        QTest::newRow("three letters") << "GBR";
        QTest::newRow("a path") << "../GB";
        QTest::newRow("accented") << "ÉÅ";
        QTest::newRow("empty") << "";
    }

    // Never a file name or an address: no cache read or written, nothing asked, no calendar.
    void codesThatAreNoCountry()
    {
        QFETCH(QString, code);
        // Both names are served so that a service which tidied "gb" into GB, or asked for it as it
        // stands, would get an answer and be found out.
        m_server->set(QStringLiteral("uk"), {200, fresh});
        m_server->set(QStringLiteral("gb"), {200, fresh});
        // A fresh cache under the very name "gb" would be published at once if the code were used
        // as a file name; the check right after ensure() looks for that.
        if (code == u"gb")
            writeCache(code, 0, cached);
        QDir().mkpath(m_folder);
        const QStringList before
            = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QStringList files = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);

        auto holidays = service();
        holidays->ensure(code);
        QVERIFY(!holidays->days().contains(code));
        QTRY_VERIFY(holidays->missing().contains(code));
        settle();
        QCOMPARE(m_server->asked(), QStringList{"german"});
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), files);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }

    void noFolderStillPublishes()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        auto holidays = service(false, QString());
        holidays->ensure(QStringLiteral("IN"));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")));
        // Looks for the topmost folder the service would create, so even a half-made path would be
        // noticed.
        QVERIFY(!QFileInfo::exists(m_dir->path() + QStringLiteral("/Tavimore")));
    }

    // The download is published, the old cache stays byte for byte, and the failure is said once for the
    // folder, not once per country. In this process: it has the network's threads, which a fork would not.
    void failedCacheWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("full disk") << int(FailingDisk::Fault::full);
        QTest::newRow("read-only folder") << int(FailingDisk::Fault::readOnly);
    }
    void failedCacheWriteKeepsTheOldFile()
    {
        QFETCH(int, fault);
        m_server->set(QStringLiteral("indian"), {200, fresh});
        // The cache has to be planted before the fault is set up, since this write must succeed.
        // At 31 days it is old enough to make the service download and try to save.
        writeCache(QStringLiteral("IN"), 31 * day, cached);
        const QByteArray before = readFile(QStringLiteral("IN"));

        // Held as optionals so that each row sets up only its own fault and can end it early. If a
        // check fails and returns first, their destructors end it just the same.
        std::optional<FailingDisk::ReadOnlyFolder> readOnly;
        std::optional<FailingDisk::SizeLimit> limit;
        if (FailingDisk::Fault(fault) == FailingDisk::Fault::readOnly) {
            if (!FailingDisk::ReadOnlyFolder::binds())
                QSKIP("running with permissions that ignore a read-only folder");
            readOnly.emplace(m_folder, m_dir->path());
        }
        FailingDisk::StderrCapture stderrText;
        if (FailingDisk::Fault(fault) == FailingDisk::Fault::full) {
            limit.emplace(20);
            QVERIFY(limit->set());
        }
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        // A second country in the same folder gives a second failed save, without which the single
        // message would prove nothing.
        holidays->ensure(QStringLiteral("DE"));
        QTRY_COMPARE(holidays->days(QStringLiteral("IN")),
            (HolidayDays{{QStringLiteral("2025-11-02"), {QStringLiteral("Fresh")}}}));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("DE")));
        // The faults end before the results are examined, so reading the files and reporting a
        // failed check happen under normal conditions.
        limit.reset();
        readOnly.reset();
        const QByteArray said = stderrText.text();

        QCOMPARE(readFile(QStringLiteral("IN")), before);
        // The listing takes in hidden and system entries, so neither a partly written temporary
        // file nor a DE.json can go unnoticed.
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"IN.json"});
        // One newline means one message, and it names the folder rather than a country's file.
        QVERIFY2(said.count('\n') == 1 && said.startsWith("tavimore: could not save " + QFile::encodeName(m_folder)),
            said.constData());
    }

    // The base-directory rules: a relative data home is ignored, and without a home there is no cache.
    void standardFolder_data()
    {
        QTest::addColumn<QString>("home"); // null: unset
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("absolute data home") << "/home/u"
                                            << "/srv/data"
                                            << "/srv/data/Tavimore/Holidays";
        QTest::newRow("relative data home: the home folder's") << "/home/u"
                                                               << "data"
                                                               << "/home/u/.local/share/Tavimore/Holidays";
        QTest::newRow("no home, no data home: none") << QString() << QString() << "";
    }
    void standardFolder()
    {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, folder);
        // Both objects need names: an unnamed one would be destroyed at the end of its own line,
        // before the folder is asked for.
        const ScopedVariable h("HOME", home);
        const ScopedVariable d("XDG_DATA_HOME", dataHome);
        QCOMPARE(Holidays::standardFolder(), folder);
        QCOMPARE(Holidays::Setup::standard().folder, folder);
    }

    void countriesKeepApart()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        m_server->set(
            QStringLiteral("uk"), {200, FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"))});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        holidays->ensure(QStringLiteral("GB"));
        // KE has no feed on the server and so fails among two successes; its failure must not
        // touch the others, and it leaves no file.
        holidays->ensure(QStringLiteral("KE"));
        QTRY_VERIFY(holidays->days().contains(QStringLiteral("IN")) && holidays->days().contains(QStringLiteral("GB"))
            && holidays->missing().contains(QStringLiteral("KE")));
        QCOMPARE(holidays->days(QStringLiteral("GB")).firstKey(), QStringLiteral("2025-12-25"));
        QCOMPARE(holidays->days(QStringLiteral("IN")).firstKey(), QStringLiteral("2025-11-02"));
        QTRY_COMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList({"GB.json", "IN.json"}));
    }

    void holidayOnADay()
    {
        m_server->set(QStringLiteral("indian"), {200, fresh});
        auto holidays = service();
        // No value comes back before ensure(), while the download is open, or for a day without a
        // holiday, so this call alone can't tell these cases apart.
        QCOMPARE(holidays->holiday(QStringLiteral("IN"), QStringLiteral("2025-11-02")), std::nullopt);
        holidays->ensure(QStringLiteral("IN"));
        QCOMPARE(holidays->holiday(QStringLiteral("IN"), QStringLiteral("2025-11-02")), std::nullopt);
        QTRY_COMPARE(holidays->holiday(QStringLiteral("IN"), QStringLiteral("2025-11-02")),
            std::optional<Holiday>(Holiday{QStringLiteral("Fresh")}));
        QCOMPARE(holidays->holiday(QStringLiteral("IN"), QStringLiteral("2025-11-03")), std::nullopt);
    }

    void upcoming_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("keys");
        // Traced through the cache that upcoming() writes: 10-20 is included, 10-21 is skipped as
        // regional, 10-25 and 12-25 fill the three places, and 2026-01-01 is cut off.
        QTest::newRow("from a holiday's own day includes it")
            << "IN"
            << "2025-10-20" << 3 << QStringList{"2025-10-20", "2025-10-25", "2025-12-25"};
        // A skipped regional holiday uses up none of the count: starting on its own day with a
        // count of 1, the result is the next national one.
        QTest::newRow("regional holidays never appear") << "IN"
                                                        << "2025-10-21" << 1 << QStringList{"2025-10-25"};
        QTest::newRow("fewer left than asked for") << "IN"
                                                   << "2025-12-01" << 3 << QStringList{"2025-12-25", "2026-01-01"};
        QTest::newRow("after the last") << "IN"
                                        << "2026-01-02" << 3 << QStringList{};
        QTest::newRow("count 0") << "IN"
                                 << "2025-01-01" << 0 << QStringList{};
        QTest::newRow("negative count") << "IN"
                                        << "2025-01-01" << -1 << QStringList{};
        // Only IN is ever ensured, so FR is a country the service has no days for; it gives an
        // empty list, not a failure.
        QTest::newRow("unknown country") << "FR"
                                         << "2025-01-01" << 3 << QStringList{};
    }

    void upcoming()
    {
        QFETCH(QString, code);
        QFETCH(QString, from);
        QFETCH(int, count);
        QFETCH(QStringList, keys);
        // An age of 0 keeps the cache fresh, so these days are there as soon as ensure() returns
        // and no download can replace them during the test.
        writeCache(QStringLiteral("IN"), 0,
            {{QStringLiteral("2025-10-20"), {QStringLiteral("A")}},
                {QStringLiteral("2025-10-21"), {QStringLiteral("R"), QStringLiteral("Kerala")}},
                {QStringLiteral("2025-10-25"), {QStringLiteral("B")}},
                {QStringLiteral("2025-12-25"), {QStringLiteral("C")}},
                {QStringLiteral("2026-01-01"), {QStringLiteral("D")}}});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        QStringList got;
        for (const auto& [key, holiday] : holidays->upcoming(code, from, count)) {
            QVERIFY(!holiday.regional);
            got.append(key);
        }
        QCOMPARE(got, keys);
    }

    void upcomingCountsThree()
    {
        writeCache(QStringLiteral("IN"), 0,
            {{QStringLiteral("2025-10-20"), {QStringLiteral("A")}},
                {QStringLiteral("2025-10-25"), {QStringLiteral("B")}},
                {QStringLiteral("2025-12-25"), {QStringLiteral("C")}},
                {QStringLiteral("2026-01-01"), {QStringLiteral("D")}}});
        auto holidays = service();
        holidays->ensure(QStringLiteral("IN"));
        // The count is left out on purpose. Four national holidays follow the start date and three
        // come back, so three is the default.
        QCOMPARE(holidays->upcoming(QStringLiteral("IN"), QStringLiteral("2025-01-01")).size(), 3);
    }

    void key_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("key");
        const QDateTime evening(QDate(2025, 10, 20), QTime(20, 0), Qt::UTC);
        QTest::newRow("UTC") << evening << QByteArray("UTC") << "2025-10-20";
        // 20:00 plus 5:30 is 01:30 on the 21st.
        QTest::newRow("half-hour zone is already tomorrow") << evening << QByteArray("Asia/Kolkata") << "2025-10-21";
        // Chatham is 13:45 ahead of UTC in December, with summer time: 10:14 becomes 23:59 on the
        // 31st, and one minute later, in the next row, it is 00:00 on 1 January.
        QTest::newRow("quarter-hour zone")
            << QDateTime(QDate(2025, 12, 31), QTime(10, 14), Qt::UTC) << QByteArray("Pacific/Chatham") << "2025-12-31";
        QTest::newRow("quarter-hour zone past midnight")
            << QDateTime(QDate(2025, 12, 31), QTime(10, 15), Qt::UTC) << QByteArray("Pacific/Chatham") << "2026-01-01";
        // Los Angeles is 7 hours behind in October, still on summer time, so 03:00 is 20:00 the
        // evening before.
        QTest::newRow("west of UTC is still yesterday") << QDateTime(QDate(2025, 10, 21), QTime(3, 0), Qt::UTC)
                                                        << QByteArray("America/Los_Angeles") << "2025-10-20";
        QTest::newRow("invalid moment") << QDateTime() << QByteArray("UTC") << "0000-00-00";
    }

    void key()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QByteArray, zone);
        QFETCH(QString, key);
        QCOMPARE(Holidays::key(moment, QTimeZone(zone)), key);
    }

    void sharedInstance()
    {
        QCOMPARE(&Holidays::shared(), &Holidays::shared());
        // This holds only while XDG_DATA_HOME is set to an absolute path, as a relative or unset
        // one is passed over by standardFolder().
        QCOMPARE(
            Holidays::standardFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tavimore/Holidays"));
        QCOMPARE(Holidays::Setup::standard().folder, Holidays::standardFolder());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HolidaysTest)
#include "HolidaysTest.moc"
