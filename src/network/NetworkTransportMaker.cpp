#include "network/NetworkTransport.h"

#include <QObject>
#include <QtPlugin>

// The module's one export: what the program finds when it loads the module.
class NetworkTransportMaker : public QObject, public FeedTransportMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FeedTransportMaker_iid)
    Q_INTERFACES(FeedTransportMaker)

public:
    std::unique_ptr<FeedTransport> make() override { return std::make_unique<NetworkTransport>(); }
};

#include "NetworkTransportMaker.moc"
