/*
 * Drives the ribbon's grid with pointer events and store changes, then checks the computed layout,
 * the named controls and the store. Most tests build a Ribbon at a fixed moment, show its panel in
 * the dark scheme and read grid->layout() again after each step. Positions come from one geometry:
 * hour columns step by 32 points from x 342, and rows start at y 40, 56 high with 8 between them.
 * Holidays are written before the store is made. The tests near the end compare layouts and whole
 * pictures, to check that a hidden panel catches up and that partial repaints suffice.
 */
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "look/Picture.h"
#include "ribbon/PlainControls.h"
#include "ribbon/RibbonGrid.h"
#include "ribbon/RibbonTexts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

// Lets the data tables store an optional column and QFETCH read it back.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Clicks the middle of a named control with real mouse events, so hit testing is exercised too.
void click(RibbonGrid* grid, const QString& control)
{
    // A failed check here returns from this helper only; the failure is recorded, but the calling
    // test goes on to its next line.
    QVERIFY2(grid->control(control), qPrintable(control));
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->centre(control));
}

// Delivers the leave event directly, so the widget has handled it on return, wherever the real
// pointer is.
void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Looks in the rows first and then in the marks, and gives null when neither has the text. The
// proposal's label is kept in blockPieces, which this does not search.
const Scene::Text* findText(const GridLayout& layout, const QString& text)
{
    if (const Scene::Text* found = Scene::findText(layout.rows, text))
        return found;
    return Scene::findText(layout.marks, text);
}

// The shown row's top, by row id.
qreal rowTop(const GridLayout& layout, int id)
{
    // rowIds and rowTops run in parallel, so an index in one serves the other; an id that is not
    // shown gives -1.
    const qsizetype i = layout.rowIds.indexOf(id);
    return i < 0 ? -1 : layout.rowTops[i];
}

} // namespace

class RibbonGridTest : public QObject {
    Q_OBJECT
private slots:
    // Points on both sides of the strip's edges, where an error of one point would show.
    void pointerFeedsTheHoveredColumn_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<std::optional<int>>("column");
        const std::optional<int> none;
        QTest::newRow("x 341 clears") << QPoint(341, 60) << none;
        QTest::newRow("x 342, y 33 is the first column") << QPoint(342, 33) << std::optional<int>(0);
        QTest::newRow("y 32 clears") << QPoint(600, 32) << none;
        // 24 columns of 32 end at 342 + 768 = 1110; less the 2-point gap after the last cell that
        // is 1108, which already counts as outside.
        QTest::newRow("x 1108 clears") << QPoint(1108, 60) << none;
        // (700 - 342) / 32 is 11.19, so the point falls in column 11.
        QTest::newRow("over hour 11") << QPoint(700, 100) << std::optional<int>(11);
        QTest::newRow("over the header clears") << QPoint(100, 100) << none;
    }
    void pointerFeedsTheHoveredColumn()
    {
        QFETCH(QPoint, point);
        QFETCH(std::optional<int>, column);
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        // Starts from a set column, so that the rows expecting none prove the move cleared it.
        r.store->setHoverCol(5);
        QTest::mouseMove(grid, point);
        QCOMPARE(r.store->hoverCol(), column);
        leave(grid);
        QCOMPARE(r.store->hoverCol(), std::nullopt);
    }

    // Both points lie in column 11, yet the store must report a change for each: a move within one
    // column is not filtered out.
    void everyMoveWritesTheColumn()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QSignalSpy changes(r.store, &Store::changed);
        QTest::mouseMove(grid, QPoint(700, 100));
        QTest::mouseMove(grid, QPoint(701, 100));
        QCOMPARE(r.store->hoverCol(), std::optional<int>(11));
        QVERIFY(changes.count() >= 2);
    }

    void hoverOutlineGivesWayToAProposal()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QTest::mouseMove(grid, QPoint(700, 100));
        // The outline starts one point left of the cell, 341 + 352 = 693, and reaches 2 points
        // above and below the rows, hence top 38 and 4 more in height.
        QCOMPARE(grid->layout().hoverOutline, QRectF(341 + 11 * 32, 38, 32, grid->layout().rowsHeight + 4));
        r.store->propose(9);
        // (732 - 342) / 32 is 12.19: the store still takes the hovered column 12 while a proposal
        // stands, and only the outline goes.
        QTest::mouseMove(grid, QPoint(732, 100));
        QCOMPARE(r.store->hoverCol(), std::optional<int>(12));
        QVERIFY(!grid->layout().hoverOutline);
    }

    // On the present day the label joins "Today" to the date and there is no button back. On
    // another day the date stands alone in the stronger colour, and "Today" becomes a control.
    void dayButtonsMoveTheDay()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        const Row home = r.store->homeRow();
        const QString today = QStringLiteral("Today · ") + r.store->date(r.store->shownDay(), home);
        QVERIFY(findText(grid->layout(), today));
        QCOMPARE(findText(grid->layout(), today)->colour, Palette::dark().mist);
        QVERIFY(!grid->control(QStringLiteral("today")));

        click(grid, QStringLiteral("previousDay"));
        click(grid, QStringLiteral("previousDay"));
        QCOMPARE(r.store->dayOffset(), -2);
        // Read again after the clicks, since the shown day has moved and the label with it.
        const QString shown = r.store->date(r.store->shownDay(), home);
        QVERIFY(findText(grid->layout(), shown));
        QCOMPARE(findText(grid->layout(), shown)->colour, Palette::dark().text);
        QCOMPARE(findText(grid->layout(), QStringLiteral("Today"))->colour, Palette::dark().fair);
        click(grid, QStringLiteral("today"));
        QCOMPARE(r.store->dayOffset(), 0);

        click(grid, QStringLiteral("nextDay"));
        QCOMPARE(r.store->dayOffset(), 1);
        QVERIFY(grid->control(QStringLiteral("today")));
        QCOMPARE(grid->control(QStringLiteral("previousDay"))->tooltip, QStringLiteral("Previous day ([)"));
        QCOMPARE(grid->control(QStringLiteral("nextDay"))->tooltip, QStringLiteral("Next day (])"));
    }

    // The press lands on the button but the release does not, and the day must stay: pressing
    // alone does not trigger a button.
    void aPressOffTheButtonDoesNothing()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->centre(QStringLiteral("nextDay")));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(600, 20));
        QCOMPARE(r.store->dayOffset(), 0);
    }

    // The solid form has no day buttons and no hide buttons, only the date at a fixed place.
    void solidShowsThePlainDate()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show(true).grid();
        const QString date = r.store->date(r.store->shownDay(), r.store->homeRow());
        const Scene::Text* text = findText(grid->layout(), date);
        QVERIFY(text);
        QCOMPARE(text->rect().topLeft(), QPointF(28, 12));
        QCOMPARE(text->font.pixelSize(), 13);
        QVERIFY(!grid->control(QStringLiteral("previousDay")));
        // y 70 is inside the first row, 40 to 96, where the other form would reveal hide:0.
        QTest::mouseMove(grid, QPoint(500, 70));
        QVERIFY(!grid->control(QStringLiteral("hide:0")));
    }

    void hoveringARowRevealsItsHideButton()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QVERIFY(!grid->control(QStringLiteral("hide:1")));
        const qreal top = rowTop(grid->layout(), 1);
        // With every row unfolded, row 1 starts at 40 + 56 + 8 = 104, so this points at y 124.
        QTest::mouseMove(grid, QPoint(500, int(top + 20)));
        QCOMPARE(grid->hoveredRow(), std::optional<int>(1));
        const PlainControls::Control* hide = grid->control(QStringLiteral("hide:1"));
        QVERIFY(hide);
        // A 24-point button centred in a 56-point row leaves 16 above it.
        QCOMPARE(hide->shape.boundingRect(), QRectF(240, top + 16, 24, 24));
        QCOMPARE(hide->tooltip, QStringLiteral("Hide New York for now — left out of the email and the fairest hour"));

        // The button's centre lies within the same row, so the row stays hovered while the pointer
        // moves to it and the control is still there to click.
        click(grid, QStringLiteral("hide:1"));
        // A copy of the row, used to ask about it after it has folded and again after it is shown.
        const Row newYork = r.store->rows()[1];
        QVERIFY(r.store->isHidden(newYork));
        // The folded row is a button of its own that shows the row again.
        QVERIFY(grid->control(QStringLiteral("show:1")));
        QVERIFY(Scene::findText(grid->layout().rows, RibbonTexts::hiddenNote()));
        QCOMPARE(grid->control(QStringLiteral("show:1"))->shape.boundingRect().height(), 26.0);
        click(grid, QStringLiteral("show:1"));
        QVERIFY(!r.store->isHidden(newYork));
    }

    void leavingTheRowsHidesTheButton()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        // y 60 is in the first row; y 20, used next, is above all the rows.
        QTest::mouseMove(grid, QPoint(500, 60));
        QCOMPARE(grid->hoveredRow(), std::optional<int>(0));
        QTest::mouseMove(grid, QPoint(500, 20));
        QCOMPARE(grid->hoveredRow(), std::nullopt);
        QVERIFY(!grid->control(QStringLiteral("hide:0")));
    }

    // Everything that spans the rows must follow when one folds from 56 to 26 points.
    void outlinesFollowFoldedRows()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        // Six rows and the five gaps between them: 336 + 40 = 376.
        const qreal all = 6 * 56 + 5 * 8;
        QCOMPARE(grid->layout().rowsHeight, all);
        r.store->toggleHidden(r.store->rows()[2]);
        // 376 - 56 + 26 = 346; a folded row keeps its gaps.
        const qreal folded = all - 56 + 26;
        QCOMPARE(grid->layout().rowsHeight, folded);
        QCOMPARE(grid->layout().fairestOutline->height(), folded + 12);
        QCOMPARE(grid->layout().nowLine->height(), folded + 16);
        // 40 above the rows and 18 below them: 40 + 346 + 18 = 404.
        QCOMPARE(grid->height(), int(40 + folded + 18));
        r.store->propose(10);
        // The block reaches 4 points beyond the rows at each end, so it is 354 high here.
        QCOMPARE(grid->layout().block->box.height(), folded + 8);
    }

    void fairestLabelAndOutline()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        const int fair = r.store->fairestCol();
        QVERIFY(r.store->columns().contains(fair));
        QVERIFY(findText(grid->layout(), QStringLiteral("FAIREST")));
        // The label is centred on the whole 32-point step, gap included; for column 9 that would
        // be 342 + 304 = 646.
        QCOMPARE(findText(grid->layout(), QStringLiteral("FAIREST"))->rect().center().x(), 342 + (fair + 0.5) * 32);
        QCOMPARE(grid->layout().fairestOpacity, 1.0);
        r.store->propose(3);
        QVERIFY(!findText(grid->layout(), QStringLiteral("FAIREST")));
        // A proposal takes the label away but only dims the outline.
        QCOMPARE(grid->layout().fairestOpacity, 0.45);
    }

    void fairestBeyondTheStripIsNotSeen()
    {
        // Rolling view at 20:00: the hours still to come end at 20:00 tomorrow, and the best is tomorrow morning.
        Ribbon r({london()}, utc(2025, 1, 7, 20), QStringLiteral("Europe/London"), true);
        RibbonGrid* grid = r.show().grid();
        // The strip shows columns 0 to 23, while the fairest column may be numbered beyond them.
        QVERIFY(r.store->fairestCol() > 23);
        QVERIFY(!findText(grid->layout(), QStringLiteral("FAIREST")));
        QCOMPARE(grid->layout().fairestOpacity, 0.0);
        QVERIFY(grid->layout().fairestOutline); // kept in the layout, only not seen
    }

    void nowLineOnlyOnToday()
    {
        Ribbon r(sixPlaces(), utc(2025, 1, 7, 15, 30));
        RibbonGrid* grid = r.show().grid();
        QVERIFY(grid->layout().nowLine);
        // Half past three lies 15 points into column 15, half the 30-point cell and not half the
        // 32-point step: 342 + 480 + 15 = 837.
        QCOMPARE(grid->layout().nowLine->center().x(), 342 + 15 * 32 + 15.0);
        QCOMPARE(grid->layout().nowLine->top(), 32.0);
        r.store->changeDay(1);
        QVERIFY(!grid->layout().nowLine);
        // From one day ahead, two days back gives yesterday, so both sides of today are covered.
        r.store->changeDay(-2);
        QVERIFY(!grid->layout().nowLine);
    }

    void blockAndItsLabel()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QVERIFY(!grid->layout().block);
        r.store->propose(9);
        // Column 9 starts at 342 + 288 = 630. The box begins 2 points before it and is 4 wider
        // than the step, and it begins 4 above the rows and ends 4 below.
        QCOMPARE(grid->layout().block->box, QRectF(628, 36, 36, grid->layout().rowsHeight + 8));
        const QString range = r.store->range(*r.store->proposal(), r.store->homeRow());
        QCOMPARE(range, QStringLiteral("09:00–10:00"));
        // Searched in blockPieces, where the block's own label is kept.
        const Scene::Text* label = Scene::findText(grid->layout().blockPieces, range);
        QVERIFY(label);
        QCOMPARE(label->colour, QColor(Qt::white));
        // The middle of the box: 628 + 18.
        QCOMPARE(label->rect().center().x(), 646.0);
    }

    void stripsStartOnEachPlacesOwnHours()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        const auto& strips = grid->layout().strips;
        QCOMPARE(strips.size(), 6);
        // Minutes past the hour at the home's whole hours: 30 in Pune and 45 in Kathmandu, none
        // elsewhere.
        const QList<int> minutes{0, 0, 30, 45, 0, 0};
        for (qsizetype i = 0; i < strips.size(); ++i) {
            QCOMPARE(strips[i].minute, minutes[i]);
            // Two cells come before hour 0 and three after hour 23, so a shifted strip still fills
            // the view.
            QCOMPARE(strips[i].cells.size(), 29);
            // The cell of hour 0 (the third) lies at the grid's left edge, less the place's minutes.
            QCOMPARE(strips[i].cells[2].rect.left(), 342 - minutes[i] / 60.0 * 32);
        }
        // Pune's cells begin at its own whole hours: the first cell of the day is 05:00 there.
        QCOMPARE(strips[2].cells[2].labels.first().text, QStringLiteral("5"));
    }

    // The cell at midnight carries two small labels, weekday and day of the month, instead of the
    // hour.
    void midnightNamesTheDay()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        const GridLayout::Cell& midnight = grid->layout().strips[0].cells[2];
        QCOMPARE(midnight.labels.size(), 2);
        QCOMPARE(midnight.labels[0].text, QStringLiteral("Tue"));
        QCOMPARE(midnight.labels[1].text, QStringLiteral("7"));
        QCOMPARE(midnight.labels[0].colour, Palette::dark().text);
        QCOMPARE(midnight.labels[0].font.pixelSize(), 10);
        const GridLayout::Cell& one = grid->layout().strips[0].cells[3];
        QCOMPARE(one.labels.size(), 1);
        QCOMPARE(one.labels[0].text, QStringLiteral("1"));
        QCOMPARE(one.labels[0].font.pixelSize(), 13);
    }

    void cellsShadeByPhase()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        const GridLayout::Strip& london = grid->layout().strips[0];
        const Palette& p = Palette::dark();
        // Hour 0 is the third cell, so hour 10 is cells[12].
        auto cell = [&](int hour) { return london.cells[hour + 2]; };
        QCOMPARE(cell(10).phase, Phase::work);
        QCOMPARE(cell(10).fill, p.work);
        QCOMPARE(cell(10).labels[0].colour, p.workText);
        QCOMPARE(cell(20).phase, Phase::awake);
        QCOMPARE(cell(20).fill, p.awake);
        QCOMPARE(cell(3).phase, Phase::asleep);
        QCOMPARE(cell(3).labels[0].colour, p.asleepText);
    }

    // Twelve-hour texts are longer, so both the row's time and the cell labels must shrink.
    void twelveHourSizes()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        // With no hovered column and no proposal the focus is the present, 15:00.
        const QString time = r.store->time(r.store->focus(), r.store->homeRow());
        QCOMPARE(findText(grid->layout(), time)->font.pixelSize(), 27);
        QCOMPARE(findText(grid->layout(), time)->colour, Palette::dark().homeTime);
        r.store->setFormat(HourFormat::h12);
        // Asked again, because the text to look for changes with the format.
        const QString twelve = r.store->time(r.store->focus(), r.store->homeRow());
        QCOMPARE(twelve, QStringLiteral("3:00 PM"));
        QCOMPARE(findText(grid->layout(), twelve)->font.pixelSize(), 22);
        QCOMPARE(grid->layout().strips[0].cells[3].labels[0].text, QStringLiteral("1a"));
        QCOMPARE(grid->layout().strips[0].cells[3].labels[0].font.pixelSize(), 11);
    }

    void headerTexts()
    {
        Ribbon r(sixPlaces());
        r.fixture.writeHolidays(QStringLiteral("JP"), {{QStringLiteral("2025-01-08"), QStringLiteral("Nanakusa"), {}}});
        RibbonGrid* grid = r.show().grid();
        // Home has neither a difference nor an override: abbreviation and date only.
        QVERIFY(findText(grid->layout(), QStringLiteral("GMT · Tue 7 Jan")));
        QVERIFY(findText(grid->layout(), QStringLiteral("IST · Tue 7 Jan · +5:30")));
        // At 15:00 in London it is already the 8th in Tokyo, a public holiday there.
        const PlainControls::Control* badge = grid->control(QStringLiteral("badge:4"));
        // The badge's number is the row's id, 4 for Tokyo.
        QVERIFY(badge);
        QCOMPARE(badge->tooltip, QStringLiteral("Nanakusa: a public holiday in Japan"));
        const Scene::Text* text = findText(grid->layout(), QStringLiteral("Nanakusa"));
        QVERIFY(text);
        // A holiday has the off colour, while a plain weekend day has the mist colour, as
        // weekendBadge checks.
        QCOMPARE(text->colour, Palette::dark().offText);
    }

    void weekendBadge()
    {
        // Saturday 11 January.
        Ribbon r(sixPlaces(), utc(2025, 1, 11, 12));
        RibbonGrid* grid = r.show().grid();
        const Scene::Text* text = findText(grid->layout(), QStringLiteral("Saturday"));
        QVERIFY(text);
        QCOMPARE(text->colour, Palette::dark().mist);
        QCOMPARE(grid->control(QStringLiteral("badge:0"))->tooltip, QStringLiteral("Not a working day in London"));
    }

    void rowsFollowTheFocus()
    {
        Ribbon r(sixPlaces());
        RibbonGrid* grid = r.show().grid();
        QVERIFY(findText(grid->layout(), QStringLiteral("15:00")));
        // x 634 is in column 9, so the rows speak of 09:00 in London, five hours ahead of New
        // York.
        QTest::mouseMove(grid, QPoint(342 + 9 * 32 + 4, 100));
        QVERIFY(findText(grid->layout(), QStringLiteral("09:00")));
        QVERIFY(findText(grid->layout(), QStringLiteral("04:00"))); // New York
    }

    void tooltipsAreShownAsText()
    {
        QList<Place> places = sixPlaces();
        // A label that looks like markup: the tooltip must escape it, and the painted name must
        // keep it as it is.
        places[1].label = QStringLiteral("<b>Rome</b>");
        Ribbon r(places);
        RibbonGrid* grid = r.show().grid();
        // The hide button exists only while its row is hovered, so the pointer goes there before
        // the centre is asked for.
        QTest::mouseMove(grid, QPoint(500, int(rowTop(grid->layout(), 1) + 20)));
        const QPoint at = grid->centre(QStringLiteral("hide:1"));
        QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QApplication::sendEvent(grid, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
            PlainControls::tooltipMarkup(
                QStringLiteral("Hide <b>Rome</b> for now — left out of the email and the fairest hour")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Rome&lt;/b&gt;")));
        // The row's name is painted as it was typed.
        QVERIFY(findText(grid->layout(), QStringLiteral("<b>Rome</b>")));
        // Leaves no tooltip showing for the tests that follow.
        QToolTip::hideText();
    }

    // A move of the pointer paints only what it changed; painted over the last picture, that must give
    // the picture of the new state, pixel for pixel. Tokyo's holiday badge comes and goes with the focus.
    // The closed panel leaves the clock's ticks for later; it shows the present again when it opens, and a
    // row hidden meanwhile changes its size at once, since the panel is measured before it shows.
    void hiddenGridCatchesUpWhenShown()
    {
        Ribbon r(sixPlaces());
        RibbonPanel& panel = r.show();
        RibbonGrid* grid = panel.grid();
        // A copy, so it keeps the state from before the panel was hidden.
        const GridLayout before = grid->layout();
        QVERIFY(before.nowLine);
        panel.hide();

        r.fixture.clock.advance(2 * 3600);
        r.store->tick();
        // The tick only marks the grid as stale; the old now line stays, and nothing counts as
        // changed.
        QVERIFY(grid->stale());
        QCOMPARE(grid->layout().nowLine, before.nowLine);
        QVERIFY(GridLayout::changed(before, grid->layout()).isEmpty());

        r.store->hide(QStringLiteral("tokyo"));
        // The layout the grid ought to reach, built straight from the store after the row is
        // hidden and with the same solid setting as the shown panel.
        const GridLayout fresh
            = GridLayout::build(*r.store, Palette::of(colourScheme(grid)), false, grid->hoveredRow());
        // Proves that hiding the row shrinks the grid; otherwise the size checks below would pass
        // without any catching up.
        QVERIFY(fresh.size.height() < before.size.height());
        QCOMPARE(grid->sizeHint(), fresh.size.toSize());
        QCOMPARE(grid->size(), fresh.size.toSize());
        // Measured as the shell measures it: its layouts settled, the panel asks for a fresh panel's size.
        RibbonPanel other(*r.store, r.ui);
        // The shown panel has the dark scheme, so this one needs it too before the pictures can
        // match.
        applyColourScheme(&other, ColourScheme::dark);
        settle(other);
        settle(panel);
        QCOMPARE(panel.sizeHint(), other.sizeHint());

        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(!grid->stale());
        // Without this the next check could pass on a now line that had never moved.
        QVERIFY(grid->layout().nowLine != before.nowLine);
        QCOMPARE(grid->layout().nowLine, fresh.nowLine);
        QCOMPARE(grid->layout().rowTops, fresh.rowTops);
        QVERIFY(GridLayout::changed(fresh, grid->layout()).isEmpty());

        // Painted alike with a panel that was never hidden.
        settle(panel);
        QCOMPARE(renderPicture(panel), renderPicture(other));
    }

    // A panel drawn without ever being shown (the snapshot pictures) follows every change.
    void neverShownGridFollowsTheStore()
    {
        // Only the store is made here; the panel is built below and show() is never called on it.
        Ribbon r(sixPlaces());
        r.make();
        RibbonPanel panel(*r.store, r.ui);
        const std::optional<QRectF> nowLine = panel.grid()->layout().nowLine;
        r.fixture.clock.advance(2 * 3600);
        r.store->tick();
        QVERIFY(!panel.grid()->stale());
        QVERIFY(panel.grid()->layout().nowLine != nowLine);
    }

    void hoverRepaintsWhatChanged_data()
    {
        QTest::addColumn<bool>("proposal");
        QTest::addColumn<QList<int>>("columns"); // -1: the pointer leaves

        QTest::newRow("from column to column") << false << QList<int>{5, 6, 7};
        // Column 15 is midnight in Tokyo. The 7th is the holiday, so its badge shows at column 14
        // (23:00), is gone at 16 (01:00 on the 8th) and returns at 14.
        QTest::newRow("across Tokyo's midnight") << false << QList<int>{14, 16, 14};
        QTest::newRow("onto the grid and off it") << false << QList<int>{-1, 3, -1};
        QTest::newRow("with a proposal") << true << QList<int>{2, 20, -1};
    }

    // Keeps one picture and repaints only the changed region at each step, then compares it with a
    // picture painted from nothing. As the kept picture is never renewed, an area missed in one
    // step can also show up in later ones.
    void hoverRepaintsWhatChanged()
    {
        QFETCH(bool, proposal);
        QFETCH(QList<int>, columns);

        Ribbon r(sixPlaces());
        r.fixture.writeHolidays(QStringLiteral("JP"), {{QStringLiteral("2025-01-07"), QStringLiteral("Nanakusa"), {}}});
        r.make();
        if (proposal)
            r.store->place(utc(2025, 1, 7, 10));
        RibbonPanel panel(*r.store, r.ui);
        applyColourScheme(&panel, ColourScheme::dark);
        settle(panel);
        QImage picture;
        paintPicture(panel, picture);
        // Changed regions are in the grid's coordinates, the picture in the panel's.
        const QPoint offset = panel.grid()->mapTo(&panel, QPoint());
        QRegion all;
        for (int col : columns) {
            // Copied before the store changes, since the difference needs both states.
            const GridLayout before = panel.grid()->layout();
            r.store->setHoverCol(col < 0 ? std::nullopt : std::optional<int>(col));
            const QRegion dirty = GridLayout::changed(before, panel.grid()->layout()).translated(offset);
            all += dirty;
            // render puts the region's top-left corner at the target point.
            panel.render(&picture, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
            QImage whole;
            paintPicture(panel, whole);
            QCOMPARE(picture, whole);
        }
        // Far less than the panel: the strips under the outline stay as they were.
        qint64 area = 0;
        // The rectangles of a QRegion do not overlap, so their areas can be summed.
        for (const QRect& rect : all)
            area += qint64(rect.width()) * rect.height();
        // All the steps together must have repainted less than a quarter of the panel.
        QVERIFY2(area * 4 < qint64(panel.width()) * panel.height(), qPrintable(QString::number(area)));
        if (proposal)
            QVERIFY(all.isEmpty()); // the rows speak of the proposal, not of the hovered hour
    }
};

// Widgets need a QApplication, not just a core application.
TAVIMORE_TEST_MAIN(QApplication, RibbonGridTest)
#include "RibbonGridTest.moc"
