/*
 * Draws named symbols as filled vector outlines. A table gives each name a box and a function that
 * builds its outline for a line width. paint() turns weight and pixel size into that width, gets
 * the outline from a cache shared by all callers, then scales it from the 100-unit grid and
 * centres it in the caller's box. Painting is a single fill without a pen, so strokes are turned
 * into shapes first and overlapping parts are merged. pixmap() measures with size() and draws
 * through paint(), so both forms agree.
 */
#include "look/Symbols.h"

#include "look/ContinuousRect.h"

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>

namespace {
// Symbols are drawn on a grid of 100 units to the text's pixel size. Every line is kept at least half
// its width inside the symbol's box, so nothing is painted outside it.
constexpr qreal unit = 100;

using Build = std::function<QPainterPath(qreal line)>;

// One table entry. The build function takes the line width in units and returns an outline ready
// to fill, in the coordinates of the box; solid symbols may ignore the width.
struct Symbol {
    QSizeF box; // in units
    Build build;
};

// Turns a line into the outline of its stroke, so it can be united with or cut from other shapes.
// The stroke straddles the path: half the width falls on either side, and round caps reach half
// the width past the ends.
QPainterPath stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        // The first point starts the path; every later one adds a line, and closing joins the last
        // back to the first.
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath line(QPointF from, QPointF to)
{
    return polyline({from, to});
}

QPainterPath disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The radius runs to the middle of the line, so the outer edge lies at radius + width / 2. Callers
// pass 49 - w / 2 where the outer edge should stay at 49 for every weight.
QPainterPath ring(QPointF centre, qreal radius, qreal width)
{
    return stroked(disc(centre, radius), width);
}

QPainterPath unite(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    // Merged rather than appended: a path fills by the odd-even rule by default, so an area
    // covered by two appended parts would become a hole.
    for (const QPainterPath& part : parts)
        all = all.united(part);
    return all;
}

// A shape with its corners softened by a line of the given width run round its edge.
QPainterPath softened(const QPainterPath& shape, qreal width)
{
    // Only the outer half of the line adds to the shape, so a width of 4 grows it by 2 units all
    // round.
    return shape.united(stroked(shape, width));
}

// The room left between a shape and what stands in front of it.
QPainterPath halo(const QPainterPath& shape, qreal gap)
{
    return shape.united(stroked(shape, 2 * gap));
}

QPainterPath chevron(QPointF a, QPointF tip, QPointF b, qreal width)
{
    return stroked(polyline({a, tip, b}), width);
}

// A filled circle with a mark knocked out of it, as the ".circle.fill" symbols are.
QPainterPath badgeDisc(QPointF centre, qreal radius, const QPainterPath& mark)
{
    // The mark becomes a real hole, so the background shows through it and one colour is enough
    // for the symbol.
    return disc(centre, radius).subtracted(mark);
}

QPainterPath star(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        // Ten corners 36 degrees apart, from -90, which is straight up because y grows downwards.
        // Even corners are tips, odd ones the notches between them.
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF p = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A disc with a bite taken out by another, drawn as two arcs so it stays a true curve.
QPainterPath crescent()
{
    const QPointF c1(50, 50), c2(71, 33);
    const qreal big = 42, bite = 33;
    const QPointF towards = c2 - c1;
    const qreal d = std::hypot(towards.x(), towards.y());
    // The two circles cross on a chord at right angles to the line between their centres. Here d =
    // √(21² + 17²) ≈ 27.02, so along = (1764 - 1089 + 730) / 54.04 ≈ 26.0, which leaves about 1.0
    // from the chord to the second centre.
    const qreal along = (big * big - bite * bite + d * d) / (2 * d); // from c1 to the chord
    // Qt measures arc angles anticlockwise while y grows downwards, hence the negated y. The
    // direction (21, -17) comes out as about 39 degrees, up and to the right.
    auto degrees = [](QPointF v) { return qRadiansToDegrees(std::atan2(-v.y(), v.x())); };
    const qreal facing = degrees(towards);
    // About acos(26.0 / 42) ≈ 51.7 degrees here, and the next line gives about 88.2.
    const qreal outer = qRadiansToDegrees(std::acos(along / big)); // half the arc the bite removes
    const qreal inner = qRadiansToDegrees(std::acos((d - along) / bite)); // half the bite's edge inside the disc

    QPainterPath path;
    const QRectF disc(c1 - QPointF(big, big), QSizeF(2 * big, 2 * big));
    const QRectF cutter(c2 - QPointF(bite, bite), QSizeF(2 * bite, 2 * bite));
    path.arcMoveTo(disc, facing + outer);
    // Goes the long way round the disc, about 256.5 degrees anticlockwise, from one crossing point
    // to the other.
    path.arcTo(disc, facing + outer, 360 - 2 * outer);
    // Returns along the bite's edge. Seen from the second centre, the disc arc ended at facing +
    // 180 + inner, so this starts at the same point; the negative sweep bends it into the disc. A
    // wrong start angle would add a straight line between the two.
    path.arcTo(cutter, facing + 180 + inner, -2 * inner);
    path.closeSubpath();
    return path;
}

// Draws a calendar page with a badge in front of its upper right corner; badgeRoom is the larger
// area cleared around the badge.
QPainterPath calendar(qreal w, const QPainterPath& badge, const QPainterPath& badgeRoom)
{
    // Inset by half the line on each side, so the outer edge stays at 8 to 90 across and 16 to 92
    // down whatever the width.
    const QRectF page(8 + w / 2, 16 + w / 2, 82 - w, 76 - w);
    QPainterPath sheet = stroked(continuousRect(page, 12), w);
    const QRectF top(page.left(), page.top(), page.width(), 20);
    // Fills the top 20 units as the page's header, rounded above to follow the page and square
    // below.
    sheet = sheet.united(continuousRect(top, CornerRadii{12, 12, 0, 0}));
    for (qreal y : {52.0, 71.0}) {
        for (qreal x : {28.0, 48.0, 68.0})
            sheet = sheet.united(continuousRect(QRectF(x - 5, y - 5, 10, 10), 3));
    }
    // The room is cut before the badge goes in, or the badge would be cut away too. Callers use a
    // badge of radius 22 in a room of 29, which leaves a 7-unit gap.
    return sheet.subtracted(badgeRoom).united(badge);
}

QPainterPath person(QPointF head, qreal headRadius, const QRectF& body)
{
    // The upper corners scale with the body's width, so the larger and smaller figures keep a
    // similar slope of the shoulders.
    const qreal shoulder = body.width() * 0.42;
    return disc(head, headRadius).united(continuousRect(body, CornerRadii{shoulder, shoulder, 5, 5}));
}

QPainterPath airplane()
{
    const QPainterPath body = continuousCapsule(QRectF(8, 44, 88, 12));
    // The wings start at y 46 and 54, inside the body that spans 44 to 56, so the union leaves no
    // seam. The two halves do not overlap, so they can simply be appended to one path; the same
    // goes for the tail.
    QPainterPath wings = polyline({{62, 46}, {36, 9}, {27, 9}, {40, 46}}, true);
    wings.addPath(polyline({{62, 54}, {36, 91}, {27, 91}, {40, 54}}, true));
    QPainterPath tail = polyline({{24, 46}, {15, 28}, {9, 28}, {11, 46}}, true);
    tail.addPath(polyline({{24, 54}, {15, 72}, {9, 72}, {11, 54}}, true));
    return softened(unite({body, wings, tail}), 4);
}

const std::map<QString, Symbol>& symbols()
{
    static const std::map<QString, Symbol> table{
        {QStringLiteral("airplane"), {{100, 100}, [](qreal) { return airplane(); }}},
        {QStringLiteral("arrow.down.circle.fill"),
            {{100, 100},
                [](qreal w) {
                    // The shaft stops at 70, just short of the chevron's tip at 71, so the union
                    // gives one arrow with a single point.
                    const QPainterPath arrow
                        = stroked(line({50, 27}, {50, 70}), w).united(chevron({33, 54}, {50, 71}, {67, 54}, w));
                    return badgeDisc({50, 50}, 47, arrow);
                }}},
        {QStringLiteral("calendar.badge.clock"),
            {{118, 100},
                [](qreal w) {
                    const QPointF c(94, 26);
                    const QPainterPath hands = stroked(polyline({{94, 13}, c, {103, 32}}), w * 0.9);
                    return calendar(w, badgeDisc(c, 22, hands), disc(c, 29));
                }}},
        {QStringLiteral("calendar.badge.exclamationmark"),
            {{118, 100},
                [](qreal w) {
                    const QPointF c(94, 26);
                    const QPainterPath mark = stroked(line({94, 14}, {94, 27}), w).united(disc({94, 37}, w * 0.6));
                    return calendar(w, badgeDisc(c, 22, mark), disc(c, 29));
                }}},
        {QStringLiteral("chevron.down"),
            {{88, 56},
                [](qreal w) {
                    return chevron({14, 18}, {44, 40}, {74, 18}, w * 1.1);
                }}},
        {QStringLiteral("chevron.left"),
            {{56, 88},
                [](qreal w) {
                    return chevron({38, 14}, {16, 44}, {38, 74}, w * 1.1);
                }}},
        {QStringLiteral("chevron.right"),
            {{56, 88},
                [](qreal w) {
                    return chevron({18, 14}, {40, 44}, {18, 74}, w * 1.1);
                }}},
        {QStringLiteral("chevron.up"),
            {{88, 56},
                [](qreal w) {
                    return chevron({14, 38}, {44, 16}, {74, 38}, w * 1.1);
                }}},
        {QStringLiteral("circle.lefthalf.filled"),
            {{100, 100},
                [](qreal w) {
                    const qreal r = 49 - w / 2;
                    QPainterPath half;
                    half.moveTo(50, 50 - r);
                    // Starts at the top, 90 degrees, and sweeps 180 anticlockwise, which covers
                    // the left half. Closing it adds the straight edge down the middle.
                    half.arcTo(QRectF(50 - r, 50 - r, 2 * r, 2 * r), 90, 180);
                    half.closeSubpath();
                    return ring({50, 50}, r, w).united(half);
                }}},
        {QStringLiteral("clock"),
            {{100, 100},
                [](qreal w) {
                    return ring({50, 50}, 49 - w / 2, w).united(stroked(polyline({{50, 22}, {50, 50}, {69, 61}}), w));
                }}},
        {QStringLiteral("clock.fill"),
            {{100, 100},
                [](qreal w) {
                    return badgeDisc({50, 50}, 48, stroked(polyline({{50, 20}, {50, 50}, {70, 62}}), w));
                }}},
        {QStringLiteral("cursorarrow.motionlines"),
            {{112, 100},
                [](qreal w) {
                    const QPainterPath arrow
                        = polyline({{50, 10}, {50, 80}, {66, 66}, {78, 91}, {89, 86}, {77, 61}, {99, 61}}, true);
                    return unite({stroked(arrow, w), stroked(line({16, 34}, {36, 34}), w),
                        stroked(line({8, 52}, {36, 52}), w), stroked(line({16, 70}, {36, 70}), w)});
                }}},
        {QStringLiteral("envelope"),
            {{124, 92},
                [](qreal w) {
                    const QRectF sheet(8, 12, 108, 68);
                    return stroked(continuousRect(sheet, 11), w)
                        .united(stroked(polyline({{17, 22}, {62, 53}, {107, 22}}), w));
                }}},
        {QStringLiteral("eye.slash"),
            {{124, 100},
                [](qreal w) {
                    QPainterPath lens;
                    lens.moveTo(9, 50);
                    lens.cubicTo(30, 13, 94, 13, 115, 50);
                    lens.cubicTo(94, 87, 30, 87, 9, 50);
                    lens.closeSubpath();
                    const QPainterPath eye = stroked(lens, w).united(disc({62, 50}, 16));
                    const QPainterPath slash = line({22, 10}, {102, 90});
                    // Cuts a band 2.6 lines wide and lays a slash of one line in it, so 0.8 of a
                    // line stays clear on each side: 6.8 units at a width of 8.5.
                    return eye.subtracted(stroked(slash, w * 2.6)).united(stroked(slash, w));
                }}},
        {QStringLiteral("gearshape"),
            {{100, 100},
                [](qreal w) {
                    // At a width of 8.5 the teeth reach out to 44.75 and their roots lie at 34.75;
                    // the stroke then brings the outer edge to 49.
                    const qreal tip = 49 - w / 2, root = tip - 10;
                    QPainterPath gear;
                    for (int i = 0; i < 8; ++i) {
                        const qreal middle = 45.0 * i;
                        // Each tooth spans 30 degrees at the root and 18 at the tip. With teeth
                        // every 45 degrees, 15 degrees of root remain between neighbours.
                        const std::initializer_list<std::pair<qreal, qreal>> corners{
                            {root, middle - 15}, {tip, middle - 9}, {tip, middle + 9}, {root, middle + 15}};
                        for (const auto& [radius, degrees] : corners) {
                            const qreal angle = qDegreesToRadians(degrees);
                            const QPointF p = QPointF(50, 50) + QPointF(std::cos(angle), std::sin(angle)) * radius;
                            if (gear.elementCount() == 0)
                                gear.moveTo(p);
                            else
                                gear.lineTo(p);
                        }
                    }
                    gear.closeSubpath();
                    return stroked(gear, w).united(ring({50, 50}, 13, w));
                }}},
        {QStringLiteral("hourglass"),
            {{76, 100},
                [](qreal w) {
                    QPainterPath glass;
                    glass.moveTo(19, 11);
                    glass.cubicTo(19, 34, 34, 42, 34, 50);
                    glass.cubicTo(34, 58, 19, 66, 19, 89);
                    // A second start point makes the other side a separate curve. Stroked open,
                    // the sides are not joined to each other; the two bars drawn below close the
                    // top and bottom.
                    glass.moveTo(57, 11);
                    glass.cubicTo(57, 34, 42, 42, 42, 50);
                    glass.cubicTo(42, 58, 57, 66, 57, 89);
                    const QPainterPath sand = softened(polyline({{38, 66}, {27, 84}, {49, 84}}, true), 4);
                    return unite({stroked(glass, w), stroked(line({11, 10}, {65, 10}), w),
                        stroked(line({11, 90}, {65, 90}), w), sand});
                }}},
        {QStringLiteral("house"),
            {{116, 100},
                [](qreal w) {
                    const QPainterPath roof = polyline({{9, 50}, {58, 10}, {107, 50}});
                    const QPainterPath walls
                        = polyline({{22, 40}, {22, 89}, {48, 89}, {48, 64}, {68, 64}, {68, 89}, {94, 89}, {94, 40}});
                    return stroked(roof, w).united(stroked(walls, w));
                }}},
        {QStringLiteral("house.fill"),
            {{116, 100},
                [](qreal w) {
                    const QPainterPath body
                        = softened(polyline({{22, 38}, {58, 12}, {94, 38}, {94, 88}, {22, 88}}, true), 6);
                    const QPainterPath roof = stroked(polyline({{9, 50}, {58, 10}, {107, 50}}), w * 1.1);
                    // The door runs down to 102, past the softened foot of the house at 91, so it
                    // is open at the bottom with no sliver left below it.
                    return body.united(roof).subtracted(
                        continuousRect(QRectF(48, 62, 20, 40), CornerRadii{4, 4, 0, 0}));
                }}},
        {QStringLiteral("magnifyingglass"),
            {{100, 100},
                [](qreal w) {
                    // The handle starts about 33.9 units from the lens's centre, within the ring's
                    // own line, so the two join without entering the glass.
                    return ring({42, 42}, 32, w).united(stroked(line({66, 66}, {88, 88}), w * 1.3));
                }}},
        {QStringLiteral("map"),
            {{116, 100},
                [](qreal w) {
                    const QPainterPath sheet = polyline(
                        {{9, 22}, {40, 10}, {76, 22}, {107, 10}, {107, 78}, {76, 90}, {40, 78}, {9, 90}}, true);
                    return unite({stroked(sheet, w), stroked(line({40, 10}, {40, 78}), w),
                        stroked(line({76, 22}, {76, 90}), w)});
                }}},
        {QStringLiteral("minus"),
            {{80, 80},
                [](qreal w) {
                    return stroked(line({10, 40}, {70, 40}), w * 1.1);
                }}},
        {QStringLiteral("minus.circle.fill"),
            {{100, 100},
                [](qreal w) {
                    return badgeDisc({50, 50}, 48, stroked(line({29, 50}, {71, 50}), w * 1.1));
                }}},
        {QStringLiteral("moon"), {{100, 100}, [](qreal w) { return stroked(crescent(), w); }}},
        {QStringLiteral("moon.fill"), {{100, 100}, [](qreal) { return softened(crescent(), 4); }}},
        {QStringLiteral("person.3.fill"),
            {{168, 96},
                [](qreal) {
                    const QPainterPath middle = person({84, 26}, 17, QRectF(55, 52, 58, 38));
                    // The side figures are cut by the middle one enlarged by 7 units, which makes
                    // it stand in front with a clear gap, though all three share one colour.
                    const QPainterPath room = halo(middle, 7);
                    const QPainterPath left = person({38, 33}, 13, QRectF(14, 56, 48, 30)).subtracted(room);
                    const QPainterPath right = person({130, 33}, 13, QRectF(106, 56, 48, 30)).subtracted(room);
                    return unite({middle, left, right});
                }}},
        {QStringLiteral("plus"),
            {{80, 80},
                [](qreal w) {
                    return stroked(line({40, 10}, {40, 70}), w * 1.1)
                        .united(stroked(line({10, 40}, {70, 40}), w * 1.1));
                }}},
        {QStringLiteral("plus.circle.fill"),
            {{100, 100},
                [](qreal w) {
                    const QPainterPath cross
                        = stroked(line({50, 29}, {50, 71}), w * 1.1).united(stroked(line({29, 50}, {71, 50}), w * 1.1));
                    return badgeDisc({50, 50}, 48, cross);
                }}},
        {QStringLiteral("rectangle.grid.1x2"),
            {{100, 100},
                [](qreal w) {
                    return stroked(continuousRect(QRectF(10, 12, 80, 34), 9), w)
                        .united(stroked(continuousRect(QRectF(10, 54, 80, 34), 9), w));
                }}},
        {QStringLiteral("star"),
            {{104, 100},
                [](qreal w) {
                    // The centre sits below the middle of the box because the star reaches 45
                    // units up but only about 36 down.
                    return stroked(star({52, 55}, 45, 21), w);
                }}},
        {QStringLiteral("star.fill"),
            {{104, 100},
                [](qreal w) {
                    return softened(star({52, 55}, 45, 21), w);
                }}},
        {QStringLiteral("sun.max"),
            {{100, 100},
                [](qreal w) {
                    QPainterPath sun = ring({50, 50}, 17, w);
                    for (int i = 0; i < 8; ++i) {
                        const qreal angle = qDegreesToRadians(45.0 * i);
                        const QPointF direction(std::cos(angle), std::sin(angle));
                        // Rays run from 30 to 43 units out. Even at the widest line, 12.5, their
                        // inner caps stop at 23.75 and the ring ends at 23.25, so they stay apart.
                        sun = sun.united(
                            stroked(line(QPointF(50, 50) + direction * 30, QPointF(50, 50) + direction * 43), w));
                    }
                    return sun;
                }}},
        {QStringLiteral("xmark"),
            {{72, 72},
                [](qreal w) {
                    return stroked(line({14, 14}, {58, 58}), w * 1.1)
                        .united(stroked(line({58, 14}, {14, 58}), w * 1.1));
                }}},
        {QStringLiteral("xmark.circle.fill"),
            {{100, 100},
                [](qreal w) {
                    const QPainterPath cross
                        = stroked(line({35, 35}, {65, 65}), w * 1.1).united(stroked(line({65, 35}, {35, 65}), w * 1.1));
                    return badgeDisc({50, 50}, 48, cross);
                }}},
    };
    return table;
}

// Line width in units, by weight, as the strokes of the typeface thicken; never thinner than one pixel.
qreal lineWidth(QFont::Weight weight, qreal pixelSize)
{
    const qreal byWeight = weight >= QFont::Bold ? 12.5
        : weight >= QFont::DemiBold              ? 11
        : weight >= QFont::Medium                ? 9.5
        : weight >= QFont::Normal                ? 8.5
                                                 : 7;
    // One pixel is 100 / pixelSize units. At 10 pixels that is 10, which lifts a Normal line from
    // 8.5 to 10; at 16 it is 6.25 and the weight's own 8.5 stands. Below 8 pixels the ceiling of
    // 12.5 holds, so lines do not swell until they fill the symbol. A size under 1 counts as 1.
    return std::clamp(unit / std::max(pixelSize, 1.0), byWeight, 12.5);
}
// Building a symbol's outline takes a while (its parts are united and cut exactly), and only a few line
// widths ever occur, so each outline is built once.
QPainterPath built(const QString& name, const Symbol& symbol, qreal line)
{
    static QMutex mutex;
    static QHash<QString, QPainterPath> cache;
    // Widths are keyed to a hundredth of a unit, so 8.5 becomes 850, and sizes that lead to the
    // same width share one outline. Entries are kept until the program ends.
    const QString key = name + QLatin1Char('/') + QString::number(qRound(line * 100));
    // Held while an outline is built, so two threads never build the same one twice. The mutex is
    // not recursive: a build function must not call built().
    const QMutexLocker lock(&mutex);
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, symbol.build(line));
    // Returned by value, and the copy is made before the lock is released, so a later insertion
    // cannot disturb it.
    return *found;
}
} // namespace

const QStringList& Symbols::names()
{
    // The table is a sorted map, so the names come out in sorted order, not in the order of
    // writing.
    static const QStringList all = [] {
        QStringList list;
        for (const auto& [name, symbol] : symbols())
            list.append(name);
        return list;
    }();
    return all;
}

bool Symbols::has(const QString& name)
{
    return symbols().count(name) > 0;
}

QSizeF Symbols::size(const QString& name, qreal pixelSize)
{
    const auto found = symbols().find(name);
    // Written as a negated comparison so that a size that is not a number is refused as well as
    // zero and negative ones. The empty size returned then tells pixmap() there is nothing to
    // draw.
    if (found == symbols().end() || !(pixelSize > 0))
        return {};
    // A box of 118 × 100 at 16 pixels measures 18.88 × 16.
    return found->second.box * (pixelSize / unit);
}

// An unknown name or unusable size draws nothing. The box only places the symbol: its size comes
// from pixelSize, and it is neither stretched to the box nor clipped by it.
void Symbols::paint(QPainter& painter, const QString& name, const QRectF& box, qreal pixelSize, const QColor& colour,
    QFont::Weight weight)
{
    const auto found = symbols().find(name);
    if (found == symbols().end() || !(pixelSize > 0))
        return;
    const Symbol& symbol = found->second;
    const qreal scale = pixelSize / unit;
    const QPainterPath shape = built(name, symbol, lineWidth(weight, pixelSize));
    const QSizeF size = symbol.box * scale;
    const QPointF origin = box.center() - QPointF(size.width() / 2, size.height() / 2);

    QTransform place;
    // Applied to a point, the scaling comes first and the move second, so the origin stays in the
    // painter's units.
    place.translate(origin.x(), origin.y());
    place.scale(scale, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The whole symbol is one fill, so a translucent colour has the same strength everywhere, with
    // no darker spots where lines cross.
    painter.drawPath(place.map(shape));
    painter.restore();
}

QPixmap Symbols::pixmap(
    const QString& name, qreal pixelSize, const QColor& colour, QFont::Weight weight, qreal devicePixelRatio)
{
    const QSizeF logical = size(name, pixelSize);
    if (logical.isEmpty())
        return {};
    // Rounded up so no edge is cut off. The small allowance keeps floating-point noise from adding
    // a pixel: a 100-unit box at 14 pixels can come out as 14.000000000000002, which would
    // otherwise round up to 15.
    const QSize pixels(
        qCeil(logical.width() * devicePixelRatio - 0.001), qCeil(logical.height() * devicePixelRatio - 0.001));
    // At least one pixel each way, since a pixmap with a zero side is null and cannot be painted
    // on.
    QPixmap image(pixels.expandedTo(QSize(1, 1)));
    image.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined until filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The box is the rounded-up pixmap in logical units, so the spare fraction of a pixel is
    // shared between opposite sides: 18.88 in 19 leaves 0.06 on each.
    paint(painter, name, QRectF(QPointF(), QSizeF(image.size()) / devicePixelRatio), pixelSize, colour, weight);
    return image;
}
