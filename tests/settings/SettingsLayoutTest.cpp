/*
 * Opens the settings view through SettingsFixture and measures the rectangles its layouts gave the
 * widgets, with texts from a few to 100 characters long. The data functions supply a label or a
 * query, which the test hands to the fixture or to open() before it looks up widgets by object
 * name and compares their edges. Two promises are held together: a long text is cut where it is
 * drawn while the widget or the store keeps it whole, and its length neither moves a neighbour nor
 * widens a column.
 */
#include "SettingsFixture.h"
#include "TestEnvironment.h"

#include <QLabel>

namespace {

// A long Spanish place name, cut to n characters.
QString longText(int n)
{
    // The phrase has 73 characters with its closing space, which keeps "Norte" and "Santa" apart
    // when it repeats. Cuts at 60, 61 and 100 end on a letter, so trailing spaces play no part in
    // these tests.
    const QString phrase
        = QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as de la Sierra Alta del Norte ");
    QString out;
    // Whole phrases are added until there is enough to cut: for n = 100 two rounds give 146
    // characters. With n = 0 the loop doesn't run and the result is empty.
    while (out.size() < n)
        out += phrase;
    return out.left(n);
}

// The rectangle of w in the coordinates of view, so that widgets nested at different depths can be
// compared. The view must be an ancestor of w, as mapTo() requires.
QRect inView(const QWidget* w, const QWidget* view)
{
    return {w->mapTo(view, QPoint(0, 0)), w->size()};
}

// Searches the whole tree below parent, not just its direct children. The type is matched by class
// name through the meta-object, so subclasses count too, and widgets hidden within the view are
// left out.
QList<QWidget*> shownChildren(const QWidget* parent, const char* type, const QWidget* view)
{
    QList<QWidget*> out;
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        if (w->inherits(type) && w->isVisibleTo(view))
            out.append(w);
    }
    return out;
}

// The left margin, the place list and the gap add up to 616. With a width of 552 the column ends
// before x = 1168.
constexpr int columnX = 28 + 560 + 28;
constexpr int columnWidth = 552;

} // namespace

// Geometry measured from the laid-out view: where long texts are cut, and the gaps of the add-a-place panel.
class SettingsLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void longNameIsElidedInsideItsArea_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("elided");
        QTest::newRow("a short name shows whole") << QStringLiteral("Tokyo") << false;
        QTest::newRow("60 characters") << longText(60) << true;
        QTest::newRow("61 characters") << longText(61) << true;
        QTest::newRow("100 characters") << longText(100) << true;
    }
    // The label goes into the list before the fixture is built from it, so the name field gets the
    // long text on opening and not through typing.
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
        // A field with focus shows its text whole, as clickedLongNameShowsItsStart checks, so the
        // cut can be measured only while the focus is elsewhere.
        QVERIFY(!name->hasFocus());

        // The row's spacing 10, the spacer of at least 4 and another 10 before the controls' 112.
        QCOMPARE(controls->width(), 112);
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the first
        // pixel after it.
        QCOMPARE(controls->x() - (name->geometry().right() + 1), 24);
        QCOMPARE(f.inRow<QWidget>(2, QStringLiteral("detail"))->geometry().right(), name->geometry().right());

        const QString shown = name->shownText();
        // The cut is for drawing only: text() must still give the full label.
        QCOMPARE(name->text(), label);
        QCOMPARE(shown.endsWith(u'\u2026'), elided);
        if (elided) {
            QVERIFY2(shown.size() < label.size(), qPrintable(shown));
            QVERIFY(label.startsWith(shown.chopped(1)));
        } else {
            QCOMPARE(shown, label);
        }
        // Qt's elision in the name's font, inside the field's own line.
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(shown) <= name->width() - 2);

        // Nothing is drawn between the name's area and the controls: the chip shows through.
        const QImage row = f.row(2)->grab().toImage();
        // The grabbed image counts device pixels while geometry is in logical ones, so positions
        // are multiplied by this ratio.
        const qreal scale = row.devicePixelRatio();
        // Rounding goes inwards on both sides to leave out pixels shared with a neighbour. At a
        // scale of 1.5 a gap from 301 to 325 runs from 451.5 to 487.5 and is checked from 452 up
        // to 487.
        const int from = qCeil((name->geometry().right() + 1) * scale);
        const int to = qFloor(controls->x() * scale);
        // One pixel at half height serves as the reference for the rest of the gap.
        const QColor chip = row.pixelColor(from, row.height() / 2);
        // Two logical pixels at the top and at the bottom stay out of the comparison.
        for (int y = qCeil(2 * scale); y < row.height() - 2 * scale; ++y) {
            for (int x = from; x < to; ++x)
                QCOMPARE(row.pixelColor(x, y), chip);
        }
        QCOMPARE(f.store().config().places.at(2).label, label);
    }

    void clickedLongNameShowsItsStart()
    {
        // The click lands on the letter drawn under it, from the start of the name.
        const QString label = longText(100);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[2].label = label;
        SettingsFixture f(4, places);
        f.open();
        auto* name = f.inRow<Field>(2, QStringLiteral("name"));
        const QFontMetricsF metrics(name->font());
        // A quarter of the way into the sixth character the nearest cursor position is the one
        // before it, 5. Past its middle the cursor would go to 6.
        const qreal x = metrics.horizontalAdvance(label.left(5)) + metrics.horizontalAdvance(label.at(5)) / 4;
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(qRound(x), name->height() / 2));
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(name->cursorPosition(), 5);
        QCOMPARE(name->shownText(), label);
        QTest::keyClicks(name, QStringLiteral("x"));
        // The edit goes into the full label and is stored without Return: "Santa" becomes
        // "Santax", and the part that was cut from view is still there.
        QCOMPARE(f.store().config().places.at(2).label, label.left(5) + u'x' + label.mid(5));
    }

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
    // One body serves both faces of the right column. In the editor rows the text is the label of
    // place 2 and ends up in the title; in the others it is the search query and ends up in the
    // look-up button.
    void rightColumnStaysPut()
    {
        QFETCH(bool, editor);
        QFETCH(QString, text);
        QFETCH(bool, elided);
        QList<Place> places = SettingsFixture::sixPlaces();
        if (editor)
            places[2].label = text;
        SettingsFixture f(4, places);
        SettingsView& view = f.open(editor ? QString() : text, editor ? std::optional<int>(2) : std::nullopt);

        // For widgets that may be narrower than the column: both edges must lie within 616 to
        // 1167.
        auto inColumn = [&](const QWidget* w) {
            const QRect r = inView(w, &view);
            QVERIFY2(r.x() >= columnX && r.right() < columnX + columnWidth,
                qPrintable(QStringLiteral("%1 at %2 wide %3").arg(w->objectName()).arg(r.x()).arg(r.width())));
        };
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
            QCOMPARE(title->text(), text + QStringLiteral(" \u2014 working week"));
            const QString shown = title->shownText();
            // The ending survives the cut, so it is the place's name that gives way.
            QVERIFY2(shown.endsWith(QStringLiteral(" \u2014 working week")), qPrintable(shown));
            QCOMPARE(shown.contains(u'\u2026'), elided);
            QVERIFY(QFontMetricsF(title->font()).horizontalAdvance(shown) <= title->width());
            inColumn(title);
            QWidget* close = f.find(QStringLiteral("closeWeek"));
            inColumn(close);
            QVERIFY(title->geometry().right() < close->x());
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
            const QString quoted = face.mid(before.size(), face.size() - before.size() - after.size());
            if (cut)
                QCOMPARE(quoted.contains(u'\u2026'), *cut);
            // The size hint must fit as well: the text itself has been shortened, not merely
            // clipped by a narrow button.
            QVERIFY(lookUp->sizeHint().width() <= columnWidth);
            if (!quoted.contains(u'\u2026')) {
                QCOMPARE(quoted, text);
                return;
            }
            // Cut inside the query, which keeps its start and its end.
            QVERIFY2(quoted.size() < text.size(), qPrintable(quoted));
            const qsizetype at = quoted.indexOf(u'\u2026');
            // At least one character stands on either side of the ellipsis.
            QVERIFY(at > 0 && at < quoted.size() - 1);
            QVERIFY(text.startsWith(quoted.left(at)));
            QVERIFY(text.endsWith(quoted.mid(at + 1)));
        };
        checkFace(
            QStringLiteral("Not in the list \u2014 look up \u201C"), QStringLiteral("\u201D with GeoNames"), elided);
        view.lookUp();
        // The fixed text shrinks from 42 characters to 14, so a query that was cut before may now
        // fit and either result is accepted. One that fitted before must still be whole.
        checkFace(QStringLiteral("Looking up \u201C"), QStringLiteral("\u201D\u2026"),
            elided ? std::nullopt : std::optional<bool>(false));
        QVERIFY(lookUp->width() <= columnWidth);
        fillsColumn(f.find(QStringLiteral("searchBox")));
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
        // Several result rows share one object name, and hidden ones may be among them, so only
        // those visible in the view are kept.
        for (QWidget* w : view.findChildren<QWidget*>(below)) {
            if (w->isVisibleTo(&view))
                shown.append(w);
        }
        QVERIFY(!shown.isEmpty());
        // findChildren() follows the object tree, not the screen, so the topmost widget is found
        // by sorting.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        int top = inView(shown.first(), &view).y();
        // The gap is measured to the label's text, which starts below the button's edge by its top
        // padding: 6 to the button and 4 inside it make 10.
        if (below == QStringLiteral("lookUp"))
            top += qRound(static_cast<PlainButton*>(shown.first())->face().padding.top());
        QCOMPARE(top - (box.bottom() + 1), gap);
        // The rows themselves stand 6 apart.
        for (int i = 1; i < shown.size(); ++i)
            QCOMPARE(shown.at(i)->y() - (shown.at(i - 1)->geometry().bottom() + 1), 6);
    }
};

// Widgets need a QApplication. The .moc file is included because a class with Q_OBJECT is defined
// in this source file.
TAVIMORE_TEST_MAIN(QApplication, SettingsLayoutTest)
#include "SettingsLayoutTest.moc"
