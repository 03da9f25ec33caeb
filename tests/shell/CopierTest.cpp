#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "fakes/FakeClipboard.h"
#include "fakes/FakeScheduler.h"
#include "look/NotchUI.h"
#include "ribbon/RenderRibbon.h"
#include "shell/Copier.h"

#include <QApplication>
#include <QImage>

namespace {

const QString dash = QStringLiteral("\u2014");

// London (home), New York and Tokyo on Tuesday 7 January 2025 at 15:00 UTC, calendar-day view, a
// 60-minute meeting.
struct Copying {
    // Members are destroyed in reverse order, so the copier goes first, while the store,
    // clipboard, scheduler and context it was given still exist. Keep it declared last.
    StoreFixture fixture;
    Store* store = nullptr;
    FakeClipboard clipboard;
    FakeScheduler scheduler;
    QObject context;
    // What the renderer hands back. It is read at each call, so a test can change or reset it
    // after construction; no value means the render failed.
    std::optional<QByteArray> picture = QByteArray("\x89PNG picture");
    int renders = 0;
    std::unique_ptr<Copier> copier;

    explicit Copying(int places = 3)
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = {makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London"), true),
            makePlace(QStringLiteral("New York"), QStringLiteral("NYC"), QStringLiteral("America/New_York")),
            makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo"))};
        // Cuts the list from the end, so London stays as home: 1 leaves London alone, 3 keeps all.
        // A count above 3 would add blank places.
        c.places.resize(places);
        c.meetingMinutes = 60;
        fixture.writeConfig(c);
        store = &fixture.make();
        copier = std::make_unique<Copier>(
            *store, clipboard, scheduler,
            [this] {
                // The lambda holds this, so a Copying must stay where it was built; a copy or move
                // would leave the renderer pointing at the old object.
                ++renders;
                return picture;
            },
            &context);
    }

    // Turns an absent message into the word "none", so tests compare plain strings and a failure
    // prints something readable.
    QString flash() const { return store->flash().value_or(QStringLiteral("none")); }
};

} // namespace

class CopierTest : public QObject {
    Q_OBJECT

private slots:
    void messages()
    {
        QCOMPARE(Copier::inviteMessage(QStringLiteral("09:00–10:00"), 1),
            QStringLiteral("Copied 09:00–10:00 for 1 places ") + dash + QStringLiteral(" paste it into the email"));
        QCOMPARE(Copier::textMessage(),
            QStringLiteral("Copied the times as text ") + dash + QStringLiteral(" paste them into a message"));
        QCOMPARE(Copier::pictureMessage(),
            QStringLiteral("Copied as a picture ") + dash + QStringLiteral(" paste it to the people in the meeting"));
    }

    void invite_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("proposal");
        QTest::addColumn<bool>("hideAll");
        QTest::addColumn<QString>("message");

        // The three places share no working hour; the fairest for London, New York and Tokyo is 08:00 UTC.
        QTest::newRow("the proposal") << 3 << true << false
                                      << "Copied 10:00–11:00 for 3 places — paste it into the email";
        QTest::newRow("the fairest hour without a proposal")
            << 3 << false << false << "Copied %1 for 3 places — paste it into the email";
        QTest::newRow("one place is still places")
            << 1 << true << false << "Copied 10:00–11:00 for 1 places — paste it into the email";
        QTest::newRow("every row hidden counts every place")
            << 3 << true << true << "Copied 10:00–11:00 for 3 places — paste it into the email";
    }

    void invite()
    {
        QFETCH(int, places);
        QFETCH(bool, proposal);
        QFETCH(bool, hideAll);
        QFETCH(QString, message);

        Copying c(places);
        if (proposal)
            c.store->place(utc(2025, 1, 7, 10));
        // Hiding comes after the proposal and before the copy, to show that the count in the
        // message still includes hidden rows.
        if (hideAll) {
            for (const Row& row : c.store->rows())
                c.store->toggleHidden(row);
        }
        // The expected moment is worked out before copying: the proposal if there is one,
        // otherwise the fairest column. London is on UTC in January, so a proposal at 10:00 UTC
        // with a 60-minute meeting reads 10:00–11:00.
        const QDateTime moment = c.store->proposal().value_or(c.store->instant(c.store->fairestCol()));
        if (message.contains(QLatin1String("%1")))
            message = message.arg(c.store->range(moment, c.store->homeRow()));
        c.copier->copyInvite();
        QCOMPARE(c.clipboard.text, std::optional<QString>(c.store->emailText(moment)));
        QVERIFY(!c.clipboard.png);
        QCOMPARE(c.flash(), message);
    }

    void fairestHourIsCopiedWithoutAProposal()
    {
        Copying c;
        const int fair = c.store->fairestCol();
        c.copier->copyInvite();
        QVERIFY(c.clipboard.text->contains(c.store->time(c.store->instant(fair), c.store->homeRow())));
        // Falling back to the fairest hour must not leave a proposal behind in the store.
        QVERIFY(!c.store->proposal());
    }

    void textIsTheTimesAtTheFocus()
    {
        Copying c;
        // Column 9 of the London day is 09:00 UTC, as London has no offset in January.
        c.store->setHoverCol(9);
        c.copier->copyText();
        QCOMPARE(c.clipboard.text, std::optional<QString>(c.store->asText(utc(2025, 1, 7, 9))));
        QCOMPARE(c.flash(), Copier::textMessage());
    }

    void pictureAlone()
    {
        Copying c;
        c.clipboard.setText(QStringLiteral("before"));
        c.copier->copyPicture();
        QCOMPARE(c.clipboard.png, c.picture);
        // The picture replaces the earlier text instead of sitting beside it.
        QVERIFY(!c.clipboard.text);
        QCOMPARE(c.flash(), Copier::pictureMessage());
    }

    // Nothing reached the clipboard, so nothing may say it did; an older message keeps its time.
    void nothingChanges_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("rendered");

        QTest::newRow("a refused invite") << "invite" << true << true;
        QTest::newRow("refused times") << "text" << true << true;
        QTest::newRow("a refused picture") << "picture" << true << true;
        // Here the clipboard would accept a picture, so the missing render alone has to stop the
        // copy.
        QTest::newRow("a failed render") << "picture" << false << false;
    }

    void nothingChanges()
    {
        QFETCH(QString, what);
        QFETCH(bool, refused);
        QFETCH(bool, rendered);

        Copying c;
        c.clipboard.setText(QStringLiteral("before"));
        // Refusal starts only after "before" is stored, or that text would be refused too.
        c.clipboard.refusing = refused;
        if (!rendered)
            c.picture.reset();
        c.copier->flash(QStringLiteral("older"));
        c.scheduler.advance(1000);
        if (what == QLatin1String("invite"))
            c.copier->copyInvite();
        else if (what == QLatin1String("text"))
            c.copier->copyText();
        else
            c.copier->copyPicture();
        QCOMPARE(c.clipboard.text, std::optional<QString>(QStringLiteral("before")));
        QVERIFY(!c.clipboard.png);
        QCOMPARE(c.flash(), QStringLiteral("older"));
        // 1000 + 1499 = 2499, one short of clearing. The failed copy at 1000 has neither replaced
        // the older message nor extended it.
        c.scheduler.advance(1499);
        QCOMPARE(c.flash(), QStringLiteral("older"));
        c.scheduler.advance(1);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    void emptyPictureIsNoPicture()
    {
        Copying c;
        // A value that holds no bytes, unlike a failed render, which gives no value; both must
        // leave the clipboard alone.
        c.picture = QByteArray();
        c.copier->copyPicture();
        QCOMPARE(c.clipboard.sets, 0);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    // The first clearing finds its own text and clears it, early for the second copy.
    void sameTextTwice()
    {
        Copying c;
        c.copier->copyText();
        c.scheduler.advance(1000);
        c.copier->copyText();
        QCOMPARE(c.flash(), Copier::textMessage());
        // Now at 2500: the clearing set at 0 matches the text and removes it, only 1500 after the
        // second copy. The second clearing, at 3500, finds nothing left.
        c.scheduler.advance(1500);
        QCOMPARE(c.flash(), QStringLiteral("none"));
        c.scheduler.advance(1000);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    // The first clearing finds another text and leaves it; the picture's message keeps its full time.
    void textThenPicture()
    {
        Copying c;
        c.copier->copyText();
        c.scheduler.advance(1000);
        c.copier->copyPicture();
        c.scheduler.advance(1500);
        QCOMPARE(c.flash(), Copier::pictureMessage());
        // Reaches 3499; the picture was copied at 1000, so its own clearing is due at 3500.
        c.scheduler.advance(999);
        QCOMPARE(c.flash(), Copier::pictureMessage());
        c.scheduler.advance(1);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    void flashNothingClearsAtOnce()
    {
        Copying c;
        c.copier->flash(QStringLiteral("older"));
        c.copier->flash(std::nullopt);
        QCOMPARE(c.flash(), QStringLiteral("none"));
        // Flashing nothing schedules no clearing of its own. The one pending belongs to "older",
        // and it later runs harmlessly on an empty message.
        QCOMPARE(c.scheduler.pending(), 1);
        c.scheduler.advance(2500);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    void clearingDiesWithItsContext()
    {
        auto c = std::make_unique<Copying>();
        auto context = std::make_unique<QObject>();
        Copier copier(*c->store, c->clipboard, c->scheduler, {}, context.get());
        copier.copyText();
        // The context must go before time advances, since its end is what cancels the clearing;
        // the message then stays past 2500. The renderer can be empty because copying text doesn't
        // call it.
        context.reset();
        c->scheduler.advance(2500);
        QCOMPARE(c->flash(), Copier::textMessage());
    }

    void withoutAContextTheStoreHoldsTheClearing()
    {
        Copying c;
        // With a null context the clearing must still run, so the message is gone at 2500.
        Copier copier(*c.store, c.clipboard, c.scheduler, {}, nullptr);
        copier.copyText();
        c.scheduler.advance(2500);
        QCOMPARE(c.flash(), QStringLiteral("none"));
    }

    // The copied picture: solid, without hints, two pixels a point.
    void ribbonPicture()
    {
        Copying c;
        NotchUI ui;
        const std::optional<QByteArray> png = ribbonPng(*c.store, ui, ColourScheme::light);
        QVERIFY(png);
        QImage image;
        QVERIFY(image.loadFromData(*png, "PNG"));
        // At two pixels a point, 2392 pixels is a ribbon 1196 points wide.
        QCOMPARE(image.width(), 2392);
        const QImage onScreen = renderRibbon(*c.store, ui, ColourScheme::light, true, false);
        QCOMPARE(image.size(), onScreen.size());
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
TAVIMORE_TEST_MAIN(QApplication, CopierTest)
#include "CopierTest.moc"
