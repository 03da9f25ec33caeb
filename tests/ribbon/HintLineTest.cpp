/*
 * Drives the ribbon's hint line with mouse clicks and with changes to the store and the UI state,
 * then reads back the texts, colours and buttons of its layout. A click on one of its buttons
 * changes the store or the UI state, and the line's layout follows before the next check, without
 * a turn of the event loop. The line shows one item at its left, either the hints, a travel banner
 * or a flash, with an update pill and the settings button at its right. Later tests hide the panel
 * to see which changes are put off.
 */
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "places/SnapshotMode.h"
#include "ribbon/HintLine.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonGrid.h"

#include <QApplication>

using RibbonTexts::HintItem;

namespace {

// Buttons are found by name and clicked at their centre, so no test depends on coordinates. When a
// button is missing, QVERIFY2 leaves only this helper: the failure is recorded, no click is sent
// and the calling test runs on.
void click(HintLine* line, const QString& control)
{
    QVERIFY2(line->control(control), qPrintable(control));
    QTest::mouseClick(line, Qt::LeftButton, {}, line->centre(control));
}

// The texts come in the order of the pieces, and the tests rely on it: the left item's words are
// first and the settings button's are last.
QStringList said(const HintLine* line)
{
    return Scene::texts(line->layout().pieces);
}

// At home in London with places London and New York, or away in New York.
Ribbon travelling()
{
    // At 15:00 UTC in January it is 15:00 in London and 10:00 in New York.
    return Ribbon(
        {london(), makePlace(QStringLiteral("New York"), QStringLiteral("NYC"), QStringLiteral("America/New_York"))},
        utc(2025, 1, 7, 15), QStringLiteral("America/New_York"), false, QStringLiteral("Europe/London"));
}

// What a hidden ribbon meets before it opens again.
enum class Change { tick, planFromHere, newerUpdate, flash, update };

} // namespace

Q_DECLARE_METATYPE(Change)

class HintLineTest : public QObject {
    Q_OBJECT
private slots:
    // Snapshot mode shows the banner and the pill even in a copied picture, so
    // copiedPictureShowsHintsWhileAway() would fail if the mode were already on.
    void initTestCase() { QVERIFY(!snapshotMode()); }

    void hintsAtHome()
    {
        Ribbon r(sixPlaces());
        HintLine* line = r.show().hintLine();
        QCOMPARE(line->layout().item, HintItem::hints);
        QCOMPARE(said(line).first(), RibbonTexts::hints());
        QCOMPARE(Scene::findText(line->layout().pieces, RibbonTexts::hints())->colour, Palette::dark().mist);
        QVERIFY(!line->control(QStringLiteral("update")));
        QCOMPARE(said(line).last(), QStringLiteral("Places & appearance"));
        // The settings button stands at the right end, 28 points in.
        QCOMPARE(line->control(QStringLiteral("settings"))->shape.boundingRect().right(), 1196.0 - 28);
    }

    void flashOutranksTheBanner()
    {
        Ribbon r = travelling();
        HintLine* line = r.show().hintLine();
        QVERIFY(r.store->away());
        QCOMPARE(line->layout().item, HintItem::travel);
        r.store->setFlash(QStringLiteral("Copied for email"));
        QCOMPARE(line->layout().item, HintItem::flash);
        QCOMPARE(said(line).first(), QStringLiteral("Copied for email"));
        QCOMPARE(
            Scene::findText(line->layout().pieces, QStringLiteral("Copied for email"))->colour, Palette::dark().fair);
        // The banner's buttons go with it, so they cannot be clicked while the flash covers them.
        QVERIFY(!line->control(QStringLiteral("travel:here")));
        // The flash only covers the banner and leaves the travel state alone, so clearing it
        // brings the same banner back.
        r.store->setFlash(std::nullopt);
        QCOMPARE(line->layout().item, HintItem::travel);
    }

    void travelBannerWalksThroughItsStates()
    {
        Ribbon r = travelling();
        HintLine* line = r.show().hintLine();
        QVERIFY(r.store->travelUndecided());
        // Taking the first three texts leaves out what stands at the right end. While the question
        // is open the banner offers both answers; once it is answered only the other choice
        // remains.
        QCOMPARE(said(line).mid(0, 3),
            (QStringList{QStringLiteral("This computer is on New York time."), QStringLiteral("Plan from New York"),
                QStringLiteral("Keep London")}));
        QCOMPARE(
            Scene::findText(line->layout().pieces, QStringLiteral("Plan from New York"))->colour, QColor(Qt::white));

        click(line, QStringLiteral("travel:here"));
        QVERIFY(r.store->planningHere());
        QCOMPARE(said(line).mid(0, 2),
            (QStringList{
                QStringLiteral("Planning from New York while you travel"), QStringLiteral("Plan from London")}));
        QCOMPARE(
            Scene::findText(line->layout().pieces, QStringLiteral("Plan from London"))->colour, Palette::dark().text);

        // The name travel:home stays the same while its words change: it reads "Keep London" while
        // the question is open and "Plan from London" once New York was chosen.
        click(line, QStringLiteral("travel:home"));
        QVERIFY(!r.store->planningHere());
        QVERIFY(!r.store->travelUndecided());
        QCOMPARE(said(line).mid(0, 2),
            (QStringList{
                QStringLiteral("On New York time · planning from London"), QStringLiteral("Plan from New York")}));

        // An answer is not final: after choosing London, New York can be chosen again from the
        // same banner.
        click(line, QStringLiteral("travel:here"));
        QVERIFY(r.store->planningHere());
    }

    void keepHomeAnswersTheQuestion()
    {
        Ribbon r = travelling();
        HintLine* line = r.show().hintLine();
        click(line, QStringLiteral("travel:home"));
        QVERIFY(!r.store->travelUndecided());
        QVERIFY(r.store->config().travel);
        // Staying with home is stored as an answer of its own: the travel setting holds a value
        // whose here is false, instead of being left without one.
        QCOMPARE(r.store->config().travel->here, false);
    }

    void copiedPictureShowsHintsWhileAway()
    {
        Ribbon r = travelling();
        r.ui.setUpdateReady(QStringLiteral("1.4"));
        // The computer is away and an update is ready, but with the first argument true the panel
        // is a picture to be copied, and it shows neither.
        HintLine* line = r.show(true, true).hintLine();
        QCOMPARE(line->layout().item, HintItem::hints);
        QVERIFY(!line->control(QStringLiteral("update")));
    }

    void updatePill()
    {
        Ribbon r(sixPlaces());
        HintLine* line = r.show().hintLine();
        int asked = 0;
        r.ui.onUpdates = [&asked] { ++asked; };
        r.ui.setUpdateReady(QStringLiteral("1.4"));
        const PlainControls::Control* pill = line->control(QStringLiteral("update"));
        QVERIFY(pill);
        QCOMPARE(pill->tooltip, QStringLiteral("Tavimore 1.4 is ready (u)"));
        QVERIFY(said(line).contains(QStringLiteral("Update to 1.4")));
        click(line, QStringLiteral("update"));
        QCOMPARE(asked, 1);
        // The pill stands just before the settings button.
        QVERIFY(pill->shape.boundingRect().right()
            < line->control(QStringLiteral("settings"))->shape.boundingRect().left());
        r.ui.setUpdateReady(std::nullopt);
        QVERIFY(!line->control(QStringLiteral("update")));
    }

    void settingsButton()
    {
        Ribbon r(sixPlaces());
        HintLine* line = r.show().hintLine();
        QCOMPARE(line->control(QStringLiteral("settings"))->tooltip,
            QStringLiteral("Add, remove or pin places; light or dark (s)"));
        click(line, QStringLiteral("settings"));
        QVERIFY(r.ui.settingsShown());
    }

    void withoutHintsAGapRemains()
    {
        Ribbon r(sixPlaces());
        RibbonPanel& with = r.show(false, true);
        // Both heights are copied as plain numbers before r shows another panel, so nothing below
        // depends on the first panel still being there.
        const int withHeight = with.height();
        const int lineHeight = with.hintLine()->height();
        RibbonPanel& without = r.show(false, false);
        QVERIFY(!without.hintLine());
        // A fixed gap of 18 takes the place of the line. Together with the next check this means
        // that the panel with hints is as high as the grid, the bar, the line and 6 more.
        QCOMPARE(without.height(), withHeight - lineHeight + 18);
        QCOMPARE(without.height(), without.grid()->height() + without.bar()->height() + 18 + 6);
    }

    // The closed panel leaves changes that keep the line's size for later and shows the present when it opens
    // again; a change of size is worked out at once, as the panel is measured before it shows. A line that
    // was never shown (the snapshot pictures) follows every change.
    void hiddenLineCatchesUpWhenShown_data()
    {
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<Change>("change");
        // A change that waits leaves the line stale, with its old words, until the panel is shown.
        QTest::addColumn<bool>("waits");
        QTest::newRow("a tick waits for the showing") << true << Change::tick << true;
        QTest::newRow("a new banner waits") << true << Change::planFromHere << true;
        QTest::newRow("a newer update waits") << true << Change::newerUpdate << true;
        QTest::newRow("a flash comes at once") << true << Change::flash << false;
        QTest::newRow("the update pill comes at once") << true << Change::update << false;
        QTest::newRow("never shown: a new banner is followed") << false << Change::planFromHere << false;
    }
    void hiddenLineCatchesUpWhenShown()
    {
        QFETCH(bool, shownFirst);
        QFETCH(Change, change);
        QFETCH(bool, waits);
        Ribbon r = travelling();
        // A pill has to be there already, so that going from 1.4 to 1.5 changes its words but not
        // the line's size. Without it this would be the case of a pill appearing, which is not put
        // off.
        if (change == Change::newerUpdate)
            r.ui.setUpdateReady(QStringLiteral("1.4"));
        std::unique_ptr<RibbonPanel> never;
        HintLine* line = nullptr;
        if (shownFirst) {
            line = r.show().hintLine();
        } else {
            // This panel is built directly and not through show(), so r.panel stays empty and the
            // hiding and showing below are skipped. It uses r's store and UI state, and being
            // declared after r it is destroyed before them.
            never = std::make_unique<RibbonPanel>(r.make(), r.ui);
            line = never->hintLine();
        }
        const QStringList before = said(line);
        if (r.panel)
            r.panel->hide();

        switch (change) {
        case Change::tick:
            r.fixture.clock.advance(3600);
            r.store->tick();
            break;
        case Change::planFromHere:
            r.store->planFromHere(true);
            break;
        case Change::newerUpdate:
            r.ui.setUpdateReady(QStringLiteral("1.5"));
            break;
        case Change::flash:
            r.store->setFlash(QStringLiteral("Copied for email"));
            break;
        case Change::update:
            r.ui.setUpdateReady(QStringLiteral("1.4"));
            break;
        }
        // The expected layout is built from the present state with the palette the line itself
        // would use, so it can be compared with what the line still shows.
        const HintLine::Layout now = HintLine::build(*r.store, r.ui, Palette::of(colourScheme(line)), false);
        const QStringList nowSaid = Scene::texts(now.pieces);
        // A guard on the table: the tick leaves the words as they were, and each other change has
        // to alter them, or comparing old words with new ones would prove nothing.
        QVERIFY((change == Change::tick) == (nowSaid == before));
        QCOMPARE(line->stale(), waits);
        QCOMPARE(said(line), waits ? before : nowSaid);
        // The size has to be right even while the words are old, because the hidden panel is
        // measured from it.
        QCOMPARE(line->size(), now.size.toSize());

        if (r.panel) {
            r.panel->show();
            // The line catches up as part of being shown, so the test waits until the window is
            // really on screen.
            QVERIFY(QTest::qWaitForWindowExposed(r.panel.get()));
        }
        QVERIFY(!line->stale());
        QCOMPARE(said(line), nowSaid);
    }

    // Last: snapshot mode cannot be switched off again in this process.
    void snapshotPicturesShowBannerAndPill()
    {
        setSnapshotMode();
        Ribbon r = travelling();
        r.ui.setUpdateReady(QStringLiteral("1.4"));
        HintLine* line = r.show(true, true).hintLine();
        // The same call to show() as in copiedPictureShowsHintsWhileAway() gives the opposite
        // result here, because of the mode alone.
        QCOMPARE(line->layout().item, HintItem::travel);
        QVERIFY(line->control(QStringLiteral("update")));
    }
};

// The line is a widget, so the tests need a QApplication.
TAVIMORE_TEST_MAIN(QApplication, HintLineTest)
#include "HintLineTest.moc"
