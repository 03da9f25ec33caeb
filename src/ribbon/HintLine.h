#pragma once

#include "look/Palette.h"
#include "ribbon/PlainControls.h"
#include "ribbon/RibbonTexts.h"
#include "ribbon/Scene.h"

class NotchUI;
class Store;

// The ribbon's bottom line: a copy's confirmation, the travel banner or the keyboard hints on the left;
// the update pill and the settings button on the right.
class HintLine final : public PlainControls {
    Q_OBJECT
public:
    // What the line's size follows: the item on its left and whether the update pill shows.
    struct Shape {
        RibbonTexts::HintItem item = RibbonTexts::HintItem::hints;
        bool update = false;
        bool operator==(const Shape&) const = default;
    };
    struct Layout {
        QSizeF size;
        Shape shape;
        RibbonTexts::HintItem item = RibbonTexts::HintItem::hints;
        QList<Scene::Piece> pieces;
        QList<PlainControls::Control> controls;
    };

    HintLine(Store& store, NotchUI& ui, bool solid, QWidget* parent = nullptr);

    static Layout build(Store& store, NotchUI& ui, const Palette& palette, bool solid);
    // The shape build would give, without its texts.
    static Shape shape(Store& store, NotchUI& ui, bool solid);

    const Layout& layout() const { return m_layout; }
    // Works the layout out afresh. Every change of the store or of the update calls it, except while the line
    // is hidden after having been shown: then the layout waits for the line to show again, unless its shape
    // changed, for the panel is measured before it shows.
    void refresh();
    // The layout waits for the line to show again.
    bool stale() const { return m_stale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void changed();

    Store& m_store;
    NotchUI& m_ui;
    bool m_solid;
    Layout m_layout;
    bool m_shownOnce = false;
    bool m_stale = false;
};
