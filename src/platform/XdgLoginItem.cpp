#include "platform/XdgLoginItem.h"

#include "platform/UserFolders.h"
#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Whether the entry's own group marks it Hidden, which a desktop treats as removed.
bool hidden(const QByteArray& contents)
{
    bool inEntry = false;
    for (const QByteArray& raw : contents.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (inEntry && equals > 0 && line.left(equals).trimmed() == "Hidden")
            return line.mid(equals + 1).trimmed() == "true";
    }
    return false;
}

// The program's path as a desktop-entry string: unquoted, only its backslashes escaped. With it, a
// desktop skips the entry once the program is gone instead of failing to start it at every login.
QString tryExecValue(QString binary)
{
    return binary.replace(u'\\', QStringLiteral("\\\\"));
}
} // namespace

XdgLoginItem::XdgLoginItem(QString binary)
    : m_binary(binary.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(binary))
{
}

QString XdgLoginItem::path()
{
    // Qt's own configuration folder would be /.config without a home, and takes a relative one as given.
    const QString config = UserFolders::config();
    if (config.isEmpty())
        return {};
    return config + QStringLiteral("/autostart/tavimore.desktop");
}

QString XdgLoginItem::installedBinary()
{
    return QStringLiteral(TAVIMORE_INSTALLED_BINARY);
}

bool XdgLoginItem::present() const
{
    const QString file = path();
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool XdgLoginItem::enabled() const
{
    if (!present())
        return false;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !hidden(file.readAll());
}

QString XdgLoginItem::execValue(const QString& binary)
{
    static const QString reserved = QStringLiteral(" \"'\\><~|&;$*?#()`");
    QString argument;
    bool quote = false;
    for (const QChar c : binary) {
        if (c.category() == QChar::Other_Control)
            return {};
        if (reserved.contains(c))
            quote = true;
    }
    for (const QChar c : binary) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += u'\\';
        argument += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    if (quote)
        argument = u'"' + argument + u'"';

    // The whole value is then a desktop-entry string, whose own escapes come first when it is read.
    return argument.replace(u'\\', QStringLiteral("\\\\"));
}

void XdgLoginItem::set(bool on)
{
    const QString file = path();
    if (file.isEmpty())
        return;
    if (!on) {
        QFile entry(file);
        if (!entry.remove() && entry.exists())
            WholeFile::report(QStringLiteral("remove"), file, entry.errorString());
        return;
    }
    const QString exec = execValue(QFileInfo(m_binary).absoluteFilePath());
    if (exec.isEmpty())
        return;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tavimore\n"
                                         "Comment=World clock and meeting-time planner\n"
                                         "Exec=%1\n"
                                         "TryExec=%2\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(exec, tryExecValue(QFileInfo(m_binary).absoluteFilePath()));
    // Whole or not at all: a short entry on a full disk would start nothing, or something else.
    WholeFile::save(file, entry.toUtf8());
}
