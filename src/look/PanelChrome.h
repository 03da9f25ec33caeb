#pragma once

#include "look/ContinuousRect.h"

#include <QWidget>

// The frame of the ribbon, the settings view and the welcome card: the tinted backdrop, the content, the
// brand stripe along the bottom, all inside a shape with continuous corners and a 1-pixel border inside it.
// The panel is as large as its content wants, plus the stripe; its window never stretches it.
//
// The backdrop is the palette's tint laid over frost, or the tint alone and opaque for pictures (solid),
// in snapshot mode, and in a window without an alpha channel (no compositor), where nothing could show
// through. Outside the shape the frame leaves nothing: its corners come out transparent, content included.
class PanelChrome : public QWidget {
    Q_OBJECT
public:
    // solid: an opaque picture with rounded top corners too.
    explicit PanelChrome(bool solid = false, QWidget* parent = nullptr);

    bool solid() const { return m_solid; }
    // Places content above the stripe and takes it over; a previous content is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    static constexpr qreal stripeHeight = 6;
    static constexpr qreal bottomRadius = 26;
    static constexpr qreal solidTopRadius = 18;
    CornerRadii radii() const;
    // True when the backdrop is painted opaque.
    bool opaque() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Edge;

    bool m_solid;
    QWidget* m_content = nullptr;
    Edge* m_edge;
};
