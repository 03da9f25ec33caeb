/*
 * Checks which view a PanelHost picks as the NotchUI flags change, and the values it gives for the
 * two ends of its opening. The choice follows the flags even with no factory set; a factory given
 * later fills the place at once, and the callback it receives ends the welcome.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "look/NotchUI.h"
#include "ribbon/RibbonPanel.h"
#include "shell/PanelHost.h"

#include <QApplication>

class PanelHostTest : public QObject {
    Q_OBJECT

private slots:
    // The welcome card and the settings view are the shell's to give; until then their places are empty.
    void hostShowsNothingUntilGivenFactories()
    {
        StoreFixture f;
        Store& store = f.make();
        NotchUI ui;
        PanelHost host(store, ui, [] {});
        QCOMPARE(host.choice(), PanelHost::Choice::ribbon);
        ui.setSettingsShown(true);
        QCOMPARE(host.choice(), PanelHost::Choice::settings);
        QCOMPARE(host.sizeHint(), QSize(0, 0));
        // The settings flag is still up, so this shows that the welcome wins when both are wanted.
        ui.setWelcomeShown(true);
        QCOMPARE(host.choice(), PanelHost::Choice::welcome);

        std::function<void(bool)> done;
        host.setWelcomeFactory([&](QWidget* parent, std::function<void(bool)> onDone) {
            done = std::move(onDone);
            auto* card = new QWidget(parent);
            card->setFixedSize(400, 200);
            return card;
        });
        QCOMPARE(host.sizeHint(), QSize(400, 200));
        // Finishing lowers only the welcome flag, so the settings flag has to be lowered too
        // before the ribbon is current.
        done(true);
        QVERIFY(store.config().welcomed);
        QVERIFY(!ui.welcomeShown());
        QVERIFY(ui.settingsShown());
        ui.setSettingsShown(false);
        QCOMPARE(host.current(), static_cast<QWidget*>(host.ribbon()));
    }

    void presentationGrowsOutOfTheNotch()
    {
        QCOMPARE(PanelHost::presentation(1), (PanelHost::Presentation{1, 1, 1, 0}));
        // At 0 a panel of 400 by 200 would be drawn 376 by 160, 8 higher and fully transparent.
        const PanelHost::Presentation hidden = PanelHost::presentation(0);
        QCOMPARE(hidden.scaleX, 0.94);
        QCOMPARE(hidden.scaleY, 0.8);
        QCOMPARE(hidden.opacity, 0.0);
        QCOMPARE(hidden.offsetY, -8.0);
    }
};

TAVIMORE_TEST_MAIN(QApplication, PanelHostTest)
#include "PanelHostTest.moc"
