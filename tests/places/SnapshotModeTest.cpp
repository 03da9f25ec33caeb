#include "TestEnvironment.h"

class SnapshotModeTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { }
};

TAVIMORE_TEST_MAIN(QCoreApplication, SnapshotModeTest)
#include "SnapshotModeTest.moc"
