#pragma once

#include "look/PanelChrome.h"

#include <functional>

class HintLine;
class NotchUI;
class ProposalBar;
class RibbonGrid;
class Store;

// The main view under the notch: every place as a row on one time axis, the proposal bar and the hint
// line, in the panel frame. It redraws from the store on every change and writes back only the hovered
// column, the hidden rows and what its buttons ask for.
//
// solid: the opaque picture form, with the plain date for the day switcher and without the buttons;
// hints: show the hint line (else an 18-point gap).
class RibbonPanel final : public PanelChrome {
    Q_OBJECT
public:
    RibbonPanel(Store& store, NotchUI& ui, bool solid = false, bool hints = true,
        std::function<void()> onCopyInvite = {}, QWidget* parent = nullptr);

    static constexpr qreal hintGap = 18;

    bool hints() const { return m_hints; }
    RibbonGrid* grid() const { return m_grid; }
    ProposalBar* bar() const { return m_bar; }
    HintLine* hintLine() const { return m_hintLine; } // none without hints

private:
    bool m_hints;
    RibbonGrid* m_grid;
    ProposalBar* m_bar;
    HintLine* m_hintLine = nullptr;
};
