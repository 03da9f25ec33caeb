/*
 * Checks how a list of place rows follows a change in its data: which old row each new place comes
 * from, and how rows glide, fade in or fade out on the way to rest. placeOrigins is tried alone on
 * short lists; the other tests go through a SettingsFixture view, change the places by button, key
 * or direct call, and compare the row widgets with the stack's resting places. Rows are compared
 * as pointers too, since a moved or renamed place must keep its widget. Qt Test runs slots in the
 * order they are declared, which the last test relies on.
 */
#include "settings/RowStack.h"
#include "SettingsFixture.h"
#include "TestEnvironment.h"
#include "look/Motion.h"
#include "look/Picture.h"
#include "places/SnapshotMode.h"

#include <QAbstractAnimation>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPointer>

namespace {

// "Label:zone" shorthand, one place each.
QList<Place> placesOf(const QStringList& shorthand)
{
    QList<Place> out;
    // "A:z1" becomes label A in zone z1 with an empty short label; the second section takes all
    // that follows the first colon.
    for (const QString& s : shorthand)
        out.append(makePlace(s.section(u':', 0, 0), {}, s.section(u':', 1)));
    return out;
}

// A row with no opacity effect counts as fully opaque; the cast gives null both for no effect and
// for one of another kind.
qreal opacityOf(const QWidget* row)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(row->graphicsEffect());
    return effect ? effect->opacity() : 1;
}

} // namespace

// The place list springs its rows to their places; motions are driven by hand, paused and set to a time.
class RowStackTest : public QObject {
    Q_OBJECT

    static RowStack* stackOf(const SettingsFixture& f) { return f.view->findChild<RowStack*>(); }

    // Holds the list's motion still at ms from its start; at its end the motion finishes and is gone.
    static void motionAt(RowStack* stack, int ms)
    {
        QAbstractAnimation* motion = stack->motion();
        // A failed QVERIFY leaves this helper only: the calling test records the failure and
        // carries on with its next line.
        QVERIFY(motion);
        // Paused first, so that event handling between two checks cannot move the time on.
        // setCurrentTime applies the values at once, and positions can be read straight after it.
        motion->pause();
        motion->setCurrentTime(ms);
    }
    static void motionToEnd(RowStack* stack)
    {
        QAbstractAnimation* motion = stack->motion();
        QVERIFY(motion);
        motion->pause();
        motion->setCurrentTime(motion->totalDuration());
        // The local pointer is not used again, as the motion may already be gone; the stack is
        // asked instead.
        QCOMPARE(stack->motion(), nullptr);
    }

private slots:
    // Entry i of origins is the index in before that the new place i comes from, or -1 for a place
    // that was not there.
    void origins_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("origins");
        const QStringList abcd{"A:z1", "B:z2", "C:z3", "D:z4"};
        QTest::newRow("nothing changed: every place stays") << abcd << abcd << QList<int>{0, 1, 2, 3};
        // Bx:z2 has no exact match in the old list, yet it takes old row 1, whose zone and
        // position it shares.
        QTest::newRow("a rename keeps its row")
            << abcd << QStringList{"A:z1", "Bx:z2", "C:z3", "D:z4"} << QList<int>{0, 1, 2, 3};
        QTest::newRow("a swap finds both")
            << abcd << QStringList{"A:z1", "C:z3", "B:z2", "D:z4"} << QList<int>{0, 2, 1, 3};
        // C and D stand at 1 and 2 now but come from old rows 2 and 3; the missing 1 is the
        // removed B.
        QTest::newRow("a removal moves the rest up")
            << abcd << QStringList{"A:z1", "C:z3", "D:z4"} << QList<int>{0, 2, 3};
        QTest::newRow("an addition is new") << abcd << abcd + QStringList{"E:z5"} << QList<int>{0, 1, 2, 3, -1};
        QTest::newRow("a new home comes to the front")
            << abcd << QStringList{"C:z3", "A:z1", "B:z2", "D:z4"} << QList<int>{2, 0, 1, 3};
        // An old row can be claimed once only: the second A:z1 also equals old row 0, but that is
        // taken, so it stays with row 1.
        QTest::newRow("twins keep their own rows")
            << QStringList{"A:z1", "B:z1"} << QStringList{"A:z1", "A:z1"} << QList<int>{0, 1};
        // Matching by name alone would give {1, 0}. Here the zones stay in place, so the change
        // reads as two renames and not as a swap.
        QTest::newRow("same name in another zone is another place")
            << QStringList{"A:z1", "B:z2"} << QStringList{"B:z1", "A:z2"} << QList<int>{0, 1};
        QTest::newRow("from nothing every place is new")
            << QStringList{} << QStringList{"A:z1", "B:z2"} << QList<int>{-1, -1};
        QTest::newRow("all gone") << abcd << QStringList{} << QList<int>{};
    }
    void origins()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, origins);
        QCOMPARE(placeOrigins(placesOf(before), placesOf(after)), origins);
    }

    // Each keystroke renames the place, and the list changes under the field being typed in.
    void renameKeepsTheFieldBeingTyped()
    {
        SettingsFixture f(4);
        f.open();
        RowStack* stack = stackOf(f);
        QWidget* row = f.row(1);
        auto* name = f.inRow<QLineEdit>(1, QStringLiteral("name"));
        f.click(name);
        // Focus may arrive only after events are handled, so this waits for it instead of checking
        // once.
        QTRY_VERIFY(name->hasFocus());
        // Typing starts between "Pa" and "ris": x gives "Paxris" with the cursor at 3, then y
        // gives "Paxyris" with it at 4.
        name->setCursorPosition(2);
        const QStringList typed{"Pax", "Paxy", "Paxyz"};
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(name, typed.at(i).back().toLatin1());
            QCOMPARE(f.labels().at(1), typed.at(i) + QStringLiteral("ris"));
            QCOMPARE(f.row(1), row);
            QCOMPARE(f.inRow<QLineEdit>(1, QStringLiteral("name")), name);
            QVERIFY(name->hasFocus());
            QCOMPARE(name->cursorPosition(), 3 + i);
            QCOMPARE(name->text(), typed.at(i) + QStringLiteral("ris"));
            // A rename leaves the order alone, so no motion may start and the row must already be
            // at rest.
            QCOMPARE(stack->motion(), nullptr);
            QCOMPARE(row->pos(), stack->restingPlace(1));
        }

        // A selection survives another place's rename and a tick.
        name->setSelection(1, 3);
        // The change is made in the store, not through the view, so the row shows Kyoto only if
        // the view follows the store. In "Paxyzris" the selection of three from index 1 is "axy".
        f.store().rename(2, QStringLiteral("Kyoto"));
        f.fixture.clock.advance(15);
        f.store().tick();
        QVERIFY(name->hasFocus());
        QCOMPARE(name->selectionStart(), 1);
        QCOMPARE(name->selectedText(), QStringLiteral("axy"));
        QCOMPARE(f.inRow<QLineEdit>(2, QStringLiteral("name"))->text(), QStringLiteral("Kyoto"));
        QCOMPARE(stack->motion(), nullptr);
    }

    void moveGlides_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        // The starting order is London, Paris, Tokyo, Sydney; index counts in that order, before
        // the click.
        QTest::newRow("up") << 3 << QStringLiteral("up") << QStringList{"London", "Paris", "Sydney", "Tokyo"};
        QTest::newRow("down") << 1 << QStringLiteral("down") << QStringList{"London", "Tokyo", "Paris", "Sydney"};
        QTest::newRow("made home, from one to the top")
            << 1 << QStringLiteral("house") << QStringList{"Paris", "London", "Tokyo", "Sydney"};
    }
    void moveGlides()
    {
        QFETCH(int, index);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        SettingsFixture f(4);
        f.open();
        RowStack* stack = stackOf(f);
        // Labels serve as keys because they are unique here; they tie each place to its widget and
        // old index once the order has changed.
        QHash<QString, QWidget*> rowOf;
        QHash<QString, int> before;
        for (int i = 0; i < 4; ++i) {
            rowOf.insert(f.labels().at(i), f.row(i));
            before.insert(f.labels().at(i), i);
            // A row is 52 high with a gap of 8, so the four rows rest at 0, 60, 120 and 180.
            QCOMPARE(f.row(i)->pos(), QPoint(0, i * (52 + 8)));
        }
        f.click(f.inRow(index, button));
        QCOMPARE(f.labels(), order);
        QCOMPARE(stack->motion()->duration(), PlacesChanging::duration());

        // The data and row numbers are already in the new order, but at time 0 each widget must
        // still be drawn at its old place, or it would jump.
        motionAt(stack, 0);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.row(i), rowOf.value(order.at(i)));
            QCOMPARE(f.row(i)->pos(), stack->restingPlace(before.value(order.at(i))));
        }
        motionAt(stack, 40);
        for (int i = 0; i < 4; ++i) {
            const int from = stack->restingPlace(before.value(order.at(i))).y();
            const int to = stack->restingPlace(i).y();
            const int y = f.row(i)->y();
            // The bounds are strict, so a moving row has left its start and not yet arrived. For
            // "up", Sydney is between 180 and 120 and Tokyo crosses the other way, while London
            // and Paris must not shift at all.
            QVERIFY2(from == to ? y == to : (y > std::min(from, to) && y < std::max(from, to)),
                qPrintable(order.at(i) + QStringLiteral(" at ") + QString::number(y)));
        }
        motionToEnd(stack);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.row(i)->pos(), QPoint(0, i * (52 + 8)));
        // Four rows and three gaps make 232, as a move changes the order and not the count.
        QCOMPARE(stack->sizeHint().height(), 4 * 52 + 3 * 8);
    }

    // A second change while rows still glide goes on from where they stand.
    void changeMidwayTakesOver()
    {
        SettingsFixture f(4);
        f.open();
        RowStack* stack = stackOf(f);
        QWidget* sydney = f.row(3);
        f.click(f.inRow(3, QStringLiteral("up")));
        motionAt(stack, 40);
        const int midway = sydney->y();
        QVERIFY(midway > 120 && midway < 180);
        // Sydney already counts as row 2 although it is drawn between 120 and 180; this click
        // sends it back to 3 before it arrives.
        f.click(f.inRow(2, QStringLiteral("down")));
        QCOMPARE(f.row(3), sydney);
        motionAt(stack, 0);
        // Starting the second motion from the resting place of row 2 would make the row jump to
        // 120 first.
        QCOMPARE(sydney->y(), midway);
        motionToEnd(stack);
        QCOMPARE(sydney->pos(), stack->restingPlace(3));
        QCOMPARE(f.row(2)->pos(), stack->restingPlace(2));
    }

    void addedRowFadesIn()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        RowStack* stack = stackOf(f);
        view.add(makeCity(QStringLiteral("Lisbon"), QStringLiteral("Europe/Lisbon")));
        QWidget* lisbon = f.row(4);
        QCOMPARE(f.inRow<QLineEdit>(4, QStringLiteral("name"))->text(), QStringLiteral("Lisbon"));
        // Room for five rows, 292, is asked for at once, before the fade has begun.
        QCOMPARE(stack->sizeHint().height(), 5 * 52 + 4 * 8);

        motionAt(stack, 0);
        QCOMPARE(opacityOf(lisbon), 0.0);
        // The new row appears on its own place and only its opacity changes; it does not glide in.
        QCOMPARE(lisbon->pos(), stack->restingPlace(4));
        motionAt(stack, 60);
        QVERIFY(opacityOf(lisbon) > 0 && opacityOf(lisbon) < 1);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.row(i)->pos(), stack->restingPlace(i));
        motionToEnd(stack);
        // opacityOf would say 1 for a finished effect as well, so the effect itself must be seen
        // to be gone.
        QCOMPARE(lisbon->graphicsEffect(), nullptr);
        QCOMPARE(lisbon->pos(), QPoint(0, 4 * (52 + 8)));
        QVERIFY(lisbon->isVisible());
    }

    void removedRowFadesOut_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("from the middle, the rest move up") << 1;
        QTest::newRow("the last, keeping its room until gone") << 3;
    }
    void removedRowFadesOut()
    {
        QFETCH(int, index);
        SettingsFixture f(4);
        f.open();
        RowStack* stack = stackOf(f);
        // A QPointer turns null when its widget is deleted, which the end of this test relies on.
        const QPointer<QWidget> leaving = f.row(index);
        QList<QWidget*> staying;
        for (int i = 0; i < 4; ++i) {
            if (i != index)
                staying.append(f.row(i));
        }
        f.click(f.inRow(index, QStringLiteral("remove")));
        QCOMPARE(f.labels().size(), 3);
        QCOMPARE(stack->rows(), staying);
        // The leaving row gives up its place-N name, so that f.row can find the row that takes
        // over the number.
        QCOMPARE(leaving->objectName(), QStringLiteral("leavingPlace"));
        QVERIFY(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
        // While it fades, the row can take neither a click nor the keyboard focus.
        QCOMPARE(leaving->findChild<QLineEdit*>(QStringLiteral("name"))->focusPolicy(), Qt::NoFocus);

        motionAt(stack, 0);
        QCOMPARE(opacityOf(leaving), 1.0);
        QCOMPARE(leaving->pos(), QPoint(0, index * (52 + 8)));
        // Removing from the middle shrinks the list to 172 straight away; removing the last keeps
        // 232, or the fading row would lose the room it is drawn in.
        QCOMPARE(stack->sizeHint().height(), 4 * 52 + 3 * 8 - (index == 3 ? 0 : 60));
        motionAt(stack, 60);
        QVERIFY(opacityOf(leaving) > 0 && opacityOf(leaving) < 1);
        motionToEnd(stack);
        QVERIFY(leaving->isHidden());
        // A widget given to deleteLater goes only when its deferred delete event is handled, so
        // the event is delivered by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!leaving);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.row(i)->pos(), QPoint(0, i * (52 + 8)));
        QCOMPARE(stack->sizeHint().height(), 3 * 52 + 2 * 8);
        // The hint changes at once, but the real height follows when the layout is next worked
        // out, hence the wait.
        QTRY_COMPARE(stack->height(), 3 * 52 + 2 * 8);
    }

    // Last: the snapshot flag holds for the rest of the run.
    void snapshotRestsAtOnce()
    {
        setSnapshotMode();
        SettingsFixture f(4);
        SettingsView& view = f.open();
        RowStack* stack = stackOf(f);
        // London, Paris, Tokyo, Sydney becomes London, Paris, Sydney, Tokyo; Lisbon joins at the
        // end, and then Paris goes.
        view.move(3, -1);
        view.add(makeCity(QStringLiteral("Lisbon"), QStringLiteral("Europe/Lisbon")));
        view.remove(1);
        QCOMPARE(stack->motion(), nullptr);
        QCOMPARE(f.labels(), (QStringList{"London", "Sydney", "Tokyo", "Lisbon"}));
        QCOMPARE(stack->rows().size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.row(i)->pos(), stack->restingPlace(i));
            QCOMPARE(f.row(i)->graphicsEffect(), nullptr);
        }
        const QImage changed = renderPicture(view);
        // open() builds the new view before it drops the old one, so the old is cleared first. The
        // references view and stack must not be used from here on.
        f.view.reset();
        // The same places from the start draw the same picture.
        const QImage fresh = renderPicture(f.open());
        // Two null images compare equal, so without this check a failed drawing could pass.
        QVERIFY(!fresh.isNull());
        QCOMPARE(changed, fresh);
    }
};

TAVIMORE_TEST_MAIN(QApplication, RowStackTest)
#include "RowStackTest.moc"
