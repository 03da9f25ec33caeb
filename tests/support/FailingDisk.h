#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A disk that refuses writes, made for real without root: a file-size limit stands in for a full disk
// (SIGXFSZ ignored, so a write past it fails with EFBIG just where ENOSPC would), and a read-only folder
// for one the user may not write in.
namespace FailingDisk {

enum class Fault { full, readOnly };

// Files may grow to at most limit bytes while it lives.
class SizeLimit {
public:
    explicit SizeLimit(qint64 limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_oldAction);
        const rlimit size{rlim_t(limit), m_old.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &size) == 0;
    }
    ~SizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

    bool set() const { return m_set; }

private:
    rlimit m_old{};
    struct sigaction m_oldAction { };
    bool m_set = false;
};

// What is written on stderr while it lives (into a pipe: no file-size limit applies to it, and a flood
// beyond what the pipe holds is dropped rather than waited on).
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) == 0)
            ::dup2(m_pipe[1], STDERR_FILENO);
    }
    ~StderrCapture() { text(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture; the text written until then.
    QByteArray text()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
            ::close(m_pipe[1]);
            char buffer[4096];
            for (ssize_t n; (n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0;)
                m_text.append(buffer, n);
            ::close(m_pipe[0]);
        }
        return m_text;
    }

private:
    int m_saved = -1;
    int m_pipe[2]{-1, -1};
    QByteArray m_text;
};

// Makes folder read-only while it lives. Root ignores the permission, so a test run as root does what
// needs it in a child that runs as nobody (inChild does); root then opens the test's folder, root, to it.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString& folder, const QString& root)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                | QFile::ExeOther);
        if (::geteuid() == 0)
            QFile::setPermissions(root, QFile::permissions(root) | QFile::ReadOther | QFile::ExeOther);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether this process is held back by it.
    static bool binds() { return ::geteuid() != 0; }

private:
    QString m_folder;
};

struct Run {
    bool exited = false; // normally, with status 0
    QByteArray stderrText;
};

// Runs body in a forked child, so the program's once-per-run notes start afresh, and gives back what it
// printed on stderr. With full its files may grow to at most limit bytes; with readOnly, run inside a
// ReadOnlyFolder, a child of root drops to nobody. Only for test processes without threads of their own.
inline Run inChild(Fault fault, qint64 limit, const std::function<void()>& body)
{
    Run run;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return run;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        if (fault == Fault::full) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{rlim_t(limit), rlim_t(limit)};
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
                ::_exit(3);
        } else if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(4);
        }
        body();
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            run.stderrText.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Whether text is exactly one report of a failure to write path: "tavimore: could not <action> <path>: <reason>".
inline bool saysOnce(const QByteArray& text, const QString& path)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    const QByteArray prefix = "tavimore: could not ";
    const QByteArray named = ' ' + QFile::encodeName(path) + ": ";
    return text.endsWith('\n') && lines.size() == 1 && lines.first().startsWith(prefix) && lines.first().contains(named)
        && !lines.first().endsWith(": ");
}

} // namespace FailingDisk
