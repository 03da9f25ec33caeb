/*
 * Drives Hotkey through a fake grabber that records grabs and lets a test press a hot key by its
 * id. Constructing a Hotkey grabs its chord at once, while a press only queues the action for the
 * event loop. The tests therefore press first, then let events run, then count. The grabber is
 * declared before the hot keys that refer to it, so it outlives them.
 */
#include "TestEnvironment.h"

#include "fakes/FakeHotkeyGrabber.h"
#include "platform/Hotkey.h"

class HotkeyTest : public QObject {
    Q_OBJECT
private slots:
    void grabsItsChord()
    {
        FakeHotkeyGrabber grabber;
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [] {});
        QCOMPARE(grabber.grabs.value(1), (HotkeyChord{0x74, HotkeyChord::super | HotkeyChord::alt}));
    }

    void actionRunsOnALaterTurn()
    {
        FakeHotkeyGrabber grabber;
        int runs = 0;
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++runs; });
        grabber.press(1);
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        // Two presses before the loop runs again are not merged: the count goes from 1 to 3.
        grabber.press(1);
        grabber.press(1);
        QTRY_COMPARE(runs, 3);
    }

    void idsAreTheirOwn()
    {
        FakeHotkeyGrabber grabber;
        int first = 0;
        int second = 0;
        Hotkey one(grabber, HotkeyChord::superAltT(), 1, [&] { ++first; });
        Hotkey two(grabber, {0x79, HotkeyChord::control}, 2, [&] { ++second; });
        grabber.press(2);
        grabber.press(7); // no hot key of that id
        QTRY_COMPARE(second, 1);
        // The wait above ends as soon as second is 1, so this gives any stray action its turn
        // before the counts are compared.
        QCoreApplication::processEvents();
        // One handler however many hot keys: a press runs its action once.
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
    }

    void theSameIdTakesOver()
    {
        FakeHotkeyGrabber grabber;
        int first = 0;
        int second = 0;
        Hotkey one(grabber, HotkeyChord::superAltT(), 1, [&] { ++first; });
        // The later hot key takes the id while the earlier one still exists, so only its action
        // may run.
        Hotkey two(grabber, HotkeyChord::superAltT(), 1, [&] { ++second; });
        grabber.press(1);
        QTRY_COMPARE(second, 1);
        QCoreApplication::processEvents();
        QCOMPARE(first, 0);
    }

    void aPressForAHotkeyGoneByItsTurnRunsNothing()
    {
        FakeHotkeyGrabber grabber;
        int runs = 0;
        {
            Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++runs; });
            grabber.press(1);
        }
        // The press was queued while the hot key lived; by now the hot key is destroyed, and its
        // action must not run.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, HotkeyTest)
#include "HotkeyTest.moc"
