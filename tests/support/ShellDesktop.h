/*
 * Lets a test drive a real program on a private desktop through command-line tools. missingTool
 * tells beforehand whether the tools are there; start must then succeed, because it learns the
 * display number and bus address that environment hands on. launch holds the one program under
 * test, spawn adds helper windows, and run carries a single tool call to its end. The queries and
 * input calls are thin layers over run, so they block; waitFor is there to await their effects.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

// A desktop of its own for a program under test: a virtual X server with a 24-bit screen, a private
// session bus and a home folder, none of them the machine's. Everything started here ends with it.
class ShellDesktop {
public:
    static constexpr int timeout = 15000;

    // Empty when every tool is at hand, else the name of the first one missing.
    static QString missingTool()
    {
        for (const char* tool : {"Xvfb", "dbus-daemon", "dbus-send", "xdotool", "xwininfo", "xrandr", "xmessage"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QLatin1String(tool);
        }
        return {};
    }

    // False when either server ends or stays silent for the timeout. The waits also stop when the
    // process dies, so a failed start need not cost the full 15 seconds; the second canReadLine
    // tells the outcomes apart.
    bool start()
    {
        for (const char* sub : {"home", "data", "config", "cache", "runtime"})
            QDir(m_home.path()).mkpath(QLatin1String(sub));
        // The XDG rules want the runtime folder open to its owner only.
        QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The server writes its display number once it listens.
        m_x.setProgram(QStringLiteral("Xvfb"));
        m_x.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_x.start();
        if (!QTest::qWaitFor([&] { return m_x.canReadLine() || m_x.state() == QProcess::NotRunning; }, timeout)
            || !m_x.canReadLine())
            return false;
        // The server prints a bare number: 7 becomes ":7".
        m_display = QStringLiteral(":") + QString::fromLatin1(m_x.readLine().trimmed());

        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        // With --nofork the daemon stays our child, so the destructor can end it.
        m_bus.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        m_bus.start();
        if (!QTest::qWaitFor([&] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; }, timeout)
            || !m_bus.canReadLine())
            return false;
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());
        return true;
    }

    // The program goes first, while its display and bus still exist, then the bus, then the X
    // server. Each gets 5 seconds to leave before it is killed. Helpers end afterwards, in
    // QProcess's own destructor, which kills what still runs.
    ~ShellDesktop()
    {
        for (QProcess* p : {&m_program, &m_bus, &m_x}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
        }
    }

    QString path(const QString& sub) const { return m_home.filePath(sub); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A platform chosen for the test process, such as offscreen, would keep the program off
        // the virtual display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        return env;
    }

    // The program under test, kept running until the desktop ends.
    void launch(const QString& program, const QStringList& arguments = {})
    {
        m_program.setProcessEnvironment(environment());
        m_program.start(program, arguments);
        m_program.waitForStarted(timeout);
    }
    QProcess& program() { return m_program; }

    // A helper started and forgotten, for a window to click on.
    void spawn(const QString& program, const QStringList& arguments)
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(environment());
        p->start(program, arguments);
        m_helpers.emplace_back(p);
    }

    struct Run {
        // Stays -1 when the program could not start, ran past the timeout or crashed.
        int status = -1;
        QString out;
    };
    Run run(const QString& program, const QStringList& arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        if (!p.waitForFinished(timeout)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {
            p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
    }

    // Ids of the mapped windows with exactly this title.
    QStringList visible(const QString& title) const
    {
        // xdotool takes a regular expression, so the title is escaped and anchored: "a.b" matches
        // neither "aXb" nor "a.b c".
        const QString pattern = QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$");
        return run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
            .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QRect geometry(const QString& id) const
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).out;
        // "Width: 640" gives 640; the optional minus covers windows beyond the left or top edge.
        // No match gives 0, so an unknown id yields an empty rectangle.
        const auto number = [&](const char* label) {
            const QRegularExpression re(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
    }

    // A failed call prints no "boolean true" and so counts as not owned.
    bool nameOwned(const QString& name) const
    {
        return run(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.DBus"),
                QStringLiteral("--print-reply"), QStringLiteral("/"),
                QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + name})
            .out.contains(QStringLiteral("boolean true"));
    }

    // member is the interface and member name joined by a dot. No destination is given, so the
    // signal is broadcast, and returning does not mean that a listener has handled it.
    void signal(const QString& member) const
    {
        run(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"), member});
    }

    void xdotool(const QStringList& arguments) const { run(QStringLiteral("xdotool"), arguments); }

    // Keeps the event loop turning between checks, unlike run.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, timeout); }

private:
    // First, so it is removed last, after the processes that use it.
    QTemporaryDir m_home;
    QProcess m_x;
    QProcess m_bus;
    QProcess m_program;
    std::vector<std::unique_ptr<QProcess>> m_helpers;
    QString m_display;
    QString m_address;
};
