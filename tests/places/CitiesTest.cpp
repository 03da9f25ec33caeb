#include "TestEnvironment.h"

class CitiesTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { }
};

TAVIMORE_TEST_MAIN(QCoreApplication, CitiesTest)
#include "CitiesTest.moc"
