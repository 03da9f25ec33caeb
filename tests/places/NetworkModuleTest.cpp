#include "places/NetworkModule.h"

#include "FailingDisk.h"
#include "FeedServer.h"
#include "TestEnvironment.h"
#include "fakes/FakeClock.h"
#include "places/HolidayCache.h"
#include "places/HolidayFeed.h"
#include "places/Holidays.h"

#include <QLibraryInfo>
#include <QtTest>

namespace {

const QByteArray christmas = FeedServer::calendar(FeedServer::event("20251225", "Christmas Day"));

// Folders named by what they hold, made under root: "beside" is the test's own folder, where the build
// put a copy of the module; "built" the build tree's module folder; "empty", "junk" (a file that is no
// library under the module's name), "foreign" (another plugin under its name) and "relative" (".", with
// the current folder the build tree's module folder).
QStringList folders(const QStringList& names, const QString& root)
{
    QStringList out;
    for (const QString& name : names) {
        if (name == u"beside")
            out.append(QCoreApplication::applicationDirPath());
        else if (name == u"built")
            out.append(QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR));
        else if (name == u"relative")
            out.append(QStringLiteral("."));
        else
            out.append(root + u'/' + name);
    }
    return out;
}

} // namespace

class NetworkModuleTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString& folder) const { return folder + u'/' + NetworkModule::fileName(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        for (const char* name : {"empty", "junk", "foreign"})
            QVERIFY(root.mkdir(QLatin1String(name)));
        QFile junk(file(root.filePath(QStringLiteral("junk"))));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("\x7f"
                   "ELF but not really");
        junk.close();
        // A real Qt plugin that Qt Network itself brings, exporting something else.
        const QString other
            = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/tls/libqcertonlybackend.so");
        QVERIFY2(QFile::copy(other, file(root.filePath(QStringLiteral("foreign")))), qPrintable(other));
        QDir::setCurrent(QStringLiteral(TAVIMORE_NETWORK_MODULE_DIR));
    }

    void standardFolders()
    {
        QCOMPARE(NetworkModule::standardFolders(),
            QStringList({QCoreApplication::applicationDirPath(), QStringLiteral(TAVIMORE_MODULE_DIR)}));
    }

    void loads_data()
    {
        QTest::addColumn<QStringList>("where");
        QTest::addColumn<QString>("loaded"); // the folder it is loaded from; empty: none
        QTest::newRow("beside the executable") << QStringList{"beside"} << "beside";
        QTest::newRow("the first folder that holds it wins") << QStringList{"beside", "built"} << "beside";
        QTest::newRow("the next folder when the first has none") << QStringList{"empty", "built"} << "built";
        QTest::newRow("past a file that is no library") << QStringList{"junk", "built"} << "built";
        QTest::newRow("in no folder: no download") << QStringList{"empty"} << "";
        QTest::newRow("no folders at all") << QStringList{} << "";
        QTest::newRow("a file that is no library") << QStringList{"junk"} << "";
        QTest::newRow("another plugin under its name") << QStringList{"foreign"} << "";
        QTest::newRow("a relative folder is never looked in") << QStringList{"relative"} << "";
    }

    // The first download loads it, or says once that it cannot; either way both downloads answer.
    void loads()
    {
        QFETCH(QStringList, where);
        QFETCH(QString, loaded);
        FeedServer server;
        server.set(QStringLiteral("uk"), {200, christmas});
        NetworkModule module(folders(where, m_dir.path()));
        QCOMPARE(module.loadedFrom(), QString());
        HolidayFeed feed(&module, server.endpoint());

        FailingDisk::StderrCapture said;
        QList<std::optional<HolidayDays>> answers;
        for (int i = 0; i < 2; ++i)
            feed.fetch(QStringLiteral("GB"), nullptr, [&](std::optional<HolidayDays> days) { answers.append(days); });
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 20000);
        const QByteArray text = said.text();

        if (loaded.isEmpty()) {
            QCOMPARE(module.loadedFrom(), QString());
            QCOMPARE(answers, (QList<std::optional<HolidayDays>>{std::nullopt, std::nullopt}));
            QCOMPARE(server.requests(), QStringList{});
            QVERIFY2(text.count('\n') == 1 && text.startsWith("tavimore: could not load the network module"),
                text.constData());
        } else {
            QCOMPARE(module.loadedFrom(), file(folders({loaded}, m_dir.path()).constFirst()));
            const HolidayDays days = HolidayFeed::parse(QString::fromUtf8(christmas));
            QCOMPARE(answers, (QList<std::optional<HolidayDays>>{days, days}));
            QCOMPARE(server.asked(), QStringList({"uk", "uk"}));
            QVERIFY2(!text.contains("network module"), text.constData());
        }
    }

    // Without the module a download fails like any other: an old cache stays, a country without one is missing.
    void missingModuleKeepsTheCaches()
    {
        FeedServer server;
        server.set(QStringLiteral("uk"), {200, christmas});
        FakeClock clock;
        clock.set(QDateTime(QDate(2025, 10, 20), QTime(12, 0), Qt::UTC));
        const QString folder = m_dir.filePath(QStringLiteral("Holidays"));
        QVERIFY(QDir().mkpath(folder));
        const HolidayDays cached{{QStringLiteral("2025-10-20"), {QStringLiteral("Cached")}}};
        const QByteArray old = encodeHolidayCache({HolidayCache::seconds(clock.now()) - 40 * 86400.0, cached});
        QFile cache(folder + QStringLiteral("/GB.json"));
        QVERIFY(cache.open(QIODevice::WriteOnly));
        cache.write(old);
        cache.close();

        // Counts the answers, so the test knows when both countries have had all of theirs.
        struct Counted : FeedTransport {
            QObject* get(const Request& request, QObject* owner, Done done) override
            {
                return inner->get(request, owner, [this, done = std::move(done)](std::optional<Answer> answer) {
                    ++answered;
                    done(std::move(answer));
                });
            }
            FeedTransport* inner = nullptr;
            int answered = 0;
        };
        NetworkModule module(folders({"empty"}, m_dir.path()));
        Counted counted;
        counted.inner = &module;
        Holidays::Setup setup;
        setup.endpoint = server.endpoint();
        setup.folder = folder;
        setup.clock = &clock;
        setup.snapshot = [] { return false; };
        setup.transport = &counted;
        Holidays holidays(std::move(setup));
        FailingDisk::StderrCapture said;
        holidays.ensure(QStringLiteral("GB"));
        holidays.ensure(QStringLiteral("KE"));
        QTRY_COMPARE(counted.answered, 3); // "uk" and "gb", then "ke"
        const QByteArray text = said.text();

        QCOMPARE(holidays.days(QStringLiteral("GB")), cached);
        QCOMPARE(holidays.missing(), QSet<QString>{QStringLiteral("KE")});
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QCOMPARE(cache.readAll(), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"GB.json"});
        QCOMPARE(server.requests(), QStringList{});
        QVERIFY2(text.count('\n') == 1, text.constData());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, NetworkModuleTest)
#include "NetworkModuleTest.moc"
