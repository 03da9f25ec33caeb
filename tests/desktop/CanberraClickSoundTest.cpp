/*
 * Checks which calls CanberraClickSound makes to libcanberra, and when. Two tests go through the
 * real library: one asks the loader whether it is in memory, the other runs this same executable
 * as a child whose main only plays. The other two hand the class a table of recording functions
 * and compare the whole list of calls, so their order counts as much as their arguments. That list
 * and the switch that makes creation fail are static, so a test sets both before it builds its
 * sound.
 */
#include "TestEnvironment.h"

#include "desktop/CanberraClickSound.h"

#include <QProcess>

#include <cstdarg>
#include <dlfcn.h>

namespace {
// Set in the child this test starts: it only plays, so that everything it writes can be seen.
const char* playTwice = "TAVIMORE_TEST_PLAY_TWICE";

// A stand-in for the library that writes down each call made to it, and whether a context can be made.
struct Library {
    // Static because the table holds plain function pointers, which have no object to write to. It
    // outlasts each test, so a test that reads it clears it first.
    static inline QStringList calls;
    static inline bool makesContexts = true;
    static inline int context = 0; // its address stands for the one context

    static ca_context* theContext() { return reinterpret_cast<ca_context*>(&context); }
    // Empty for the expected context, so normal entries stay short; a call on another pointer ends
    // in " elsewhere" and breaks the comparison.
    static QString on(ca_context* c) { return c == theContext() ? QString() : QStringLiteral(" elsewhere"); }

    // The property pairs of a call, up to the closing null.
    static QString properties(va_list pairs)
    {
        QStringList out;
        // Both halves of a pair are read as const char*, and a null where a name is due ends the
        // loop. So "event.id", "message", null gives "event.id=message".
        while (const char* name = va_arg(pairs, const char*))
            out << QString::fromUtf8(name) + u'=' + QString::fromUtf8(va_arg(pairs, const char*));
        return out.join(u' ');
    }

    static int create(ca_context** made)
    {
        calls << QStringLiteral("create");
        // Fails with a negative code and leaves *made unwritten.
        if (!makesContexts)
            return -1;
        *made = theContext();
        return 0;
    }
    static int destroy(ca_context* c)
    {
        calls << QStringLiteral("destroy") + on(c);
        return 0;
    }
    static int setDriver(ca_context* c, const char* driver)
    {
        calls << QStringLiteral("driver ") + QString::fromUtf8(driver) + on(c);
        return 0;
    }
    static int changeProps(ca_context* c, ...)
    {
        va_list pairs;
        va_start(pairs, c);
        calls << QStringLiteral("props ") + properties(pairs) + on(c);
        va_end(pairs);
        return 0;
    }
    static int cancel(ca_context* c, uint32_t id)
    {
        calls << QStringLiteral("cancel %1").arg(id) + on(c);
        return 0;
    }
    static int play(ca_context* c, uint32_t id, ...)
    {
        va_list pairs;
        va_start(pairs, id);
        calls << QStringLiteral("play %1 ").arg(id) + properties(pairs) + on(c);
        va_end(pairs);
        return 0;
    }

    // The entries are matched to the fields of Calls by position, so the order here must follow
    // that type.
    static CanberraClickSound::Calls table() { return {create, destroy, setDriver, changeProps, cancel, play}; }
};
} // namespace

class CanberraClickSoundTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first, before anything here has played.
    void libraryIsLoadedByTheFirstSound()
    {
        const auto loaded = [] {
            // RTLD_NOLOAD never loads the library; it gives a handle only if it is in memory
            // already. That handle counts as a reference, so it is closed again and the check
            // changes nothing.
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
        // An empty runtime directory has no server socket in it for the client to find.
        QTemporaryDir runtime;
        QFile clientConfig(runtime.filePath(QStringLiteral("client.conf")));
        QVERIFY(clientConfig.open(QIODevice::WriteOnly));
        clientConfig.write("autospawn = no\n"); // no server may be started for the test either
        clientConfig.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(playTwice), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientConfig.fileName());
        // This variable would name a server directly and so get round the empty directory.
        env.remove(QStringLiteral("PULSE_SERVER"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The child's main returns before any test runs, so whatever is written here came from
        // playing the sound.
        QCOMPARE(child.readAllStandardOutput(), QByteArray());
        QCOMPARE(child.readAllStandardError(), QByteArray());
    }

    // Each sound cuts short the one still playing and starts again, on the one context made for them all.
    void playsAgainWhilePlaying_data()
    {
        QTest::addColumn<int>("sounds");
        QTest::newRow("one sound") << 1;
        QTest::newRow("five in a row") << 5;
    }
    void playsAgainWhilePlaying()
    {
        QFETCH(int, sounds);
        Library::calls.clear();
        Library::makesContexts = true;
        const QString sound
            = QStringLiteral("play 1 event.id=message canberra.volume=-12 event.description=Ears opened");
        // The opening calls come once, then two for each sound: five sounds give 3 + 10 = 13
        // entries before the destroy.
        QStringList expected{QStringLiteral("create"), QStringLiteral("driver pulse"),
            QStringLiteral("props application.name=Tavimore application.id=com.velcordimant.tavimore")};
        {
            CanberraClickSound click(Library::table());
            for (int i = 0; i < sounds; ++i) {
                click.play();
                expected << QStringLiteral("cancel 1") << sound;
            }
            // Compared while the sound still lives, so a destroy made too early would show.
            QCOMPARE(Library::calls, expected);
        }
        expected << QStringLiteral("destroy");
        QCOMPARE(Library::calls, expected);
    }

    void withoutAContextItPlaysNothing()
    {
        Library::calls.clear();
        Library::makesContexts = false;
        {
            CanberraClickSound click(Library::table());
            click.play();
            click.play();
        }
        // Two plays, one "create": a failed attempt is not repeated, and no context is destroyed
        // as none was made.
        QCOMPARE(Library::calls, QStringList{QStringLiteral("create")});
    }
};

int main(int argc, char** argv)
{
    // Handled before the application object exists, so the child plays without one.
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
