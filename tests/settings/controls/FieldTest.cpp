/*
 * Checks how Field treats Return, how it shortens a long text while idle, and where a click puts
 * the cursor. The first two tests use a bare host widget; the last goes through the settings and
 * the store, so that an edit is followed to the saved label.
 */
#include "settings/controls/Field.h"
#include "../SettingsFixture.h"
#include "TestEnvironment.h"
#include "look/Hanken.h"

#include <QApplication>

class FieldTest : public QObject {
    Q_OBJECT

private slots:
    void fieldKeepsReturnOnlyWhenItActs_data()
    {
        QTest::addColumn<bool>("takesReturn");
        QTest::newRow("acting field keeps it") << true;
        QTest::newRow("other field passes it on") << false;
    }
    void fieldKeepsReturnOnlyWhenItActs()
    {
        QFETCH(bool, takesReturn);
        struct Host : QWidget {
            int returns = 0;
            // Qt passes a key press that a child ignores on to its parent, so this counts the
            // Returns the field let through.
            void keyPressEvent(QKeyEvent* event) override
            {
                if (event->key() == Qt::Key_Return)
                    ++returns;
            }
        } host;
        // Declared after its parent, so it is destroyed first and takes itself off the host, which
        // would otherwise delete a field on the stack.
        Field field(takesReturn, &host);
        host.show();
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(host.returns, takesReturn ? 0 : 1);
        QCOMPARE(field.focusPolicy(), Qt::ClickFocus);
    }

    void elidedFieldDrawsItsLettersWhereTheFieldDoes()
    {
        QWidget host;
        host.resize(300, 60);
        Field field(false, &host);
        field.setElidedWhenIdle(true);
        field.setFont(hanken(15, QFont::DemiBold));
        // QLineEdit starts its text 2 in, and the margin of -2 takes that back.
        field.setContentsMargins(-2, 0, 0, 0);
        field.setGeometry(10, 10, 120, 30);
        const QString text = QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as");
        field.setText(text);
        host.show();
        // Without an active window the setFocus() below would not give the field real focus.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        const QString shown = field.shownText();
        // chopped(1) drops the ellipsis; the rest has to be the untouched beginning of the text.
        QVERIFY2(shown.endsWith(u'\u2026') && text.startsWith(shown.chopped(1)), qPrintable(shown));
        const QImage idle = field.grab().toImage();

        // In the field, the whole text from its start: the first letters stay where they were.
        field.setFocus();
        field.setCursorPosition(0);
        QCOMPARE(field.shownText(), text);
        const QImage editing = field.grab().toImage();
        QCOMPARE(idle.size(), editing.size());
        const qreal scale = idle.devicePixelRatio();
        int inked = 0;
        // The strip from 4 to 60 leaves out the cursor at the left edge and the ellipsis near the
        // right end of a field 120 wide. At a scale of 2 it covers pixels 8 to 119.
        for (int x = qRound(4 * scale); x < qRound(60 * scale); ++x) {
            for (int y = 0; y < idle.height(); ++y) {
                QCOMPARE(idle.pixel(x, y), editing.pixel(x, y));
                // Counting painted pixels keeps two empty pictures from passing as equal.
                inked += qAlpha(idle.pixel(x, y)) > 0;
            }
        }
        QVERIFY(inked > 0);
    }

    void clickedLongNameShowsItsStart()
    {
        // The click lands on the letter drawn under it, from the start of the name.
        const QString label = longText(100);
        QList<Place> places = SettingsFixture::sixPlaces();
        places[2].label = label;
        SettingsFixture f(4, places);
        f.open();
        auto* name = f.inRow<Field>(2, QStringLiteral("name"));
        const QFontMetricsF metrics(name->font());
        // A quarter of the way into the letter at index 5 is nearer its left side, so the cursor
        // goes before it, to 5.
        const qreal x = metrics.horizontalAdvance(label.left(5)) + metrics.horizontalAdvance(label.at(5)) / 4;
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(qRound(x), name->height() / 2));
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(name->cursorPosition(), 5);
        QCOMPARE(name->shownText(), label);
        QTest::keyClicks(name, QStringLiteral("x"));
        // The new letter stands between the two halves with nothing lost, so the click selected
        // nothing.
        QCOMPARE(f.store().config().places.at(2).label, label.left(5) + u'x' + label.mid(5));
    }
};

TAVIMORE_TEST_MAIN(QApplication, FieldTest)
#include "FieldTest.moc"
