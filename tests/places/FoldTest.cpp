/*
 * Checks that folding lower-cases text and strips accents while spaces and punctuation stay.
 */
#include "TestEnvironment.h"

#include "places/Fold.h"

class FoldTest : public QObject {
    Q_OBJECT

private slots:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("accent on a") << "São Paulo"
                                     << "sao paulo";
        QTest::newRow("acute on final a") << "Bogotá"
                                          << "bogota";
        QTest::newRow("umlaut") << "Türkiye"
                                << "turkiye";
        // The two bytes are U+0301, the combining acute accent, so the e and its accent are
        // separate characters here. Folding must remove such a mark as well as the accent of a
        // single composed letter.
        QTest::newRow("decomposed input") << QString::fromUtf8("Male\xcc\x81") << "male";
        QTest::newRow("upper case") << "ST. JOHN"
                                    << "st. john";
    }

    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(fold(text), folded);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, FoldTest)
#include "FoldTest.moc"
