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
    // What the bar's size follows: its mode, the fonts on its main line and whether a line of days off shows.
    struct Shape {
        RibbonTexts::BarMode mode = RibbonTexts::BarMode::fairest;
        bool beyond = false; // the fairest hour lies past the strip, and its day is named
        bool notes = false;
        bool operator==(const Shape&) const = default;
    };
    struct Layout {
        QSizeF size;
        Shape shape;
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
    // The shape build would give, without its texts.
    static Shape shape(Store& store);

    const Layout& layout() const { return m_layout; }
    QLineEdit* field() const;
    // Works the layout out afresh. The store's every change calls it, except while the bar is hidden after
    // having been shown: then the layout waits for the bar to show again, unless its shape changed, for the
    // panel is measured before it shows.
    void refresh();
    // The layout waits for the bar to show again.
    bool stale() const { return m_stale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Field;

    void storeChanged();

    Store& m_store;
    bool m_solid;
    std::function<void()> m_onCopy;
    Layout m_layout;
    Field* m_field;
    bool m_shownOnce = false;
    bool m_stale = false;
};
