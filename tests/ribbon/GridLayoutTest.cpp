/*
 * Checks two questions about grid layouts: whether two strips would look alike on screen, and
 * which region has to be repainted to get from one layout to another. Both tests are table driven:
 * a row carries a function that alters a copy of a fixed sample, and the test compares the sample
 * with the altered copy. Each pair is compared both ways round, so the answers have to be
 * symmetric. The samples are built afresh for each row, so one change cannot leak into the next.
 */
#include "TestEnvironment.h"

#include "ribbon/GridLayout.h"
#include "ribbon/NowLine.h"

#include <QGuiApplication>
#include <functional>

namespace {

using Change = std::function<void(GridLayout::Strip&)>;
using LayoutChange = std::function<void(GridLayout&)>;

// Two cells of a row at 40, each with its hour.
GridLayout::Strip twoCells()
{
    GridLayout::Strip strip;
    strip.rowId = 3;
    strip.frame = RibbonLayout::stripFrame(40);
    // The order matters to the tables below: cells[0] is the cell at 9 and cells[1] the one at 10.
    for (int hour : {9, 10}) {
        GridLayout::Cell cell;
        cell.rect = RibbonLayout::cell(hour, 0, 0, 40);
        cell.phase = Phase::work;
        cell.fill = QColor(40, 90, 60);
        cell.labels.append(Scene::Text{QString::number(hour), QFont(QStringLiteral("Sans"), 13), QColor(230, 240, 230),
            cell.rect.center() + QPointF(0, 4)});
        strip.cells.append(cell);
    }
    return strip;
}

// One row with its strip, a mark, a now line and a block box.
GridLayout oneRow()
{
    // Each kind of part is given exactly one entry, so a change to one of them has a region that
    // can be written down without thinking of its neighbours.
    GridLayout layout;
    layout.size = QSizeF(Metrics::panelWidth, 114);
    layout.rows.append(Scene::Shape{QRectF(20, 52, 24, 24), {}, true, QColor(60, 60, 60)});
    layout.strips.append(twoCells());
    layout.marks.append(Scene::Shape{
        QRectF(341, 38, 34, 60), CornerRadii::all(7), false, Qt::transparent, QColor(255, 255, 255, 128), 1.5});
    // changed_data() dereferences this optional to work out its expected regions, so the sample
    // has to set it.
    layout.nowLine = RibbonLayout::nowLine(9.5, 0, 56);
    layout.nowColour = QColor(255, 69, 58);
    layout.blockPieces.append(
        Scene::Shape{QRectF(628, 36, 36, 64), CornerRadii::all(8), false, Qt::transparent, QColor(10, 132, 255), 2});
    return layout;
}

// A region holds whole pixels, so the rectangle is rounded outwards: one from 10.5 to 12.5 becomes
// 10 to 13. Rounding to the nearest pixel could leave a half-covered edge unpainted.
QRegion aligned(const QRectF& rect)
{
    return QRegion(rect.toAlignedRect());
}

} // namespace

// The macro specialises a Qt template, which is why it stands outside the unnamed namespace that
// holds the types.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(LayoutChange)

class GridLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Only what reaches the pixels tells two strips apart.
    void sameStrip_data()
    {
        // The table takes a value's type from the argument itself, so each lambda below is wrapped
        // in Change(...); a bare lambda would not match this column.
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("a copy") << Change([](GridLayout::Strip&) {}) << true;
        QTest::newRow("another row's strip, drawn alike") << Change([](GridLayout::Strip& s) { s.rowId = 4; }) << true;
        QTest::newRow("another minute with the same cells")
            << Change([](GridLayout::Strip& s) { s.minute = 30; }) << true;
        // The phase changes but the cell's fill stays as it was, so the painted strip is the same.
        QTest::newRow("another phase of the same colour")
            << Change([](GridLayout::Strip& s) { s.cells[0].phase = Phase::awake; }) << true;
        QTest::newRow("the frame moved") << Change([](GridLayout::Strip& s) { s.frame.translate(0, 64); }) << false;
        QTest::newRow("a cell fewer") << Change([](GridLayout::Strip& s) { s.cells.removeLast(); }) << false;
        QTest::newRow("a cell moved") << Change([](GridLayout::Strip& s) { s.cells[1].rect.translate(-16, 0); })
                                      << false;
        QTest::newRow("another fill") << Change([](GridLayout::Strip& s) { s.cells[1].fill = QColor(20, 20, 40); })
                                      << false;
        // The added label is a copy of the first, with the same text, font, colour and place. The
        // strips still count as different, because their label lists differ in length.
        QTest::newRow("a label more") << Change([](GridLayout::Strip& s) {
            s.cells[0].labels.append(s.cells[0].labels[0]);
        }) << false;
        QTest::newRow("another label text")
            << Change([](GridLayout::Strip& s) { s.cells[0].labels[0].text = QStringLiteral("9a"); }) << false;
        QTest::newRow("another label colour")
            << Change([](GridLayout::Strip& s) { s.cells[0].labels[0].colour = Qt::black; }) << false;
        QTest::newRow("a label moved") << Change([](GridLayout::Strip& s) {
            s.cells[0].labels[0].baseline += QPointF(0, 1);
        }) << false;
        QTest::newRow("another label font")
            << Change([](GridLayout::Strip& s) { s.cells[0].labels[0].font.setPointSizeF(11); }) << false;
    }
    void sameStrip()
    {
        QFETCH(Change, change);
        QFETCH(bool, same);
        const GridLayout::Strip before = twoCells();
        GridLayout::Strip after = before;
        change(after);
        QCOMPARE(GridLayout::sameStrip(before, after), same);
        QCOMPARE(GridLayout::sameStrip(after, before), same);
    }

    void changed_data()
    {
        const GridLayout base = oneRow();
        const QRectF line = *base.nowLine;
        const QRectF moved = RibbonLayout::nowLine(9.75, 0, 56);
        const QRectF frame = base.strips[0].frame;
        QTest::addColumn<LayoutChange>("change");
        QTest::addColumn<QRegion>("region");
        QTest::newRow("nothing") << LayoutChange([](GridLayout&) {}) << QRegion();
        // The old place has to be wiped and the new one painted. The two areas are added as
        // regions, so pixels lying in both count once.
        QTest::newRow("the now line moved: where it was and is, glow and all")
            << LayoutChange([moved](GridLayout& l) { l.nowLine = moved; })
            << (aligned(NowLine::bounds(line)) + aligned(NowLine::bounds(moved)));
        QTest::newRow("the now line's colour")
            << LayoutChange([](GridLayout& l) { l.nowColour = Qt::white; }) << aligned(NowLine::bounds(line));
        QTest::newRow("the now line gone")
            << LayoutChange([](GridLayout& l) { l.nowLine.reset(); }) << aligned(NowLine::bounds(line));
        QTest::newRow("a cell's fill: the whole strip")
            << LayoutChange([](GridLayout& l) { l.strips[0].cells[0].fill = Qt::black; }) << aligned(frame);
        // The copied cells keep their rectangles from the first row and only the frame moves, so
        // the expected region shows that a strip's frame decides what is repainted, not its cells.
        QTest::newRow("a strip more: its frame") << LayoutChange([](GridLayout& l) {
            l.strips.append(l.strips[0]);
            l.strips[1].frame = RibbonLayout::stripFrame(104);
        }) << aligned(RibbonLayout::stripFrame(104));
        QTest::newRow("a strip gone: its frame")
            << LayoutChange([](GridLayout& l) { l.strips.clear(); }) << aligned(frame);
        QTest::newRow("the strip's row id alone: nothing")
            << LayoutChange([](GridLayout& l) { l.strips[0].rowId = 9; }) << QRegion();
        // For rows, marks and block pieces the expected region comes from Scene::changed itself.
        // These three cases therefore show that the lists are compared and nothing more is added,
        // not that Scene::changed is right.
        QTest::newRow("a row piece gone")
            << LayoutChange([](GridLayout& l) { l.rows.clear(); }) << Scene::changed(base.rows, {});
        QTest::newRow("a mark gone") << LayoutChange([](GridLayout& l) { l.marks.clear(); })
                                     << Scene::changed(base.marks, {});
        QTest::newRow("the block gone") << LayoutChange([](GridLayout& l) { l.blockPieces.clear(); })
                                        << Scene::changed(base.blockPieces, {});
    }
    void changed()
    {
        QFETCH(LayoutChange, change);
        QFETCH(QRegion, region);
        const GridLayout before = oneRow();
        GridLayout after = before;
        change(after);
        QCOMPARE(GridLayout::changed(before, after), region);
        // Going back needs the same repaint as going forward, so a part that appears and a part
        // that vanishes are covered by one table row.
        QCOMPARE(GridLayout::changed(after, before), region);
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, GridLayoutTest)
#include "GridLayoutTest.moc"
