#include "TestEnvironment.h"

class ConfigTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { }
};

TAVIMORE_TEST_MAIN(QCoreApplication, ConfigTest)
#include "ConfigTest.moc"
