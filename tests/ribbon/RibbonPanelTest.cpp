/*
 * Shows a real panel whose place and holiday names hold tabs and line breaks, proposes an hour so
 * that the bar names them too, and reads back the laid-out texts to check that each break became a
 * space.
 */
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonGrid.h"

#include <QApplication>

namespace {

bool oneLineOnly(const QString& text)
{
    // Tabs and newlines are control characters, but U+2028 and U+2029 have categories of their
    // own, so all three are tested.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

// What the whole panel paints, the grid and the bar together.
class RibbonPanelTest : public QObject {
    Q_OBJECT

private slots:
    void separatorsShowAsSpaces()
    {
        const QString label = QStringLiteral("Tel\u2028Aviv\tYafo");
        Ribbon r(places(QStringLiteral("Cairo\u2029City"), label), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        r.fixture.writeHolidays(
            QStringLiteral("EG"), {{QStringLiteral("2025-01-07"), QStringLiteral("Coptic\u2029\nDay"), {}}});
        RibbonPanel& panel = r.show();
        r.store->propose(14);

        QStringList painted = Scene::texts(panel.grid()->layout().rows) + Scene::texts(panel.bar()->layout().pieces);
        for (const QString& text : painted)
            QVERIFY2(oneLineOnly(text), qPrintable(text));
        // These checks also keep the loop above from passing on an empty list.
        QVERIFY(painted.contains(QStringLiteral("Tel Aviv Yafo")));
        // Two breaks in a row give two spaces: each one is replaced and the run is not shortened.
        QVERIFY(painted.contains(QStringLiteral("Coptic  Day")));
        QVERIFY(painted.contains(QStringLiteral("Coptic  Day in Cairo City")));
        QVERIFY(startingWith(panel.bar()->layout().pieces, QStringLiteral("14:00–15:00 Cairo City")));
        // Only what is drawn changes; the place keeps its name.
        QCOMPARE(r.store->config().places[2].label, label);
        QVERIFY(r.store->emailText(*r.store->proposal()).contains(label));
    }
};

// The panel is a widget, so this needs a full QApplication.
TAVIMORE_TEST_MAIN(QApplication, RibbonPanelTest)
#include "RibbonPanelTest.moc"
