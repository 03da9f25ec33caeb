/*
 * Checks how the settings view draws each place as a row and what the row's buttons do to the
 * store. Rows are reached through SettingsFixture by index and object name; row 0 is home, which
 * keeps its star and its position. Tests that need special names or zones change the list of
 * places before the view opens, so the rows are built from it. Results are read from the widgets,
 * from the store's config and, for long names, from the pixels of a grabbed row.
 */
#include "OutsideNames.h"
#include "SettingsFixture.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>

// The rows of the place list, each shown in the settings view over its place.
class PlaceRowTest : public QObject {
    Q_OBJECT

private slots:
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
        // The house of an ordinary place keeps its symbol but has opacity 0 and takes no click. Of
        // the three kinds of row, the favourite that is not home is the one with a clickable
        // house.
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
        // isVisible() also needs the view itself to be showing, so this relies on f.open() above.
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
        // Paris in row 1 is the starred place at the start, so starring Tokyo replaces it beside
        // London instead of adding a third favourite.
        f.click(f.inRow(2, QStringLiteral("star")));
        QCOMPARE(f.store().config().favourites, (QStringList{"London", "Tokyo"}));
    }

    void chevrons()
    {
        SettingsFixture f(4);
        f.open();
        // Home holds row 0, so row 1 is already as high as a place can go; row 3 is the last of
        // four and cannot go down.
        QVERIFY(!f.inRow(1, QStringLiteral("up"))->isEnabled());
        QVERIFY(f.inRow(1, QStringLiteral("down"))->isEnabled());
        QVERIFY(f.inRow(3, QStringLiteral("up"))->isEnabled());
        QVERIFY(!f.inRow(3, QStringLiteral("down"))->isEnabled());
        // A click on the disabled chevron must leave the order alone. The next click, on row 2,
        // swaps Tokyo with Paris above it.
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
        // The wording depends on whether the computer's zone is that of home, London.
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
        // An empty zone marks the place as following the computer instead of having a zone of its
        // own.
        places[1].zone.clear();
        SettingsFixture f(4, places);
        f.fixture.zone.set(computerZone);
        // The store reloads after the computer's zone is set and before the view opens, so that
        // the row is built with the new zone.
        f.store().reload();
        f.open();
        const QString detail = f.inRow<TextLine>(1, QStringLiteral("detail"))->text();
        QVERIFY2(detail.startsWith(begins), qPrintable(detail));
    }

    void longNameIsElidedInsideItsArea_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("elided");
        QTest::newRow("a short name shows whole") << QStringLiteral("Tokyo") << false;
        QTest::newRow("60 characters") << longText(60) << true;
        QTest::newRow("61 characters") << longText(61) << true;
        QTest::newRow("100 characters") << longText(100) << true;
    }
    void longNameIsElidedInsideItsArea()
    {
        QFETCH(QString, label);
        QFETCH(bool, elided);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[2].label = label;
        SettingsFixture f(4, places);
        f.open();
        auto* name = f.inRow<Field>(2, QStringLiteral("name"));
        QWidget* controls = f.inRow<QWidget>(2, QStringLiteral("controls"));
        // The checks below are for a field at rest, not one being edited.
        QVERIFY(!name->hasFocus());

        // The row's spacing 10, the spacer of at least 4 and another 10 before the controls' 112.
        QCOMPARE(controls->width(), 112);
        // QRect::right() is the last pixel inside, hence the + 1: a name ending at pixel 199 puts
        // the controls at 224, since 224 - 200 = 24.
        QCOMPARE(controls->x() - (name->geometry().right() + 1), 24);
        QCOMPARE(f.inRow<QWidget>(2, QStringLiteral("detail"))->geometry().right(), name->geometry().right());

        const QString shown = name->shownText();
        // Eliding changes what is drawn, not the field's value: text() stays whole while
        // shownText() may be cut.
        QCOMPARE(name->text(), label);
        QCOMPARE(shown.endsWith(u'\u2026'), elided);
        if (elided) {
            QVERIFY2(shown.size() < label.size(), qPrintable(shown));
            // Without its ellipsis, the shown text must be the beginning of the label, so the cut
            // is at the end and not in the middle.
            QVERIFY(label.startsWith(shown.chopped(1)));
        } else {
            QCOMPARE(shown, label);
        }
        // Qt's elision in the name's font, inside the field's own line.
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(shown) <= name->width() - 2);

        // Nothing is drawn between the name's area and the controls: the chip shows through.
        const QImage row = f.row(2)->grab().toImage();
        // The grabbed image is in device pixels while widget geometry is in logical ones, so
        // positions are scaled. Rounding the left edge up and the right edge down keeps to pixels
        // wholly inside the gap: at scale 1.5, a gap from 201 to 225 becomes 302 up to, but not
        // including, 337.
        const qreal scale = row.devicePixelRatio();
        const int from = qCeil((name->geometry().right() + 1) * scale);
        const int to = qFloor(controls->x() * scale);
        // The reference colour comes from the gap itself, so the loop proves that the gap has one
        // even colour, not which colour it is.
        const QColor chip = row.pixelColor(from, row.height() / 2);
        // Leaves out 2 logical pixels at the top and bottom edges of the row, which is 4 device
        // pixels each at scale 2.
        for (int y = qCeil(2 * scale); y < row.height() - 2 * scale; ++y) {
            for (int x = from; x < to; ++x)
                QCOMPARE(row.pixelColor(x, y), chip);
        }
        // Showing a shortened name must not write it back to the store.
        QCOMPARE(f.store().config().places.at(2).label, label);
    }

    void nameFieldsEditTheStoredName()
    {
        // The field shows and edits what is stored; only still texts are made ready for one line.
        SettingsFixture f(4, places());
        f.open();
        // Row 1 has the Arabic name and row 2 the one with a line separator. Making them ready for
        // one line would change both, so equal texts show that the field received the stored name.
        for (int i : {1, 2})
            QCOMPARE(f.inRow<QLineEdit>(i, QStringLiteral("name"))->text(), f.store().config().places.at(i).label);
    }
};

// QApplication is needed for the widgets, and for grabbing a row as an image.
TAVIMORE_TEST_MAIN(QApplication, PlaceRowTest)
#include "PlaceRowTest.moc"
