#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>

namespace {
const QByteArray placesJson = Desktop::twoPlaces();

// The notch is 184 wide at the top centre of the screen (1920 wide, or 1440 when scaled by 2 on a 2880-pixel
// one), and the ears add 99 each side.
const int width = Desktop::defaultScreen().width();
const int centre = width / 2;
const QPoint onTheNotch(centre, 5);
const QPoint away(100, 700);
} // namespace

// The real program on a desktop of its own: hover, clicks, focus, the bus signals, outside clicks, a second
// copy and a screen change, seen from outside as windows mapped and unmapped and where the keyboard goes.
// One program serves the cases in order; each leaves the panel closed and the pointer away.
class ShellSmokeTest : public QObject {
    Q_OBJECT

    Desktop desktop;
    QProcess* program = nullptr;
    QSize ribbonSize;

    bool panelShown() { return desktop.window(Desktop::panelTitle()) != 0; }

    // Rests on the notch until the ears are out; their window, or 0.
    Desktop::Window ears()
    {
        if (!desktop.movePointer(onTheNotch))
            return 0;
        return desktop.waitForWindow(Desktop::notchTitle());
    }

    bool leave()
    {
        return desktop.movePointer(away) && desktop.waitForWindowGone(Desktop::notchTitle())
            && desktop.waitForWindowGone(Desktop::panelTitle());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        QVERIFY(Desktop::writePlaces(placesJson));
        QVERIFY(desktop.movePointer(away));
        program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
    }

    void cleanupTestCase() { desktop.stop(); }

    void cleanup()
    {
        if (program && program->state() == QProcess::Running && panelShown()) {
            desktop.sendSignal(QStringLiteral("toggle"));
            desktop.waitForWindowGone(Desktop::panelTitle());
        }
        QVERIFY(leave());
    }

    void startsWithNothingShown()
    {
        QVERIFY(!desktop.window(Desktop::notchTitle()));
        QVERIFY(!panelShown());
    }

    void restingOnTheNotchShowsTheEarsAtTheTopCentre()
    {
        const Desktop::Window cap = ears();
        QVERIFY2(cap, qPrintable(desktop.mappedTitles().join(u", ")));
        QVERIFY(desktop.isOverrideRedirect(cap));
        const QRect frame = desktop.geometry(cap);
        QCOMPARE(frame.top(), 0);
        QVERIFY2(qAbs(frame.center().x() - centre) <= 1, qPrintable(QString::number(frame.center().x())));
        QCOMPARE(frame.width(), 184 + 198);
        QVERIFY(frame.height() >= 24);
        // Scaled, the ears are that many device pixels wide and still centred on the screen.
        const QRect device = desktop.deviceGeometry(cap);
        QCOMPARE(device.width(), qRound((184 + 198) * Desktop::scale()));
        QVERIFY2(qAbs(device.center().x() - desktop.deviceSize().width() / 2) <= Desktop::scale(),
            qPrintable(QString::number(device.center().x())));
        // Resting never opens the panel.
        QVERIFY(!desktop.waitForWindow(Desktop::panelTitle(), 300));
        QVERIFY(desktop.movePointer(away));
        QVERIFY(desktop.waitForWindowGone(Desktop::notchTitle()));
        // Passing over the notch without resting shows nothing.
        QVERIFY(desktop.movePointer(onTheNotch) && desktop.movePointer(away));
        QVERIFY(!desktop.waitForWindow(Desktop::notchTitle(), 300));
    }

    void aClickOnTheNotchOpensTheRibbonWithTheKeyboardAndAnotherGivesItBack()
    {
        const Desktop::Client other
            = desktop.startFocusedClient(QStringLiteral("Had the keyboard"), {100, 400, 300, 200});
        QVERIFY(other);
        const Desktop::Window cap = ears();
        QVERIFY(cap);
        QVERIFY(desktop.click());
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY2(panel, qPrintable(desktop.mappedTitles().join(u", ")));
        QVERIFY(desktop.isOverrideRedirect(panel));
        const QRect frame = desktop.geometry(panel);
        QCOMPARE(frame.top(), desktop.geometry(cap).height());
        QVERIFY2(qAbs(frame.center().x() - centre) <= 1, qPrintable(QString::number(frame.center().x())));
        QVERIFY(frame.left() >= 8);
        QVERIFY(frame.right() <= width - 8);
        ribbonSize = frame.size();
        QVERIFY(desktop.waitForFocus(panel));
        QVERIFY(desktop.waitForLine(other.process, "focus out"));

        // A second click on the notch closes it, the ears stay under the pointer, and it does not open again.
        desktop.forgetOutput(other.process);
        QVERIFY(desktop.click());
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QVERIFY(desktop.waitForFocus(other.window));
        QVERIFY(desktop.waitForLine(other.process, "focus in"));
        QVERIFY(!desktop.waitForWindow(Desktop::panelTitle(), 500));
        QVERIFY(desktop.window(Desktop::notchTitle()));
        QVERIFY(Desktop::tell(other, "quit"));
    }

    void escClosesTheRibbonAndGivesTheKeyboardBack()
    {
        const Desktop::Client other
            = desktop.startFocusedClient(QStringLiteral("Typing elsewhere"), {100, 400, 300, 200});
        QVERIFY(other);
        QVERIFY(ears());
        QVERIFY(desktop.click());
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(panel);
        QVERIFY(desktop.waitForFocus(panel));
        // Qt tells a window it lost the keyboard a moment late; wait for it, or a quick return goes unnoticed.
        QVERIFY(desktop.waitForLine(other.process, "focus out"));
        desktop.forgetOutput(other.process);
        QVERIFY(desktop.pressKeys(QStringLiteral("Escape")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QVERIFY(desktop.waitForFocus(other.window));
        QVERIFY(desktop.waitForLine(other.process, "focus in"));
        // The key went to the panel, not to the window that had the keyboard before.
        QVERIFY(!desktop.output(other.process).contains("key Esc"));
        QVERIFY(Desktop::tell(other, "quit"));
    }

    void theToggleSignalOpensAndClosesTheRibbon()
    {
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(panel);
        // Opening brings the ears out too.
        QVERIFY(desktop.waitForWindow(Desktop::notchTitle()));
        if (ribbonSize.isValid())
            QCOMPARE(desktop.geometry(panel).size(), ribbonSize);
        QVERIFY(desktop.waitForFocus(panel));
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        // With the pointer away, the ears fold after the panel.
        QVERIFY(desktop.waitForWindowGone(Desktop::notchTitle()));
    }

    void theSettingsSignalOpensTheSettingsView()
    {
        QVERIFY(desktop.sendSignal(QStringLiteral("settings")));
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY2(panel, qPrintable(desktop.mappedTitles().join(u", ")));
        QVERIFY(desktop.waitForWindow(Desktop::notchTitle()));
        const QRect settings = desktop.geometry(panel);
        QVERIFY(settings.width() > 0);
        if (ribbonSize.isValid())
            QVERIFY(settings.height() > ribbonSize.height());
        QCOMPARE(settings.top(), desktop.geometry(desktop.window(Desktop::notchTitle())).height());
        // Toggled closed, it opens again on the ribbon.
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        const Desktop::Window ribbon = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(ribbon);
        if (ribbonSize.isValid())
            QVERIFY(desktop.waitForGeometry(ribbon, QRect(desktop.geometry(ribbon).topLeft(), ribbonSize)));
        // The settings signal on the open ribbon switches it to the settings view, a size of its own.
        QVERIFY(desktop.sendSignal(QStringLiteral("settings")));
        QVERIFY(desktop.waitFor([&] { return desktop.geometry(ribbon).size() == settings.size(); }, 5000));
    }

    void aClickOnAnotherWindowClosesIt()
    {
        const Desktop::Client other = desktop.startClient(QStringLiteral("Other program"), {60, 600, 300, 200});
        QVERIFY(other);
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
        QVERIFY(desktop.clickAt({70, 610}));
        QVERIFY(desktop.waitForLine(other.process, "pressed left 10,10"));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        // The click's own program keeps the keyboard: nothing is handed back over it.
        QVERIFY(Desktop::tell(other, "quit"));
    }

    void aSecondCopyQuitsAtOnceAndQuietly()
    {
        QProcess* second = desktop.startProgram(Desktop::tavimoreBinary());
        QVERIFY(second);
        QVERIFY(desktop.waitForExit(second, 5000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(desktop.busNameOwned(Desktop::busName()));
        QCOMPARE(program->state(), QProcess::Running);
        // The first one still answers.
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
    }

    // Nothing moves, so no motion event comes: the first look at the pointer has to find it there.
    void startedWithThePointerOnTheNotchShowsTheEars()
    {
        QVERIFY(desktop.endProgram(program));
        QVERIFY(desktop.waitForBusNameGone(Desktop::busName()));
        QVERIFY(desktop.movePointer(onTheNotch));
        program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
        const Desktop::Window cap = desktop.waitForWindow(Desktop::notchTitle());
        QVERIFY2(cap, qPrintable(desktop.mappedTitles().join(u", ")));
        const QRect frame = desktop.geometry(cap);
        QCOMPARE(frame.top(), 0);
        QVERIFY2(qAbs(frame.center().x() - centre) <= 1, qPrintable(QString::number(frame.center().x())));
        QCOMPARE(desktop.pointer(), onTheNotch);
        QVERIFY(!desktop.window(Desktop::panelTitle()));
    }

    // Qt keeps a placeholder screen of the same size and says nothing; the display's own notice closes the panel.
    void turningOffTheOnlyOutputClosesThePanelAndTheNotchIsFoundAgain()
    {
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
        QVERIFY(desktop.switchOutput(false));
        QVERIFY2(desktop.waitForWindowGone(Desktop::panelTitle()), qPrintable(desktop.mappedTitles().join(u", ")));
        QCOMPARE(program->state(), QProcess::Running);
        QVERIFY(desktop.switchOutput(true));
        QVERIFY(leave());
        const Desktop::Window cap = ears();
        QVERIFY2(cap, qPrintable(desktop.mappedTitles().join(u", ")));
        const QRect frame = desktop.geometry(cap);
        QCOMPARE(frame.top(), 0);
        QVERIFY2(qAbs(frame.center().x() - centre) <= 1, qPrintable(QString::number(frame.center().x())));
    }

    void anAddedScreenClosesThePanelAndTheNotchIsFoundAgain()
    {
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
        const QSize screen = desktop.screenSize();
        QVERIFY(
            desktop.addMonitor(QStringLiteral("extra"), {screen.width() / 2, 0, screen.width() / 2, screen.height()}));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QCOMPARE(program->state(), QProcess::Running);
        QVERIFY(leave());
        // Resting on the notch shows the ears again, at the top of the screen, and a click still opens the panel.
        const Desktop::Window cap = ears();
        QVERIFY2(cap, qPrintable(desktop.mappedTitles().join(u", ")));
        QCOMPARE(desktop.geometry(cap).top(), 0);
        QVERIFY(desktop.click());
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
    }

    void withoutADisplayItSaysSo()
    {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(Desktop::tavimoreBinary(), {});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QStringList lines
            = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(QStringLiteral("X11 display")));
        QVERIFY(lines.first().contains(QStringLiteral("TAVIMORE_SNAPSHOT")));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, ShellSmokeTest)
#include "ShellSmokeTest.moc"
