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
    struct Layout {
        QSizeF size;
        RibbonTexts::HintItem item = RibbonTexts::HintItem::hints;
        QList<Scene::Piece> pieces;
        QList<PlainControls::Control> controls;
    };

    HintLine(Store& store, NotchUI& ui, bool solid, QWidget* parent = nullptr);

    static Layout build(Store& store, NotchUI& ui, const Palette& palette, bool solid);

    const Layout& layout() const { return m_layout; }
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Store& m_store;
    NotchUI& m_ui;
    bool m_solid;
    Layout m_layout;
};
