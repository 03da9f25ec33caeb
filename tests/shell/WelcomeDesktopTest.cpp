#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString placesPath()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tavimore/places.json");
}

QJsonObject places()
{
    QFile file(placesPath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}
} // namespace

// A first run, with no places.json: the welcome card comes by itself a second after the start; Esc puts it
// away for good, and the next start shows nothing on its own.
class WelcomeDesktopTest : public QObject {
    Q_OBJECT

    Desktop desktop;

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        QVERIFY(desktop.movePointer({100, 700}));
    }

    void cleanupTestCase() { desktop.stop(); }

    void theFirstRunShowsTheWelcomeCardAndEscPutsItAway()
    {
        QVERIFY(!QFile::exists(placesPath()));
        const Desktop::Client other = desktop.startFocusedClient(QStringLiteral("Was here first"));
        QVERIFY(other);
        QElapsedTimer sinceStart;
        sinceStart.start();
        QProcess* program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
        const Desktop::Window card = desktop.waitForWindow(Desktop::panelTitle(), 5000);
        QVERIFY2(card, qPrintable(desktop.mappedTitles().join(u", ")));
        QVERIFY2(sinceStart.elapsed() >= 900, qPrintable(QString::number(sinceStart.elapsed())));
        // The card, not the ribbon: 620 wide inside the panel's frame.
        const QRect frame = desktop.geometry(card);
        QVERIFY2(frame.width() < 1196, qPrintable(QString::number(frame.width())));
        QVERIFY(desktop.window(Desktop::notchTitle()));
        QVERIFY(desktop.waitForFocus(card));
        QVERIFY(!places().value(QStringLiteral("welcomed")).toBool());
        // Not installed, so no login item was registered.
        QVERIFY(
            !QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/tavimore.desktop")));

        QVERIFY(desktop.pressKeys(QStringLiteral("Escape")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QVERIFY(desktop.waitForFocus(other.window));
        QVERIFY(desktop.waitFor([] { return places().value(QStringLiteral("welcomed")).toBool(); }, 5000));
        QVERIFY(desktop.endProgram(program));
        QVERIFY(desktop.waitForBusNameGone(Desktop::busName()));
    }

    void aSecondStartShowsNothingOnItsOwn()
    {
        QVERIFY(places().value(QStringLiteral("welcomed")).toBool());
        QProcess* program = desktop.startTavimore();
        QVERIFY(program);
        // Well past the second the card would wait.
        QVERIFY(!desktop.waitForWindow(Desktop::panelTitle(), 2000));
        QVERIFY(!desktop.window(Desktop::notchTitle()));
        QCOMPARE(program->state(), QProcess::Running);
        // It still opens on the ribbon when asked.
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        const Desktop::Window ribbon = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(ribbon);
        QCOMPARE(desktop.geometry(ribbon).width(), 1196);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, WelcomeDesktopTest)
#include "WelcomeDesktopTest.moc"
