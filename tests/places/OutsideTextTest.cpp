/*
 * Checks how text is made ready for drawing: what isolated() wraps in U+2068 and U+2069, which
 * characters oneLine() turns into spaces, and that embedded() does both. Qt Test runs each of the
 * first two tests once per row of the _data slot named after it, and QFETCH reads the row's
 * columns by name.
 */
#include "TestEnvironment.h"

#include "places/OutsideText.h"

class OutsideTextTest : public QObject {
    Q_OBJECT

private slots:
    void isolated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");

        QTest::newRow("left to right stays as it is")
            << QStringLiteral("São Paulo (2)") << QStringLiteral("São Paulo (2)");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("arabic") << QStringLiteral("القاهرة") << QStringLiteral("\u2068القاهرة\u2069");
        QTest::newRow("hebrew after latin")
            << QStringLiteral("TLV תל אביב") << QStringLiteral("\u2068TLV תל אביב\u2069");
        QTest::newRow("arabic digits") << QStringLiteral("\u0661\u0662") << QStringLiteral("\u2068\u0661\u0662\u2069");
        QTest::newRow("an override of its own")
            << QStringLiteral("\u202Eabc") << QStringLiteral("\u2068\u202Eabc\u2069");
        // The text's own U+2069 has no opener, so it would end the outer isolate after "abc" and
        // let the override reach whatever is drawn next. It is dropped, while the override stays,
        // held inside the outer pair.
        QTest::newRow("a pop that would close ours")
            << QStringLiteral("abc\u2069\u202Edef") << QStringLiteral("\u2068abc\u202Edef\u2069");
        // Needs two closers: the first U+2069 ends the text's U+2067, the second the outer U+2068.
        QTest::newRow("an isolate left open")
            << QStringLiteral("\u2067abc") << QStringLiteral("\u2068\u2067abc\u2069\u2069");
        QTest::newRow("its own isolate, closed")
            << QStringLiteral("a\u2067b\u2069c") << QStringLiteral("\u2068a\u2067b\u2069c\u2069");
        // Takes two UTF-16 units in a QString, so its direction shows only when the surrogate pair
        // is read as one character.
        QTest::newRow("a right-to-left letter beyond the basic plane")
            << QStringLiteral("\U00010900") << QStringLiteral("\u2068\U00010900\u2069");
    }

    void isolated()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        // The :: is needed because the slot of the same name hides the free function here.
        QCOMPARE(::isolated(text), drawn);
    }

    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");

        QTest::newRow("plain") << QStringLiteral("New York") << QStringLiteral("New York");
        QTest::newRow("line separator") << QStringLiteral("New\u2028York") << QStringLiteral("New York");
        QTest::newRow("paragraph separator") << QStringLiteral("New\u2029York") << QStringLiteral("New York");
        // Each control gives a space of its own, so "\r\n" becomes two; runs are not merged, nor
        // are the ends trimmed.
        QTest::newRow("line feed and return") << QStringLiteral("New\r\nYork") << QStringLiteral("New  York");
        QTest::newRow("tab") << QStringLiteral("New\tYork") << QStringLiteral("New York");
        QTest::newRow("next line") << QStringLiteral("New\u0085York") << QStringLiteral("New York");
        QTest::newRow("other controls") << QStringLiteral("\u0001New\u007fYork\u001b") << QStringLiteral(" New York ");
        QTest::newRow("direction marks stay") << QStringLiteral("a\u200fb") << QStringLiteral("a\u200fb");
    }

    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        QCOMPARE(::oneLine(text), drawn);
    }

    void embeddedIsBoth() { QCOMPARE(embedded(QStringLiteral("תל\u2028אביב")), QStringLiteral("\u2068תל אביב\u2069")); }
};

TAVIMORE_TEST_MAIN(QCoreApplication, OutsideTextTest)
#include "OutsideTextTest.moc"
