#pragma once

#include "look/Palette.h"
#include "model/Phase.h"
#include "ribbon/PlainControls.h"
#include "ribbon/RibbonLayout.h"
#include "ribbon/Scene.h"

#include <QImage>
#include <optional>

class Store;

// The ribbon's grid area: every place's row with its clock and hour strip, the day switcher, the
// fairest-hour and hover outlines, the now line and the proposed block, in one painted widget. It
// reaches `RibbonLayout::overhang` below the rows so that the marks hanging there are never cut, and it
// feeds the store the column under the pointer.
class RibbonGrid final : public PlainControls {
    Q_OBJECT
public:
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
    struct Layout {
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
    };

    RibbonGrid(Store& store, bool solid, QWidget* parent = nullptr);

    // Everything the grid shows for the store's present state. sameAxis: the layout of a state that differs
    // only in the hovered column, whose strips and fairest hour still hold.
    static Layout build(Store& store, const Palette& palette, bool solid, std::optional<int> hoveredRow,
        const Layout* sameAxis = nullptr);
    // Where the grid looks different from one layout to the next, when both have the same size.
    static QRegion changed(const Layout& before, const Layout& after);

    const Layout& layout() const { return m_layout; }
    std::optional<int> hoveredRow() const { return m_hoveredRow; }
    // Works the layout out afresh. The store's every change calls it, except while the grid is hidden after
    // having been shown: then only its size follows the store, and the rest is worked out when it shows again.
    void refresh();
    // The layout waits for the grid to show again.
    bool stale() const { return m_stale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void storeChanged();
    void track(QPointF point);
    void paintStrip(QPainter& painter, int index, const Strip& strip, qreal scale);

    Store& m_store;
    bool m_solid;
    std::optional<int> m_hoveredRow;
    Layout m_layout;
    bool m_shownOnce = false;
    bool m_stale = false;
    // Each strip as last painted, on its own layer.
    struct StripPicture {
        Strip strip;
        qreal scale = 0;
        QImage image;
    };
    QList<StripPicture> m_pictures;
};
