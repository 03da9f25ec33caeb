/*
 * Stacks the grid, the proposal bar and then either the hint line or a plain gap in one content
 * widget, which becomes the panel's content.
 */
#include "ribbon/RibbonPanel.h"

#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "model/Store.h"
#include "ribbon/HintLine.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonGrid.h"

#include <QVBoxLayout>

RibbonPanel::RibbonPanel(
    Store& store, NotchUI& ui, bool solid, bool hints, std::function<void()> onCopyInvite, QWidget* parent)
    : PanelChrome(solid, parent)
    , m_hints(hints)
{
    // The fonts come first because the grid works out its layout in its own constructor.
    registerHankenFonts();
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Ties the content's size to the layout's size hint, so it follows when the grid changes its
    // fixed size.
    stack->setSizeConstraint(QLayout::SetFixedSize);

    // The grid's widget also covers the 18 points above the bar, where the marks over the rows end.
    m_grid = new RibbonGrid(store, solid);
    stack->addWidget(m_grid);
    m_bar = new ProposalBar(store, solid, std::move(onCopyInvite));
    stack->addWidget(m_bar, 0, Qt::AlignHCenter);
    if (hints) {
        m_hintLine = new HintLine(store, ui, solid);
        stack->addWidget(m_hintLine);
    } else {
        stack->addSpacing(int(hintGap));
    }
    setContent(content);
}
