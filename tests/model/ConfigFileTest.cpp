#include "TestEnvironment.h"

class ConfigFileTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { }
};

TAVIMORE_TEST_MAIN(QCoreApplication, ConfigFileTest)
#include "ConfigFileTest.moc"
