#pragma once

#include "look/Palette.h"
#include "ribbon/PlainControls.h"
#include "ribbon/RibbonTexts.h"
#include "ribbon/Scene.h"

#include <functional>
#include <optional>

class QLineEdit;
class Store;

// The framed box under the grid that says in words what the ribbon proposes: the fairest hour, the
// proposed meeting with its length, nudges and copy button, or the field a time is typed into. Under it,
// the summary of a proposal and the days off at that moment.
class ProposalBar final : public PlainControls {
    Q_OBJECT
public:
    struct Layout {
        QSizeF size;
        RibbonTexts::BarMode mode = RibbonTexts::BarMode::fairest;
        QColor border;
        QList<Scene::Piece> pieces;
        QList<PlainControls::Control> controls;
        std::optional<QRectF> field; // where the typed-time field goes
    };

    // onCopy runs the ribbon's copy-for-email action.
    ProposalBar(Store& store, bool solid, std::function<void()> onCopy, QWidget* parent = nullptr);

    static constexpr qreal barWidth = 1140; // the panel less its margins
    static Layout build(Store& store, const Palette& palette, bool solid, const std::function<void()>& onCopy);

    const Layout& layout() const { return m_layout; }
    QLineEdit* field() const;
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Field;

    Store& m_store;
    bool m_solid;
    std::function<void()> m_onCopy;
    Layout m_layout;
    Field* m_field;
};
