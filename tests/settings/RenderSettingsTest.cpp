/*
 * Checks the settings view as it is drawn for a still picture: labels in place of edit fields, a
 * switch that ignores clicks, and long or awkward texts kept to one line inside their column.
 * initTestCase runs before the test slots and nothing here turns the flag off, so the fixtures
 * below open their views in snapshot mode. Each test builds its own SettingsFixture, opens the
 * view or renders a picture, then reads widgets or pixels back. A slot ending in _data supplies
 * the rows for the slot it is named after.
 */
#include "settings/RenderSettings.h"
#include "Colours.h"
#include "SettingsFixture.h"
#include "TestEnvironment.h"
#include "places/OutsideText.h"
#include "places/SnapshotMode.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

// Snapshot runs: the process-wide flag is set once, for the whole file.
class RenderSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setSnapshotMode(); }

    void pictureInBothSchemes_data()
    {
        QTest::addColumn<ColourScheme>("scheme");
        QTest::addColumn<QColor>("backdrop");
        QTest::newRow("dark") << ColourScheme::dark << QColor(0x08, 0x1E, 0x32);
        QTest::newRow("light") << ColourScheme::light << QColor(0xF5, 0xF8, 0xFB);
    }
    void pictureInBothSchemes()
    {
        QFETCH(ColourScheme, scheme);
        QFETCH(QColor, backdrop);
        // open() is not called in this test, so f.view stays null; the picture function is handed
        // the store and the fakes directly.
        SettingsFixture f(4);
        const QImage picture
            = renderSettingsPicture(f.store(), f.ui, f.cities, f.login, scheme, QStringLiteral("Lis"), 1);
        // QImage::size counts device pixels: at a ratio of 2 the picture is 1196 by 546 in logical
        // units.
        QCOMPARE(picture.size(), QSize(2392, 1092));
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // The panel's rounded bottom corner leaves the backdrop showing; its top corners are square.
        QCOMPARE(picture.pixelColor(0, picture.height() - 1), backdrop);
        // Checked as well as the colour, because a transparent pixel would also differ from the
        // backdrop.
        QCOMPARE(picture.pixelColor(1, 1).alpha(), 255);
        QVERIFY(picture.pixelColor(1, 1) != backdrop);
    }

    void stillFields()
    {
        SettingsFixture f(4);
        SettingsView& view = f.open({}, 1);
        QVERIFY(view.findChildren<QLineEdit*>().isEmpty());
        QVERIFY(view.findChildren<QDateEdit*>().isEmpty());
        QCOMPARE(f.find<Toggle>(QStringLiteral("login"))->value(), true); // drawn on whatever the desktop says
        // The fake login item is off, so the switch's true cannot have come from it.
        QVERIFY(!f.login.enabled());
        // The loop below has no early exit: it must reach each label for the format check, and
        // this flag remembers whether the date was among them.
        bool labelled = false;
        for (QLabel* label : view.findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            labelled = labelled || label->text() == QStringLiteral("Tue 7 Jan");
        }
        QVERIFY(labelled); // the picked day as still text
    }

    void stillNamesAreReadyForOneLine_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // U+2068 and U+2069 isolate the name's direction, so a right-to-left name does not reorder
        // the dash and words that follow it in the week title.
        QTest::newRow("an Arabic name, isolated") << QStringLiteral("القاهرة") << QStringLiteral("\u2068القاهرة\u2069");
        QTest::newRow("a line separator as a space") << QStringLiteral("Tel\u2028Aviv") << QStringLiteral("Tel Aviv");
    }
    void stillNamesAreReadyForOneLine()
    {
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[2].label = label;
        SettingsFixture f(4, places);
        // Opening with place 2 under edit puts the name on show twice, in its row and in the week
        // title, and both must be made ready.
        f.open({}, 2);
        QStringList texts;
        for (const QLabel* l : f.row(2)->findChildren<QLabel*>())
            texts.append(l->text());
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));
        QCOMPARE(f.find<QLabel>(QStringLiteral("weekTitle"))->text(), shown + QStringLiteral(" \u2014 working week"));
        // The change is for display only: the store still holds the label exactly as it was given.
        QCOMPARE(f.store().config().places.at(2).label, label);
        QCOMPARE(embedded(label), shown);
    }

    void stillLongTextsStayInTheirColumn_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::newRow("a long name, its week editor open") << true;
        QTest::newRow("a long query") << false;
    }
    void stillLongTextsStayInTheirColumn()
    {
        QFETCH(bool, editor);
        QString text;
        // The phrase is 45 characters long, so three rounds give 135, which the truncation then
        // cuts to 100.
        while (text.size() < 100)
            text += QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as ");
        text.truncate(100);
        QList<Place> places = SettingsFixture::sixPlaces();
        if (editor)
            places[2].label = text;
        SettingsFixture f(4, places);
        // The same text is tried in one of two spots: as place 2's name with its week editor open,
        // or as the search query with no editor.
        SettingsView& view = f.open(editor ? QString() : text, editor ? std::optional<int>(2) : std::nullopt);
        // Positions are mapped to the view, because a widget's own x counts from its parent and
        // these widgets sit at different depths.
        auto column = [&](const QWidget* w) { return QRect(w->mapTo(&view, QPoint(0, 0)), w->size()); };
        if (editor) {
            ElidedLabel* name = nullptr;
            // text() gives the whole name even when the drawn one is cut, so it can be used to
            // pick the name label out of the row.
            for (auto* label : f.row(2)->findChildren<ElidedLabel*>())
                name = label->text() == text ? label : name;
            QVERIFY(name);
            QVERIFY2(name->shownText().endsWith(u'\u2026'), qPrintable(name->shownText()));
            // QRect::right() is the last pixel inside the rectangle, hence the + 1 before
            // measuring the gap of 24.
            QCOMPARE(f.inRow<QWidget>(2, QStringLiteral("controls"))->x() - (name->geometry().right() + 1), 24);
            const QString title = f.find<ElidedLabel>(QStringLiteral("weekTitle"))->shownText();
            // The tail holds no ellipsis of its own, so one found in the title must lie before it,
            // in the name.
            QVERIFY2(
                title.contains(u'\u2026') && title.endsWith(QStringLiteral(" \u2014 working week")), qPrintable(title));
            const QRect week = column(view.findChild<WeekEditor*>());
            // The column runs from 616 up to, but not including, 1168.
            QCOMPARE(week.x(), 616);
            QCOMPARE(week.width(), 552);
            return;
        }
        ElidedLabel* still = nullptr;
        for (auto* label : f.find(QStringLiteral("searchBox"))->findChildren<ElidedLabel*>())
            still = label;
        QVERIFY(still);
        // The query is kept whole; below, mid(1) drops the leading ellipsis and what remains must
        // be the query's own end.
        QCOMPARE(still->text(), text);
        // Cut at its start, as the field shows a long query scrolled to its end.
        QVERIFY2(still->shownText().startsWith(u'\u2026') && text.endsWith(still->shownText().mid(1)),
            qPrintable(still->shownText()));
        const QRect box = column(f.find(QStringLiteral("searchBox")));
        QCOMPARE(box.x(), 616);
        QCOMPARE(box.width(), 552);
        // right() is a pixel inside the button, so staying below 1168 means that the button ends
        // within the column.
        QVERIFY(column(f.find(QStringLiteral("lookUp"))).right() < 616 + 552);
    }

    void stillSwitchTakesNoClick()
    {
        SettingsFixture f(4);
        f.open();
        auto* rolling = f.find<Toggle>(QStringLiteral("rolling"));
        QSignalSpy flips(rolling, &Toggle::flipped);
        SettingsFixture::click(rolling);
        // Both the signal and the store are looked at, so a change that went round the signal
        // would show too.
        QCOMPARE(flips.count(), 0);
        QVERIFY(!f.store().config().rolling);
    }

    void searchPlaceholderAndQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty: the placeholder") << ""
                                                << "A city \u2014 Tokyo, Nairobi, Toronto\u2026";
        // text() returns the string as it was set, so this row fails if the query is escaped or
        // stripped of its tags on the way to the label.
        QTest::newRow("the query as given") << "<b>Lis</b>"
                                            << "<b>Lis</b>";
    }
    void searchPlaceholderAndQuery()
    {
        QFETCH(QString, query);
        QFETCH(QString, shown);
        SettingsFixture f(4);
        SettingsView& view = f.open(query);
        bool found = false;
        for (QLabel* label : view.findChildren<QLabel*>())
            found = found || label->text() == shown;
        QVERIFY(found);
    }
};

TAVIMORE_TEST_MAIN(QApplication, RenderSettingsTest)
#include "RenderSettingsTest.moc"
