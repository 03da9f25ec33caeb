/*
 * Checks that AppearancePicker fills the segment whose key it was given, and that a click emits
 * picked() with the clicked key but leaves the fill to whoever owns the picker.
 */
#include "settings/controls/AppearancePicker.h"
#include "TestEnvironment.h"
#include "settings/controls/PlainButton.h"

#include <QApplication>
#include <QSignalSpy>

class AppearancePickerTest : public QObject {
    Q_OBJECT

private slots:
    void appearancePicker()
    {
        AppearancePicker picker;
        picker.setSelected(QStringLiteral("Dark")); // case counts: nothing selected
        // An unknown key must leave every segment unfilled, not fall back on one of them.
        for (const auto& option : AppearancePicker::options())
            QVERIFY(!picker.segment(option.key)->face().fill);
        picker.setSelected(QStringLiteral("dark"));
        QVERIFY(picker.segment(QStringLiteral("dark"))->face().fill);
        QVERIFY(!picker.segment(QStringLiteral("light"))->face().fill);
        picker.show();
        // Made after setSelected(), so the count of 1 below is the click's alone.
        QSignalSpy spy(&picker, &AppearancePicker::picked);
        PlainButton* light = picker.segment(QStringLiteral("light"));
        QTest::mouseClick(light, Qt::LeftButton, {}, light->rect().center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("light"));
        QVERIFY(picker.segment(QStringLiteral("dark"))->face().fill); // until the owner says otherwise
    }
};

TAVIMORE_TEST_MAIN(QApplication, AppearancePickerTest)
#include "AppearancePickerTest.moc"
