// Another program on the test desktop: one window with a title, which says on its standard output when it
// gains or loses focus and which of our bus signals it heard, and takes orders line by line on its standard
// input. Not -title and -geometry: Qt takes those for itself. Without options it is also the bare frameless Qt window
// the start-up measurement compares against.
//
//   tavimore-test-window [--window-title T] [--frame WxH+X+Y] [--frameless] [--bypass] [--own NAME] [--colour C]
//   orders: show, hide, activate, copy <text>, quit

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Says which button was pressed where, and which keys arrived, so a test sees its input land.
class Surface : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const QByteArray button = event->button() == Qt::LeftButton ? "left"
            : event->button() == Qt::RightButton                    ? "right"
                                                                    : "other";
        say("pressed " + button + ' ' + QByteArray::number(at.x()) + ',' + QByteArray::number(at.y()));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        say("key " + QKeySequence(event->keyCombination()).toString().toUtf8());
    }
};

// Hears the program's signals from any sender, as the program itself would.
class Listener : public QObject {
    Q_OBJECT

public slots:
    void toggle() { say("signal toggle"); }
    void settings() { say("signal settings"); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption title(QStringLiteral("window-title"), QStringLiteral("Window title"),
        QStringLiteral("text"), QStringLiteral("Test window"));
    const QCommandLineOption geometry(QStringLiteral("frame"), QStringLiteral("WxH+X+Y"), QStringLiteral("geometry"),
        QStringLiteral("320x200+100+100"));
    const QCommandLineOption frameless(QStringLiteral("frameless"), QStringLiteral("No frame"));
    const QCommandLineOption bypass(
        QStringLiteral("bypass"), QStringLiteral("Bypass the window manager, as our panels do"));
    const QCommandLineOption own(
        QStringLiteral("own"), QStringLiteral("Bus name to own once shown"), QStringLiteral("name"));
    const QCommandLineOption colour(QStringLiteral("colour"), QStringLiteral("Background"), QStringLiteral("#rrggbb"));
    parser.addOptions({title, geometry, frameless, bypass, own, colour});
    parser.process(app);

    Surface window;
    window.setWindowTitle(parser.value(title));
    const auto parts
        = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)$")).match(parser.value(geometry));
    if (parts.hasMatch())
        window.setGeometry(
            parts.captured(3).toInt(), parts.captured(4).toInt(), parts.captured(1).toInt(), parts.captured(2).toInt());
    if (parser.isSet(colour)) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(parser.value(colour)));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
    }
    Qt::WindowFlags flags = Qt::Window;
    if (parser.isSet(frameless))
        flags |= Qt::FramelessWindowHint;
    if (parser.isSet(bypass))
        flags |= Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
    window.setWindowFlags(flags);
    window.show();

    QObject::connect(&app, &QGuiApplication::focusWindowChanged,
        [&window](QWindow* focused) { say(focused && focused == window.windowHandle() ? "focus in" : "focus out"); });

    Listener listener;
    if (parser.isSet(own)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* member : {"toggle", "settings"})
            bus.connect(QString(), QString(), QStringLiteral("com.velcordimant.tavimore"), QLatin1String(member),
                &listener, (QByteArray("1") + member + "()").constData());
        bus.registerService(parser.value(own));
    }

    QSocketNotifier orders(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&orders, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            // Nobody gives orders (the measurement's /dev/null): stop listening, keep the window.
            orders.setEnabled(false);
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end);
            if (line == "show")
                window.show();
            else if (line == "hide")
                window.hide();
            else if (line == "activate")
                window.activateWindow();
            else if (line.startsWith("copy "))
                QGuiApplication::clipboard()->setText(QString::fromUtf8(line.mid(5)));
            else if (line == "quit")
                QCoreApplication::quit();
        }
    });

    return app.exec();
}

#include "TestWindow.moc"
