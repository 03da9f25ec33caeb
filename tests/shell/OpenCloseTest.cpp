/*
 * Plays comma-separated scripts of steps, each on a fresh OpenClose, and compares the answer to
 * every step and the state left at the end. steps_data supplies the rows and steps runs them, so a
 * new step word needs a branch there before a row can use it. The last test looks at which step
 * number counts as current after refused and accepted changes.
 */
#include "TestEnvironment.h"

#include "shell/OpenClose.h"

#include <QTest>

class OpenCloseTest : public QObject {
    Q_OBJECT

private slots:
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("taken"); // + went ahead, - refused, one a step
        QTest::addColumn<bool>("ears");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("leaving");
        QTest::addColumn<int>("generation");

        // The sign string needs one sign per step. split keeps empty parts, so a stray comma makes
        // an empty step, which ends in QFAIL.
        const auto row = [](const char* name, const char* steps, const char* taken, bool ears, bool panel, bool leaving,
                             int generation) {
            QTest::newRow(name) << QString::fromLatin1(steps).split(u',') << QString::fromLatin1(taken) << ears << panel
                                << leaving << generation;
        };
        row("expanding twice opens the ears once", "expand,expand", "+-", true, false, false, 1);
        row("whole ears even when wanted already", "expand,whole", "++", true, false, false, 2);
        row("collapsing without ears does nothing", "collapse", "-", false, false, false, 0);
        row("expand then collapse", "expand,collapse", "++", false, false, false, 2);
        row("no folding while the panel is wanted", "expand,open,collapse", "++-", true, true, false, 2);
        row("no folding while the panel is leaving", "expand,open,close,collapse", "+++-", true, false, true, 3);
        // Five steps go ahead but the generation ends at 4: expand, open and close bring it to 3,
        // left ends the leaving without a new number, and collapse makes it 4.
        row("the leaving step lets the ears fold", "expand,open,close,left,collapse", "+++++", false, false, false, 4);
        row("a second opening is refused", "open,open", "+-", false, true, false, 1);
        row("closing what is not open does nothing", "close", "-", false, false, false, 0);
        // The four accepted steps bring the generation to 4, but left still carries the number
        // close gave before the reopening, so it is refused and the panel stays wanted.
        row("reopening makes the closing's step stale", "expand,open,close,open,left", "++++-", true, true, false, 4);
        row("a second closing is refused", "open,close,close", "++-", false, false, true, 2);
    }
    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, taken);
        QFETCH(bool, ears);
        QFETCH(bool, panel);
        QFETCH(bool, leaving);
        QFETCH(int, generation);

        OpenClose state;
        quint64 closing = 0;
        QString outcome;
        for (const QString& step : std::as_const(steps)) {
            bool ahead = false;
            if (step == u"expand") {
                ahead = state.expand().has_value();
            } else if (step == u"whole") {
                // Read before the call, since wholeEars answers with a plain number and no
                // refusal: a plus here means the generation went up by exactly one.
                const quint64 before = state.generation();
                ahead = state.wholeEars() == before + 1;
            } else if (step == u"collapse") {
                ahead = state.collapse().has_value();
            } else if (step == u"open") {
                ahead = state.open();
            } else if (step == u"close") {
                const std::optional<quint64> made = state.close();
                ahead = made.has_value();
                // A refused close keeps the number of the last accepted one, so a later left still
                // answers that closing.
                closing = made.value_or(closing);
            } else if (step == u"left") {
                ahead = state.left(closing);
            } else {
                QFAIL(qPrintable(step));
            }
            outcome += ahead ? u'+' : u'-';
        }
        QCOMPARE(outcome, taken);
        QCOMPARE(state.wantsEars(), ears);
        QCOMPARE(state.wantsPanel(), panel);
        QCOMPARE(state.leaving(), leaving);
        QCOMPARE(state.generation(), quint64(generation));
    }

    void aStepIsCurrentUntilTheNextChange()
    {
        OpenClose state;
        const std::optional<quint64> ears = state.expand();
        QVERIFY(ears);
        QVERIFY(state.current(*ears));
        // A refused step changes nothing, so it leaves the step current.
        QVERIFY(!state.expand());
        QVERIFY(!state.close());
        QVERIFY(state.current(*ears));
        // Opening the panel leaves the ears wanted, yet it still makes their number stale: any
        // accepted change does, not just one to the ears.
        QVERIFY(state.open());
        QVERIFY(!state.current(*ears));
        QVERIFY(state.current(state.generation()));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, OpenCloseTest)
#include "OpenCloseTest.moc"
