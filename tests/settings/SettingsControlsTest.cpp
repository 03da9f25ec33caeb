/*
 * Tries the small settings controls one at a time, with no store or settings view behind them.
 * Mouse and key events go straight to a control, and the outcome is read from its signals, its
 * size, or the text and pixels it shows. Toggle and AppearancePicker only report what was asked
 * for: the state on show changes when the owner sets it, so the tests look for the old state after
 * the signal. Labels and fields keep their whole text apart from the cut one they draw.
 */
#include "TestEnvironment.h"
#include "look/Hanken.h"
#include "settings/controls/AppearancePicker.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Field.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/PlainLabel.h"
#include "settings/controls/Toggle.h"

#include <QApplication>
#include <QSignalSpy>

class SettingsControlsTest : public QObject {
    Q_OBJECT

private slots:
    void buttonClicks_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press and release inside") << true << true << QPoint(20, 12) << 1;
        QTest::newRow("released outside") << true << true << QPoint(200, 12) << 0;
        QTest::newRow("disabled") << false << true << QPoint(20, 12) << 0;
        // Enabled and clickable are separate switches: this button is enabled and still must not
        // send clicked.
        QTest::newRow("not clickable, as home's star") << true << false << QPoint(20, 12) << 0;
    }
    void buttonClicks()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, clickable);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        QWidget host;
        // The host is wide enough for the release at x 200 to fall inside the window while lying
        // outside the small button.
        host.resize(300, 100);
        PlainButton button(pillFace(QStringLiteral("Add")), &host);
        // No layout manages the host, so the button has to be given its size by hand.
        button.resize(button.sizeHint());
        button.setEnabled(enabled);
        button.setClickable(clickable);
        host.show();
        QSignalSpy spy(&button, &PlainButton::clicked);
        // Press and release are sent apart so that the release can land elsewhere; only a pair
        // that ends inside the button is a click.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 12));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, release);
        QCOMPARE(spy.count(), clicks);
    }

    void pillSize()
    {
        // 12 either side and 5 above and below the title; the width is rounded and takes one pixel more.
        PlainButton button(pillFace(QStringLiteral("Add")));
        const QFontMetricsF metrics(hanken(12, QFont::DemiBold));
        QVERIFY(std::abs(button.sizeHint().height() - (metrics.height() + 10)) <= 1);
        // Rounding accounts for up to 0.5 and the extra pixel for 1, which together give the 1.5
        // allowed.
        QVERIFY(std::abs(button.sizeHint().width() - (metrics.horizontalAdvance(QStringLiteral("Add")) + 24)) <= 1.5);
        QCOMPARE(PlainButton(iconFace(QStringLiteral("plus"))).sizeHint(), QSize(24, 24));
    }

    void toggleAsksAndKeepsItsValue_data()
    {
        QTest::addColumn<bool>("value");
        QTest::newRow("off asks for on") << false;
        QTest::newRow("on asks for off") << true;
    }
    void toggleAsksAndKeepsItsValue()
    {
        QFETCH(bool, value);
        Toggle toggle;
        toggle.setValue(value);
        toggle.show();
        QSignalSpy spy(&toggle, &Toggle::flipped);
        // The middle of the 26 by 15 switch.
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(13, 7));
        QCOMPARE(spy.count(), 1);
        // The signal carries the value being asked for, the opposite of the present one, and the
        // toggle itself stays as it was until setValue is called.
        QCOMPARE(spy.at(0).at(0).toBool(), !value);
        QCOMPARE(toggle.value(), value);
        QCOMPARE(toggle.size(), QSize(26, 15));
    }

    void appearancePicker()
    {
        AppearancePicker picker;
        picker.setSelected(QStringLiteral("Dark")); // case counts: nothing selected
        for (const auto& option : AppearancePicker::options())
            QVERIFY(!picker.segment(option.key)->face().fill);
        picker.setSelected(QStringLiteral("dark"));
        QVERIFY(picker.segment(QStringLiteral("dark"))->face().fill);
        QVERIFY(!picker.segment(QStringLiteral("light"))->face().fill);
        picker.show();
        QSignalSpy spy(&picker, &AppearancePicker::picked);
        PlainButton* light = picker.segment(QStringLiteral("light"));
        QTest::mouseClick(light, Qt::LeftButton, {}, light->rect().center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("light"));
        QVERIFY(picker.segment(QStringLiteral("dark"))->face().fill); // until the owner says otherwise
    }

    void fieldKeepsReturnOnlyWhenItActs_data()
    {
        QTest::addColumn<bool>("takesReturn");
        QTest::newRow("acting field keeps it") << true;
        QTest::newRow("other field passes it on") << false;
    }
    void fieldKeepsReturnOnlyWhenItActs()
    {
        QFETCH(bool, takesReturn);
        // Qt hands a key event that a widget ignores on to its parent, so the host counts just the
        // Returns that the field let through.
        struct Host : QWidget {
            int returns = 0;
            void keyPressEvent(QKeyEvent* event) override
            {
                if (event->key() == Qt::Key_Return)
                    ++returns;
            }
        } host;
        Field field(takesReturn, &host);
        host.show();
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(host.returns, takesReturn ? 0 : 1);
        // The field takes focus by click and not by Tab, whether or not it acts on Return.
        QCOMPARE(field.focusPolicy(), Qt::ClickFocus);
    }

    void elidedFieldDrawsItsLettersWhereTheFieldDoes()
    {
        QWidget host;
        host.resize(300, 60);
        Field field(false, &host);
        field.setElidedWhenIdle(true);
        field.setFont(hanken(15, QFont::DemiBold));
        // The negative margin shifts the letters left; the cut drawing has to follow the same
        // shift, or they would jump when editing starts.
        field.setContentsMargins(-2, 0, 0, 0);
        // A width of 120 is too little for the text, so it has to be cut while the field is idle.
        field.setGeometry(10, 10, 120, 30);
        const QString text = QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as");
        field.setText(text);
        host.show();
        // Focus takes effect only in an active window, and the second picture needs it.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        const QString shown = field.shownText();
        // chopped(1) takes off the ellipsis; the rest must be the unchanged start of the text.
        QVERIFY2(shown.endsWith(u'\u2026') && text.startsWith(shown.chopped(1)), qPrintable(shown));
        const QImage idle = field.grab().toImage();

        // In the field, the whole text from its start: the first letters stay where they were.
        field.setFocus();
        // With the cursor at 0 the field shows the start of its text, so both pictures begin with
        // the same letter.
        field.setCursorPosition(0);
        QCOMPARE(field.shownText(), text);
        const QImage editing = field.grab().toImage();
        QCOMPARE(idle.size(), editing.size());
        const qreal scale = idle.devicePixelRatio();
        int inked = 0;
        // The strip starts at 4 to leave out the cursor at the left edge, and stops at 60, half
        // the width, well before the cut end. The scale turns these into device pixels.
        for (int x = qRound(4 * scale); x < qRound(60 * scale); ++x) {
            for (int y = 0; y < idle.height(); ++y) {
                QCOMPARE(idle.pixel(x, y), editing.pixel(x, y));
                // Two blank pictures would match as well, so pixels with something drawn on them
                // are counted.
                inked += qAlpha(idle.pixel(x, y)) > 0;
            }
        }
        QVERIFY(inked > 0);
    }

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
        // With no minimum width, a layout may squeeze the label to any size instead of being
        // pushed wider by a long name.
        QCOMPARE(label.minimumSizeHint().width(), 0);
        const QString shown = label.shownText();
        QVERIFY(shown.endsWith(tail));
        QCOMPARE(shown.contains(u'\u2026'), cut);
        // The shown text, tail and ellipsis included, has to fit the width.
        QVERIFY(QFontMetricsF(label.font()).horizontalAdvance(shown) <= width);
        // A text set whole is cut whole.
        label.setText(name);
        // Ending in the ellipsis also shows that the tail from setParts is no longer added.
        QCOMPARE(label.shownText().endsWith(u'\u2026'), cut);
    }

    void labelsArePlain()
    {
        // A QLabel left to guess its format would take these tags as rich text and draw the name
        // in bold.
        QLabel* label = plainLabel(QStringLiteral("<b>Springfield</b>"), hanken(12));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label was made without a parent, so no other object will delete it.
        delete label;
    }
};

TAVIMORE_TEST_MAIN(QApplication, SettingsControlsTest)
#include "SettingsControlsTest.moc"
