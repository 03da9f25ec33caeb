/*
 * Turns left-button events into proposals on the store. A press grabs the proposed block or
 * proposes the hour under the pointer, and both leave an anchor: the pointer's x and the proposal
 * at that moment. Drags measure from that anchor and a release drops it; without one, both are
 * refused.
 */
#include "shell/GridMouse.h"

#include "look/Metrics.h"
#include "look/NotchUI.h"
#include "model/Store.h"
#include "ribbon/RibbonLayout.h"

#include <cmath>

GridMouse::GridMouse(Store& store, NotchUI& ui)
    : m_store(store)
    , m_ui(ui)
{
}

bool GridMouse::withinBand(double y) const
{
    QList<bool> hidden;
    for (const Row& row : m_store.rows())
        hidden.append(m_store.isHidden(row));
    const double rowsHeight = Metrics::rowsHeight(hidden);
    return y >= Metrics::top - above && y <= Metrics::top + rowsHeight + below;
}

bool GridMouse::handle(const GridEvent& event)
{
    if (!event.inMainPanel)
        return false;
    if (!m_ui.panelShown() || m_ui.settingsShown() || m_ui.welcomeShown())
        return false;
    if (m_store.timeQuery())
        return false;

    const double x = event.pos.x();
    switch (event.kind) {
    case GridEvent::drag:
        // The shift is measured from the anchor, not from the last event, so rounding does not add
        // up over a long drag. Half a pitch to the right gives 0.5 * 3600 * 1000 = 1,800,000 ms,
        // 30 minutes later.
        if (!m_drag)
            return false;
        // Beyond the band too: the block follows the pointer until the button is let go.
        m_store.place(m_drag->from.addMSecs(std::llround((x - m_drag->x) / Metrics::pitch * 3600 * 1000)));
        return true;
    case GridEvent::release:
        if (!m_drag)
            return false;
        m_drag.reset();
        return true;
    case GridEvent::press:
        break;
    }

    const std::optional<RibbonLayout::ColumnPoint> at = RibbonLayout::columnPoint(x, m_store.scroll());
    if (!at || !withinBand(event.pos.y())) {
        m_drag.reset();
        return false;
    }
    if (const std::optional<QDateTime>& proposal = m_store.proposal()) {
        // Hours since the start of the day: a proposal at 9.5 lasting 60 minutes ends at 10.5 and
        // is grabbed from 9.4 to 10.6.
        const double start = m_store.dayStart().msecsTo(*proposal) / 3600000.0;
        const double end = start + m_store.duration() / 60.0;
        if (at->hour >= start - grabTolerance && at->hour <= end + grabTolerance) {
            m_drag = Drag{x, *proposal};
            return true;
        }
    }
    m_store.propose(m_store.column(at->offset, Metrics::pitch));
    // The anchor takes the proposal as the store now holds it, so a following drag starts from the
    // block itself.
    if (const std::optional<QDateTime>& proposal = m_store.proposal())
        m_drag = Drag{x, *proposal};
    else
        m_drag.reset();
    return true;
}
