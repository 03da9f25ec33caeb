/*
 * Drives the settings view's place search against a geocoder that the tests answer by hand. A test
 * opens the view through SettingsFixture with a query, starts a look-up and then delivers cities
 * with f.cities.answer(), so it controls when and in what order answers arrive. The outcome is
 * read from matches() and remote(), from visible child widgets found by object name, and from the
 * store. Methods ending in _data feed rows to the test of the same name, and each test builds its
 * own fixture, so no state carries over.
 */
#include "OutsideNames.h"
#include "SettingsFixture.h"
#include "TestEnvironment.h"
#include "places/Cities.h"

#include <QLabel>
#include <QLineEdit>

// The search for a new place, the cities it finds and the geocoder behind it, in the settings view.
class AddPlacePanelTest : public QObject {
    Q_OBJECT

private slots:
    // An empty remote list means that no look-up is run, and an empty lookUpFace means that the
    // button must be hidden. A lone "-" in expected stands for no rows, since the empty list is
    // already taken for the catalogue's own answer.
    void matchTable_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("remote");
        QTest::addColumn<QStringList>("expected"); // empty: the catalogue's own first six new ones
        QTest::addColumn<QString>("lookUpFace");
        const QString none;
        QTest::newRow("empty query: nothing") << "" << QStringList{"Zed"} << QStringList{"-"} << none;
        // Spaces at the ends do not count towards the three letters a look-up needs: these four
        // characters hold two. The next row shows that a leading space still appears in the
        // button's text.
        QTest::newRow("two letters between spaces: no look-up") << " qq " << QStringList() << QStringList{"-"} << none;
        QTest::newRow("three letters: look-up offered, typed as is")
            << " qqq" << QStringList() << QStringList{"-"}
            << QStringLiteral("Not in the list \u2014 look up \u201C qqq\u201D with GeoNames");
        // The look-up is run and answered here, yet Zed must not show, because geocoder rows give
        // way to catalogue rows.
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
        // Nothing is looked up for the empty query, so its Zed is never delivered.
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
            // Cities already in the store are passed over before counting, so they use up none of
            // the six rows: if two of the first eight hits are placed, the other six are expected.
            for (const City& c : Cities::search(query)) {
                if (!f.store().has(c) && expected.size() < 6)
                    expected.append(c.name);
            }
            // Without a new city in the catalogue, expected would stay empty and the comparison
            // below could pass while proving nothing.
            QVERIFY(!expected.isEmpty());
        }
        QStringList shown;
        // Hidden buttons are children too, so the visible ones have to be picked out.
        // isVisibleTo() asks whether a button would show if the view did, so the answer does not
        // depend on the view being on screen.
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

    // Tokyo is among the fixture's four places, so it is not offered again. With no match left,
    // the panel offers the look-up even though the catalogue knows the name.
    void placedCitiesFallBackToGeocoder()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Tokyo"));
        QList<City> catalogue = Cities::search(QStringLiteral("Tokyo"));
        bool allPlaced = true;
        for (const City& c : catalogue)
            allPlaced = allPlaced && f.store().has(c);
        // Another Tokyo, not yet placed, would be a proper match, so the fallback cannot be tested
        // with such a catalogue.
        if (!allPlaced)
            QSKIP("the catalogue offers another Tokyo");
        QVERIFY(view.matches().isEmpty());
        QVERIFY(f.find(QStringLiteral("lookUp"))->isVisibleTo(&view));
    }

    void describeCandidate()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open();
        // An unknown zone gives no time to show, so the country stands alone.
        QCOMPARE(
            view.describe(makeCity(QStringLiteral("Nowhere"), QStringLiteral("Not/AZone"), QStringLiteral("Utopia"))),
            QStringLiteral("Utopia"));
        // Home's own offset has no offset part.
        QCOMPARE(view.describe(
                     makeCity(QStringLiteral("Dublin"), QStringLiteral("Europe/Dublin"), QStringLiteral("Ireland"))),
            QStringLiteral("Ireland \u00B7 GMT \u00B7 15:00"));
        // Kolkata is 5:30 ahead of the fixture's 15:00 UTC, which gives 20:30. The prefix ends in
        // a separator, so an offset part must follow; its wording is not checked.
        const QString kolkata = view.describe(
            makeCity(QStringLiteral("Kolkata"), QStringLiteral("Asia/Kolkata"), QStringLiteral("India")));
        QVERIFY2(kolkata.startsWith(QStringLiteral("India \u00B7 IST \u00B7 20:30 \u00B7 ")), qPrintable(kolkata));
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
        // The field now reads Qqqvilles while the pending request still asks for Qqqville. The
        // button follows the field, not the request.
        QTest::keyClicks(f.find(QStringLiteral("search")), QStringLiteral("s"));
        QCOMPARE(f.find<PlainButton>(QStringLiteral("lookUp"))->text(),
            QStringLiteral("Looking up \u201CQqqvilles\u201D\u2026"));
        // This answer ends the look-up, but it belongs to the old text, so its cities are dropped
        // and the button offers a look-up for the new one. Keeping them would list cities for a
        // name no longer in the field.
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
    // Both look-ups ask for the same text, so the query cannot tell their answers apart: the view
    // has to go by which one was started last.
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
            // Pending requests stand in the order they were started: 0 is the older, 1 the newer.
            f.cities.answer(1, newer);
            QVERIFY(!view.lookingUp());
            f.cities.answer(0, older); // late, and not the latest: ignored
            QVERIFY(!view.lookingUp());
        } else {
            f.cities.answer(0, older);
            QVERIFY(view.lookingUp()); // the newer one still runs
            QVERIFY(view.remote().isEmpty());
            // The older request left the list when it was answered, so the newer one has moved
            // from 1 to 0.
            f.cities.answer(0, newer);
            QVERIFY(!view.lookingUp());
        }
        QCOMPARE(view.remote(), newer);
        // A late failure does not wipe the newer answer either.
        view.lookUp();
        view.lookUp();
        f.cities.answer(1, newer);
        // The empty list plays the failure, reaching the older request after the newer one has
        // been answered.
        f.cities.answer(0, {});
        QCOMPARE(view.remote(), newer);
    }

    void lookUpAfterViewClosed()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open(QStringLiteral("Qqqville"));
        view.lookUp();
        // Destroys the view while its request is pending, so the view reference must not be used
        // from here on. The answer below then arrives without a view, and the four places must
        // stay as they were.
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
        // Shares name and zone with the first city and differs in country alone, which does not
        // make it a separate result. The third differs in zone, so of the four answers the first
        // and the third remain.
        City two = one;
        two.country = QStringLiteral("Missouri");
        City other = makeCity(
            QStringLiteral("Springfield"), QStringLiteral("America/New_York"), QStringLiteral("Massachusetts"));
        f.cities.answer(0, {one, two, other, one});
        // Catalogue rows would take the place of the geocoder's, leaving nothing to check here.
        if (!Cities::search(QStringLiteral("Springfield")).isEmpty())
            QSKIP("the catalogue knows a Springfield");
        const QList<City> found = view.matches();
        QCOMPARE(found, (QList<City>{one, other}));
        QCOMPARE(results(f).size(), 2);
    }

    void searchGaps_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("gap");
        QTest::newRow("the first result row, 6 below the field") << "Lisbon"
                                                                 << "result" << 6;
        QTest::newRow("the look-up label, 6 and 4 below the field") << "Qqqville"
                                                                    << "lookUp" << 6 + 4;
    }
    void searchGaps()
    {
        QFETCH(QString, query);
        QFETCH(QString, below);
        QFETCH(int, gap);
        SettingsFixture f(4);
        SettingsView& view = f.open(query);
        const QRect box = inView(f.find(QStringLiteral("searchBox")), &view);
        QList<QWidget*> shown;
        for (QWidget* w : view.findChildren<QWidget*>(below)) {
            if (w->isVisibleTo(&view))
                shown.append(w);
        }
        QVERIFY(!shown.isEmpty());
        // findChildren() follows the object tree, not the layout, so the widgets are ordered from
        // the top before the first is measured and neighbours are compared.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        int top = inView(shown.first(), &view).y();
        // The button's edge is 6 below the field and its text starts 4 further down, so the top
        // padding is added to measure to the text.
        if (below == QStringLiteral("lookUp"))
            top += qRound(static_cast<PlainButton*>(shown.first())->face().padding.top());
        // QRect::bottom() is the last pixel row inside the box, hence the + 1: a box at 100 with
        // height 30 has bottom 129, and a row starting at 136 stands 136 - 130 = 6 below it.
        QCOMPARE(top - (box.bottom() + 1), gap);
        // The rows themselves stand 6 apart.
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i)->y() - (shown.at(i - 1)->geometry().bottom() + 1), 6);
    }

    // Follows an outside name from the answer to the store: it stays raw in matches(), is made
    // ready for one line where it is drawn, and is stored raw.
    void geocoderResults()
    {
        SettingsFixture f(2, places());
        SettingsView& view = f.open();
        view.setQuery(QStringLiteral("Qxqzv"));
        view.lookUp();
        QCOMPARE(f.cities.pending(), 1);
        const City found{cairo + QStringLiteral("\u2028x"), QStringLiteral("مصر"), QStringLiteral("Africa/Cairo"),
            QStringLiteral("CAI"), {}};
        f.cities.answer(0, {found});
        QCOMPARE(view.matches(), QList<City>{found});
        auto* name = f.find<TextLine>(QStringLiteral("name"));
        QVERIFY(name);
        QCOMPARE(name->text(), embedded(found.name));
        QVERIFY(oneLineOnly(name->text()));
        const QString description = f.find<TextLine>(QStringLiteral("description"))->text();
        QVERIFY2(description.startsWith(embedded(found.country) + QStringLiteral(" \u00B7 ")), qPrintable(description));
        // Added, the place keeps the geocoder's own name.
        f.click(f.find<PlainButton>(QStringLiteral("result")));
        // The added place goes to the end of the list, so last() finds it.
        QCOMPARE(f.store().config().places.last().label, found.name);
    }
};

// The tests create widgets, so they need a QApplication. The .moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
TAVIMORE_TEST_MAIN(QApplication, AddPlacePanelTest)
#include "AddPlacePanelTest.moc"
