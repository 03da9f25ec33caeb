#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QtTest>

// An X server of the test's own on a free display, started before the application object so that Qt
// connects to it. Without Xvfb installed, started() is false and the test skips.
class Xvfb {
public:
    Xvfb()
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        // The server writes the display it found free to standard output once it accepts clients.
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QIODevice::ReadOnly);
        if (!m_server.waitForStarted(10000))
            return;
        QByteArray out;
        const QDeadlineTimer deadline(20000);
        while (!out.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running) {
            m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            out += m_server.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (ok)
            m_display = QStringLiteral(":%1").arg(number);
    }

    ~Xvfb()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    bool started() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }

    // Makes this server the display of the application about to be made, on Qt's X11 platform.
    void becomeDisplay() const
    {
        if (!started())
            return;
        qputenv("DISPLAY", m_display.toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
    }

    // Runs an X client (xdotool, xset) against this server; its exit code, or -1 when it did not finish.
    int run(const QString& program, const QStringList& arguments) const
    {
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(program, arguments);
        if (!client.waitForFinished(20000)) {
            client.kill();
            client.waitForFinished();
            return -1;
        }
        return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
    }

private:
    QProcess m_server;
    QString m_display;
};
