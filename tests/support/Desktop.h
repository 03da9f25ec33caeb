#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <sys/prctl.h>

// A desktop of the test's own: an X server (Xvfb) on a display it picks itself, so tests run side by side, and
// a private session bus. Everything it starts gets SIGTERM when the test process dies, so a crashed or
// timed-out test leaves nothing behind; stop() (or the destructor) ends it all in order on the normal path.
// Every wait polls its condition every 10 ms up to a time-out and answers false or empty when it runs out.
//
//   tavimore_desktop_test(shell/HoverTest)       // tests/CMakeLists.txt: label "desktop", 120 s
//
//   class HoverTest : public QObject {
//       Q_OBJECT
//       Desktop desktop;
//   private slots:
//       void initTestCase() { QVERIFY(desktop.start()); }
//       void cleanupTestCase() { desktop.stop(); }
//       void restingOnTheNotchOpensTheEars()
//       {
//           QVERIFY(desktop.movePointer({960, 10}));
//           QVERIFY(desktop.startTavimore());
//           const Desktop::Window ears = desktop.waitForWindow(Desktop::notchTitle());
//           QVERIFY2(ears, qPrintable(desktop.mappedTitles().join(u", ")));
//           QCOMPARE(desktop.geometry(ears).top(), 0);
//       }
//   };
//   TAVIMORE_TEST_MAIN(QGuiApplication, HoverTest)
//
// Tests start the program with the home and zone TestEnvironment made; seed places.json there first.
//
// Every test also runs scaled (its CTest name ends in "@2"): TAVIMORE_TEST_SCALE=2 gives the server a 2880 by 1800
// screen and every program started here QT_SCALE_FACTOR=2, as a HiDPI desktop scales Qt programs. The harness
// speaks Qt's logical coordinates both ways: the positions it moves and clicks to, and the frames, monitors and
// pictures it reports, so a test reads the same at either scale.
class Desktop {
public:
    using Window = xcb_window_t;

    // The program's own names: its bus name once it is ready, and its two panels' titles.
    static QString busName() { return QStringLiteral("com.velcordimant.tavimore"); }
    static QString notchTitle() { return QStringLiteral("Tavimore notch"); }
    static QString panelTitle() { return QStringLiteral("Tavimore"); }

    static QString tavimoreBinary() { return QStringLiteral(TAVIMORE_BINARY); }
    // Our other program: a window with a title that reports focus, clicks, keys and signals.
    static QString testWindowBinary() { return QStringLiteral(TAVIMORE_TEST_WINDOW); }

    // London at home and Tokyo, both favourites, the welcome card already seen.
    static QByteArray twoPlaces()
    {
        return R"({
    "favourites": ["London", "Tokyo"],
    "homeZones": ["Europe/London"],
    "places": [
        {"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"}
    ],
    "welcomed": true
}
)";
    }

    // Puts places.json where the program started by this test reads it: the test's own data folder.
    static bool writePlaces(const QByteArray& json)
    {
        const QString dir = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tavimore");
        QDir().mkpath(dir);
        QSaveFile file(dir + QStringLiteral("/places.json"));
        return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
    }

    // Another program's window, for "click in another program" and "focus goes back".
    struct Client {
        QProcess* process = nullptr;
        Window window = 0;
        explicit operator bool() const { return process && window; }
    };

    // Device pixels per logical one for the programs on this desktop; 1 unless the test runs scaled.
    static qreal scale()
    {
        bool ok = false;
        const qreal wanted = qEnvironmentVariable("TAVIMORE_TEST_SCALE").toDouble(&ok);
        return ok && wanted > 0 ? wanted : 1;
    }
    static bool scaled() { return scale() != 1; }

    // In logical pixels: 1920 by 1080, or a 2880 by 1800 display when scaled (1440 by 900 at 2).
    static QSize defaultScreen() { return scaled() ? (QSizeF(2880, 1800) / scale()).toSize() : QSize(1920, 1080); }

    // The screen's size in logical pixels; the server's is that times the scale.
    explicit Desktop(QSize screen = defaultScreen())
        : m_screen(screen)
    {
    }
    ~Desktop() { stop(); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Xvfb and the bus; false when either did not come up in time (then nothing is left running).
    bool start(int timeoutMs = 10000) { return startServer(timeoutMs) && startBus(timeoutMs); }

    // The X server alone. It needs no application object, so a test that is itself an X client can start it
    // first, becomeDisplay() and then make its QGuiApplication on it.
    bool startServer(int timeoutMs = 10000)
    {
        if (m_connection)
            return true;
        QProcess* x = launch(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(deviceSize().width()).arg(deviceSize().height()),
                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
            QProcessEnvironment::systemEnvironment());
        QByteArray number;
        if (!waitFor([&] { return ready(x, number); }, timeoutMs) || number.isEmpty()) {
            stop();
            return false;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        m_connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            stop();
            return false;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(
            m_dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return true;
    }

    // The private session bus, once the server runs; the test's own connection to it needs the application.
    bool startBus(int timeoutMs = 10000)
    {
        if (!m_connection)
            return false;
        if (!m_busAddress.isEmpty())
            return true;
        QProcess* bus = launch(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + QStringLiteral(TAVIMORE_SESSION_BUS_CONF),
                QStringLiteral("--print-address=1"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile")},
            QProcessEnvironment::systemEnvironment());
        QByteArray address;
        if (!waitFor([&] { return ready(bus, address); }, timeoutMs) || address.isEmpty()) {
            stop();
            return false;
        }
        m_busAddress = QString::fromLatin1(address);
        m_busName = QStringLiteral("desktop-") + m_display.mid(1);
        if (!bus_().isConnected()) {
            stop();
            return false;
        }
        return true;
    }

    // Makes this desktop the display of the application object about to be made, on Qt's X11 platform, at the
    // desktop's scale.
    void becomeDisplay() const
    {
        qputenv("DISPLAY", m_display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        if (scaled())
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale()));
        else
            qunsetenv("QT_SCALE_FACTOR");
    }

    // Ends every program it started, the bus and the X server, newest first.
    void stop()
    {
        if (!m_busName.isEmpty()) {
            QDBusConnection::disconnectFromBus(m_busName);
            m_busName.clear();
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
        while (!m_processes.empty()) {
            QProcess& process = *m_processes.back().process;
            if (process.state() != QProcess::NotRunning) {
                process.terminate();
                if (!process.waitForFinished(3000)) {
                    process.kill();
                    process.waitForFinished(3000);
                }
            }
            m_processes.pop_back();
        }
        m_display.clear();
        m_busAddress.clear();
    }

    // Every process it started that still runs: the server, the bus, programs, clipboard owners.
    QList<qint64> processIds() const
    {
        QList<qint64> ids;
        for (const Entry& entry : m_processes) {
            if (entry.process->state() != QProcess::NotRunning)
                ids << entry.process->processId();
        }
        return ids;
    }

    QString display() const { return m_display; }
    QString busAddress() const { return m_busAddress; }
    QSize screenSize() const { return m_screen; }
    QSize deviceSize() const { return (QSizeF(m_screen) * scale()).toSize(); }

    // Between the server's device pixels and the programs' logical ones, on the one screen at the origin.
    static QPoint toDevice(QPoint logical) { return (QPointF(logical) * scale()).toPoint(); }
    static QPoint toLogical(QPoint device)
    {
        return QPoint(qFloor(device.x() / scale()), qFloor(device.y() / scale()));
    }
    static QRect toDevice(const QRect& logical)
    {
        return QRect(toDevice(logical.topLeft()), (QSizeF(logical.size()) * scale()).toSize());
    }
    static QRect toLogical(const QRect& device)
    {
        return QRect(toLogical(device.topLeft()), (QSizeF(device.size()) / scale()).toSize());
    }

    // What the program is started with: this desktop, the test's home and zone, and xcb rather than offscreen.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        const QProcessEnvironment mine = QProcessEnvironment::systemEnvironment();
        for (const char* keep : {"PATH", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TZ",
                 "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (mine.contains(QLatin1String(keep)))
                env.insert(QLatin1String(keep), mine.value(QLatin1String(keep)));
        }
        env.insert(QStringLiteral("LANG"), mine.value(QStringLiteral("LANG"), QStringLiteral("C.UTF-8")));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
        // No accessibility bridge: it would look for a bus this desktop does not have.
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        if (scaled())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale()));
        return env;
    }

    // ---- Programs ----

    // Starts a program on this desktop; it is ended at stop(). Null when it could not be started.
    QProcess* startProgram(const QString& program, const QStringList& arguments = {})
    {
        return startProgram(program, arguments, environment());
    }
    QProcess* startProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    {
        QProcess* process = launch(program, arguments, env, forwarded);
        return process->waitForStarted(5000) ? process : nullptr;
    }

    // Starts a program and waits until it owns the bus name (as the program does once it is ready).
    QProcess* startAndWaitForBusName(
        const QString& program, const QStringList& arguments, const QString& name, int timeoutMs = 10000)
    {
        QProcess* process = startProgram(program, arguments);
        return process && waitForBusName(name, timeoutMs) ? process : nullptr;
    }

    // Starts the program and waits until it is ready (owns its bus name); null when it did not get there.
    QProcess* startTavimore(const QStringList& arguments = {}, int timeoutMs = 10000)
    {
        return startAndWaitForBusName(tavimoreBinary(), arguments, busName(), timeoutMs);
    }

    // The same, keeping what it writes on its standard error for errors() instead of passing it on.
    QProcess* startTavimoreQuietly(int timeoutMs = 10000)
    {
        QProcess* process = launch(tavimoreBinary(), {}, environment(), captured);
        return process->waitForStarted(5000) && waitForBusName(busName(), timeoutMs) ? process : nullptr;
    }

    // What a program started quietly wrote on its standard error so far.
    QByteArray errors(QProcess* process)
    {
        Entry* entry = find(process);
        if (!entry)
            return {};
        entry->errors += process->readAllStandardError();
        return entry->errors;
    }

    // Runs an X client to its end on this desktop (xset, xrandr); its exit code, or -1 when it failed or hung.
    // Its errors are passed on, unless they are to go to a file.
    int run(const QString& program, const QStringList& arguments, int timeoutMs = 10000, const QString& errors = {})
    {
        QProcess client;
        client.setProcessEnvironment(environment());
        if (errors.isEmpty())
            client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        else
            client.setStandardErrorFile(errors);
        client.start(program, arguments);
        if (!client.waitForFinished(timeoutMs)) {
            client.kill();
            client.waitForFinished();
            return -1;
        }
        return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    }

    // Everything the process printed on its standard output so far.
    QByteArray output(QProcess* process)
    {
        Entry* entry = find(process);
        if (!entry)
            return {};
        entry->output += process->readAllStandardOutput();
        return entry->output;
    }

    // Drops what the process printed so far, so the next wait sees only what comes after.
    void forgetOutput(QProcess* process)
    {
        if (Entry* entry = find(process)) {
            process->readAllStandardOutput();
            entry->output.clear();
        }
    }

    // Waits until the process has printed this line (the whole line) since it started or was last forgotten.
    bool waitForLine(QProcess* process, const QByteArray& line, int timeoutMs = 5000)
    {
        return waitFor([&] { return output(process).split('\n').contains(line); }, timeoutMs);
    }

    // Ends one program (SIGTERM, then SIGKILL after the time-out), so the next test starts without it.
    bool endProgram(QProcess* process, int timeoutMs = 3000)
    {
        if (!process || process->state() == QProcess::NotRunning)
            return true;
        process->terminate();
        if (waitForExit(process, timeoutMs))
            return true;
        process->kill();
        return waitForExit(process, timeoutMs);
    }

    bool waitForExit(QProcess* process, int timeoutMs = 5000)
    {
        return waitFor([&] { return process->state() == QProcess::NotRunning; }, timeoutMs);
    }

    // ---- Session bus ----

    bool busNameOwned(const QString& name)
    {
        const QDBusConnection bus = bus_();
        return bus.isConnected() && bus.interface()->isServiceRegistered(name).value();
    }

    bool waitForBusName(const QString& name, int timeoutMs = 10000)
    {
        return waitFor([&] { return busNameOwned(name); }, timeoutMs);
    }

    bool waitForBusNameGone(const QString& name, int timeoutMs = 5000)
    {
        return waitFor([&] { return !busNameOwned(name); }, timeoutMs);
    }

    // A signal as any other program would send it; the program listens to "toggle" and "settings".
    bool sendSignal(const QString& member, const QString& interface = QStringLiteral("com.velcordimant.tavimore"),
        const QString& path = QStringLiteral("/"))
    {
        return bus_().send(QDBusMessage::createSignal(path, interface, member));
    }

    // ---- Windows ----

    // The first window with this title that is mapped (viewable), or 0; override-redirect windows included.
    Window window(const QString& title) { return findWindow(title, true); }

    // The first window with this title, mapped or not, or 0.
    Window anyWindow(const QString& title) { return findWindow(title, false); }

    Window waitForWindow(const QString& title, int timeoutMs = 5000)
    {
        Window found = 0;
        waitFor([&] { return (found = window(title)) != 0; }, timeoutMs);
        return found;
    }

    // The titles of the mapped windows, for a test's message when a wait runs out.
    QStringList mappedTitles()
    {
        QStringList titles;
        for (const Listed& listed : listWindows()) {
            if (listed.mapped && !listed.title.isEmpty())
                titles << listed.title;
        }
        return titles;
    }

    // True once no window of this title is mapped: unmapped or destroyed.
    bool waitForWindowGone(const QString& title, int timeoutMs = 5000)
    {
        return waitFor([&] { return window(title) == 0; }, timeoutMs);
    }

    bool isMapped(Window window)
    {
        if (!m_connection)
            return false;
        Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The window's frame on the screen (root coordinates, without the border), in logical pixels; empty when it
    // is gone.
    QRect geometry(Window window) { return toLogical(deviceGeometry(window)); }

    // The same in the server's own pixels.
    QRect deviceGeometry(Window window)
    {
        if (!m_connection)
            return {};
        Reply<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        if (!size || !at)
            return {};
        return QRect(at->dst_x, at->dst_y, size->width, size->height);
    }

    bool waitForGeometry(Window window, const QRect& expected, int timeoutMs = 5000)
    {
        return waitFor([&] { return geometry(window) == expected; }, timeoutMs);
    }

    bool isOverrideRedirect(Window window)
    {
        if (!m_connection)
            return false;
        Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        return reply && reply->override_redirect;
    }

    QString title(Window window)
    {
        const QByteArray name = property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
        return name.isNull() ? QString::fromLatin1(property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                             : QString::fromUtf8(name);
    }

    // WM_CLASS: the instance and the class ("tavimore", "tavimore" for the program's panels).
    QStringList windowClass(Window window)
    {
        QStringList parts;
        for (const QByteArray& part : property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0')) {
            if (!part.isEmpty())
                parts << QString::fromLatin1(part);
        }
        return parts;
    }

    // The names in a list-of-atoms property, such as "_NET_WM_WINDOW_TYPE" or "_NET_WM_STATE".
    QStringList atomNames(Window window, const char* name)
    {
        const QByteArray bytes = property(window, atom(name), XCB_ATOM_ATOM);
        QStringList names;
        for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) {
            xcb_atom_t value;
            std::memcpy(&value, bytes.constData() + at, 4);
            Reply<xcb_get_atom_name_reply_t> reply(
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, value), nullptr));
            if (reply)
                names << QString::fromLatin1(
                    xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
        }
        return names;
    }

    // What the screen shows in this area (logical pixels), as a person would see it, one pixel a logical pixel;
    // null when it cannot be read.
    QImage grab(const QRect& area)
    {
        const QImage shot = grabDevice(toDevice(area));
        return shot.isNull() || !scaled() ? shot
                                          : shot.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }

    // The same in the server's own pixels.
    QImage grabDevice(const QRect& area)
    {
        if (!m_connection)
            return {};
        Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(m_connection,
            xcb_get_image(
                m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, area.x(), area.y(), area.width(), area.height(), ~0u),
            nullptr));
        // The screen is 24 bits deep, served as 32 bits a pixel, which is QImage's RGB32.
        if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) < area.width() * area.height() * 4)
            return {};
        return QImage(
            xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32)
            .copy();
    }

    // ---- Focus ----

    // The window holding the X input focus; 0 for none, 1 for PointerRoot.
    Window inputFocus()
    {
        if (!m_connection)
            return 0;
        Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return reply ? reply->focus : 0;
    }

    // True when the focus is on the window or inside it (a window manager may focus a child).
    bool hasFocus(Window window)
    {
        for (Window at = inputFocus(); at > 1 && at != m_root; at = parent(at)) {
            if (at == window)
                return true;
        }
        return false;
    }

    bool waitForFocus(Window window, int timeoutMs = 5000)
    {
        return waitFor([&] { return hasFocus(window); }, timeoutMs);
    }

    // Plain SetInputFocus, as a program does without a window manager; checked, so a refusal answers false.
    bool setInputFocus(Window window)
    {
        if (!m_connection)
            return false;
        Reply<xcb_generic_error_t> error(xcb_request_check(m_connection,
            xcb_set_input_focus_checked(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME)));
        return !error;
    }

    // Asks the window manager to activate the window (_NET_ACTIVE_WINDOW from a pager, source 2).
    bool activate(Window window)
    {
        if (!m_connection)
            return false;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
        return xcb_flush(m_connection) > 0;
    }

    // An optional small window manager (matchbox), for tests of focus through _NET_ACTIVE_WINDOW; false when
    // none is installed or it did not take charge in time. It shows managed windows one at a time over the
    // whole screen and leaves override-redirect ones alone; without it, windows are placed where they ask.
    bool startWindowManager(int timeoutMs = 5000)
    {
        const QString binary = QStandardPaths::findExecutable(QStringLiteral("matchbox-window-manager"));
        if (binary.isEmpty())
            return false;
        if (!launch(binary, {QStringLiteral("-use_titlebar"), QStringLiteral("no")}, environment())
                 ->waitForStarted(5000))
            return false;
        return waitFor([&] { return windowManagerRunning(); }, timeoutMs);
    }

    bool windowManagerRunning()
    {
        const QByteArray check = property(m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
        return check.size() == 4;
    }

    // ---- Input (XTEST through xdotool, so the program sees real device events) ----

    // To a point in logical pixels.
    bool movePointer(QPoint to) { return movePointerToDevice(toDevice(to)); }

    bool movePointerToDevice(QPoint to)
    {
        // xdotool's --sync waits for a motion that never comes when the pointer is there already.
        if (devicePointer() == to)
            return true;
        return xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(to.x()), QString::number(to.y())});
    }

    // In logical pixels; (-1, -1) when no server answers.
    QPoint pointer()
    {
        const QPoint at = devicePointer();
        return at == QPoint(-1, -1) ? at : toLogical(at);
    }

    QPoint devicePointer()
    {
        if (!m_connection)
            return QPoint(-1, -1);
        Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        return reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
    }

    // Button 1 is the left button, 3 the right one.
    bool click(int button = 1) { return xdotool({QStringLiteral("click"), QString::number(button)}); }
    bool clickAt(QPoint at, int button = 1) { return movePointer(at) && click(button); }

    // Keys in xdotool's names: "ctrl+alt+t", "Escape", "Return", "ctrl+c".
    bool pressKeys(const QString& keys)
    {
        return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), keys});
    }

    // The lock keys the server holds on now: XCB_MOD_MASK_2 for NumLock, XCB_MOD_MASK_LOCK for CapsLock.
    quint16 locks()
    {
        if (!m_connection)
            return 0;
        Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        return reply ? quint16(reply->mask & (XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK)) : 0;
    }

    // Presses a lock key until the server holds it as asked.
    bool setLock(const QString& key, quint16 bit, bool on)
    {
        if (bool(locks() & bit) == on)
            return true;
        return pressKeys(key) && waitFor([&] { return bool(locks() & bit) == on; }, 5000);
    }

    // A chord pressed and held until releaseKeys(), so the server repeats it.
    bool holdKeys(const QString& keys) { return xdotool({QStringLiteral("keydown"), keys}); }
    bool releaseKeys(const QString& keys) { return xdotool({QStringLiteral("keyup"), keys}); }

    bool typeText(const QString& text)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
    }

    // ---- Clipboard (the CLIPBOARD selection; the primary one is left alone) ----

    // The targets the clipboard's owner offers; empty when nobody owns it.
    QStringList clipboardTargets()
    {
        const QByteArray listed = clipboard(QStringLiteral("TARGETS"));
        QStringList targets;
        for (const QByteArray& line : listed.split('\n')) {
            if (!line.trimmed().isEmpty())
                targets << QString::fromLatin1(line.trimmed());
        }
        return targets;
    }

    // The clipboard's contents in one target ("text/plain", "UTF8_STRING", "image/png"); null when not offered.
    QByteArray clipboard(const QString& target = QStringLiteral("UTF8_STRING"))
    {
        QProcess xclip;
        xclip.setProcessEnvironment(environment());
        xclip.start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), target,
                QStringLiteral("-o")});
        if (!xclip.waitForFinished(5000)) {
            xclip.kill();
            xclip.waitForFinished();
            return {};
        }
        if (xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
            return {};
        const QByteArray bytes = xclip.readAllStandardOutput();
        return bytes.isNull() ? QByteArray("") : bytes;
    }

    bool waitForClipboardTarget(const QString& target, int timeoutMs = 5000)
    {
        return waitFor([&] { return clipboardTargets().contains(target); }, timeoutMs);
    }

    // Puts bytes on the clipboard under one target as another program would; xclip serves them until someone
    // else takes the clipboard over.
    bool setClipboard(const QByteArray& bytes, const QString& target = QStringLiteral("UTF8_STRING"))
    {
        QProcess* xclip = launch(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                target, QStringLiteral("-i")},
            environment());
        if (!xclip->waitForStarted(5000))
            return false;
        xclip->write(bytes);
        xclip->closeWriteChannel();
        return waitFor([&] { return clipboard(target) == bytes; }, 5000);
    }

    // ---- Screens ----

    // Adds a RandR monitor over part of the screen (logical pixels), as a second display would appear.
    bool addMonitor(const QString& name, const QRect& logicalArea)
    {
        const QRect area = toDevice(logicalArea);
        QProcess xrandr;
        xrandr.setProcessEnvironment(environment());
        xrandr.start(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), name,
                QStringLiteral("%1/%2x%3/%4+%5+%6")
                    .arg(area.width())
                    .arg(area.width() / 4)
                    .arg(area.height())
                    .arg(area.height() / 4)
                    .arg(area.x())
                    .arg(area.y()),
                QStringLiteral("none")});
        return xrandr.waitForFinished(5000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
    }

    // Turns the server's one output off or on again, as unplugging the only display does; true once the monitors
    // say so. Turning it off fails half-way by design: the server keeps its screen size, and xrandr says so.
    bool switchOutput(bool on)
    {
        run(QStringLiteral("xrandr"),
            {QStringLiteral("--output"), QStringLiteral("screen"),
                on ? QStringLiteral("--auto") : QStringLiteral("--off")},
            10000, QProcess::nullDevice());
        return waitFor([&] { return monitors().contains(QStringLiteral("screen")) == on; }, 5000);
    }

    // The RandR monitors by name, as programs see the displays, in logical pixels.
    QMap<QString, QRect> monitors()
    {
        QProcess xrandr;
        xrandr.setProcessEnvironment(environment());
        xrandr.start(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
        QMap<QString, QRect> found;
        if (!xrandr.waitForFinished(5000))
            return found;
        // " 1: second 960/240x1080/270+960+0  none"
        static const QRegularExpression line(
            QStringLiteral("^\\s*\\d+: [+*]*(\\S+) (\\d+)/\\d+x(\\d+)/\\d+\\+(-?\\d+)\\+(-?\\d+)"));
        for (const QByteArray& text : xrandr.readAllStandardOutput().split('\n')) {
            const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
            if (match.hasMatch())
                found.insert(match.captured(1),
                    toLogical(QRect(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(2).toInt(),
                        match.captured(3).toInt())));
        }
        return found;
    }

    // ---- Another program ----

    // Starts our test window with a title and waits for it to be mapped; with bypass, it is an
    // override-redirect tool window like the program's panels.
    Client startClient(const QString& title, const QRect& frame = {100, 100, 320, 200}, bool bypass = false)
    {
        QStringList arguments{QStringLiteral("--window-title"), title, QStringLiteral("--frame"),
            QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())};
        if (bypass)
            arguments << QStringLiteral("--bypass");
        Client client;
        client.process = startProgram(testWindowBinary(), arguments);
        if (client.process)
            client.window = waitForWindow(title);
        return client;
    }

    // Starts the client and gives it the input focus, waiting until it says it has it.
    Client startFocusedClient(const QString& title, const QRect& frame = {100, 100, 320, 200})
    {
        Client client = startClient(title, frame);
        if (!client || !setInputFocus(client.window) || !waitForLine(client.process, "focus in"))
            return {};
        return client;
    }

    // Orders a client by its standard input: "show", "hide", "activate", "copy <text>", "quit".
    static bool tell(const Client& client, const QByteArray& order)
    {
        return client.process && client.process->write(order + '\n') == order.size() + 1;
    }

    // Polls the condition every 10 ms, handling events in between, until it holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

private:
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    template <typename T> using Reply = std::unique_ptr<T, Free>;

    struct Listed {
        Window window;
        QString title;
        bool mapped;
    };

    struct Entry {
        std::unique_ptr<QProcess> process;
        QByteArray output;
        QByteArray errors;
    };

    enum Errors { silent, forwarded, captured };

    QProcess* launch(
        const QString& program, const QStringList& arguments, const QProcessEnvironment& env, Errors errors = silent)
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(arguments);
        process->setProcessEnvironment(env);
        // The server's and the bus's chatter is noise; a program's warnings and sanitizer reports are not.
        if (errors == silent)
            process->setStandardErrorFile(QProcess::nullDevice());
        else if (errors == forwarded)
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Dies with the test, however the test ends.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->start();
        m_processes.push_back({std::move(process), {}, {}});
        return m_processes.back().process.get();
    }

    Entry* find(QProcess* process)
    {
        for (Entry& entry : m_processes) {
            if (entry.process.get() == process)
                return &entry;
        }
        return nullptr;
    }

    // The first line a server writes once it is ready; blocking reads, since there may be no event loop yet.
    bool ready(QProcess* process, QByteArray& line)
    {
        process->waitForReadyRead(0);
        line = firstLine(process);
        return !line.isEmpty() || process->state() == QProcess::NotRunning;
    }

    QByteArray firstLine(QProcess* process)
    {
        const QByteArray all = output(process);
        const qsizetype end = all.indexOf('\n');
        return end > 0 ? all.left(end).trimmed() : QByteArray();
    }

    bool xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral("xdotool"), arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // The test's own connection to this desktop's bus, opened once under a name of its own.
    QDBusConnection bus_()
    {
        return m_busName.isEmpty() ? QDBusConnection(QString())
                                   : QDBusConnection::connectToBus(m_busAddress, m_busName);
    }

    xcb_atom_t atom(const char* name)
    {
        if (!m_connection)
            return xcb_atom_t(XCB_ATOM_NONE);
        Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, qstrlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Null when the window has no such property.
    QByteArray property(Window window, xcb_atom_t name, xcb_atom_t type)
    {
        if (!m_connection)
            return {};
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 4096), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        const QByteArray bytes(
            static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
        return bytes.isNull() ? QByteArray("") : bytes;
    }

    Window parent(Window window)
    {
        if (!m_connection)
            return 0;
        Reply<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        return reply ? reply->parent : 0;
    }

    // Walks the whole tree, since a window manager puts clients inside frames; override-redirect windows are
    // children of the root. The titles of a level are asked for together, so a walk is one round trip a level.
    QList<Listed> listWindows()
    {
        QList<Listed> listed;
        if (!m_connection)
            return listed;
        const xcb_atom_t netName = atom("_NET_WM_NAME");
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        QList<Window> level{m_root};
        while (!level.isEmpty()) {
            QList<Window> next;
            for (Window at : level) {
                Reply<xcb_query_tree_reply_t> tree(
                    xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
                if (!tree)
                    continue;
                const xcb_window_t* children = xcb_query_tree_children(tree.get());
                next.append(QList<Window>(children, children + xcb_query_tree_children_length(tree.get())));
            }
            QList<xcb_get_property_cookie_t> netNames, names;
            QList<xcb_get_window_attributes_cookie_t> attributes;
            for (Window w : next) {
                netNames << xcb_get_property(m_connection, 0, w, netName, utf8, 0, 1024);
                names << xcb_get_property(m_connection, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024);
                attributes << xcb_get_window_attributes(m_connection, w);
            }
            for (qsizetype i = 0; i < next.size(); ++i) {
                Reply<xcb_get_property_reply_t> wide(xcb_get_property_reply(m_connection, netNames[i], nullptr));
                Reply<xcb_get_property_reply_t> narrow(xcb_get_property_reply(m_connection, names[i], nullptr));
                Reply<xcb_get_window_attributes_reply_t> state(
                    xcb_get_window_attributes_reply(m_connection, attributes[i], nullptr));
                if (!state)
                    continue;
                QString name;
                if (wide && wide->type != XCB_ATOM_NONE)
                    name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(wide.get())),
                        xcb_get_property_value_length(wide.get()));
                else if (narrow && narrow->type != XCB_ATOM_NONE)
                    name = QString::fromLatin1(static_cast<const char*>(xcb_get_property_value(narrow.get())),
                        xcb_get_property_value_length(narrow.get()));
                listed.append({next[i], name, state->map_state == XCB_MAP_STATE_VIEWABLE});
            }
            level = next;
        }
        return listed;
    }

    Window findWindow(const QString& title, bool mappedOnly)
    {
        for (const Listed& listed : listWindows()) {
            if (listed.title == title && (listed.mapped || !mappedOnly))
                return listed.window;
        }
        return 0;
    }

    QSize m_screen;
    QTemporaryDir m_dir;
    std::list<Entry> m_processes;
    QString m_display;
    QString m_busAddress;
    QString m_busName;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};
