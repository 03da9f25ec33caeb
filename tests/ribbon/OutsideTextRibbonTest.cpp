/*
 * Checks how place and holiday names that come from outside are shown in the ribbon, when they
 * read right to left or contain line breaks and tabs. Drawn texts must keep their order and stay
 * on one line, while the stored names and the copied texts keep the characters they were given. To
 * judge the order, a painted text is laid out again with its own font and text option, and the
 * positions of its characters are compared from left to right.
 */
#include "RibbonFixture.h"
#include "TestEnvironment.h"

#include "places/OutsideText.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonGrid.h"

#include <QTextLayout>

namespace {

// The letters of both names are stored in reading order, first letter first, although an editor
// may show them from right to left.
const QString cairo = QStringLiteral("القاهرة");
const QString telAviv = QStringLiteral("תל אביב");

// The middle name is third of four, so it has left-to-right names on both sides.
// separatorsShowAsSpaces() finds it again at index 2.
QList<Place> places(const QString& home, const QString& middle)
{
    return {makePlace(home, QStringLiteral("CAI"), QStringLiteral("Africa/Cairo"), true),
        makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London")),
        makePlace(middle, QStringLiteral("TLV"), QStringLiteral("Asia/Jerusalem")),
        makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo"))};
}

// Returns the first match, or null when there is none, so callers verify the result before using
// it. It points into the list and is good only as long as that list is unchanged.
const Scene::Text* startingWith(const QList<Scene::Piece>& pieces, const QString& start)
{
    for (const Scene::Piece& piece : pieces) {
        if (const auto* text = std::get_if<Scene::Text>(&piece); text && text->text.startsWith(start))
            return text;
    }
    return nullptr;
}

// A painted text laid out as it is drawn: with its own font and the text option of its glyphs, so the
// visual places of its characters can be compared.
struct Laid {
    // The line is a handle into this layout and does not stand on its own, so the two are kept
    // together.
    QTextLayout layout;
    QTextLine line;

    explicit Laid(const Scene::Text& text)
        : layout(text.text, text.font)
    {
        // The text option carries the base direction and has to be set before the line is made. No
        // width is given, so the whole text stays on one line.
        layout.setTextOption(text.glyphs.textOption());
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }

    // Where the characters [from, from + length) show, from the carets between them; a caret at the
    // edge of a run could belong to either side, so only the inner ones count.
    std::pair<qreal, qreal> span(qsizetype from, qsizetype length) const
    {
        // In a right-to-left run the carets move left as the index grows, so both ends are
        // searched for. A part of fewer than two characters has no inner caret and comes back with
        // left far greater than right.
        qreal left = std::numeric_limits<qreal>::max(), right = std::numeric_limits<qreal>::lowest();
        for (qsizetype i = from + 1; i < from + length; ++i) {
            const qreal x = line.cursorToX(int(i));
            left = std::min(left, x);
            right = std::max(right, x);
        }
        return {left, right};
    }
    std::pair<qreal, qreal> span(const QString& text, const QString& part) const
    {
        // Finds the first occurrence. When a time appears twice in a text, the caller has to pass
        // more of the text round the one it means.
        const qsizetype at = text.indexOf(part);
        if (at < 0)
            qFatal("%s is not in %s", qPrintable(part), qPrintable(text));
        return span(at, part.size());
    }
};

// Tabs and newlines are control characters, and U+2028 and U+2029 have categories of their own.
// Isolation marks belong to none of these three, so they pass.
bool oneLineOnly(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

class OutsideTextRibbonTest : public QObject {
    Q_OBJECT

private slots:
    void rightToLeftNamesLeaveTheTimesInOrder()
    {
        // The clock stands at 11:00 in Cairo. The proposal at 14:00 there is 12:00 in London and
        // 14:00 again in the third place.
        Ribbon r(places(cairo, telAviv), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        ProposalBar* bar = r.show().bar();
        r.store->propose(14); // 14:00–15:00 in Cairo

        const Scene::Text* head = startingWith(bar->layout().pieces, QStringLiteral("14:00–15:00 "));
        QVERIFY(head);
        // Digits have no strong direction of their own, so the base direction is fixed instead of
        // being left to the names in the text.
        QCOMPARE(head->glyphs.textOption().textDirection(), Qt::LeftToRight);
        const Laid headLaid(*head);
        const auto start = headLaid.span(head->text, QStringLiteral("14:00"));
        const auto end = headLaid.span(head->text, QStringLiteral("15:00"));
        const auto home = headLaid.span(head->text, cairo);
        QVERIFY2(start.second <= end.first, "the meeting reads from 14:00 to 15:00");
        QVERIFY2(end.second <= home.first, "the home place follows the range");

        // The summary starts with the home place and gives each place its own time after its name.
        const QString summary = r.store->summary(*r.store->proposal());
        const Scene::Text* line = startingWith(bar->layout().pieces, summary.left(8));
        QVERIFY(line);
        const Laid lineLaid(*line);
        const auto homeName = lineLaid.span(line->text, cairo);
        const auto homeTime = lineLaid.span(line->text, QStringLiteral("14:00"));
        const auto london = lineLaid.span(line->text, QStringLiteral("London 12:00"));
        const auto middleName = lineLaid.span(line->text, telAviv);
        // The home place and the third place share the time 14:00. Searching for it together with
        // the start of the next place finds the later one, while homeTime above finds the first.
        const auto middleTime = lineLaid.span(line->text, QStringLiteral("14:00  ·  Tokyo"));
        QVERIFY2(homeName.second <= homeTime.first, "home first, then its time");
        QVERIFY(homeTime.second <= london.first);
        QVERIFY2(london.second <= middleName.first, "the middle name stays in the middle");
        QVERIFY2(middleName.second <= middleTime.first, "a name is followed by its time");

        // The row's name reads right to left in its own place.
        const Scene::Text* name = Scene::findText(r.panel->grid()->layout().rows, isolated(cairo));
        QVERIFY(name);
        QCOMPARE(name->glyphs.textOption().textDirection(), Qt::LeftToRight);
        const Laid nameLaid(*name);
        // The carets are taken two in from either end, past an isolation mark and one letter. The
        // base direction is left to right, yet the earlier caret must lie further right, as the
        // name itself runs the other way.
        QVERIFY2(nameLaid.line.cursorToX(2) > nameLaid.line.cursorToX(int(name->text.size()) - 2),
            "the name's first letter is at its right");
    }

    void fairestLineKeepsHomeFirst()
    {
        Ribbon r(places(cairo, telAviv), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        ProposalBar* bar = r.show().bar();
        // The expected text goes from the fairest column to its moment and then to the summary, so
        // no hour is written into the test.
        const QString summary = r.store->summary(r.store->instant(r.store->fairestCol()));
        const Scene::Text* line = startingWith(bar->layout().pieces, summary.left(8));
        QVERIFY(line);
        const Laid laid(*line);
        const auto homeName = laid.span(line->text, cairo);
        const auto london = laid.span(line->text, QStringLiteral("London"));
        QVERIFY2(homeName.second <= london.first, "home first");
    }

    void separatorsShowAsSpaces()
    {
        const QString label = QStringLiteral("Tel\u2028Aviv\tYafo");
        Ribbon r(places(QStringLiteral("Cairo\u2029City"), label), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        // The holiday name has two breaks in a row, and two spaces are expected below: each
        // character is replaced by one space, and runs are not drawn together.
        r.fixture.writeHolidays(
            QStringLiteral("EG"), {{QStringLiteral("2025-01-07"), QStringLiteral("Coptic\u2029\nDay"), {}}});
        RibbonPanel& panel = r.show();
        r.store->propose(14);

        // The rows and the bar are checked together, since both show the place names and the
        // holiday.
        QStringList painted = Scene::texts(panel.grid()->layout().rows) + Scene::texts(panel.bar()->layout().pieces);
        for (const QString& text : painted)
            QVERIFY2(oneLineOnly(text), qPrintable(text));
        QVERIFY(painted.contains(QStringLiteral("Tel Aviv Yafo")));
        QVERIFY(painted.contains(QStringLiteral("Coptic  Day")));
        QVERIFY(painted.contains(QStringLiteral("Coptic  Day in Cairo City")));
        QVERIFY(startingWith(panel.bar()->layout().pieces, QStringLiteral("14:00–15:00 Cairo City")));
        // Only what is drawn changes; the place keeps its name.
        QCOMPARE(r.store->config().places[2].label, label);
        QVERIFY(r.store->emailText(*r.store->proposal()).contains(label));
    }

    void travelBannerIsolatesThePlaces()
    {
        const RibbonTexts::TravelBanner banner
            = RibbonTexts::travelBanner(true, false, cairo, QStringLiteral("Lon\u2029don"), Palette::dark());
        // The Arabic name is wrapped in isolation marks. The other name needs none and only has
        // its separator turned into a space, as the last check shows.
        QCOMPARE(banner.text, QStringLiteral("This computer is on ") + isolated(cairo) + QStringLiteral(" time."));
        QCOMPARE(banner.pills.at(0).text, QStringLiteral("Plan from ") + isolated(cairo));
        QCOMPARE(banner.pills.at(1).text, QStringLiteral("Keep Lon don"));
    }

    void copiedTextsKeepTheNamesAsTheyAre()
    {
        Ribbon r(places(cairo, telAviv), utc(2025, 1, 7, 9), QStringLiteral("Africa/Cairo"));
        // No panel is shown here: the copied texts come from the store alone.
        r.make();
        r.store->propose(14);
        const QString email = r.store->emailText(*r.store->proposal());
        // The newline directly before the name shows that its line begins with the name itself and
        // no mark in between.
        QVERIFY(email.contains(u'\n' + cairo + QStringLiteral(": 14:00–15:00")));
        // U+2068 is the mark that opens an isolated run. It helps when drawing but would be a
        // stray character in pasted text.
        QVERIFY(!email.contains(u'\u2068'));
        QVERIFY(!r.store->asText(*r.store->proposal()).contains(u'\u2068'));
    }
};

TAVIMORE_TEST_MAIN(QApplication, OutsideTextRibbonTest)
#include "OutsideTextRibbonTest.moc"
