/*
 * Checks that the snapshot flag follows from which variables are present at its first read, and
 * that only setSnapshotMode() changes it afterwards. The binary has two roles, chosen in main():
 * with TAVIMORE_PROBE set it prints the flag twice and exits, otherwise it runs the tests. probe()
 * starts the first role and returns its output, such as "false true".
 */
#include "TestEnvironment.h"

#include "places/SnapshotMode.h"

#include <QProcess>
#include <cstdio>

// The flag is worked out once per process, so each case runs this binary again as a probe
// with the environment under test.
class SnapshotModeTest : public QObject {
    Q_OBJECT

    static QString probe(const QStringList& set, const QStringList& setAfterFirstRead = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so that a value in the shell running the tests cannot turn an expected "false"
        // into "true".
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"})
            env.remove(QLatin1String(name));
        // Splits at the first '=' only; "TAVIMORE_WELCOME=" gives an empty value, yet the variable
        // is still set.
        for (const QString& assignment : set)
            env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        // Inserted even when empty, since main() tests for presence. Without it the child would
        // run the tests and start children itself.
        env.insert(QStringLiteral("TAVIMORE_PROBE"), setAfterFirstRead.join(u','));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
        // A child that never starts leaves the output empty, which matches no expected pair.
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

private slots:
    void workedOutFromPresence_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("flag");
        QTest::newRow("none") << QStringList{} << "false";
        QTest::newRow("ribbon path") << QStringList{"TAVIMORE_SNAPSHOT=/tmp/r.png"} << "true";
        QTest::newRow("notch path") << QStringList{"TAVIMORE_NOTCH=n.png"} << "true";
        QTest::newRow("settings path") << QStringList{"TAVIMORE_SETTINGS=s.png"} << "true";
        QTest::newRow("welcome set to empty text") << QStringList{"TAVIMORE_WELCOME="} << "true";
        QTest::newRow("a state variable alone") << QStringList{"TAVIMORE_TIME=9am"} << "false";
    }

    void workedOutFromPresence()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, flag);
        QCOMPARE(probe(variables), flag + u' ' + flag);
    }

    void laterEnvironmentIsNotSeen() { QCOMPARE(probe({}, {"TAVIMORE_SNAPSHOT"}), QStringLiteral("false false")); }

    void settingIsOneWay() { QCOMPARE(probe({}, {"set"}), QStringLiteral("false true")); }
};

int main(int argc, char** argv)
{
    // Probe: print the flag, change the environment (or set the flag), print it again.
    if (qEnvironmentVariableIsSet("TAVIMORE_PROBE")) {
        const QString after = qEnvironmentVariable("TAVIMORE_PROBE");
        // Must come before the change below, because this read fixes the flag.
        const bool first = snapshotMode();
        if (after == QLatin1String("set"))
            setSnapshotMode();
        else if (!after.isEmpty())
            qputenv(after.toUtf8().constData(), "late.png");
        std::printf("%s %s\n", first ? "true" : "false", snapshotMode() ? "true" : "false");
        return 0;
    }
    // Built only after the probe branch has returned, so a probe reads the environment just as it
    // was handed over.
    TestEnvironment environment;
    QCoreApplication app(argc, argv);
    SnapshotModeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SnapshotModeTest.moc"
