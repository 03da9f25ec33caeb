/*
 * Checks that an ElidedLabel made of a name and a tail shortens the name when space is short and
 * keeps the tail whole, while text() still returns both in full.
 */
#include "settings/controls/ElidedLabel.h"
#include "TestEnvironment.h"
#include "look/Hanken.h"

#include <QApplication>

class ElidedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void elidedLabelKeepsItsTail_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("wide enough: whole") << 600 << false;
        QTest::newRow("narrow: the name is cut, the tail stays") << 200 << true;
    }
    void elidedLabelKeepsItsTail()
    {
        QFETCH(int, width);
        QFETCH(bool, cut);
        ElidedLabel label(hanken(13, QFont::DemiBold));
        const QString name = QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as");
        const QString tail = QStringLiteral(" \u2014 working week");
        label.setParts(name, tail);
        label.resize(width, 20);
        QCOMPARE(label.text(), name + tail);
        // With no minimum width, a layout may squeeze the label until it has to cut.
        QCOMPARE(label.minimumSizeHint().width(), 0);
        const QString shown = label.shownText();
        QVERIFY(shown.endsWith(tail));
        QCOMPARE(shown.contains(u'\u2026'), cut);
        // The ellipsis and the tail count towards the width too.
        QVERIFY(QFontMetricsF(label.font()).horizontalAdvance(shown) <= width);
        // A text set whole is cut whole.
        label.setText(name);
        // The name alone is still wider than 200, so the narrow row is cut again, this time at the
        // very end.
        QCOMPARE(label.shownText().endsWith(u'\u2026'), cut);
    }
};

TAVIMORE_TEST_MAIN(QApplication, ElidedLabelTest)
#include "ElidedLabelTest.moc"
