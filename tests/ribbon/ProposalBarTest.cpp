/*
 * Takes the proposal bar through its three modes, the fairest hour, a proposed time and typing a
 * time, and checks its words, colours, buttons and size in each. The store holds the state: its
 * calls change what the bar shows, and clicks and key presses in the bar go back into the store.
 * The shape and layout can also be worked out from the store without a widget, which gives the
 * hidden bar something to be measured against. The last tests check that right-to-left names leave
 * the order of the times alone.
 */
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "look/Veskaran.h"
#include "places/OutsideText.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextLayout>

using RibbonTexts::BarMode;

namespace {

// A missing button ends this helper but not the test that called it, which goes on with the
// failure recorded.
void click(ProposalBar* bar, const QString& control)
{
    QVERIFY2(bar->control(control), qPrintable(control));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->centre(control));
}

// The pieces are joined with nothing between them, so a test can match words that run across
// several pieces. The spaces in the expected texts therefore belong to the pieces themselves.
QString said(const ProposalBar* bar)
{
    return Scene::texts(bar->layout().pieces).join(QString());
}

// The layout the bar would have if it were built now, from the same store and in the bar's own
// colour scheme. It does not touch the bar, so a stale bar stays stale.
ProposalBar::Layout fresh(Store& store, const ProposalBar* bar)
{
    return ProposalBar::build(store, Palette::of(colourScheme(bar)), false, {});
}

// What a hidden ribbon meets before it opens again.
enum class Change { tick, clearProposal, proposeOnADayOff, startTyping };

// A painted text laid out as it is drawn: with its own font and the text option of its glyphs, so the
// visual places of its characters can be compared.
struct Laid {
    // Must live as long as the line below, which only refers to it.
    QTextLayout layout;
    QTextLine line;

    explicit Laid(const Scene::Text& text)
        : layout(text.text, text.font)
    {
        // Without the option the text would be laid out with a default direction, and its order
        // could differ from what is painted.
        layout.setTextOption(text.glyphs.textOption());
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }

    // Where the characters [from, from + length) show, from the carets between them; a caret at the
    // edge of a run could belong to either side, so only the inner ones count.
    std::pair<qreal, qreal> span(qsizetype from, qsizetype length) const
    {
        // For the five characters of "14:00" at position 0 the carets 1 to 4 are read. The
        // starting values are extremes, so the first caret replaces both.
        qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
        for (qsizetype i = from + 1; i < from + length; ++i) {
            const qreal x = line.cursorToX(int(i));
            left = std::min(left, x);
            right = std::max(right, x);
        }
        return {left, right};
    }
    std::pair<qreal, qreal> span(const QString& text, const QString& part) const
    {
        const qsizetype at = text.indexOf(part);
        // A function that returns a value cannot use QVERIFY, so a part that is missing stops the
        // whole test program with a message.
        if (at < 0)
            qFatal("%s is not in %s", qPrintable(part), qPrintable(text));
        return span(at, part.size());
    }
};

} // namespace

// Both types are used as columns of the test tables, which need them known to Qt's type system.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(ProposalBar::Shape)

class ProposalBarTest : public QObject {
    Q_OBJECT
private slots:
    void modeAndBorder()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        const Palette& p = Palette::dark();
        QCOMPARE(bar->layout().mode, BarMode::fairest);
        QCOMPARE(bar->layout().border, p.chipBorder);
        r.store->propose(10);
        QCOMPARE(bar->layout().mode, BarMode::proposed);
        QCOMPARE(bar->layout().border, withOpacity(p.selected, 0.6));
        // Typing takes precedence: the bar is in typing mode although a proposal exists.
        r.store->startTyping(QStringLiteral("9"));
        QCOMPARE(bar->layout().mode, BarMode::typing);
        QCOMPARE(bar->layout().border, p.fair);
        // A widget counts as visible only when its parents are shown too, so this check needs the
        // panel on screen.
        QVERIFY(bar->field()->isVisible());
        // Finishing with true keeps the typed time, so the bar goes back to the proposed mode and
        // not to the fairest hour.
        r.store->finishTyping(true);
        QCOMPARE(bar->layout().mode, BarMode::proposed);
        QVERIFY(!bar->field()->isVisible());
        QCOMPARE(bar->width(), 1140);
        // Only a lower limit is checked here; solidLeavesTheButtonsOut() pins the exact height of
        // 46.
        QVERIFY(bar->height() >= 46);
    }

    void fairestSaysTheHourAndEveryPlace()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        const QDateTime fair = r.store->instant(r.store->fairestCol());
        const QString text = said(bar);
        QVERIFY2(
            text.startsWith(QStringLiteral("Fairest hour   ") + r.store->summary(fair).left(20)), qPrintable(text));
        // The key is offered only when the fairest hour lies outside the strip, which
        // fairestBeyondTheStripNamesItsDay() checks.
        QVERIFY(!text.contains(QStringLiteral("f to go there")));
        QCOMPARE(
            Scene::findText(bar->layout().pieces, QStringLiteral("Fairest hour   "))->colour, Palette::dark().fair);
        QVERIFY(bar->control(QStringLiteral("copy")));
        // The length buttons belong to a proposed time, but the fairest hour can be copied without
        // proposing it first.
        QVERIFY(!bar->control(QStringLiteral("segment:60")));
        QCOMPARE(bar->control(QStringLiteral("copy"))->tooltip,
            QStringLiteral("Copies each place's hour, start to end, ready to paste into an email"));
        click(bar, QStringLiteral("copy"));
        QCOMPARE(r.copies, 1);
    }

    void fairestBeyondTheStripNamesItsDay()
    {
        // At 20:00 the good hours of the 7th are over, so the fairest hour comes on the next day.
        Ribbon r({london()}, utc(2025, 1, 7, 20), QStringLiteral("Europe/London"), true);
        ProposalBar* bar = r.show().bar();
        const int fair = r.store->fairestCol();
        // The columns of the strip end at 23. This check makes sure that the clock chosen above
        // really leads past them; otherwise the day would not be named.
        QVERIFY(fair > 23);
        const QString day = r.store->date(r.store->instant(fair), r.store->homeRow());
        QCOMPARE(day, QStringLiteral("Wed 8 Jan"));
        QVERIFY(said(bar).startsWith(QStringLiteral("Fairest hour   Wed 8 Jan · ")
            + r.store->summary(r.store->instant(fair)) + QStringLiteral("   f to go there")));
        // The spaces in front are part of this piece, which is separate so that it can have a
        // colour of its own.
        QCOMPARE(
            Scene::findText(bar->layout().pieces, QStringLiteral("   f to go there"))->colour, Palette::dark().mist);
    }

    void proposedWithItsControls()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        // No length has been chosen, so the meeting takes one hour and ends at 10:00.
        r.store->propose(9);
        const QString text = said(bar);
        QVERIFY2(text.startsWith(QStringLiteral("Proposed   09:00–10:00 London")), qPrintable(text));
        QVERIFY(text.contains(r.store->summary(*r.store->proposal())));
        QCOMPARE(Scene::findText(bar->layout().pieces, r.store->summary(*r.store->proposal()))->colour,
            Palette::dark().mist);
        // The names are plain literals, so the loop can use them directly as failure messages.
        for (const char* name :
            {"segment:15", "segment:30", "segment:45", "segment:60", "earlier", "later", "clear", "copy"})
            QVERIFY2(bar->control(QString::fromLatin1(name)), name);
        QCOMPARE(bar->control(QStringLiteral("segment:60"))->tooltip, QStringLiteral("1 hour meeting (d)"));
        QCOMPARE(bar->control(QStringLiteral("earlier"))->tooltip, QStringLiteral("Earlier by 5 minutes (←)"));
        QCOMPARE(bar->control(QStringLiteral("clear"))->tooltip, QStringLiteral("Clear the proposed time (n)"));
        // The selected length is the filled one, in white.
        const Scene::Text* hour = Scene::findText(bar->layout().pieces, QStringLiteral("1 h"));
        QCOMPARE(hour->colour, QColor(Qt::white));
        QCOMPARE(hour->font.weight(), QFont::Bold);
        QCOMPARE(Scene::findText(bar->layout().pieces, QStringLiteral("15"))->colour, Palette::dark().mist);
    }

    void lengthPicker()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        r.store->propose(23);
        // The spy counts the stored changes, which tells a click that stores again from one that
        // does nothing, even when the length stays the same.
        QSignalSpy edits(r.store, &Store::configChanged);
        click(bar, QStringLiteral("segment:15"));
        QCOMPARE(r.store->duration(), 15);
        QCOMPARE(edits.count(), 1);
        // The selected length again still stores it.
        click(bar, QStringLiteral("segment:15"));
        QCOMPARE(edits.count(), 2);
        QCOMPARE(r.store->duration(), 15);
        QCOMPARE(Scene::findText(bar->layout().pieces, QStringLiteral("15"))->colour, QColor(Qt::white));
        click(bar, QStringLiteral("segment:60"));
        QCOMPARE(r.store->duration(), 60);
        // The chosen length is part of the configuration and not just of the present proposal.
        QCOMPARE(r.store->config().meetingMinutes, 60);
    }

    void nudgesAndClear()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        r.store->propose(9);
        const QDateTime nine = *r.store->proposal();
        // One step is 5 minutes, or 300 seconds. After one step later and two earlier the proposal
        // stands at 300 - 600 = -300 seconds from nine.
        click(bar, QStringLiteral("later"));
        QCOMPARE(*r.store->proposal(), nine.addSecs(300));
        click(bar, QStringLiteral("earlier"));
        click(bar, QStringLiteral("earlier"));
        QCOMPARE(*r.store->proposal(), nine.addSecs(-300));
        click(bar, QStringLiteral("copy"));
        QCOMPARE(r.copies, 1);
        // Moving to another day first shows that the clear button does more than drop the
        // proposal: it also brings the ribbon back to today.
        r.store->changeDay(1);
        click(bar, QStringLiteral("clear"));
        QCOMPARE(r.store->proposal(), std::nullopt);
        QCOMPARE(r.store->dayOffset(), 0);
        QCOMPARE(bar->layout().mode, BarMode::fairest);
    }

    void solidLeavesTheButtonsOut()
    {
        Ribbon r(sixPlaces());
        // The store is made first so that the proposal is already there when the solid panel is
        // built.
        r.make();
        r.store->propose(9);
        ProposalBar* bar = r.show(true).bar();
        QVERIFY(bar->controls().isEmpty());
        QVERIFY(said(bar).startsWith(QStringLiteral("Proposed   09:00–10:00 London")));
        // The mode changes while the solid bar is on show, and the new layout has to leave its
        // buttons out as well.
        r.store->backToNow();
        QVERIFY(bar->controls().isEmpty());
        QVERIFY(said(bar).startsWith(QStringLiteral("Fairest hour   ")));
        QCOMPARE(bar->height(), 46);
    }

    void offNotes()
    {
        Ribbon r(sixPlaces());
        r.fixture.writeHolidays(QStringLiteral("IN"), {{QStringLiteral("2025-01-07"), QStringLiteral("Pongal"), {}}});
        ProposalBar* bar = r.show().bar();
        // Nine in London is 14:30 in Pune, still on the 7th, so the holiday applies.
        r.store->propose(9);
        const QStringList notes = r.store->offNotes(*r.store->proposal());
        QCOMPARE(notes, QStringList{QStringLiteral("Pongal in Pune")});
        const Scene::Text* line = Scene::findText(bar->layout().pieces, QStringLiteral("Pongal in Pune"));
        QVERIFY(line);
        QCOMPARE(line->colour, Palette::dark().offText);
        // Kept to show that the note takes up height, which the bar gives back once the note is
        // gone.
        const qreal withNotes = bar->height();
        r.store->propose(20); // 01:30 on the 8th in Pune: no holiday there then
        QVERIFY(r.store->offNotes(*r.store->proposal()).isEmpty());
        QVERIFY(!Scene::findText(bar->layout().pieces, QStringLiteral("Pongal in Pune")));
        QVERIFY(bar->height() < withNotes);
    }

    void typingPreviewsAndReturnKeeps()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        // An earlier proposal at 3:00 gives the typed time something to replace, and the last
        // check something to differ from.
        r.store->propose(3);
        const QDateTime before = *r.store->proposal();
        r.store->startTyping(QStringLiteral("9"));
        QLineEdit* field = bar->field();
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("9"));
        QCOMPARE(field->placeholderText(), QStringLiteral("6:15 India · 7:30am NY · 18:00 London"));
        QVERIFY(Scene::findText(bar->layout().pieces, QStringLiteral("return to keep · esc to cancel")));
        // Focus arrives through the event loop, so the check is repeated until it holds. The first
        // key presses come after it.
        QTRY_VERIFY(field->hasFocus());

        // The keys are added to the 9 the field started with, giving 9:30. London is on UTC in
        // January, so the preview is 9:30 UTC.
        QTest::keyClicks(field, QStringLiteral(":30"));
        QCOMPARE(r.store->timeQuery(), std::optional<QString>(QStringLiteral("9:30")));
        QCOMPARE(*r.store->proposal(), utc(2025, 1, 7, 9, 30));
        // One more digit makes 9:309, which is no time. The query keeps what was typed, and the
        // bar explains what it expects.
        QTest::keyClicks(field, QStringLiteral("9"));
        QCOMPARE(r.store->timeQuery(), std::optional<QString>(QStringLiteral("9:309")));
        QVERIFY(Scene::findText(
            bar->layout().pieces, QStringLiteral("a time, then a place — or leave the place out for home")));
        QCOMPARE(*r.store->proposal(), utc(2025, 1, 7, 9, 30)); // an unreadable query keeps the last preview
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(r.store->timeQuery(), std::optional<QString>(QStringLiteral("9:30")));

        QTest::keyClick(field, Qt::Key_Return);
        // An absent query means that typing is over, while the proposal stays as last previewed.
        QCOMPARE(r.store->timeQuery(), std::nullopt);
        QCOMPARE(*r.store->proposal(), utc(2025, 1, 7, 9, 30));
        QVERIFY(*r.store->proposal() != before);
        QVERIFY(!field->isVisible());
    }

    void emptyFieldRestoresTheProposal()
    {
        Ribbon r(sixPlaces());
        ProposalBar* bar = r.show().bar();
        r.store->propose(3);
        const QDateTime before = *r.store->proposal();
        r.store->startTyping(QStringLiteral("9"));
        // Deleting the single character leaves typing mode on: the query is still present, only
        // without text. The preview of 9:00 is dropped and the proposal from before typing comes
        // back.
        QTest::keyClick(bar->field(), Qt::Key_Backspace);
        QCOMPARE(r.store->timeQuery(), std::optional<QString>(QString()));
        QCOMPARE(*r.store->proposal(), before);
        QVERIFY(Scene::findText(
            bar->layout().pieces, QStringLiteral("a time, then a place — or leave the place out for home")));
        // Typing shows no summary and no notes, whatever the proposal.
        QVERIFY(!Scene::findText(bar->layout().pieces, r.store->summary(before)));
    }

    // A hidden bar keeps the size build would give, from the shape it reads without building.
    void shapeIsWhatBuildGives_data()
    {
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("dayOff"); // Pongal in Pune on the 7th
        QTest::addColumn<int>("proposed"); // -1: none
        QTest::addColumn<bool>("typing");
        // After the mode, a shape says whether the fairest hour lies past the strip and whether
        // there is a line of notes; both are off when left out.
        QTest::addColumn<ProposalBar::Shape>("shape");
        using Shape = ProposalBar::Shape;
        QTest::newRow("fairest hour") << false << 15 << false << -1 << false << Shape{BarMode::fairest};
        QTest::newRow("fairest hour on a day off")
            << false << 15 << true << -1 << false << Shape{BarMode::fairest, false, true};
        // The rolling case has London as its only place, so the holiday in India brings no note
        // even though it is written.
        QTest::newRow("fairest hour past the strip")
            << true << 20 << true << -1 << false << Shape{BarMode::fairest, true};
        // The holiday is set, but 20:00 in London is already the 8th in Pune, so no note is
        // expected.
        QTest::newRow("proposed") << false << 15 << true << 20 << false << Shape{BarMode::proposed};
        QTest::newRow("proposed on a day off")
            << false << 15 << true << 9 << false << Shape{BarMode::proposed, false, true};
        // The proposal at 9 would bring a note, but typing mode leaves the notes out, so the shape
        // has none.
        QTest::newRow("typing, over a day off") << false << 15 << true << 9 << true << Shape{BarMode::typing};
    }
    void shapeIsWhatBuildGives()
    {
        QFETCH(bool, rolling);
        QFETCH(int, hour);
        QFETCH(bool, dayOff);
        QFETCH(int, proposed);
        QFETCH(bool, typing);
        QFETCH(ProposalBar::Shape, shape);
        Ribbon r(rolling ? QList<Place>{london()} : sixPlaces(), utc(2025, 1, 7, hour), QStringLiteral("Europe/London"),
            rolling);
        // The holidays are written before the store is made, so they are in place for its first
        // look.
        if (dayOff)
            r.fixture.writeHolidays(
                QStringLiteral("IN"), {{QStringLiteral("2025-01-07"), QStringLiteral("Pongal"), {}}});
        Store& store = r.make();
        if (proposed >= 0)
            store.propose(proposed);
        if (typing)
            store.startTyping(QStringLiteral("9"));
        // No panel is needed: both calls read the store alone. The quick answer and the one that
        // comes with a full build have to agree, or a hidden bar would take the wrong size.
        QCOMPARE(ProposalBar::shape(store), shape);
        QCOMPARE(ProposalBar::build(store, Palette::dark(), false, {}).shape, shape);
    }

    // The closed panel leaves the clock's ticks for later and shows the present when it opens again; a change
    // that alters the bar's size is worked out at once, as the panel is measured before it shows. A bar that
    // was never shown (the snapshot pictures) follows every change.
    void hiddenBarCatchesUpWhenShown_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<Change>("change");
        // True when the hidden bar may keep its old words and be stale until it is shown.
        QTest::addColumn<bool>("waits");
        QTest::newRow("a tick waits for the showing") << true << Change::tick << true;
        QTest::newRow("clearing the proposal resizes at once") << true << Change::clearProposal << false;
        QTest::newRow("a proposal on a day off brings its line at once") << true << Change::proposeOnADayOff << false;
        QTest::newRow("typing starts at once") << true << Change::startTyping << false;
        QTest::newRow("never shown: a tick is followed") << false << Change::tick << false;
    }
    void hiddenBarCatchesUpWhenShown()
    {
        QFETCH(bool, shownFirst);
        QFETCH(Change, change);
        QFETCH(bool, waits);
        // The rolling strip moves with the clock, and the fairest hour with it.
        Ribbon r(sixPlaces(), utc(2025, 1, 7, 15), QStringLiteral("Europe/London"), true);
        r.fixture.writeHolidays(QStringLiteral("IN"), {{QStringLiteral("2025-01-07"), QStringLiteral("Pongal"), {}}});
        std::unique_ptr<RibbonPanel> never;
        ProposalBar* bar = nullptr;
        if (shownFirst) {
            bar = r.show().bar();
        } else {
            // Built without show(), so r.panel stays empty and this bar is neither hidden nor
            // shown below. It is declared after r and so goes before the store and UI state it
            // uses.
            never = std::make_unique<RibbonPanel>(r.make(), r.ui);
            bar = never->bar();
        }
        // There has to be a proposal to clear. At 20:00 in London it is past midnight in Pune, so
        // the change of size comes from the mode and not from a holiday note.
        if (change == Change::clearProposal)
            r.store->propose(20);
        // The words and size are taken while the panel is still open, so they are what the bar
        // showed last before it was hidden.
        const QString before = said(bar);
        const QSize sizeBefore = bar->size();
        if (r.panel)
            r.panel->hide();

        switch (change) {
        case Change::tick:
            r.fixture.clock.advance(24 * 3600); // Wednesday's fairest hour becomes Thursday's
            r.store->tick();
            break;
        case Change::clearProposal:
            r.store->backToNow();
            break;
        case Change::proposeOnADayOff:
            r.store->propose(9);
            break;
        case Change::startTyping:
            r.store->startTyping(QStringLiteral("9"));
            break;
        }
        const ProposalBar::Layout now = fresh(*r.store, bar);
        const QString nowSaid = Scene::texts(now.pieces).join(QString());
        // Each change of the table has to alter the words; otherwise an old text and a new one
        // could not be told apart below.
        QVERIFY(nowSaid != before);
        // Holds whether the change waits or not: a hidden bar may have old words but never an old
        // size.
        QCOMPARE(bar->size(), now.size.toSize());
        if (waits) {
            QVERIFY(bar->stale());
            QCOMPARE(said(bar), before);
            QCOMPARE(bar->size(), sizeBefore);
        } else {
            // A change of several steps may leave its last steps for the showing, but never the size.
            QVERIFY(now.size.toSize() != sizeBefore || !shownFirst);
        }
        // A bar that was shown before may still lag behind in its words here, so only the one
        // never shown is compared at this point.
        if (!shownFirst)
            QCOMPARE(said(bar), nowSaid);

        if (r.panel) {
            r.panel->show();
            // Catching up belongs to being shown, so the checks wait until the window is exposed.
            // For the bar never shown nothing happens here, and they hold already.
            QVERIFY(QTest::qWaitForWindowExposed(r.panel.get()));
        }
        QVERIFY(!bar->stale());
        QCOMPARE(said(bar), nowSaid);
    }

    void rightToLeftNamesLeaveTheTimesInOrder()
    {
        // It is 11:00 in Cairo, so the proposal at 14:00 lies ahead on the same day. That is 12:00
        // in London, the time the summary must give there.
        Ribbon r(places(cairo, telAviv), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        ProposalBar* bar = r.show().bar();
        r.store->propose(14); // 14:00–15:00 in Cairo

        const Scene::Text* head = startingWith(bar->layout().pieces, QStringLiteral("14:00–15:00 "));
        QVERIFY(head);
        // The range begins with digits, which do not settle a direction, so the base direction has
        // to be set for the text as a whole.
        QCOMPARE(head->glyphs.textOption().textDirection(), Qt::LeftToRight);
        const Laid headLaid(*head);
        const auto start = headLaid.span(head->text, QStringLiteral("14:00"));
        const auto end = headLaid.span(head->text, QStringLiteral("15:00"));
        const auto home = headLaid.span(head->text, cairo);
        // The spans hold positions on the line and not in the string, so the end of one must not
        // pass the start of the next for them to read from left to right.
        QVERIFY2(start.second <= end.first, "the meeting reads from 14:00 to 15:00");
        QVERIFY2(end.second <= home.first, "the home place follows the range");

        // The summary starts with the home place and gives each place its own time after its name.
        const QString summary = r.store->summary(*r.store->proposal());
        const Scene::Text* line = startingWith(bar->layout().pieces, summary.left(8));
        QVERIFY(line);
        const Laid lineLaid(*line);
        const auto homeName = lineLaid.span(line->text, cairo);
        // The first 14:00 in the summary belongs to the home place, which comes first.
        const auto homeTime = lineLaid.span(line->text, QStringLiteral("14:00"));
        const auto london = lineLaid.span(line->text, QStringLiteral("London 12:00"));
        const auto middleName = lineLaid.span(line->text, telAviv);
        // The third place is also at 14:00. The search takes in the separator and "Tokyo" to reach
        // that time and not the home one.
        const auto middleTime = lineLaid.span(line->text, QStringLiteral("14:00  ·  Tokyo"));
        QVERIFY2(homeName.second <= homeTime.first, "home first, then its time");
        QVERIFY(homeTime.second <= london.first);
        QVERIFY2(london.second <= middleName.first, "the middle name stays in the middle");
        QVERIFY2(middleName.second <= middleTime.first, "a name is followed by its time");

        // The row's name reads right to left in its own place.
        const Scene::Text* name = Scene::findText(r.panel->grid()->layout().rows, isolated(cairo));
        QVERIFY(name);
        QCOMPARE(name->glyphs.textOption().textDirection(), Qt::LeftToRight);
        const Laid nameLaid(*name);
        // Caret 2 lies near the start of the name and the other near its end. In a right-to-left
        // run the start is further right, so the comparison is the reverse of those above.
        QVERIFY2(nameLaid.line.cursorToX(2) > nameLaid.line.cursorToX(int(name->text.size()) - 2),
            "the name's first letter is at its right");
    }

    void fairestLineKeepsHomeFirst()
    {
        Ribbon r(places(cairo, telAviv), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        ProposalBar* bar = r.show().bar();
        // The summary is worked out for whichever hour the store finds fairest, so the test holds
        // for the order of the places and not for a certain time.
        const QString summary = r.store->summary(r.store->instant(r.store->fairestCol()));
        const Scene::Text* line = startingWith(bar->layout().pieces, summary.left(8));
        QVERIFY(line);
        const Laid laid(*line);
        const auto homeName = laid.span(line->text, cairo);
        const auto london = laid.span(line->text, QStringLiteral("London"));
        // London follows the home place in the summary. If the Arabic name turned the line around,
        // London would stand to its left and this would fail.
        QVERIFY2(homeName.second <= london.first, "home first");
    }
};

// The bar and its text field are widgets, so a QApplication is needed here.
TAVIMORE_TEST_MAIN(QApplication, ProposalBarTest)
#include "ProposalBarTest.moc"
