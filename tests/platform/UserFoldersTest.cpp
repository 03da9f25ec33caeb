/*
 * Checks how the home, data and config folders follow from HOME, XDG_DATA_HOME and
 * XDG_CONFIG_HOME. A row's values go into the environment through ScopedVariable before
 * UserFolders is asked, and a null string leaves the variable unset. An absolute XDG folder wins;
 * a relative, empty or unset one gives way to a folder below the home. Without an absolute home to
 * fall back on, the answer is an empty string, meaning nowhere.
 */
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
        // A default-constructed QString is null, which Qt can tell from the empty string: null
        // leaves the variable unset, while "" sets it to nothing. Both cases have rows of their
        // own.
        const QString none;
        QTest::newRow("absolute data home") << "/home/u"
                                            << "/srv/data"
                                            << "/home/u"
                                            << "/srv/data";
        // The relative value is neither resolved against the current folder nor joined to the
        // home: the default below /home/u is used instead.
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
        // One slash is dropped from the end of either value, so that paths can be joined to the
        // result with a slash of their own.
        QTest::newRow("trailing slashes") << "/home/u/"
                                          << "/srv/data/"
                                          << "/home/u"
                                          << "/srv/data";
        // Joining the default to a missing home would give /.local/share, a folder at the root of
        // the file system; the answer must be empty instead.
        QTest::newRow("no home, no data home: nowhere") << none << none << ""
                                                        << "";
        QTest::newRow("empty home: nowhere") << "" << none << ""
                                             << "";
        // Both values are relative, so neither the data folder itself nor a fallback below the
        // home can be used.
        QTest::newRow("relative home: nowhere") << "u"
                                                << "data"
                                                << ""
                                                << "";
        // The data folder does not depend on the home when its own variable is absolute.
        QTest::newRow("no home but an absolute data home") << none << "/srv/data"
                                                           << ""
                                                           << "/srv/data";
        // The root keeps its only slash, while the joined path must not begin with two.
        QTest::newRow("home at the root") << "/" << none << "/"
                                          << "/.local/share";
    }
    void folders()
    {
        QFETCH(QString, home);
        QFETCH(QString, dataHome);
        QFETCH(QString, expectedHome);
        QFETCH(QString, expectedData);
        // The objects are named so that they live until the test ends. Unnamed temporaries would
        // be destroyed before UserFolders is called.
        const ScopedVariable h("HOME", home);
        const ScopedVariable d("XDG_DATA_HOME", dataHome);
        // Qt compares a null QString equal to an empty one, so either satisfies a row that expects
        // "".
        QCOMPARE(UserFolders::home(), expectedHome);
        QCOMPARE(UserFolders::data(), expectedData);
    }

    void configFolder_data()
    {
        QTest::addColumn<QString>("home"); // null: unset
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("expected");
        const QString none;
        QTest::newRow("absolute config home") << "/home/u"
                                              << "/srv/config"
                                              << "/srv/config";
        QTest::newRow("relative config home counts as unset") << "/home/u"
                                                              << "config"
                                                              << "/home/u/.config";
        QTest::newRow("empty config home counts as unset") << "/home/u"
                                                           << ""
                                                           << "/home/u/.config";
        QTest::newRow("unset config home") << "/home/u" << none << "/home/u/.config";
        // The absolute config folder is used, so only its own trailing slash shows in the result;
        // the home's plays no part.
        QTest::newRow("trailing slashes") << "/home/u/"
                                          << "/srv/config/"
                                          << "/srv/config";
        QTest::newRow("no home, no config home: nowhere, not /.config") << none << none << "";
        QTest::newRow("empty home: nowhere") << "" << none << "";
        // Neither relative value may be resolved against the current folder.
        QTest::newRow("relative home and config home: nowhere") << "u"
                                                                << "config"
                                                                << "";
        QTest::newRow("no home but an absolute config home") << none << "/srv/config"
                                                             << "/srv/config";
        // Here /.config is right, because the home really is the root; with an unset or empty home
        // the same path would be wrong.
        QTest::newRow("home at the root") << "/" << none << "/.config";
    }
    void configFolder()
    {
        QFETCH(QString, home);
        QFETCH(QString, configHome);
        QFETCH(QString, expected);
        const ScopedVariable h("HOME", home);
        // Both variables have to be in place before config() is called in the next statement.
        const ScopedVariable c("XDG_CONFIG_HOME", configHome);
        QCOMPARE(UserFolders::config(), expected);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, UserFoldersTest)
#include "UserFoldersTest.moc"
