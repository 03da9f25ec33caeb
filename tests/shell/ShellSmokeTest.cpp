#include "ShellDesktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {
const QString busName = QStringLiteral("com.velcordimant.tavimore");
const QString notchTitle = QStringLiteral("Tavimore notch");
const QString panelTitle = QStringLiteral("Tavimore");

const QByteArray placesJson = R"({
    "favourites": ["London", "Tokyo"],
    "homeZones": ["Europe/London"],
    "places": [
        {"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"}
    ],
    "welcomed": true
}
)";
} // namespace

// The real program on a desktop of its own: hover, clicks, the bus signals, outside clicks, a second
// copy and a screen change, seen from outside as windows mapped and unmapped.
class ShellSmokeTest : public QObject {
    Q_OBJECT

private slots:
    void theShellOnARealDisplay()
    {
        if (const QString missing = ShellDesktop::missingTool(); !missing.isEmpty())
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        ShellDesktop desk;
        QVERIFY(desk.start());
        QDir().mkpath(desk.path(QStringLiteral("data/Tavimore")));
        QSaveFile file(desk.path(QStringLiteral("data/Tavimore/places.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(placesJson);
        QVERIFY(file.commit());

        desk.launch(QStringLiteral(TAVIMORE_BINARY));
        QVERIFY2(ShellDesktop::waitFor([&] { return desk.nameOwned(busName); }), "the program never took its bus name");
        QVERIFY(desk.visible(notchTitle).isEmpty());
        QVERIFY(desk.visible(panelTitle).isEmpty());

        // Resting on the notch shows the ears at the top centre; leaving folds them.
        desk.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("5")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(notchTitle).size() == 1; }));
        const QRect cap = desk.geometry(desk.visible(notchTitle).first());
        QCOMPARE(cap.top(), 0);
        QVERIFY(qAbs(cap.center().x() - 640) <= 1);
        QCOMPARE(cap.width(), 184 + 198);
        desk.xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("500")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(notchTitle).isEmpty(); }));

        // A click on the notch hangs the panel under it.
        desk.xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("5")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(notchTitle).size() == 1; }));
        desk.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).size() == 1; }));
        const QRect panel = desk.geometry(desk.visible(panelTitle).first());
        QCOMPARE(panel.top(), cap.height());
        QVERIFY(panel.left() >= 8);
        QVERIFY(panel.right() <= 1280 - 8);

        // A click on the notch while open closes, and does not open again.
        desk.xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).isEmpty(); }));
        QTest::qWait(500);
        QVERIFY(desk.visible(panelTitle).isEmpty());

        // The toggle signal opens and closes; the settings signal opens too.
        desk.xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("500")});
        desk.signal(QStringLiteral("com.velcordimant.tavimore.toggle"));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).size() == 1; }));
        desk.signal(QStringLiteral("com.velcordimant.tavimore.toggle"));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).isEmpty(); }));
        const QRect ribbon
            = desk.geometry(desk.run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Tavimore$")})
                                .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                .last());
        // A click in another program closes it.
        desk.spawn(QStringLiteral("xmessage"),
            {QStringLiteral("-geometry"), QStringLiteral("+60+600"), QStringLiteral("-title"),
                QStringLiteral("Other program"), QStringLiteral("elsewhere")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(QStringLiteral("Other program")).size() == 1; }));
        desk.signal(QStringLiteral("com.velcordimant.tavimore.toggle"));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).size() == 1; }));
        QCOMPARE(desk.geometry(desk.visible(panelTitle).first()).size(), ribbon.size());
        const QRect other = desk.geometry(desk.visible(QStringLiteral("Other program")).first());
        desk.xdotool({QStringLiteral("mousemove"), QString::number(other.left() + 10), QString::number(other.top() + 5),
            QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).isEmpty(); }));

        // A second copy leaves at once, and quietly.
        const ShellDesktop::Run second = desk.run(QStringLiteral(TAVIMORE_BINARY), {});
        QCOMPARE(second.status, 0);
        QVERIFY(desk.nameOwned(busName));

        // A new monitor closes the open panel.
        desk.signal(QStringLiteral("com.velcordimant.tavimore.toggle"));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).size() == 1; }));
        QCOMPARE(desk.run(QStringLiteral("xrandr"),
                         {QStringLiteral("--setmonitor"), QStringLiteral("extra"),
                             QStringLiteral("640/169x400/127+640+0"), QStringLiteral("none")})
                     .status,
            0);
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).isEmpty(); }));
        QCOMPARE(desk.program().state(), QProcess::Running);

        // The settings signal opens the panel on the settings view, under open ears.
        desk.xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("500")});
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(notchTitle).isEmpty(); }));
        desk.signal(QStringLiteral("com.velcordimant.tavimore.settings"));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(notchTitle).size() == 1; }));
        QVERIFY(ShellDesktop::waitFor([&] { return desk.visible(panelTitle).size() == 1; }));
        QVERIFY(desk.geometry(desk.visible(panelTitle).first()).height() > ribbon.height());
        QCOMPARE(desk.program().state(), QProcess::Running);
    }

    void withoutADisplayItSaysSo()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVIMORE_BINARY), {});
        QVERIFY(p.waitForFinished(ShellDesktop::timeout));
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
