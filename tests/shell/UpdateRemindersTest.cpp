/*
 * Drives UpdateReminders through a fake updater driver and reads the outcome from
 * NotchUI::updateReady(). All tests but the last move the driver into the reminders and keep a
 * plain reference to it, so that they can go on playing the updater's part. A find or the end of a
 * session reaches the UI only on a later turn of the event loop, so the tests have to run the loop
 * before they compare.
 */
#include "TestEnvironment.h"

#include "fakes/FakeUpdaterDriver.h"
#include "shell/UpdateReminders.h"

#include <QThread>

namespace {
// One thing the updater does in a session.
enum class Step { findOutOfFocus, findInFocus, findForUser, userAttention, sessionEnds };
} // namespace
// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace that holds Step. The table test passes both types through its data columns.
Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(std::optional<QString>)

class UpdateRemindersTest : public QObject {
    Q_OBJECT
private slots:
    void answersTheUpdater()
    {
        NotchUI ui;
        auto driver = std::make_unique<FakeUpdaterDriver>();
        // Taken before the move, which leaves the pointer null. The reference holds for as long as
        // the reminders keep the driver.
        FakeUpdaterDriver& fake = *driver;
        UpdateReminders reminders(ui, std::move(driver));
        QCOMPARE(fake.delegate(), &reminders);
        QVERIFY(reminders.supportsGentleScheduledUpdateReminders());
        // The second argument decides the answer: true leaves the showing to the updater, false
        // keeps the find for the reminder.
        QVERIFY(reminders.shouldHandleShowingScheduledUpdate({QStringLiteral("2.1")}, true));
        QVERIFY(!reminders.shouldHandleShowingScheduledUpdate({QStringLiteral("2.1")}, false));
    }

    void remindsOfBackgroundFinds_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<std::optional<QString>>("reminder");
        QTest::newRow("found in the background out of focus")
            << QList{Step::findOutOfFocus} << std::optional(QStringLiteral("2.1"));
        QTest::newRow("found in focus: the updater shows it") << QList{Step::findInFocus} << std::optional<QString>();
        QTest::newRow("a check the user asked for never reminds")
            << QList{Step::findForUser} << std::optional<QString>();
        QTest::newRow("the user attended to it")
            << QList{Step::findOutOfFocus, Step::userAttention} << std::optional<QString>();
        QTest::newRow("the session ended")
            << QList{Step::findOutOfFocus, Step::sessionEnds} << std::optional<QString>();
        // The user's check alone gives no reminder, as the third row expects, so the 2.1 here must
        // be left from the first step.
        QTest::newRow("a user check keeps a reminder already there")
            << QList{Step::findOutOfFocus, Step::findForUser} << std::optional(QStringLiteral("2.1"));
        // Ending a session takes the reminder away but must not keep a later find from bringing it
        // back.
        QTest::newRow("found again after the session ended") << QList{Step::findOutOfFocus, Step::sessionEnds,
            Step::findOutOfFocus} << std::optional(QStringLiteral("2.1"));
    }
    void remindsOfBackgroundFinds()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(std::optional<QString>, reminder);
        NotchUI ui;
        auto driver = std::make_unique<FakeUpdaterDriver>();
        FakeUpdaterDriver& fake = *driver;
        UpdateReminders reminders(ui, std::move(driver));
        const QString version = QStringLiteral("2.1");
        for (Step step : steps) {
            switch (step) {
            case Step::findOutOfFocus:
                // The return value is checked too: false out of focus, true in focus, the same
                // answers as in the first test.
                QVERIFY(!fake.findInBackground(version, false));
                break;
            case Step::findInFocus:
                QVERIFY(fake.findInBackground(version, true));
                break;
            case Step::findForUser:
                fake.findForUser(version);
                break;
            case Step::userAttention:
                fake.delegate()->didReceiveUserAttention({version});
                break;
            case Step::sessionEnds:
                fake.delegate()->willFinishUpdateSession();
                break;
            }
            // Running the loop after each step lets its change land before the next step. Without
            // it the final comparison would read the state from before the last change.
            QCoreApplication::processEvents();
        }
        QCOMPARE(ui.updateReady(), reminder);
    }

    void theReminderChangesOnALaterTurn()
    {
        NotchUI ui;
        auto driver = std::make_unique<FakeUpdaterDriver>();
        FakeUpdaterDriver& fake = *driver;
        UpdateReminders reminders(ui, std::move(driver));
        fake.findInBackground(QStringLiteral("2.1"), false);
        // Still empty straight after the call, which shows that the change is queued. QTRY_COMPARE
        // then runs the event loop until the version arrives.
        QCOMPARE(ui.updateReady(), std::nullopt);
        QTRY_COMPARE(ui.updateReady(), std::optional(QStringLiteral("2.1")));
        fake.delegate()->willFinishUpdateSession();
        // Taking the reminder away is queued in the same way, so 2.1 stands until the loop turns.
        QCOMPARE(ui.updateReady(), std::optional(QStringLiteral("2.1")));
        QTRY_COMPARE(ui.updateReady(), std::nullopt);
    }

    void anUpdaterCallingFromAnotherThreadReachesTheMainThread()
    {
        NotchUI ui;
        auto driver = std::make_unique<FakeUpdaterDriver>();
        FakeUpdaterDriver& fake = *driver;
        UpdateReminders reminders(ui, std::move(driver));
        QThread* changedOn = nullptr;
        connect(&ui, &NotchUI::updateReadyChanged, this, [&] { changedOn = QThread::currentThread(); });
        std::unique_ptr<QThread> updaterThread(
            QThread::create([&] { fake.findInBackground(QStringLiteral("3.0"), false); }));
        updaterThread->start();
        // wait() blocks the main thread without running its event loop, so the updater's call has
        // to return without an answer from that thread. The change is picked up afterwards, while
        // QTRY_COMPARE runs the loop.
        QVERIFY(updaterThread->wait(10000));
        QTRY_COMPARE(ui.updateReady(), std::optional(QStringLiteral("3.0")));
        QCOMPARE(changedOn, QThread::currentThread());
    }

    void aCheckTheUserAsksForGoesToTheUpdater()
    {
        NotchUI ui;
        auto driver = std::make_unique<FakeUpdaterDriver>();
        FakeUpdaterDriver& fake = *driver;
        UpdateReminders reminders(ui, std::move(driver));
        QVERIFY(reminders.hasUpdater());
        reminders.checkForUpdates();
        QCOMPARE(fake.checks(), 1);
    }

    void aBuildWithoutAKeyHasNoUpdater()
    {
        QCOMPARE(updaterKey(), QString());
        QVERIFY(!createUpdater());
        QVERIFY(!createUpdater(QString()));
        QVERIFY(createUpdater(QStringLiteral("a-public-key")));

        NotchUI ui;
        // The driver is null here, as the first createUpdater() check requires, so the reminders
        // must be able to live without one.
        UpdateReminders reminders(ui, createUpdater());
        QVERIFY(!reminders.hasUpdater());
        reminders.checkForUpdates(); // nothing to ask, nothing happens
        // Gives a queued change the chance to land, so that the empty reminder below is not just
        // one that has yet to arrive.
        QCoreApplication::processEvents();
        QCOMPARE(ui.updateReady(), std::nullopt);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, UpdateRemindersTest)
#include "UpdateRemindersTest.moc"
