#include "TestEnvironment.h"

#include "desktop/CanberraClickSound.h"

#include <QProcess>

#include <dlfcn.h>

namespace {
// Set in the child this test starts: it only plays, so that everything it writes can be seen.
const char* playTwice = "TAVIMORE_TEST_PLAY_TWICE";
} // namespace

class CanberraClickSoundTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before anything here has played.
    void libraryIsLoadedByTheFirstSound()
    {
        const auto loaded = [] {
            void* handle = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
            if (handle)
                dlclose(handle);
            return handle != nullptr;
        };
        CanberraClickSound sound;
        QVERIFY(!loaded());
        sound.play();
        QVERIFY(loaded());
    }

    void withoutASoundServerItIsSilent()
    {
        QTemporaryDir runtime;
        QFile clientConfig(runtime.filePath(QStringLiteral("client.conf")));
        QVERIFY(clientConfig.open(QIODevice::WriteOnly));
        clientConfig.write("autospawn = no\n"); // no server may be started for the test either
        clientConfig.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(playTwice), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig.fileName());
        env.remove(QStringLiteral("PULSE_SERVER"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray());
        QCOMPARE(child.readAllStandardError(), QByteArray());
    }

    void playsAgainWhilePlaying()
    {
        CanberraClickSound sound;
        for (int i = 0; i < 5; ++i)
            sound.play();
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(playTwice)) {
        CanberraClickSound sound;
        sound.play();
        sound.play();
        return 0;
    }
    TestEnvironment environment;
    QCoreApplication app(argc, argv);
    CanberraClickSoundTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "CanberraClickSoundTest.moc"
