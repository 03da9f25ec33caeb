#pragma once

#include "look/ContinuousRect.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QRegion>
#include <QStaticText>
#include <QString>
#include <functional>
#include <variant>

class QPainter;

// What one of the ribbon's widgets draws, worked out from the store before painting: shapes, symbols and
// plain text (never markup) at their final places. Paint only replays it, so tests can read it back.
namespace Scene {

// A rounded rectangle, or a capsule, with an optional border drawn inside its outline.
struct Shape {
    QRectF rect;
    CornerRadii radii{};
    bool capsule = false;
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    QString control{}; // drawn dimmed while that control is pressed
};

struct Symbol {
    QString name;
    QRectF box;
    qreal pixelSize = 12;
    QColor colour;
    QFont::Weight weight = QFont::Normal;
    QString control{};
};

// One run of text on one line, placed by the left end of its baseline. Made by the functions below,
// which lay it out once, as plain text (never markup), ready to be drawn.
struct Text {
    QString text;
    QFont font;
    QColor colour;
    QPointF baseline;
    qreal width = 0;
    QString control{};
    QStaticText glyphs{};
    qreal ascent = 0;

    // The line box: ascent above the baseline, descent below.
    QRectF rect() const;
};

Text text(const QString& text, const QFont& font, const QColor& colour, QPointF baseline);

using Piece = std::variant<Shape, Symbol, Text>;

// Text at the left end of its line box's top edge.
Text textAt(const QString& text, const QFont& font, const QColor& colour, QPointF topLeft);
// Text centred in a box, vertically by its line box.
Text textCentred(const QString& text, const QFont& font, const QColor& colour, const QRectF& box);
qreal lineHeight(const QFont& font);
qreal textWidth(const QString& text, const QFont& font);
// The text shortened with an ellipsis to fit; empty when not even the ellipsis fits.
QString elided(const QString& text, const QFont& font, qreal width);

// Text runs on one line sharing a baseline, cut at the end with an ellipsis where the line is too long.
struct Run {
    QString text;
    QFont font;
    QColor colour;
};
struct Line {
    QList<Text> texts;
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;

    qreal height() const { return ascent + descent; }
};
Line line(const QList<Run>& runs, qreal maxWidth);
// The line moved so that its line box's top-left corner is at topLeft.
QList<Text> placed(const Line& line, QPointF topLeft);

// One item of a horizontal line of items, vertically centred on the line.
struct Item {
    enum Kind {
        fixed, // always its own size
        shrinks, // its own width at most, less when the line is short
        flexible, // its width at least, and whatever the line has left over
    };
    QSizeF size;
    std::function<void(const QRectF& box)> place{}; // told where the item ended up
    Kind kind = fixed;
};
qreal itemsHeight(const QList<Item>& items);
// Lays the items out left to right, spacing apart, in a line of the given width whose top is top.
void hstack(const QList<Item>& items, QPointF topLeft, qreal width, qreal spacing);

// Paints pieces in order; pieces of the pressed control are dimmed, as a plain button is while held.
// With an area, only the pieces that reach into it.
void paint(QPainter& painter, const QList<Piece>& pieces, const QString& pressed = {});
void paint(QPainter& painter, const QList<Piece>& pieces, const QString& pressed, const QRegion& area);
void paint(QPainter& painter, const Piece& piece, const QString& pressed = {});

// All that a piece may colour, its antialiased edges and glyph overhangs included.
QRectF bounds(const Piece& piece);
bool same(const Piece& a, const Piece& b);
// Where two lists of pieces drawn in order look different: the bounds of every piece that differs.
QRegion changed(const QList<Piece>& before, const QList<Piece>& after);

// Every text of the pieces, in order: what the widget says.
QStringList texts(const QList<Piece>& pieces);
const Text* findText(const QList<Piece>& pieces, const QString& text);

} // namespace Scene
