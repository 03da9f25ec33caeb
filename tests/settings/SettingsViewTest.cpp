#include "SettingsFixture.h"
#include "TestEnvironment.h"
#include "places/Cities.h"

#include <QLabel>
#include <QLineEdit>

Q_DECLARE_METATYPE(std::optional<int>)

// The result rows on show (rows replaced by a refresh go later).
static QList<PlainButton*> results(const SettingsFixture& f)
{
    QList<PlainButton*> out;
    for (auto* result : f.view->findChildren<PlainButton*>(QStringLiteral("result"))) {
        if (result->isVisibleTo(f.view.get()))
            out.append(result);
    }
    return out;
}

class SettingsViewTest : public QObject {
    Q_OBJECT

private slots:
    // --- Frame

    void panelSize()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open({}, {}, false);
        QCOMPARE(view.sizeHint(), QSize(1196, 546));
    }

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
        QCOMPARE(QApplication::focusWidget() == search, searchFocused);
        if (!searchFocused)
            QCOMPARE(QApplication::focusWidget(), &view);
    }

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
        QCOMPARE(f.addPanelShown(), editor.isEmpty());
        QCOMPARE(view.editing(), editing); // a stale index is kept, not mended
    }

    void returnKey_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("placesAfter");
        QTest::newRow("no field: Done") << QString() << QString() << true << 4;
        QTest::newRow("search with a match adds and stays")
            << QStringLiteral("search") << QStringLiteral("Lisbon") << false << 5;
        QTest::newRow("search without a match keeps the key")
            << QStringLiteral("search") << QStringLiteral("qqqq") << false << 4;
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
        f.ui.setSettingsShown(true);
        SettingsView& view = f.open({}, focus == QStringLiteral("dayOff") ? std::optional<int>(1) : std::nullopt);
        QSignalSpy done(&view, &SettingsView::done);
        QWidget* target = &view;
        if (focus == QStringLiteral("name"))
            target = f.inRow<QWidget>(1, focus);
        else if (!focus.isEmpty())
            target = f.find(focus);
        if (target == &view)
            view.setFocus();
        else
            f.click(target);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        if (!query.isEmpty())
            QTest::keyClicks(target, query);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(done.count(), closes ? 1 : 0);
        QCOMPARE(f.ui.settingsShown(), !closes);
        QCOMPARE(int(f.store().config().places.size()), placesAfter);
    }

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
        QCOMPARE(configs.count(), 1);
        QVERIFY(f.store().config().rolling);
        QVERIFY(rolling->value());
        f.click(f.find(QStringLiteral("appearance-dark")));
        QCOMPARE(f.store().config().appearance, QStringLiteral("dark"));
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

    void rowLook_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("star");
        QTest::addColumn<bool>("starClickable");
        QTest::addColumn<QString>("house");
        QTest::addColumn<double>("houseOpacity");
        QTest::addColumn<bool>("houseClickable");
        QTest::addColumn<bool>("alwaysFirst");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("home") << 0 << "star.fill" << false << "house.fill" << 1.0 << false << true
                              << "Home is always a favourite";
        QTest::newRow("favourite") << 1 << "star.fill" << true << "house" << 1.0 << true << false
                                   << "Favourite \u2014 beside the notch. Click to unstar";
        QTest::newRow("other") << 2 << "star" << true << "house" << 0.0 << false << false
                               << "Make this a favourite, beside the notch";
    }
    void rowLook()
    {
        QFETCH(int, index);
        QFETCH(QString, star);
        QFETCH(bool, starClickable);
        QFETCH(QString, house);
        QFETCH(double, houseOpacity);
        QFETCH(bool, houseClickable);
        QFETCH(bool, alwaysFirst);
        QFETCH(QString, tooltip);
        SettingsFixture f(4);
        f.open();
        PlainButton* s = f.inRow(index, QStringLiteral("star"));
        PlainButton* h = f.inRow(index, QStringLiteral("house"));
        QCOMPARE(s->face().symbol, star);
        QCOMPARE(s->clickable(), starClickable);
        QCOMPARE(s->toolTip(), tooltip);
        QCOMPARE(h->face().symbol, house);
        QCOMPARE(h->face().opacity, houseOpacity);
        QCOMPARE(h->clickable(), houseClickable);
        QCOMPARE(f.inRow(index, QStringLiteral("remove"))->isVisible(), !alwaysFirst);
        QCOMPARE(f.inRow(index, QStringLiteral("up"))->isVisible(), !alwaysFirst);
    }

    void homeStarTakesNoClick()
    {
        SettingsFixture f(4);
        f.open();
        const QStringList favourites = f.store().config().favourites;
        f.click(f.inRow(0, QStringLiteral("star")));
        QCOMPARE(f.store().config().favourites, favourites);
        f.click(f.inRow(2, QStringLiteral("star")));
        QCOMPARE(f.store().config().favourites, (QStringList{"London", "Tokyo"}));
    }

    void chevrons()
    {
        SettingsFixture f(4);
        f.open();
        QVERIFY(!f.inRow(1, QStringLiteral("up"))->isEnabled());
        QVERIFY(f.inRow(1, QStringLiteral("down"))->isEnabled());
        QVERIFY(f.inRow(3, QStringLiteral("up"))->isEnabled());
        QVERIFY(!f.inRow(3, QStringLiteral("down"))->isEnabled());
        f.click(f.inRow(1, QStringLiteral("up")));
        QCOMPARE(f.labels(), (QStringList{"London", "Paris", "Tokyo", "Sydney"}));
        f.click(f.inRow(2, QStringLiteral("up")));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Paris", "Sydney"}));
    }

    void detailLine()
    {
        SettingsFixture f(4);
        f.open();
        // 15:00 UTC on 7 January is 00:00 the next day in Tokyo.
        QCOMPARE(f.inRow<TextLine>(2, QStringLiteral("detail"))->text(),
            QStringLiteral("Asia/Tokyo \u00B7 JST \u00B7 00:00 \u00B7 works 8\u201318 Mon\u2013Fri"));
    }

    void placeFollowingTheComputer_data()
    {
        QTest::addColumn<QString>("computerZone");
        QTest::addColumn<QString>("begins");
        QTest::newRow("at home") << "Europe/London"
                                 << "Follows this computer \u00B7 ";
        QTest::newRow("travelling") << "Asia/Tokyo"
                                    << "Home time while you travel \u00B7 ";
    }
    void placeFollowingTheComputer()
    {
        QFETCH(QString, computerZone);
        QFETCH(QString, begins);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[1].zone.clear();
        SettingsFixture f(4, places);
        f.fixture.zone.set(computerZone);
        f.store().reload();
        f.open();
        const QString detail = f.inRow<TextLine>(1, QStringLiteral("detail"))->text();
        QVERIFY2(detail.startsWith(begins), qPrintable(detail));
    }

    void editorFollowsItsPlace_data()
    {
        QTest::addColumn<int>("editing");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("editingAfter");
        QTest::newRow("new home edited goes to the front") << 2 << "home" << 2 << "Tokyo" << 0;
        QTest::newRow("a place before the new home shifts down") << 1 << "home" << 3 << "Paris" << 2;
        QTest::newRow("the old home shifts down") << 0 << "home" << 3 << "London" << 1;
        QTest::newRow("a place after the new home stays") << 4 << "home" << 2 << "Nairobi" << 4;
        QTest::newRow("moved up, the editor follows") << 3 << "up" << 3 << "Sydney" << 2;
        QTest::newRow("the neighbour below moved up past it") << 3 << "up" << 4 << "Sydney" << 4;
        QTest::newRow("moved down, the editor follows") << 3 << "down" << 3 << "Sydney" << 4;
        QTest::newRow("the neighbour above moved down past it") << 3 << "down" << 2 << "Sydney" << 2;
        QTest::newRow("an unrelated move leaves it") << 1 << "down" << 3 << "Paris" << 1;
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
        if (action == QStringLiteral("home"))
            view.setHome(index);
        else
            view.move(index, action == QStringLiteral("up") ? -1 : 1);
        QCOMPARE(view.editing(), std::optional<int>(editingAfter));
        QCOMPARE(f.editorTitle(), shown + QStringLiteral(" \u2014 working week"));
        // And the chips edit that place.
        f.click(f.find(QStringLiteral("day-7")));
        const Place& edited = f.store().config().places.at(editingAfter);
        QCOMPARE(edited.label, shown);
        QVERIFY(edited.workdays.has_value());
    }

    void houseMakesHomeAndEditorFollows()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open({}, 0);
        f.click(f.inRow(1, QStringLiteral("house")));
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
        QVERIFY(f.inRow(2, QStringLiteral("week"))->face().colour(Palette::dark()) == Palette::dark().fair);
        f.click(f.inRow(2, QStringLiteral("week")));
        QCOMPARE(view.editing(), std::nullopt);
        QVERIFY(f.addPanelShown());
    }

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

    void renameThroughTick()
    {
        SettingsFixture f(4);
        f.open();
        auto* name = f.inRow<QLineEdit>(1, QStringLiteral("name"));
        f.click(name);
        QTRY_VERIFY(name->hasFocus());
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("x"));
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris"));
        QCOMPARE(f.store().config().favourites.at(1), QStringLiteral("Paxris"));
        f.fixture.clock.advance(15);
        f.store().tick();
        QVERIFY(name->hasFocus());
        QCOMPARE(name->text(), QStringLiteral("Paxris"));
        QCOMPARE(name->cursorPosition(), 3);

        // A blank name is never stored; the field shows the label again once left.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("  "));
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris"));
        f.store().tick();
        QCOMPARE(name->text(), QStringLiteral("  "));
        f.view->setFocus();
        QTRY_COMPARE(name->text(), QStringLiteral("Paxris"));

        // Spaces typed between words and at the end go through as typed.
        f.click(name);
        QTest::keyClicks(name, QStringLiteral(" Nord "));
        QCOMPARE(f.labels().at(1), QStringLiteral("Paxris Nord "));
    }

    void reorderTakesFocusOutOfAName()
    {
        SettingsFixture f(4);
        f.open();
        auto* name = f.inRow<QLineEdit>(2, QStringLiteral("name"));
        f.click(name);
        QTRY_VERIFY(name->hasFocus());
        f.click(f.inRow(2, QStringLiteral("up")));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Paris", "Sydney"}));
        QVERIFY(!name->hasFocus());
        // The row at an index shows the place there now; the field went up with its place.
        QCOMPARE(f.inRow<QLineEdit>(2, QStringLiteral("name"))->text(), QStringLiteral("Paris"));
        QCOMPARE(name->text(), QStringLiteral("Tokyo"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
        QCOMPARE(f.labels(), (QStringList{"London", "Tokyo", "Paris", "Sydney"}));
    }

    // --- Adding a place

    void matchTable_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("remote");
        QTest::addColumn<QStringList>("expected"); // empty: the catalogue's own first six new ones
        QTest::addColumn<QString>("lookUpFace");
        const QString none;
        QTest::newRow("empty query: nothing") << "" << QStringList{"Zed"} << QStringList{"-"} << none;
        QTest::newRow("two letters between spaces: no look-up") << " qq " << QStringList() << QStringList{"-"} << none;
        QTest::newRow("three letters: look-up offered, typed as is")
            << " qqq" << QStringList() << QStringList{"-"}
            << QStringLiteral("Not in the list \u2014 look up \u201C qqq\u201D with GeoNames");
        QTest::newRow("catalogue first, over the geocoder") << "Lisbon" << QStringList{"Zed"} << QStringList() << none;
        QTest::newRow("geocoder rows when the catalogue is silent")
            << "Qqqville" << QStringList{"Qqqville", "Qqqton"} << QStringList{"Qqqville", "Qqqton"} << none;
        QTest::newRow("more than six: the first six") << "s" << QStringList() << QStringList() << none;
    }
    void matchTable()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, remote);
        QFETCH(QStringList, expected);
        QFETCH(QString, lookUpFace);
        SettingsFixture f(4);
        SettingsView& view = f.open(query);
        if (!remote.isEmpty() && !query.isEmpty()) {
            view.lookUp();
            QList<City> cities;
            for (const QString& name : remote)
                cities.append(makeCity(name, QStringLiteral("America/Chicago")));
            f.cities.answer(0, cities);
        }
        if (expected == QStringList{"-"})
            expected.clear();
        else if (expected.isEmpty()) {
            for (const City& c : Cities::search(query)) {
                if (!f.store().has(c) && expected.size() < 6)
                    expected.append(c.name);
            }
            QVERIFY(!expected.isEmpty());
        }
        QStringList shown;
        for (auto* result : f.view->findChildren<PlainButton*>(QStringLiteral("result"))) {
            if (result->isVisibleTo(f.view.get()))
                shown.append(result->findChild<TextLine*>(QStringLiteral("name"))->text());
        }
        QCOMPARE(shown, expected);
        QVERIFY(shown.size() <= 6);
        auto* lookUp = f.find<PlainButton>(QStringLiteral("lookUp"));
        QCOMPARE(lookUp->isVisibleTo(f.view.get()), !lookUpFace.isEmpty());
        if (!lookUpFace.isEmpty())
            QCOMPARE(lookUp->text(), lookUpFace);
    }

    void placedCitiesFallBackToGeocoder()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Tokyo"));
        QList<City> catalogue = Cities::search(QStringLiteral("Tokyo"));
        bool allPlaced = true;
        for (const City& c : catalogue)
            allPlaced = allPlaced && f.store().has(c);
        if (!allPlaced)
            QSKIP("the catalogue offers another Tokyo");
        QVERIFY(view.matches().isEmpty());
        QVERIFY(f.find(QStringLiteral("lookUp"))->isVisibleTo(&view));
    }

    void describeCandidate()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        QCOMPARE(
            view.describe(makeCity(QStringLiteral("Nowhere"), QStringLiteral("Not/AZone"), QStringLiteral("Utopia"))),
            QStringLiteral("Utopia"));
        // Home's own offset has no offset part.
        QCOMPARE(view.describe(
                     makeCity(QStringLiteral("Dublin"), QStringLiteral("Europe/Dublin"), QStringLiteral("Ireland"))),
            QStringLiteral("Ireland \u00B7 GMT \u00B7 15:00"));
        const QString kolkata = view.describe(
            makeCity(QStringLiteral("Kolkata"), QStringLiteral("Asia/Kolkata"), QStringLiteral("India")));
        QVERIFY2(kolkata.startsWith(QStringLiteral("India \u00B7 IST \u00B7 20:30 \u00B7 ")), qPrintable(kolkata));
    }

    void addFromResultKeepsFocus()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("Lisbon"));
        QCOMPARE(view.query(), QStringLiteral("Lisbon"));
        f.click(results(f).first());
        QCOMPARE(f.labels().last(), QStringLiteral("Lisbon"));
        QCOMPARE(search->text(), QString());
        QCOMPARE(view.query(), QString());
        QTRY_VERIFY(search->hasFocus());
    }

    void sixthPlaceShowsNotice()
    {
        SettingsFixture f(5);
        SettingsView& view = f.open();
        auto* search = f.find<QLineEdit>(QStringLiteral("search"));
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("Lisbon"));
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
        f.ui.setSettingsShown(true);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Madrid"));
        QCOMPARE(search->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.store().config().places.size(), 6);
        QVERIFY(!f.ui.settingsShown()); // the Return reached Done instead
        // Removing one brings the search back.
        f.click(f.inRow(5, QStringLiteral("remove")));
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
        QCOMPARE(QApplication::focusWidget(), &view);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lisbon"));
        QCOMPARE(search->text(), QString());
        // Closing the editor brings the panel back as it was.
        f.click(f.find(QStringLiteral("closeWeek")));
        QVERIFY(f.addPanelShown());
    }

    void searchKeepsTheKeys_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("action");
        QTest::newRow("a look-up click, then its answer") << 4 << "lookUp";
        QTest::newRow("a removal") << 4 << "remove";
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
            QCOMPARE(QApplication::focusWidget(), search);
            f.cities.answer(0, {makeCity(QStringLiteral("Qqqville"), QStringLiteral("America/Chicago"))});
        } else if (action == QStringLiteral("remove")) {
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("down")) {
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("house") || action == QStringLiteral("star")) {
            f.click(f.inRow(1, action));
        } else if (action == QStringLiteral("week")) {
            f.click(f.inRow(2, action));
            QCOMPARE(view.editing(), std::optional<int>(2));
            f.click(f.inRow(2, action));
        } else if (action == QStringLiteral("closeWeek")) {
            f.click(f.inRow(2, QStringLiteral("week")));
            f.click(f.find(action));
        } else if (action == QStringLiteral("background")) {
            QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(600, 520));
        } else if (action == QStringLiteral("rename")) {
            auto* name = f.inRow<QLineEdit>(2, QStringLiteral("name"));
            f.click(name);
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
        const QString first = view.matches().value(0).name;
        QVERIFY(!first.isEmpty());
        const qsizetype before = f.store().config().places.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.store().config().places.size(), before + 1);
        QCOMPARE(f.labels().last(), first);
        QCOMPARE(done.count(), 0);
        QVERIFY(f.ui.settingsShown());
        if (f.store().config().places.size() < Store::maxPlaces)
            QTRY_COMPARE(QApplication::focusWidget(), search);
    }

    void lookUpQueryChangedBeforeResult()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Qqqville"));
        view.lookUp();
        QVERIFY(view.lookingUp());
        QCOMPARE(f.cities.text(0), QStringLiteral("Qqqville"));
        QCOMPARE(f.find<PlainButton>(QStringLiteral("lookUp"))->text(),
            QStringLiteral("Looking up \u201CQqqville\u201D\u2026"));
        QTest::keyClicks(f.find(QStringLiteral("search")), QStringLiteral("s"));
        QCOMPARE(f.find<PlainButton>(QStringLiteral("lookUp"))->text(),
            QStringLiteral("Looking up \u201CQqqvilles\u201D\u2026"));
        f.cities.answer(0, {makeCity(QStringLiteral("Qqqville"), QStringLiteral("America/Chicago"))});
        QVERIFY(!view.lookingUp());
        QVERIFY(view.remote().isEmpty());
        QCOMPARE(f.find<PlainButton>(QStringLiteral("lookUp"))->text(),
            QStringLiteral("Not in the list \u2014 look up \u201CQqqvilles\u201D with GeoNames"));
    }

    void lookUpsEndingOutOfOrder_data()
    {
        QTest::addColumn<bool>("newerFirst");
        QTest::newRow("newer ends first, older late") << true;
        QTest::newRow("older ends first, newer later") << false;
    }
    void lookUpsEndingOutOfOrder()
    {
        QFETCH(bool, newerFirst);
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Qqqville"));
        view.lookUp();
        view.lookUp();
        QCOMPARE(f.cities.pending(), 2);
        const QList<City> newer{makeCity(QStringLiteral("Qqqville"), QStringLiteral("America/Chicago"))};
        const QList<City> older{makeCity(QStringLiteral("Qqqton"), QStringLiteral("America/Denver"))};
        if (newerFirst) {
            f.cities.answer(1, newer);
            QVERIFY(!view.lookingUp());
            f.cities.answer(0, older); // late, and not the latest: ignored
            QVERIFY(!view.lookingUp());
        } else {
            f.cities.answer(0, older);
            QVERIFY(view.lookingUp()); // the newer one still runs
            QVERIFY(view.remote().isEmpty());
            f.cities.answer(0, newer);
            QVERIFY(!view.lookingUp());
        }
        QCOMPARE(view.remote(), newer);
        // A late failure does not wipe the newer answer either.
        view.lookUp();
        view.lookUp();
        f.cities.answer(1, newer);
        f.cities.answer(0, {});
        QCOMPARE(view.remote(), newer);
    }

    void lookUpAfterViewClosed()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Qqqville"));
        view.lookUp();
        f.view.reset();
        f.cities.answer(0, {makeCity(QStringLiteral("Qqqville"), QStringLiteral("America/Chicago"))});
        QCOMPARE(f.store().config().places.size(), 4);
    }

    void repeatedIdsShowOnce()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Springfield"));
        view.lookUp();
        City one
            = makeCity(QStringLiteral("Springfield"), QStringLiteral("America/Chicago"), QStringLiteral("Illinois"));
        City two = one;
        two.country = QStringLiteral("Missouri");
        City other = makeCity(
            QStringLiteral("Springfield"), QStringLiteral("America/New_York"), QStringLiteral("Massachusetts"));
        f.cities.answer(0, {one, two, other, one});
        if (!Cities::search(QStringLiteral("Springfield")).isEmpty())
            QSKIP("the catalogue knows a Springfield");
        const QList<City> found = view.matches();
        QCOMPARE(found, (QList<City>{one, other}));
        QCOMPARE(results(f).size(), 2);
    }

    // --- Bottom bar

    void updateButton()
    {
        SettingsFixture f(4);
        f.open();
        int updates = 0;
        f.ui.onUpdates = [&] { ++updates; };
        auto* update = f.find<PlainButton>(QStringLiteral("update"));
        QCOMPARE(update->text(), QStringLiteral("Check for updates"));
        QCOMPARE(update->toolTip(), QStringLiteral("Check for a new version now (u in the ribbon)"));
        f.ui.setUpdateReady(QStringLiteral("2.1"));
        QCOMPARE(update->text(), QStringLiteral("Update to 2.1"));
        f.click(update);
        QCOMPARE(updates, 1);
        QCOMPARE(f.find(QStringLiteral("quit"))->toolTip(), QStringLiteral("Quit Tavimore (Ctrl+Q in the ribbon)"));
        int quits = 0;
        f.ui.onQuit = [&] { ++quits; };
        f.click(f.find(QStringLiteral("quit")));
        QCOMPARE(quits, 1);
        QCOMPARE(f.find<QLabel>(QStringLiteral("version"))->text(), QStringLiteral("Tavimore ") + NotchUI::version());
    }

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
        QCOMPARE(f.login.sets(), 1);
        QCOMPARE(view.loginOn(), after);
        QCOMPARE(login->value(), after);
    }

    void refusedSwitchSpringsBack()
    {
        // A switch holds no value of its own: a flip only asks.
        Toggle toggle;
        bool asked = false;
        QObject::connect(&toggle, &Toggle::flipped, [&](bool on) { asked = on; });
        toggle.show();
        SettingsFixture::click(&toggle);
        QVERIFY(asked);
        QVERIFY(!toggle.value());
    }
};

TAVIMORE_TEST_MAIN(QApplication, SettingsViewTest)
#include "SettingsViewTest.moc"
