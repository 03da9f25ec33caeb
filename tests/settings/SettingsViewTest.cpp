/*
 * Drives the settings view as a user would, with clicks and keys, and then compares what the
 * widgets show with what the store holds. Each test builds its own SettingsFixture, so places,
 * focus and the open editor don't carry over to the next. The path is the same throughout: build
 * the fixture, call open(), act on a widget found by object name or by row, then read the view,
 * the store or a signal count. Much of the file is about keyboard focus, because it decides
 * whether typed letters rename a place, search for one or do nothing, and whether Return adds a
 * place or closes the panel.
 */
#include "SettingsFixture.h"
#include "TestEnvironment.h"
#include "places/Cities.h"

#include <QLabel>
#include <QLineEdit>

// Needed for the optional index used as a column in editingOutOfRange_data.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Finds descendants at any depth whose class has the given name or derives from it, and keeps
// those not hidden within the view. rightColumnStaysPut counts the editor's cards with it.
QList<QWidget*> shownChildren(const QWidget* parent, const char* type, const QWidget* view)
{
    QList<QWidget*> out;
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        if (w->inherits(type) && w->isVisibleTo(view))
            out.append(w);
    }
    return out;
}

// The right column starts at 616, after the margin, the place list and the gap.
constexpr int columnX = 28 + 560 + 28;
constexpr int columnWidth = 552;

} // namespace

// QtTest runs the private slots as tests and calls a slot with the same name plus _data first to
// fill its table. QFETCH finds the columns by name and type, so both must match in the pair.
class SettingsViewTest : public QObject {
    Q_OBJECT

private slots:
    // --- Frame

    void panelSize()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open({}, {}, false);
        // The width is the sum of margin 28, list 560, gap 28, column 552 and a last margin of 28.
        QCOMPARE(view.sizeHint(), QSize(1196, 546));
    }

    // With six places the list is full and the search is hidden, so the view itself must hold the
    // focus. Otherwise keys would have nowhere to go, and Return couldn't reach Done.
    void focusOnOpening_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("searchFocused");
        QTest::newRow("four places: the search takes the keys") << 4 << true;
        QTest::newRow("six places: no field holds the keys") << 6 << false;
    }
    void focusOnOpening()
    {
        QFETCH(int, places);
        QFETCH(bool, searchFocused);
        SettingsFixture f(places);
        SettingsView& view = f.open();
        QWidget* search = f.find(QStringLiteral("search"));
        // Compares two booleans, so the six-place row also fails if the search has the focus.
        QCOMPARE(QApplication::focusWidget() == search, searchFocused);
        if (!searchFocused)
            QCOMPARE(QApplication::focusWidget(), &view);
    }

    // Four places have the indices 0 to 3. An index outside them must show the add panel and not
    // read past the list.
    void editingOutOfRange_data()
    {
        QTest::addColumn<std::optional<int>>("editing");
        QTest::addColumn<QString>("editor");
        QTest::newRow("past the end shows adding") << std::optional<int>(5) << QString();
        QTest::newRow("negative shows adding") << std::optional<int>(-1) << QString();
        QTest::newRow("none shows adding") << std::optional<int>() << QString();
        QTest::newRow("the fourth place") << std::optional<int>(3) << QStringLiteral("Sydney \u2014 working week");
    }
    void editingOutOfRange()
    {
        QFETCH(std::optional<int>, editing);
        QFETCH(QString, editor);
        SettingsFixture f(4);
        SettingsView& view = f.open({}, editing);
        QCOMPARE(f.editorTitle(), editor);
        // The right column shows either the editor or the add panel, so an empty editor title must
        // go with a visible panel.
        QCOMPARE(f.addPanelShown(), editor.isEmpty());
        QCOMPARE(view.editing(), editing); // a stale index is kept, not mended
    }

    // The table says who gets Return. A field that acts on it keeps it, even when there is nothing
    // to do; elsewhere the key goes on to Done and closes the settings.
    void returnKey_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("placesAfter");
        QTest::newRow("no field: Done") << QString() << QString() << true << 4;
        QTest::newRow("search with a match adds and stays")
            << QStringLiteral("search") << QStringLiteral("Lisbon") << false << 5;
        // Nothing matches, so nothing is added, but the key is still used up. A mistyped city must
        // not close the settings.
        QTest::newRow("search without a match keeps the key")
            << QStringLiteral("search") << QStringLiteral("qqqq") << false << 4;
        // Names are stored as they are typed, so Return has nothing left to confirm there.
        QTest::newRow("name field does not act: Done") << QStringLiteral("name") << QString() << true << 4;
        QTest::newRow("date field sets its date and stays") << QStringLiteral("dayOff") << QString() << false << 4;
    }
    void returnKey()
    {
        QFETCH(QString, focus);
        QFETCH(QString, query);
        QFETCH(bool, closes);
        QFETCH(int, placesAfter);
        SettingsFixture f(4);
        // The flag must be on beforehand, or the check that Done turned it off would prove
        // nothing.
        f.ui.setSettingsShown(true);
        // The date field is part of the week editor, so that row opens the editor of place 1. The
        // other rows need the add panel, which has the search.
        SettingsView& view = f.open({}, focus == QStringLiteral("dayOff") ? std::optional<int>(1) : std::nullopt);
        QSignalSpy done(&view, &SettingsView::done);
        QWidget* target = &view;
        // Each row of the list has a name field, so this one is looked up within row 1; the other
        // targets are found in the whole view.
        if (focus == QStringLiteral("name"))
            target = f.inRow<QWidget>(1, focus);
        else if (!focus.isEmpty())
            target = f.find(focus);
        // The view gets the focus directly. A click on its background would hand the keys to the
        // search, as searchKeepsTheKeys checks.
        if (target == &view)
            view.setFocus();
        else
            f.click(target);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        if (!query.isEmpty())
            QTest::keyClicks(target, query);
        // The key goes to the widget that has the focus and moves on from there if that widget
        // doesn't accept it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The signal, the shown flag and the number of places are checked together, so a key that
        // both adds a place and closes the panel would be caught.
        QCOMPARE(done.count(), closes ? 1 : 0);
        QCOMPARE(f.ui.settingsShown(), !closes);
        QCOMPARE(int(f.store().config().places.size()), placesAfter);
    }

    // The button must do both: emit done once and turn off the shown flag.
    void doneButton()
    {
        SettingsFixture f(4);
        f.ui.setSettingsShown(true);
        SettingsView& view = f.open();
        QSignalSpy done(&view, &SettingsView::done);
        f.click(f.find(QStringLiteral("done")));
        QCOMPARE(done.count(), 1);
        QVERIFY(!f.ui.settingsShown());
    }

    void rollingAndAppearance()
    {
        SettingsFixture f(4);
        f.open();
        QSignalSpy configs(&f.store(), &Store::configChanged);
        auto* rolling = f.find<Toggle>(QStringLiteral("rolling"));
        f.click(rolling);
        // One click stores once. A second signal would mean the switch also reacted to its own
        // refresh.
        QCOMPARE(configs.count(), 1);
        QVERIFY(f.store().config().rolling);
        QVERIFY(rolling->value());
        f.click(f.find(QStringLiteral("appearance-dark")));
        QCOMPARE(f.store().config().appearance, QStringLiteral("dark"));
        // The chosen segment is marked by its font weight, so the others must be back at normal.
        QCOMPARE(f.find<PlainButton>(QStringLiteral("appearance-dark"))->face().font.weight(), QFont::DemiBold);
        QCOMPARE(f.find<PlainButton>(QStringLiteral("appearance-light"))->face().font.weight(), QFont::Normal);
        f.click(f.find(QStringLiteral("appearance-dark")));
        QCOMPARE(configs.count(), 3); // pressed again, stored again
        QCOMPARE(f.find<PlainButton>(QStringLiteral("appearance-system"))->text(), QStringLiteral("Match system"));
    }

    // --- Place list

    void listHeader()
    {
        SettingsFixture f(4);
        f.open();
        QCOMPARE(f.find<QLabel>(QStringLiteral("listHeader"))->text(), QStringLiteral("Your places  \u00B7  4 of 6"));
    }

    // The five places are London, Paris, Tokyo, Sydney and Nairobi, at 0 to 4. The editor belongs
    // to a place and not to a row, so its index must change whenever the place moves.
    void editorFollowsItsPlace_data()
    {
        QTest::addColumn<int>("editing");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("editingAfter");
        QTest::newRow("new home edited goes to the front") << 2 << "home" << 2 << "Tokyo" << 0;
        // Sydney goes from 3 to the front and pushes London, Paris and Tokyo down by one, which
        // takes Paris from 1 to 2.
        QTest::newRow("a place before the new home shifts down") << 1 << "home" << 3 << "Paris" << 2;
        QTest::newRow("the old home shifts down") << 0 << "home" << 3 << "London" << 1;
        // Tokyo leaves 2 and comes in at 0, so only the rows from 0 to 2 change and Nairobi stays
        // at 4.
        QTest::newRow("a place after the new home stays") << 4 << "home" << 2 << "Nairobi" << 4;
        QTest::newRow("moved up, the editor follows") << 3 << "up" << 3 << "Sydney" << 2;
        // Nairobi moves from 4 to 3 and changes places with Sydney, although the move wasn't made
        // on the edited row.
        QTest::newRow("the neighbour below moved up past it") << 3 << "up" << 4 << "Sydney" << 4;
        QTest::newRow("moved down, the editor follows") << 3 << "down" << 3 << "Sydney" << 4;
        QTest::newRow("the neighbour above moved down past it") << 3 << "down" << 2 << "Sydney" << 2;
        QTest::newRow("an unrelated move leaves it") << 1 << "down" << 3 << "Paris" << 1;
        // Row 0 belongs to home, so the place below it can't move up, and the index must not
        // change either.
        QTest::newRow("a refused move changes nothing") << 1 << "up" << 1 << "Paris" << 1;
    }
    void editorFollowsItsPlace()
    {
        QFETCH(int, editing);
        QFETCH(QString, action);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(int, editingAfter);
        SettingsFixture f(5);
        SettingsView& view = f.open({}, editing);
        // The methods are called directly because a refused move is part of the table.
        if (action == QStringLiteral("home"))
            view.setHome(index);
        else
            view.move(index, action == QStringLiteral("up") ? -1 : 1);
        QCOMPARE(view.editing(), std::optional<int>(editingAfter));
        QCOMPARE(f.editorTitle(), shown + QStringLiteral(" \u2014 working week"));
        // And the chips edit that place.
        f.click(f.find(QStringLiteral("day-7")));
        const Place& edited = f.store().config().places.at(editingAfter);
        // The title alone could be right while the edit went to another place. Clicking a day chip
        // writes a week, and it must be stored at the new index.
        QCOMPARE(edited.label, shown);
        QVERIFY(edited.workdays.has_value());
    }

    void houseMakesHomeAndEditorFollows()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open({}, 0);
        f.click(f.inRow(1, QStringLiteral("house")));
        // Paris takes the front and the old home follows it, so the editor opened on index 0 now
        // stands at 1.
        QCOMPARE(f.labels(), (QStringList{"Paris", "London", "Tokyo", "Sydney"}));
        QCOMPARE(view.editing(), std::optional<int>(1));
        QCOMPARE(f.editorTitle(), QStringLiteral("London \u2014 working week"));
    }

    void weekButtonOpensAndCloses()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        f.click(f.inRow(2, QStringLiteral("week")));
        QCOMPARE(view.editing(), std::optional<int>(2));
        // While its editor is open the row's button has the palette's fair colour.
        QVERIFY(f.inRow(2, QStringLiteral("week"))->face().colour(Palette::dark()) == Palette::dark().fair);
        // The same button closes the editor again and clears the index.
        f.click(f.inRow(2, QStringLiteral("week")));
        QCOMPARE(view.editing(), std::nullopt);
        QVERIFY(f.addPanelShown());
    }

    // Paris is removed while Sydney is being edited. The editor closes even though its place is
    // still there, so no index is left pointing at a different one.
    void removeClosesEditor()
    {
        SettingsFixture f(5);
        SettingsView& view = f.open({}, 3);
        f.click(f.inRow(1, QStringLiteral("remove")));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Sydney", "Nairobi"}));
        QCOMPARE(view.editing(), std::nullopt);
        QVERIFY(f.addPanelShown());
        QCOMPARE(f.find<QLabel>(QStringLiteral("listHeader"))->text(), QStringLiteral("Your places  \u00B7  4 of 6"));
    }

    // Renames a place while the store ticks, to check that a refresh doesn't disturb someone who
    // is typing.
    void renameThroughTick()
    {
        SettingsFixture f(4);
        f.open();
        auto* name = f.inRow<QLineEdit>(1, QStringLiteral("name"));
        f.click(name);
        QTRY_VERIFY(name->hasFocus());
        // With the cursor at 2, between "Pa" and "ris", the x gives "Paxris" and leaves the cursor
        // at 3.
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("x"));
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris"));
        // Favourites are kept by label, so a rename has to change that list too, or the place
        // would lose its star.
        QCOMPARE(f.store().config().favourites.at(1), QStringLiteral("Paxris"));
        f.fixture.clock.advance(15);
        // The tick refreshes the view. Setting the text again at this point would send the cursor
        // to the end and could drop the focus.
        f.store().tick();
        QVERIFY(name->hasFocus());
        QCOMPARE(name->text(), QStringLiteral("Paxris"));
        QCOMPARE(name->cursorPosition(), 3);

        // A blank name is never stored; the field shows the label again once left.
        name->selectAll();
        // Typing over the selection empties the name to two spaces. The store keeps the last
        // usable label meanwhile.
        QTest::keyClicks(name, QStringLiteral("  "));
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris"));
        // The blank text must survive a refresh while the field has the focus, or nobody could
        // clear a name to type a new one.
        f.store().tick();
        QCOMPARE(name->text(), QStringLiteral("  "));
        // Leaving the field ends the editing, and this is when the stored label comes back.
        f.view->setFocus();
        QTRY_COMPARE(name->text(), QStringLiteral("Paxris"));

        // Spaces typed between words and at the end go through as typed.
        f.click(name);
        QTest::keyClicks(name, QStringLiteral(" Nord "));
        // The closing space is stored as well. Trimming at each key would make it impossible to
        // type the space before "Nord".
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris Nord "));
    }

    // Moving a row while its name has the focus must end the editing, so that the next keys don't
    // change a label by accident.
    void reorderTakesFocusOutOfAName()
    {
        SettingsFixture f(4);
        f.open();
        // This pointer is used again after the move, which works because the field travels with
        // its place and isn't built anew.
        auto* name = f.inRow<QLineEdit>(2, QStringLiteral("name"));
        f.click(name);
        QTRY_VERIFY(name->hasFocus());
        f.click(f.inRow(2, QStringLiteral("up")));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Paris", "Sydney"}));
        QVERIFY(!name->hasFocus());
        // The row at an index shows the place there now; the field went up with its place.
        QCOMPARE(f.inRow<QLineEdit>(2, QStringLiteral("name"))->text(), QStringLiteral("Paris"));
        QCOMPARE(name->text(), QStringLiteral("Tokyo"));
        // The keys go to whatever has the focus now, and no label may change.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Paris", "Sydney"}));
    }

    // --- Adding a place

    void addFromResultKeepsFocus()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        // Focus may arrive only after events have been handled, so the test waits for it before
        // typing.
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("Lisbon"));
        QCOMPARE(view.query(), QStringLiteral("Lisbon"));
        // The click lands on a result row and not in the field, yet the search must be ready for
        // the next city afterwards.
        f.click(results(f).first());
        QCOMPARE(f.labels().last(), QStringLiteral("Lisbon"));
        QCOMPARE(search->text(), QString());
        // The view's query must be emptied along with the field, or the old results would stay.
        QCOMPARE(view.query(), QString());
        QTRY_VERIFY(search->hasFocus());
    }

    // Starts with five places, so one more reaches the limit and the search gives way to a notice.
    void sixthPlaceShowsNotice()
    {
        SettingsFixture f(5);
        SettingsView& view = f.open();
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("Lisbon"));
        // Return adds the first match, just as a click on its row does.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(f.store().config().places.size(), 6);
        QVERIFY(!search->isVisibleTo(&view));
        QVERIFY(f.find(QStringLiteral("notice"))->isVisibleTo(&view));
        QCOMPARE(f.find<QLabel>(QStringLiteral("notice"))->text(),
            QStringLiteral(
                "Six places is the most the ribbon shows comfortably. Remove one with \u2212 to make room for "
                "another."));
        // The hidden field takes no more keys: typing and Return add nothing.
        QVERIFY(!search->hasFocus());
        // Turned on so that the closing caused by the second Return can be seen.
        f.ui.setSettingsShown(true);
        // If the hidden field still had the focus, this would fill it and the Return below would
        // try to add Madrid as a seventh place.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Madrid"));
        QCOMPARE(search->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.store().config().places.size(), 6);
        QVERIFY(!f.ui.settingsShown()); // the Return reached Done instead
        // Removing one brings the search back.
        f.click(f.inRow(5, QStringLiteral("remove")));
        // Five places are left, so there is room again.
        QVERIFY(search->isVisibleTo(&view));
    }

    void openingEditorTakesFocusOutOfSearch()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        QTRY_VERIFY(search->hasFocus());
        f.click(f.inRow(1, QStringLiteral("week")));
        QVERIFY(!search->hasFocus());
        // The editor replaces the panel that holds the search, and the focus falls back to the
        // view. Keys typed now have no effect on the hidden query.
        QCOMPARE(QApplication::focusWidget(), &view);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lisbon"));
        QCOMPARE(search->text(), QString());
        // Closing the editor brings the panel back as it was.
        f.click(f.find(QStringLiteral("closeWeek")));
        QVERIFY(f.addPanelShown());
    }

    // The actions are mostly object names of the widgets to click; the body gives the few that
    // need more than one step, or another target, a branch of their own.
    void searchKeepsTheKeys_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("action");
        QTest::newRow("a look-up click, then its answer") << 4 << "lookUp";
        QTest::newRow("a removal") << 4 << "remove";
        // The search is hidden at first here and appears only when the removal leaves five places.
        QTest::newRow("a removal from six brings the search back") << 6 << "remove";
        QTest::newRow("a move") << 4 << "down";
        QTest::newRow("a new home") << 4 << "house";
        QTest::newRow("a favourite star") << 4 << "star";
        QTest::newRow("a week editor opened and closed from its row") << 4 << "week";
        QTest::newRow("a week editor closed by its own button") << 4 << "closeWeek";
        QTest::newRow("the rolling switch") << 4 << "rolling";
        QTest::newRow("an appearance segment") << 4 << "appearance-light";
        QTest::newRow("the login switch") << 4 << "login";
        QTest::newRow("the panel's background") << 4 << "background";
        QTest::newRow("after renaming, a button") << 4 << "rename";
    }
    // Whatever is clicked on the panel, the keys must end up in the search. The proof is
    // practical: a city typed right afterwards, followed by Return, is added, and the settings
    // stay open.
    void searchKeepsTheKeys()
    {
        QFETCH(int, places);
        QFETCH(QString, action);
        SettingsFixture f(places);
        f.ui.setSettingsShown(true);
        SettingsView& view = f.open();
        QSignalSpy done(&view, &SettingsView::done);
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        if (action == QStringLiteral("lookUp")) {
            QTRY_VERIFY(search->hasFocus());
            QTest::keyClicks(search, QStringLiteral("qqq, nowhere"));
            f.click(f.find(QStringLiteral("lookUp")));
            // The click itself must not take the focus away from the search, even before the
            // answer arrives.
            QCOMPARE(QApplication::focusWidget(), search);
            // The answer fills the matches for the query already typed, so this row needs no
            // further typing below.
            f.cities.answer(0, {makeCity(QStringLiteral("Qqqville"), QStringLiteral("America/Chicago"))});
        } else if (action == QStringLiteral("remove")) {
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("down")) {
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("house") || action == QStringLiteral("star")) {
            // Row 1 is used because row 0 is home already and its star is fixed.
            f.click(f.inRow(1, action));
        } else if (action == QStringLiteral("week")) {
            f.click(f.inRow(2, action));
            QCOMPARE(view.editing(), std::optional<int>(2));
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("closeWeek")) {
            f.click(f.inRow(2, QStringLiteral("week")));
            f.click(f.find(action));
        } else if (action == QStringLiteral("background")) {
            // The rows end at x = 588 and the right column starts at 616, so 600 falls into the
            // gap between them.
            QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(600, 520));
        } else if (action == QStringLiteral("rename")) {
            auto* name = f.inRow<QLineEdit>(2, QStringLiteral("name"));
            f.click(name);
            // The name really has the focus first. The click on the switch must then give the keys
            // to the search and not back to the name.
            QTRY_VERIFY(name->hasFocus());
            QTest::keyClicks(name, QStringLiteral("s"));
            f.click(f.find(QStringLiteral("rolling")));
        } else {
            f.click(f.find(action));
        }
        QVERIFY(search->isVisibleTo(&view));
        QTRY_COMPARE(QApplication::focusWidget(), search);
        if (action != QStringLiteral("lookUp"))
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lisbon"));
        // value(0) gives a default city when the list is empty, so the next check fails with an
        // empty name and no index goes out of range.
        const QString first = view.matches().value(0).name;
        QVERIFY(!first.isEmpty());
        // Counted after the action, because a removal has already changed the number.
        const qsizetype before = f.store().config().places.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.store().config().places.size(), before + 1);
        QCOMPARE(f.labels().last(), first);
        // The Return was used by the search and did not reach Done.
        QCOMPARE(done.count(), 0);
        QVERIFY(f.ui.settingsShown());
        // In the row that starts with six places the removal leaves five and this addition makes
        // six again. The search is then hidden, so its focus is checked only while there is room.
        if (f.store().config().places.size() < Store::maxPlaces)
            QTRY_COMPARE(QApplication::focusWidget(), search);
    }

    // --- Bottom bar

    void updateButton()
    {
        SettingsFixture f(4);
        f.open();
        int updates = 0;
        // The user interface passes the request on through a callback, which here only counts.
        f.ui.onUpdates = [&] { ++updates; };
        auto* update = f.find<PlainButton>(QStringLiteral("update"));
        QCOMPARE(update->text(), QStringLiteral("Check for updates"));
        QCOMPARE(update->toolTip(), QStringLiteral("Check for a new version now (u in the ribbon)"));
        // The button found earlier changes its label in place, so the same pointer serves before
        // and after.
        f.ui.setUpdateReady(QStringLiteral("2.1"));
        QCOMPARE(update->text(), QStringLiteral("Update to 2.1"));
        f.click(update);
        QCOMPARE(updates, 1);
        QCOMPARE(f.find(QStringLiteral("quit"))->toolTip(), QStringLiteral("Quit Tavimore (Ctrl+Q in the ribbon)"));
        int quits = 0;
        f.ui.onQuit = [&] { ++quits; };
        f.click(f.find(QStringLiteral("quit")));
        QCOMPARE(quits, 1);
        // The number comes from the program itself, so a new release needs no change here.
        QCOMPARE(f.find<QLabel>(QStringLiteral("version"))->text(), QStringLiteral("Tavimore ") + NotchUI::version());
    }

    // The system may refuse to open the program at login. The switch must then show what is in
    // force and not what was clicked.
    void openAtLogin_data()
    {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("after");
        QTest::newRow("taken") << false << true;
        QTest::newRow("refused springs back") << true << false;
    }
    void openAtLogin()
    {
        QFETCH(bool, refuses);
        QFETCH(bool, after);
        SettingsFixture f(4);
        f.login.refuse(refuses);
        SettingsView& view = f.open();
        auto* login = f.find<Toggle>(QStringLiteral("login"));
        QVERIFY(!login->value());
        f.click(login);
        // One attempt is made in both rows, so a refused request isn't repeated.
        QCOMPARE(f.login.sets(), 1);
        QCOMPARE(view.loginOn(), after);
        // The view's state and the drawn switch must agree. If only the first went back, the
        // switch would stay on although nothing was set.
        QCOMPARE(login->value(), after);
    }

    // In the editor rows the name is followed by 15 fixed characters, in the look-up rows the
    // query stands among 42. That is why 60 characters fit in one and are cut in the other.
    void rightColumnStaysPut_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("elided");
        QTest::newRow("week editor: a short name") << true << QStringLiteral("Tokyo") << false;
        // In Hanken Grotesk a title of 60 characters still fits beside the close button.
        QTest::newRow("week editor: 60 characters") << true << longText(60) << false;
        QTest::newRow("week editor: 61 characters") << true << longText(61) << false;
        QTest::newRow("week editor: 100 characters") << true << longText(100) << true;
        QTest::newRow("look-up: a short query") << false << QStringLiteral("Qqqville") << false;
        QTest::newRow("look-up: 60 characters") << false << longText(60) << true;
        QTest::newRow("look-up: 61 characters") << false << longText(61) << true;
        QTest::newRow("look-up: 100 characters") << false << longText(100) << true;
    }
    // Runs the view with a long label or a long query and checks that the list and the right
    // column keep their places, so that only the drawn text gives way.
    void rightColumnStaysPut()
    {
        QFETCH(bool, editor);
        QFETCH(QString, text);
        QFETCH(bool, elided);
        QList<Place> places = SettingsFixture::sixPlaces();
        // The editor's title is made from the label of place 2. In the look-up rows the labels
        // stay as they are and the text is handed to open() as the query.
        if (editor)
            places[2].label = text;
        SettingsFixture f(4, places);
        SettingsView& view = f.open(editor ? QString() : text, editor ? std::optional<int>(2) : std::nullopt);

        // Accepts widgets narrower than the column as long as they don't cross its edges. The
        // message names the widget, since the check is shared by several.
        auto inColumn = [&](const QWidget* w) {
            const QRect r = inView(w, &view);
            QVERIFY2(r.x() >= columnX && r.right() < columnX + columnWidth,
                qPrintable(QStringLiteral("%1 at %2 wide %3").arg(w->objectName()).arg(r.x()).arg(r.width())));
        };
        // Stricter: the widget must start at the column's edge and take its full width, so a long
        // text that stretched it would show up here.
        auto fillsColumn = [&](const QWidget* w) {
            const QRect r = inView(w, &view);
            QCOMPARE(r.x(), columnX);
            QCOMPARE(r.width(), columnWidth);
        };
        // The place list keeps its 560 and the gap between the columns its 28.
        QCOMPARE(inView(f.row(0), &view).x(), 28);
        QCOMPARE(f.row(0)->width(), 560);

        if (editor) {
            auto* week = view.findChild<WeekEditor*>();
            fillsColumn(week);
            const QList<QWidget*> cards = shownChildren(week, "Card", &view);
            QCOMPARE(cards.size(), 3);
            for (const QWidget* card : cards)
                fillsColumn(card);
            auto* title = f.find<ElidedLabel>(QStringLiteral("weekTitle"));
            // The label widget keeps the whole title, and just the text it draws is shortened.
            QCOMPARE(title->text(), text + QStringLiteral(" \u2014 working week"));
            const QString shown = title->shownText();
            QVERIFY2(shown.endsWith(QStringLiteral(" \u2014 working week")), qPrintable(shown));
            // Looks for the ellipsis anywhere, because the cut lies before the fixed ending and
            // not at the end of the title.
            QCOMPARE(shown.contains(u'\u2026'), elided);
            QVERIFY(QFontMetricsF(title->font()).horizontalAdvance(shown) <= title->width());
            inColumn(title);
            QWidget* close = f.find(QStringLiteral("closeWeek"));
            inColumn(close);
            // The title must end before the close button begins, so the two never overlap at these
            // lengths.
            QVERIFY(title->geometry().right() < close->x());
            // The search widgets checked below belong to the add panel, which isn't shown while
            // the editor is open.
            return;
        }

        fillsColumn(f.find(QStringLiteral("searchBox")));
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        QCOMPARE(search->text(), text);
        inColumn(search);
        auto* lookUp = f.find<PlainButton>(QStringLiteral("lookUp"));
        QVERIFY(lookUp->isVisibleTo(&view));
        QCOMPARE(inView(lookUp, &view).x(), columnX);
        QVERIFY2(lookUp->width() <= columnWidth, qPrintable(QString::number(lookUp->width())));

        // Cut when it must be (the shorter face of a look-up under way may hold the whole query).
        auto checkFace = [&](const QString& before, const QString& after, std::optional<bool> cut) {
            const QString face = lookUp->text();
            QVERIFY2(face.startsWith(before) && face.endsWith(after), qPrintable(face));
            // Takes out the query as drawn. With an opening of 27 characters and an ending of 15,
            // a face of 50 characters holds 8 of the query, enough for "Qqqville".
            const QString quoted = face.mid(before.size(), face.size() - before.size() - after.size());
            // An empty value leaves open whether the query is cut; the checks below still hold in
            // both cases.
            if (cut)
                QCOMPARE(quoted.contains(u'\u2026'), *cut);
            QVERIFY(lookUp->sizeHint().width() <= columnWidth);
            if (!quoted.contains(u'\u2026')) {
                // Without an ellipsis nothing may be missing, so the quote must equal the query.
                QCOMPARE(quoted, text);
                return;
            }
            // Cut inside the query, which keeps its start and its end.
            QVERIFY2(quoted.size() < text.size(), qPrintable(quoted));
            const qsizetype at = quoted.indexOf(u'\u2026');
            // An ellipsis at either end would mean that the start or the end of the query was
            // lost.
            QVERIFY(at > 0 && at < quoted.size() - 1);
            QVERIFY(text.startsWith(quoted.left(at)));
            QVERIFY(text.endsWith(quoted.mid(at + 1)));
        };
        checkFace(
            QStringLiteral("Not in the list \u2014 look up \u201C"), QStringLiteral("\u201D with GeoNames"), elided);
        // Starts the look-up, which gives the same button a new text that has to fit the column
        // again.
        view.lookUp();
        checkFace(QStringLiteral("Looking up \u201C"), QStringLiteral("\u201D\u2026"),
            elided ? std::nullopt : std::optional<bool>(false));
        QVERIFY(lookUp->width() <= columnWidth);
        // Checked a second time because the change of text must not resize the search box above
        // it.
        fillsColumn(f.find(QStringLiteral("searchBox")));
    }
};

// The tests click and type into real widgets, so the program runs with a QApplication.
TAVIMORE_TEST_MAIN(QApplication, SettingsViewTest)
#include "SettingsViewTest.moc"
