#pragma once

#include "model/Phase.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class NotchUI;
class QMenu;
class Store;

// The black cap over the notch: at rest exactly the notch, expanded with an ear each side whose top
// corners flare out into the menu bar. x to the right, y downwards.
struct NotchShape {
    qreal shoulder = 0; // width and depth of each flared top corner
    qreal radius = 0; // of the bottom corners, at most half the height

    QPainterPath path(const QRectF& rect) const;
    bool operator==(const NotchShape&) const = default;
};

// The notch window's content: the cap, and in its ears the two notch places with a phase mark, short code
// and local time. A click anywhere in it calls onTap; a secondary click opens the notch menu.
//
// The cap follows NotchUI's expanded and showTimes through two fractions from 0 to 1, expansion and reveal;
// they take the flags' values when the flags change, and an animation may drive them in between.
class NotchView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal expansion READ expansion WRITE setExpansion)
    Q_PROPERTY(qreal reveal READ reveal WRITE setReveal)

public:
    NotchView(Store& store, NotchUI& ui, QWidget* parent = nullptr);

    // Where the layers go in a frame as wide as the notch window, the notch n wide and h high.
    struct Layout {
        QRectF cap; // the frame of the black shape, centred
        NotchShape shape;
        qreal earInset = 0; // from each side of the cap's frame to the ears' contents
        qreal opacity = 0; // of the ears' contents, scaled about the cap's centre and blurred
        qreal scale = 0;
        qreal blur = 0;
        bool operator==(const Layout&) const = default;
    };
    static Layout layout(qreal expansion, qreal reveal, qreal notchWidth, qreal height);

    // One item of an ear, in the view's coordinates before the ears' scale.
    struct EarItem {
        enum class Kind { update, mark, code, time }; // scoped: `time` would hide the C library's time()
        Kind kind = Kind::mark;
        QRectF box;
        QString text; // the code or the time
        Phase phase = Phase::work; // for a mark
        bool operator==(const EarItem&) const = default;
    };
    // The ears' items, left ear first and each ear left to right; none unless there are exactly two notch places.
    QList<EarItem> earItems() const;

    // A clock time as the ears write it: 9:05 AM reads 9:05a, a 24-hour time stays as it is.
    static QString earTime(QString time);

    qreal expansion() const { return m_expansion; }
    void setExpansion(qreal value);
    qreal reveal() const { return m_reveal; }
    void setReveal(qreal value);

    // The notch menu: settings, updates, and quitting. Made at the first asking after the view was hidden.
    QMenu* menu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintEars(QPainter& painter, const Layout& at) const;
    static void paintItem(QPainter& painter, const EarItem& item);

    Store& m_store;
    NotchUI& m_ui;
    qreal m_expansion = 0;
    qreal m_reveal = 0;
    QPointer<QMenu> m_menu;
};
