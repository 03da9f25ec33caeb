/*
 * Clicks on a letter of "7 Jan 2025" in the day-off field, types over what the click selected,
 * presses the add button and compares the day that reaches the store. Parts of the date that are
 * not typed keep their value from 7 January 2025.
 */
#include "../SettingsFixture.h"
#include "TestEnvironment.h"

#include <QDateEdit>
#include <QLineEdit>

// The date field as the week editor holds it, clicked and typed into as a user does.
class DateFieldTest : public QObject {
    Q_OBJECT

private slots:
    void clickedDateTakesTypedDigits_data()
    {
        QTest::addColumn<int>("letter"); // clicked in "7 Jan 2025"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::newRow("the day, two digits") << 0 << "25"
                                             << "2025-01-25";
        QTest::newRow("the day, one digit") << 0 << "3"
                                            << "2025-01-03";
        // Letter 8 is the third digit of the year, and letter 3 in the rows below is the "a" of
        // "Jan": a click inside a part is enough to pick it.
        QTest::newRow("the year, inside it") << 8 << "2026"
                                             << "2026-01-07";
        QTest::newRow("the month by name") << 3 << "Dec"
                                           << "2025-12-07";
        QTest::newRow("the month as digits") << 3 << "12"
                                             << "2025-12-07";
        QTest::newRow("a whole date from the day") << 0 << "24 Dec 2026"
                                                   << "2026-12-24";
        QTest::newRow("a whole date in digits") << 0 << "24122026"
                                                << "2026-12-24";
        // Read day first: 3/9/2026 is 3 September, not 9 March.
        QTest::newRow("a whole date with slashes") << 0 << "3/9/2026"
                                                   << "2026-09-03";
        QTest::newRow("the 31st of a 30-day month: its last day") << 0 << "31/4/2026"
                                                                  << "2026-04-30";
    }
    void clickedDateTakesTypedDigits()
    {
        QFETCH(int, letter);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        SettingsFixture f(4);
        f.open({}, 1);
        auto* date = f.find<QDateEdit>(QStringLiteral("dayOff"));
        auto* line = date->findChild<QLineEdit*>();
        // The letter positions and the expected keys in the rows all rest on this starting text.
        QCOMPARE(line->text(), QStringLiteral("7 Jan 2025"));
        // The middle of the letter, where the pointer falls; QLineEdit starts its text 2 in.
        const QFontMetricsF metrics(line->font());
        const qreal x = 2 + metrics.horizontalAdvance(line->text().left(letter))
            + metrics.horizontalAdvance(line->text().at(letter)) / 2;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(qRound(x), line->height() / 2));
        QTRY_VERIFY(date->hasFocus());
        // Focus and selection may arrive after the click returns, so both are waited for; digits
        // typed before the selection would join the old text instead of replacing it.
        QTRY_VERIFY(line->hasSelectedText());
        // The keys go to whichever widget holds the focus, as a user's would.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        f.click(f.find(QStringLiteral("addDayOff")));
        // Comparing the whole list also shows that one day was added and no more.
        QCOMPARE(f.store().config().places.at(1).daysOff, QStringList{key});
    }
};

TAVIMORE_TEST_MAIN(QApplication, DateFieldTest)
#include "DateFieldTest.moc"
