/*
 * Checks that a click on a Toggle emits flipped() with the opposite of its value, while value()
 * stays as it was until setValue() is called.
 */
#include "settings/controls/Toggle.h"
#include "../SettingsFixture.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QSignalSpy>

class ToggleTest : public QObject {
    Q_OBJECT

private slots:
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
        // About the middle of a switch of 26 by 15, the size checked below.
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(13, 7));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), !value);
        QCOMPARE(toggle.value(), value);
        QCOMPARE(toggle.size(), QSize(26, 15));
    }

    void refusedSwitchSpringsBack()
    {
        // A switch holds no value of its own: a flip only asks.
        Toggle toggle;
        bool asked = false;
        QObject::connect(&toggle, &Toggle::flipped, [&](bool on) { asked = on; });
        toggle.show();
        SettingsFixture::click(&toggle);
        // asked starts false, so it is true only if the signal came and carried true. Nobody calls
        // setValue() in answer, and the switch stays off.
        QVERIFY(asked);
        QVERIFY(!toggle.value());
    }
};

TAVIMORE_TEST_MAIN(QApplication, ToggleTest)
#include "ToggleTest.moc"
