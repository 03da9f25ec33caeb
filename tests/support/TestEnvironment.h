#pragma once

#include <QTemporaryDir>
#include <QtTest>

// Every test runs in a fresh home of its own and a fixed zone, so nothing reads or writes
// the user's files or depends on the machine's zone. Made before the application object,
// since Qt reads these variables on first use.
class TestEnvironment {
public:
    TestEnvironment()
    {
        const QString root = m_dir.path();
        for (const char* sub : {"home", "data", "config", "cache"})
            QDir(root).mkpath(QLatin1String(sub));
        qputenv("HOME", (root + "/home").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (root + "/cache").toUtf8());
        qputenv("TZ", "UTC");
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"})
            qunsetenv(name);
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// QTEST_MAIN with the environment above; App is QCoreApplication, QGuiApplication or QApplication.
#define TAVIMORE_TEST_MAIN(App, TestObject)                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        TestEnvironment environment;                                                                                   \
        App app(argc, argv);                                                                                           \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
