#include "Desktop.h"
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "look/NotchUI.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonPanel.h"

#include <QApplication>

namespace {
const QByteArray placesJson = Desktop::twoPlaces();

const QStringList textTargets{QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"), QStringLiteral("TEXT"),
    QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")};
} // namespace

// Typing a time and copying the ribbon's results, through real keys and clicks on the live program, read back
// with another client as a person pasting would.
class CopyDesktopTest : public QObject {
    Q_OBJECT

    Desktop desktop;
    QProcess* program = nullptr;

    // Opens the ribbon through the bus and waits until it has the keyboard.
    Desktop::Window open()
    {
        if (!desktop.sendSignal(QStringLiteral("toggle")))
            return 0;
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        return panel && desktop.waitForFocus(panel) ? panel : 0;
    }

    // Someone else's text on the clipboard, so a copy shows as a change.
    bool clearClipboard() { return desktop.setClipboard("somebody else's words"); }

    bool waitForTextOtherThan(const QByteArray& before)
    {
        return desktop.waitFor(
            [&] {
                const QByteArray now = desktop.clipboard();
                return !now.isNull() && now != before;
            },
            5000);
    }

    bool typeSevenThirty()
    {
        for (const char* key : {"7", "colon", "3", "0", "Return"}) {
            if (!desktop.pressKeys(QLatin1String(key)))
                return false;
        }
        return true;
    }

    // Where the live ribbon's "Copy for email" button is, as a panel point: the same ribbon, laid out here
    // offscreen from the same places with the same proposal, and its bar's control found by name.
    static std::optional<QPoint> copyButton(QSize& ribbonSize)
    {
        // Now, as the program has it: the days off under the bar follow the day.
        StoreFixture fixture(QStringLiteral("UTC"), QDateTime::currentDateTimeUtc());
        fixture.writeConfig(placesJson);
        Store& store = fixture.make();
        store.startTyping(QStringLiteral("7:30"));
        store.finishTyping(true);
        NotchUI ui;
        RibbonPanel ribbon(store, ui, false, true, [] {});
        ribbon.show();
        QCoreApplication::processEvents();
        ribbonSize = ribbon.size();
        for (const PlainControls::Control& control : ribbon.bar()->layout().controls) {
            if (control.name == QStringLiteral("copy"))
                return ribbon.bar()->mapTo(&ribbon, control.shape.boundingRect().center().toPoint());
        }
        return std::nullopt;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        QVERIFY(Desktop::writePlaces(placesJson));
        QVERIFY(desktop.movePointer({100, 700}));
        program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
    }

    void cleanupTestCase() { desktop.stop(); }

    void cleanup()
    {
        if (program && program->state() == QProcess::Running && desktop.window(Desktop::panelTitle())) {
            desktop.pressKeys(QStringLiteral("Escape"));
            desktop.pressKeys(QStringLiteral("Escape"));
            desktop.waitForWindowGone(Desktop::panelTitle());
        }
    }

    void aTypedTimeIsKeptAndCopiedAsText()
    {
        QVERIFY(clearClipboard());
        QVERIFY(open());
        QVERIFY(typeSevenThirty());
        QVERIFY(desktop.pressKeys(QStringLiteral("c")));
        QVERIFY(waitForTextOtherThan("somebody else's words"));
        const QString text = QString::fromUtf8(desktop.clipboard());
        // The digit that starts typing is the query's first character, and only once.
        QVERIFY2(text.contains(QStringLiteral("London 07:30")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("77:30")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Tokyo 16:30")), qPrintable(text));
        // Return ended the typing, so Esc closes the panel.
        QVERIFY(desktop.pressKeys(QStringLiteral("Escape")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
    }

    void ctrlCPutsTheTimesOnTheClipboardAsText()
    {
        QVERIFY(clearClipboard());
        QVERIFY(open());
        QVERIFY(desktop.pressKeys(QStringLiteral("ctrl+c")));
        QVERIFY(waitForTextOtherThan("somebody else's words"));
        const QStringList targets = desktop.clipboardTargets();
        QVERIFY2(targets.contains(QStringLiteral("UTF8_STRING")), qPrintable(targets.join(u' ')));
        QVERIFY2(targets.contains(QStringLiteral("text/plain")), qPrintable(targets.join(u' ')));
        QVERIFY(!targets.contains(QStringLiteral("image/png")));
        const QStringList lines = QString::fromUtf8(desktop.clipboard()).split(u'\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("London ")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("Tokyo ")), qPrintable(lines[1]));
        QCOMPARE(desktop.clipboard(QStringLiteral("text/plain")), desktop.clipboard());
    }

    void copyForEmailPutsTheEmailText()
    {
        QSize expected;
        const std::optional<QPoint> button = copyButton(expected);
        QVERIFY(button);
        QVERIFY(clearClipboard());
        const Desktop::Window panel = open();
        QVERIFY(panel);
        QVERIFY(typeSevenThirty());
        const QRect frame = desktop.geometry(panel);
        // The ribbon here and there are laid out alike, or the button's place would be a guess; the fonts'
        // hinting may round a line a pixel apart, well inside the button.
        const auto alike = [&] {
            const QSize there = desktop.geometry(panel).size();
            return there.width() == expected.width() && qAbs(there.height() - expected.height()) <= 2;
        };
        QVERIFY2(desktop.waitFor(alike, 5000),
            qPrintable(QStringLiteral("%1x%2 here, %3x%4 there")
                           .arg(expected.width())
                           .arg(expected.height())
                           .arg(desktop.geometry(panel).width())
                           .arg(desktop.geometry(panel).height())));
        QVERIFY(desktop.clickAt(frame.topLeft() + *button));
        QVERIFY(waitForTextOtherThan("somebody else's words"));
        const QString text = QString::fromUtf8(desktop.clipboard());
        QVERIFY2(text.startsWith(QStringLiteral("Proposed time (")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("London: 07:30")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Tokyo: 16:30")), qPrintable(text));
        // The click is the panel's own: it stays open.
        QVERIFY(desktop.window(Desktop::panelTitle()));
    }

    void pPutsAPictureAndNoText()
    {
        QVERIFY(clearClipboard());
        const Desktop::Window panel = open();
        QVERIFY(panel);
        QVERIFY(desktop.pressKeys(QStringLiteral("p")));
        QVERIFY(desktop.waitForClipboardTarget(QStringLiteral("image/png")));
        const QStringList targets = desktop.clipboardTargets();
        for (const QString& text : textTargets)
            QVERIFY2(!targets.contains(text), qPrintable(targets.join(u' ')));
        const QImage picture = QImage::fromData(desktop.clipboard(QStringLiteral("image/png")), "PNG");
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.width(), 2392);
        QCOMPARE(picture.width(), 2 * desktop.geometry(panel).width());
    }
};

TAVIMORE_TEST_MAIN(QApplication, CopyDesktopTest)
#include "CopyDesktopTest.moc"
