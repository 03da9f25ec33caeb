/*
 * Checks when a PlainButton reports a click and how large its faces make it. A click needs a press
 * and a release inside an enabled, clickable button.
 */
#include "settings/controls/PlainButton.h"
#include "TestEnvironment.h"
#include "look/Hanken.h"

#include <QApplication>
#include <QSignalSpy>

class PlainButtonTest : public QObject {
    Q_OBJECT

private slots:
    void buttonClicks_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press and release inside") << true << true << QPoint(20, 12) << 1;
        // 200 lies past the button, which is as wide as its short title needs, though still inside
        // the host of 300.
        QTest::newRow("released outside") << true << true << QPoint(200, 12) << 0;
        QTest::newRow("disabled") << false << true << QPoint(20, 12) << 0;
        QTest::newRow("not clickable, as home's star") << true << false << QPoint(20, 12) << 0;
    }
    void buttonClicks()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, clickable);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        QWidget host;
        host.resize(300, 100);
        PlainButton button(pillFace(QStringLiteral("Add")), &host);
        button.resize(button.sizeHint());
        button.setEnabled(enabled);
        button.setClickable(clickable);
        host.show();
        QSignalSpy spy(&button, &PlainButton::clicked);
        // Press and release are sent apart so that a row can let go somewhere else.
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
        // A sum of 46.5 may round up to 47 and then take its extra pixel to 48, which is 1.5 away,
        // hence the wider slack than for the height.
        QVERIFY(std::abs(button.sizeHint().width() - (metrics.horizontalAdvance(QStringLiteral("Add")) + 24)) <= 1.5);
        // An icon face has no title to measure and comes out as a square of 24.
        QCOMPARE(PlainButton(iconFace(QStringLiteral("plus"))).sizeHint(), QSize(24, 24));
    }
};

TAVIMORE_TEST_MAIN(QApplication, PlainButtonTest)
#include "PlainButtonTest.moc"
