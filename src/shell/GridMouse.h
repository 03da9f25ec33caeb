#pragma once

#include <QDateTime>
#include <QPointF>
#include <optional>

class NotchUI;
class Store;

// One left-button event seen by the main panel. pos: panel coordinates, y down from the panel's top edge.
// A double click comes as a press.
struct GridEvent {
    enum Kind { press, drag, release } kind;
    QPointF pos;
    bool inMainPanel = true;
};

// A press on the hour grid proposes that hour, or grabs the proposed block; a drag then moves it.
class GridMouse {
public:
    GridMouse(Store& store, NotchUI& ui);

    // Taken or not; either way the event goes on to the views, so this never swallows it.
    bool handle(const GridEvent& event);

    // How far outside the block a press still grabs it, in hours.
    static constexpr double grabTolerance = 0.1;
    // The band lies over the hour columns, from this far above the first row to this far below the last, both
    // edges counted. The hover's area is not the band: it begins just below the band's top and ends with the
    // last row.
    static constexpr double above = 8;
    static constexpr double below = 4;

    bool dragging() const { return m_drag.has_value(); }

private:
    bool withinBand(double y) const;

    struct Drag {
        double x; // the pointer when the drag began
        QDateTime from; // the proposal then
    };

    Store& m_store;
    NotchUI& m_ui;
    std::optional<Drag> m_drag;
};
