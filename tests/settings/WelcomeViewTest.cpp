/*
 * Builds a WelcomeView on a store from StoreFixture and checks its wording, what its buttons and
 * Return report, where the buttons sit, that wrapped labels have room, and the colours it paints.
 * Card makes the view, gives it a scheme and settles it before a test reads it, and gathers the
 * callback's answers in order. Points come from the view's own choosePlacesCentre() and
 * gotItCentre(). Clicks take them in view coordinates, while picture probes double them, since the
 * picture has two pixels to the point.
 */
#include "Colours.h"
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "look/Palette.h"
#include "look/Picture.h"
#include "settings/WelcomeView.h"

#include <QApplication>
#include <QLabel>

namespace {

struct Card {
    StoreFixture fixture;
    NotchUI ui;
    QList<bool> done;
    // Declared last, so it is destroyed first, while the store, the ui and the list its callback
    // appends to are still there.
    std::unique_ptr<WelcomeView> view;

    explicit Card(ColourScheme scheme = ColourScheme::dark)
    {
        fixture.make();
        // The callback holds this Card's address, so a Card has to stay where it was built. It
        // gets true for "Choose my places" and false for "Got it" or Return.
        view = std::make_unique<WelcomeView>(*fixture.store, ui, [this](bool places) { done.append(places); });
        applyColourScheme(view.get(), scheme);
        settle(*view);
    }

    QStringList texts() const
    {
        QStringList all;
        // findChildren walks the tree in child order, so first() on the result is the first label
        // in the card.
        for (const QLabel* label : view->findChildren<QLabel*>())
            all.append(label->text());
        return all;
    }
};

QColor at(const QImage& image, QPoint point)
{
    // Takes a point in view coordinates: (310, 20) reads the pixel at (620, 40).
    return image.pixelColor(point * 2);
}

// A click lands on the child under the point, as a real one would.
void click(QWidget* view, QPoint point)
{
    QWidget* target = view->childAt(point);
    // QVERIFY records the failure and returns from this helper, so a null target is not used
    // below.
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view, point));
}

} // namespace

class WelcomeViewTest : public QObject {
    Q_OBJECT
private slots:
    void theCardSaysWhatTheNotchDoes()
    {
        Card card;
        const QStringList texts = card.texts();
        QCOMPARE(texts.first(), QStringLiteral("Tavimore"));
        QVERIFY(texts.contains(QStringLiteral("The time elsewhere, tucked into your notch.")));
        QVERIFY(texts.contains(QStringLiteral("Rest your pointer on the notch")));
        // The hot key as this desktop writes it, and the typed example in curly quotes.
        QVERIFY(texts.contains(QStringLiteral("Click it, or press Super+Alt+T")));
        QVERIFY(texts.contains(QStringLiteral("Click an hour, nudge it five minutes at a time, or type "
                                              "\u201c7:30am NY tue\u201d. Then copy it for an email.")));
        QVERIFY(texts.contains(QStringLiteral("Right-click the notch for Places & appearance. Tavimore opens when you "
                                              "log in; you can switch that off there.")));
        // Plain text shows characters that look like markup as they are typed.
        for (const QLabel* label : card.view->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void buttonsAndReturnReportTheWayOn()
    {
        Card card;
        click(card.view.get(), card.view->choosePlacesCentre());
        // The whole list is compared after every action, so a button that reported twice would
        // fail as surely as one that stayed silent.
        QCOMPARE(card.done, QList<bool>{true});
        click(card.view.get(), card.view->gotItCentre());
        QCOMPARE(card.done, (QList<bool>{true, false}));
        QTest::keyClick(card.view.get(), Qt::Key_Return);
        QCOMPARE(card.done, (QList<bool>{true, false, false}));
        // The card itself leaves the store as it was.
        QVERIFY(!card.fixture.store->config().welcomed);
    }

    void buttonsSitAtTheTrailingEdge()
    {
        Card card;
        const QPoint choose = card.view->choosePlacesCentre();
        const QPoint gotIt = card.view->gotItCentre();
        const QWidget* chooseButton = card.view->childAt(choose);
        const QWidget* gotItButton = card.view->childAt(gotIt);
        QVERIFY(chooseButton && gotItButton && chooseButton != gotItButton);
        // Both corners are mapped into the card's coordinates, so the two buttons can be compared
        // with each other and with the card's width of 620.
        const QRect a(chooseButton->mapTo(card.view.get(), QPoint(0, 0)), chooseButton->size());
        const QRect b(gotItButton->mapTo(card.view.get(), QPoint(0, 0)), gotItButton->size());
        // 12 between them, "Got it" against the 32-point margin, on one line.
        QCOMPARE(b.left() - (a.right() + 1), 12);
        QCOMPARE(b.right() + 1, 620 - 32);
        QCOMPARE(a.center().y(), b.center().y());
        // Padded 16 and 20 either side of labels of the same font, 8 above and below.
        const QFontMetricsF metrics(hanken(14, QFont::DemiBold));
        // Two paddings of 16 make 32, two of 20 make 40 and two of 8 make 16. The slack of 1 takes
        // up the rounding of fractional text metrics to whole widget sizes.
        QVERIFY(std::abs(a.width() - (metrics.horizontalAdvance(QStringLiteral("Choose my places")) + 32)) <= 1);
        QVERIFY(std::abs(b.width() - (metrics.horizontalAdvance(QStringLiteral("Got it")) + 40)) <= 1);
        QVERIFY(std::abs(b.height() - (metrics.height() + 16)) <= 1);
    }

    void wrappedTextsAreNeverCut()
    {
        Card card;
        for (const QLabel* label : card.view->findChildren<QLabel*>()) {
            if (!label->wordWrap())
                continue;
            // heightForWidth() is the height the text needs at the width the label really got; a
            // smaller label would lose its last line.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            // Taller than one line means that the text truly wraps here; a text on a single line
            // would make the check above prove little.
            QVERIFY(label->heightForWidth(label->width()) > QFontMetrics(label->font()).height());
        }
    }

    void bothPalettes_data()
    {
        QTest::addColumn<ColourScheme>("scheme");
        QTest::newRow("dark") << ColourScheme::dark;
        QTest::newRow("light") << ColourScheme::light;
    }

    void bothPalettes()
    {
        QFETCH(ColourScheme, scheme);
        const Palette& colours = Palette::of(scheme);
        Card card(scheme);
        QCOMPARE(card.view->content()->width(), 620);
        const QImage picture = renderPicture(*card.view);
        // Twice the content's 620, the scale that at() counts on.
        QCOMPARE(picture.width(), 1240);

        // "Got it": white on the button colour; "Choose my places": on a chip. Probed at the buttons' left
        // inner edges, clear of the labels.
        const QPoint gotIt = card.view->gotItCentre();
        const QPoint choose = card.view->choosePlacesCentre();
        // Both are laid over the card's backdrop, read just above them.
        const QColor backdrop = at(picture, gotIt - QPoint(0, 22));
        const QColor button = at(picture, gotIt - QPoint(28, 0));
        QVERIFY2(near(button, over(colours.button, backdrop)), describeColours(button, over(colours.button, backdrop)));
        const QColor chip = at(picture, choose - QPoint(70, 0));
        QVERIFY2(near(chip, over(colours.chip, backdrop)), describeColours(chip, over(colours.chip, backdrop)));
        // Where the strokes of the letters fall depends on the font, so the row through the
        // label's middle is searched from 20 left to 20 right, and one white point is enough.
        bool white = false;
        for (int dx = -20; dx <= 20 && !white; ++dx)
            white = near(at(picture, gotIt + QPoint(dx, 0)), QColor(Qt::white));
        QVERIFY2(white, "the Got it label is white");
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the code moc generates for it has to be
// included here, after the class.
TAVIMORE_TEST_MAIN(QApplication, WelcomeViewTest)
#include "WelcomeViewTest.moc"
