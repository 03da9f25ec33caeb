#pragma once

#include "ribbon/GridLayout.h"
#include "ribbon/PlainControls.h"

#include <QImage>
#include <optional>

class Store;

// The ribbon's grid area as a widget: it paints the store's GridLayout, keeps it up to date with the least
// painting, feeds the store the column under the pointer and shows the hide button of the row under it.
class RibbonGrid final : public PlainControls {
    Q_OBJECT
public:
    RibbonGrid(Store& store, bool solid, QWidget* parent = nullptr);

    const GridLayout& layout() const { return m_layout; }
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
    void paintStrip(QPainter& painter, int index, const GridLayout::Strip& strip, qreal scale);

    Store& m_store;
    bool m_solid;
    std::optional<int> m_hoveredRow;
    GridLayout m_layout;
    bool m_shownOnce = false;
    bool m_stale = false;
    // Each strip as last painted, on its own layer.
    struct StripPicture {
        GridLayout::Strip strip;
        qreal scale = 0;
        QImage image;
    };
    QList<StripPicture> m_pictures;
};
