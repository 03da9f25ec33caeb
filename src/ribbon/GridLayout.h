#pragma once

#include "look/Palette.h"
#include "model/Phase.h"
#include "ribbon/PlainControls.h"
#include "ribbon/RibbonLayout.h"
#include "ribbon/Scene.h"

#include <optional>

class Store;

// Everything the ribbon's grid shows for one state of the store, worked out before anything is painted:
// every place's row with its clock and hour strip, the day switcher, the fairest-hour and hover outlines,
// the now line and the proposed block, with the controls among them.
struct GridLayout {
    struct Cell {
        QRectF rect; // before clipping to the strip
        Phase phase = Phase::asleep;
        QColor fill;
        QList<Scene::Text> labels;
    };
    struct Strip {
        int rowId = 0;
        QRectF frame;
        int minute = 0;
        QList<Cell> cells;
    };

    QSizeF size; // the widget
    qreal gridHeight = 0; // the grid area proper: rows under their top padding
    qreal rowsHeight = 0;
    int fair = 0; // the fairest column
    QList<int> rowIds;
    QList<qreal> rowTops;
    QList<Scene::Piece> rows; // headers, folded rows, hide buttons
    QList<Strip> strips;
    QList<Scene::Piece> marks; // day switcher or date, "FAIREST", outlines
    std::optional<QRectF> fairestOutline;
    qreal fairestOpacity = 0;
    std::optional<QRectF> hoverOutline;
    std::optional<QRectF> nowLine;
    QColor nowColour;
    std::optional<RibbonLayout::Block> block;
    QList<Scene::Piece> blockPieces; // box, label capsule, label
    QList<PlainControls::Control> controls;

    // The layout of the store's present state. sameAxis: the layout of a state that differs only in the
    // hovered column, whose strips and fairest hour still hold.
    static GridLayout build(Store& store, const Palette& palette, bool solid, std::optional<int> hoveredRow,
        const GridLayout* sameAxis = nullptr);
    // The size alone of what build gives: the grid reaches `RibbonLayout::overhang` below the rows, so
    // that the marks hanging there are never cut.
    static QSizeF measure(const Store& store);
    // Where the grid looks different from one layout to the next, when both have the same size.
    static QRegion changed(const GridLayout& before, const GridLayout& after);
    // Whether two strips paint the same pixels.
    static bool sameStrip(const Strip& a, const Strip& b);
};
