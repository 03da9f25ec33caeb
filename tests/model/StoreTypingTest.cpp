/*
 * Runs typing sessions against a Store and compares the proposal, shown day, query text and
 * validity they leave behind. startTyping() opens a session and previews its text, edit() sends
 * later texts, and finishTyping() either keeps the last preview or brings back the proposal and
 * day from before the session. backToNow() also ends a session but leaves nothing proposed. Each
 * test builds its own Typing, so no session carries over, and London is on GMT in January, so
 * London hours equal the expected UTC hours.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

namespace {

// London home with the default places, on Tue 7 Jan 2025 unless told otherwise.
struct Typing {
    StoreFixture fixture;
    // Borrowed from fixture.make() and not deleted here; the fixture member lives as long as this
    // pointer does.
    Store* store = nullptr;

    explicit Typing(const QDateTime& now = utc(2025, 1, 7, 15), bool rolling = false)
        : fixture(QStringLiteral("Europe/London"), now)
    {
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.rolling = rolling;
        // The config is written before make(), so that the store starts with the wanted view.
        fixture.writeConfig(c);
        store = &fixture.make();
    }

    // Hands out a non-const Store from a const object, so a test can hold a const Typing and still
    // change the store.
    Store* operator->() const { return store; }

    // What the ribbon's text field does on every edit.
    void edit(const QString& text) const
    {
        // The text goes in first, because preview() takes no argument and works from the query the
        // store holds.
        store->setTimeQuery(text);
        store->preview();
    }
};

} // namespace

class StoreTypingTest : public QObject {
    Q_OBJECT

private slots:
    void startTypingPreviewsTheDigit()
    {
        const Typing t;
        t->startTyping(QStringLiteral("9"));
        QCOMPARE(t->timeQuery(), std::optional<QString>(QStringLiteral("9")));
        // It is already 15:00, yet 9 stays on today: the calendar view does not skip hours that
        // have passed.
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 9)));
        QCOMPARE(t->dayOffset(), 0);
        QVERIFY(t->timeQueryValid());
    }

    void previewIsTheExactMoment()
    {
        // Placing by hand would snap 09:32 to 09:30; a typed time is kept as typed.
        const Typing t;
        t->startTyping(QStringLiteral("9"));
        t.edit(QStringLiteral("9:32"));
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 9, 32)));
    }

    void previewMovesTheShownDay()
    {
        const Typing t;
        t->setHoverCol(5);
        t->startTyping(QStringLiteral("9 tomorrow"));
        QCOMPARE(t->dayOffset(), 1);
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 8, 9)));
        // The column hovered on 7 January is dropped once the view moves to 8 January.
        QVERIFY(!t->hoverCol());
    }

    void aPastTimeTodayStaysOnToday()
    {
        const Typing t;
        t->startTyping(QStringLiteral("today 9am"));
        QCOMPARE(t->dayOffset(), 0);
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 9)));
    }

    void emptyTextBringsBackWhatWasThere()
    {
        const Typing t;
        t->changeDay(2);
        t->propose(14);
        const std::optional<QDateTime> before = t->proposal();
        QCOMPARE(before, std::optional<QDateTime>(utc(2025, 1, 9, 14)));

        t->startTyping(QStringLiteral("9 tomorrow"));
        // Tomorrow counts from today, not from the shown 9 January, so the offset is 1 and not 3.
        QCOMPARE(t->dayOffset(), 1);
        t.edit(QString());
        QCOMPARE(t->proposal(), before);
        QCOMPARE(t->dayOffset(), 2);
        // An empty text is still a query: the optional holds a value and the session stays open.
        QCOMPARE(t->timeQuery(), std::optional<QString>(QString()));
        QVERIFY(!t->timeQueryValid());
    }

    void unreadableTextKeepsTheLastPreview()
    {
        const Typing t;
        t->startTyping(QStringLiteral("9"));
        t.edit(QStringLiteral("9:60"));
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 9)));
        QCOMPARE(t->dayOffset(), 0);
        QVERIFY(!t->timeQueryValid());
        t.edit(QStringLiteral("9:6"));
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 9)));
    }

    void escRestores()
    {
        const Typing t;
        t->propose(11);
        t->startTyping(QStringLiteral("9"));
        t.edit(QStringLiteral("9 fri"));
        // Friday is 10 January, three days after Tuesday the 7th.
        QCOMPARE(t->dayOffset(), 3);
        t->finishTyping(false);
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 11)));
        QCOMPARE(t->dayOffset(), 0);
        QVERIFY(!t->timeQuery());
        QVERIFY(!t->timeQueryValid());
    }

    void escRestoresNoProposal()
    {
        const Typing t;
        t->startTyping(QStringLiteral("9 tomorrow"));
        t->finishTyping(false);
        // Having no proposal is also a state to restore, so the 8 January preview must go.
        QVERIFY(!t->proposal());
        QCOMPARE(t->dayOffset(), 0);
    }

    void returnKeeps()
    {
        const Typing t;
        t->propose(11);
        t->startTyping(QStringLiteral("9"));
        t.edit(QStringLiteral("9 tomorrow"));
        t->finishTyping(true);
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 8, 9)));
        QCOMPARE(t->dayOffset(), 1);
        QVERIFY(!t->timeQuery());
    }

    void validity()
    {
        const Typing t;
        QVERIFY(!t->timeQueryValid()); // not typing
        t->startTyping();
        QCOMPARE(t->timeQuery(), std::optional<QString>(QString()));
        QVERIFY(!t->proposal());
        QVERIFY(!t->timeQueryValid()); // the empty text
        t.edit(QStringLiteral("3pm est"));
        QVERIFY(t->timeQueryValid());
        t.edit(QStringLiteral("3pm xyz"));
        QVERIFY(!t->timeQueryValid());
        t->finishTyping(true);
        // Validity belongs to the open session, so it ends even when the preview is kept.
        QVERIFY(!t->timeQueryValid());
    }

    void backToNowEndsTypingWithoutRestoring()
    {
        const Typing t;
        t->propose(11);
        t->startTyping(QStringLiteral("9 tomorrow"));
        t->backToNow();
        QVERIFY(!t->timeQuery());
        QVERIFY(!t->proposal());
        // A late Esc from the field finds no typing to cancel and leaves the cleared state alone.
        t->finishTyping(false);
        // A restore at this point would bring back the 11:00 proposal from before the session.
        QVERIFY(!t->proposal());
        QCOMPARE(t->dayOffset(), 0);
    }

    void previewWithoutTypingDoesNothing()
    {
        const Typing t;
        t->propose(11);
        t->preview();
        QCOMPARE(t->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 11)));
    }

    // Each edit reads as it would typed afresh, not against the day an earlier edit moved to.
    void editsReadAgainstTheDayTypingBegan_data()
    {
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QDateTime>("proposal");
        QTest::addColumn<int>("dayOffset");
        // At 14:22, "1" (13:00) has passed today and previews tomorrow; "15" is still today.
        QTest::newRow("rolling view: 1 then 15")
            << true << utc(2025, 1, 7, 14, 22) << QStringList{"1", "15"} << utc(2025, 1, 7, 15) << 0;
        // "1" previews 13:00 on 8 January, one day ahead, where the strip runs from 02:00 on the
        // 8th to 02:00 on the 9th. Read against that strip, "1am" would land on 9 January; read
        // against the starting day it is 8 January at offset 0.
        QTest::newRow("rolling view: 1 then 1am")
            << true << utc(2025, 1, 7, 14, 22) << QStringList{"1", "1a", "1am"} << utc(2025, 1, 8, 1) << 0;
        // "9 fri" moves the view to 10 January; the last "9" must still come out on the 7th.
        QTest::newRow("calendar view: a day word taken back")
            << false << utc(2025, 1, 7, 15) << QStringList{"9", "9 fri", "9"} << utc(2025, 1, 7, 9) << 0;
    }

    void editsReadAgainstTheDayTypingBegan()
    {
        QFETCH(bool, rolling);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, edits);
        QFETCH(QDateTime, proposal);
        QFETCH(int, dayOffset);
        const Typing t(now, rolling);
        // Only the first text opens the session. The rest go through edit(), so all of them share
        // one starting day.
        t->startTyping(edits.first());
        for (const QString& text : edits.mid(1))
            t.edit(text);
        QCOMPARE(t->proposal(), std::optional<QDateTime>(proposal));
        QCOMPARE(t->dayOffset(), dayOffset);
        QVERIFY(t->timeQueryValid());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreTypingTest)
#include "StoreTypingTest.moc"
