/*
 * Passes each request to a transport made by a plugin, which is looked for once, at the first get.
 * load tries the folders in order and leaves either m_transport set or one line on stderr. get
 * then hands the request on, or queues an empty answer of its own.
 */
#include "places/NetworkModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>
#include <cstdio>

NetworkModule::NetworkModule(QStringList folders)
    : m_folders(std::move(folders))
{
}

NetworkModule::~NetworkModule() = default;

QStringList NetworkModule::standardFolders()
{
    return {QCoreApplication::applicationDirPath(), QStringLiteral(TAVIMORE_MODULE_DIR)};
}

QString NetworkModule::fileName()
{
    return QStringLiteral(TAVIMORE_NETWORK_MODULE);
}

QObject* NetworkModule::get(const Request& request, QObject* owner, Done done)
{
    if (!m_tried)
        load();
    if (m_transport)
        return m_transport->get(request, owner, std::move(done));

    // Answered later all the same, so the caller sees one order of events whatever happened here.
    auto* failed = new QObject(owner);
    // The new object is both the handle returned and the receiver of the queued call, so deleting
    // it or its owner first drops the call and done never runs.
    QMetaObject::invokeMethod(
        failed,
        [failed, done = std::move(done)] {
            done(std::nullopt);
            failed->deleteLater();
        },
        Qt::QueuedConnection);
    return failed;
}

void NetworkModule::load()
{
    // Set before the search, so a failed one counts too and later requests neither search nor
    // print again.
    m_tried = true;
    QStringList reasons;
    for (const QString& folder : std::as_const(m_folders)) {
        const QString path = folder + u'/' + fileName();
        // An absolute path to an existing file, so the loader never goes searching elsewhere.
        if (folder.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile())
            continue;
        // The loader going out of scope does not unload the plugin, so the transport's code stays
        // in memory.
        QPluginLoader loader(path);
        QObject* root = loader.instance();
        auto* maker = qobject_cast<FeedTransportMaker*>(root);
        if (maker) {
            m_transport = maker->make();
            m_loadedFrom = path;
            return;
        }
        reasons.append(root ? path + QStringLiteral(": not the network module") : loader.errorString());
    }
    // Skipped folders add no reason, so an empty list means that no folder held the file.
    if (reasons.isEmpty())
        reasons.append(fileName() + QStringLiteral(" is in none of ") + m_folders.join(QStringLiteral(", ")));
    const QByteArray line = (QStringLiteral("tavimore: could not load the network module, so holidays are not "
                                            "downloaded: ")
        + reasons.join(QStringLiteral("; ")) + u'\n')
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
}
