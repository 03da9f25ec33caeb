#include "ScopedVariable.h"
#include "TestEnvironment.h"

#include "platform/UserFolders.h"

class UserFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void folders_data()
    {
        QTest::addColumn<QString>("home"); // null: unset
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("expectedHome");
        QTest::addColumn<QString>("expectedData");
        const QString none;
        QTest::newRow("absolute data home") << "/home/u"
                                            << "/srv/data"
                                            << "/home/u"
                                            << "/srv/data";
        QTest::newRow("relative data home counts as unset") << "/home/u"
                                                            << "data"
                                                            << "/home/u"
                                                            << "/home/u/.local/share";
        QTest::newRow("empty data home counts as unset") << "/home/u"
                                                         << ""
                                                         << "/home/u"
                                                         << "/home/u/.local/share";
        QTest::newRow("unset data home") << "/home/u" << none << "/home/u"
                                         << "/home/u/.local/share";
        QTest::newRow("trailing slashes") << "/home/u/"
                                          << "/srv/data/"
                                          << "/home/u"
                                          << "/srv/data";
        QTest::newRow("no home, no data home: nowhere") << none << none << ""
                                                        << "";
        QTest::newRow("empty home: nowhere") << "" << none << ""
                                             << "";
        QTest::newRow("relative home: nowhere") << "u"
                                                << "data"
                                                << ""
                                                << "";
        QTest::newRow("no home but an absolute data home") << none << "/srv/data"
                                                           << ""
                                                           << "/srv/data";
        QTest::newRow("home at the root") << "/" << none << "/"
                                          << "/.local/share";
    }
    void folders()
    {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, expectedHome);
        QFETCH(QString, expectedData);
        const ScopedVariable h("HOME", home);
        const ScopedVariable d("XDG_DATA_HOME", dataHome);
        QCOMPARE(UserFolders::home(), expectedHome);
        QCOMPARE(UserFolders::data(), expectedData);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, UserFoldersTest)
#include "UserFoldersTest.moc"
