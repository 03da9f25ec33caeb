#include "TestEnvironment.h"

#include "fakes/FakeCityLookUp.h"
#include "fakes/FakeClickSound.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeColourScheme.h"
#include "fakes/FakeHotkeyGrabber.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeOutsideClicks.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScheduler.h"
#include "fakes/FakeScreenChanges.h"
#include "fakes/FakeSessionBus.h"
#include "fakes/FakeSystemZone.h"
#include "fakes/FakeWindowSystem.h"
#include "places/Holidays.h"
#include "places/SnapshotMode.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

namespace {
// What the program gives the delegate, in a folder of its own and without a network.
struct Services {
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC)};
    FakeSystemZone zone{QStringLiteral("Europe/London")};
    Holidays holidays{[this] {
        Holidays::Setup setup;
        setup.folder = dir.filePath(QStringLiteral("Holidays"));
        setup.clock = &clock;
        setup.snapshot = [] { return true; };
        return setup;
    }()};

    FakeScheduler scheduler;
    FakePointerSource pointer;
    FakeWindowSystem windows;
    FakeOutsideClicks clicks;
    FakeSessionBus bus;
    FakeScreenChanges screens;
    FakeClipboard clipboard;
    FakeHotkeyGrabber hotkeys;
    FakeClickSound click;
    FakeColourScheme colours;
    FakeLoginItem login;
    FakeCityLookUp cities;

    QString configPath() const { return dir.filePath(QStringLiteral("Tavimore/places.json")); }
    Store::Services services() { return {clock, zone, holidays, ConfigFile(configPath(), QString())}; }
    AppDelegate::Platform platform()
    {
        return {scheduler, pointer, windows, clicks, bus, screens, clipboard, hotkeys, click, colours, login, cities,
            {}, QStringLiteral("/tmp/tavimore"), QStringLiteral("/usr/bin/tavimore")};
    }
};

QStringList files(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}
} // namespace

class AppDelegateTest : public QObject {
    Q_OBJECT

private slots:
    void constructedWithNothingMeasured()
    {
        Services s;
        AppDelegate delegate(s.services(), s.platform());
        QCOMPARE(delegate.notch(), QRectF());
        QVERIFY(!delegate.screen());
        QVERIFY(!delegate.store().config().places.isEmpty());
        QVERIFY(!delegate.ui().panelShown());
    }

    void findsTheFallbackNotch()
    {
        Services s;
        AppDelegate delegate(s.services(), s.platform());
        delegate.findNotch();
        QScreen* primary = QGuiApplication::primaryScreen();
        const QRectF frame = primary->geometry();
        QCOMPARE(delegate.screen(), primary);
        QCOMPARE(delegate.notch().width(), 184.0);
        QVERIFY(delegate.notch().height() >= 24);
        QCOMPARE(delegate.notch().top(), frame.top());
        QCOMPARE(delegate.notch().center().x(), frame.center().x());
        QCOMPARE(delegate.ui().notchWidth(), 184.0);
        QCOMPARE(delegate.ui().height(), delegate.notch().height());
        QCOMPARE(delegate.ui().windowWidth(), 382.0);
    }

    // Runs last of the launches: a snapshot launch sets the process-wide flag for good.
    void launchWithoutSnapshotVariables()
    {
        Services s;
        AppDelegate delegate(s.services(), s.platform());
        QApplication::setQuitOnLastWindowClosed(true);
        QVERIFY(!delegate.applicationDidFinishLaunching(QProcessEnvironment()));
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Hanken Grotesk")));
        QCOMPARE(delegate.ui().notchWidth(), 184.0);
        QVERIFY(!delegate.ui().expanded());
        QVERIFY(!snapshotMode());
    }

    void snapshotLaunchDrawsAndIsDone_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void snapshotLaunchDrawsAndIsDone()
    {
        QFETCH(QString, name);
        Services s;
        AppDelegate delegate(s.services(), s.platform());
        QProcessEnvironment env;
        env.insert(name, QString());
        const QStringList before = files(s.dir.path());
        QVERIFY(delegate.applicationDidFinishLaunching(env));
        QVERIFY(snapshotMode());
        QVERIFY(delegate.ui().expanded());
        QVERIFY(delegate.ui().panelShown());
        // No window stays behind, shown or not.
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        QCOMPARE(files(s.dir.path()), before);
    }

    void notchPictureOfTheMeasuredNotch()
    {
        Services s;
        AppDelegate delegate(s.services(), s.platform());
        QProcessEnvironment env;
        const QString path = s.dir.filePath(QStringLiteral("notch.png"));
        env.insert(QStringLiteral("TAVIMORE_NOTCH"), path);
        QVERIFY(delegate.applicationDidFinishLaunching(env));
        const QImage image(path, "PNG");
        const QSize expected = QSize(int(delegate.ui().windowWidth()) + 60, int(delegate.notch().height()) + 60) * 2;
        QCOMPARE(image.size(), expected);
    }
};

TAVIMORE_TEST_MAIN(QApplication, AppDelegateTest)
#include "AppDelegateTest.moc"
