/*
 * Checks that plainLabel() shows markup in a name as typed.
 */
#include "settings/controls/PlainLabel.h"
#include "TestEnvironment.h"
#include "look/Hanken.h"

#include <QApplication>
#include <QLabel>

class PlainLabelTest : public QObject {
    Q_OBJECT

private slots:
    void labelsArePlain()
    {
        QLabel* label = plainLabel(QStringLiteral("<b>Springfield</b>"), hanken(12));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label was made without a parent, so the test has to delete it.
        delete label;
    }
};

TAVIMORE_TEST_MAIN(QApplication, PlainLabelTest)
#include "PlainLabelTest.moc"
