/*
 * Paints a two-state switch and turns a left press and release into a request: the press arms
 * m_down, the release emits flipped, and only setValue changes m_on.
 */
#include "settings/controls/Toggle.h"

#include "look/ContinuousRect.h"
#include "places/SnapshotMode.h"
#include "settings/controls/Ink.h"

#include <QMouseEvent>
#include <QPainter>

Toggle::Toggle(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(26, 15);
}

void Toggle::setValue(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void Toggle::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(0, 0, 26, 15);
    painter.fillPath(continuousCapsule(capsule), m_on ? p.button : p.chipBorder);
    // The 12 wide knob keeps 1.5 from the edge: x is 26 - 1.5 - 12 = 12.5 when on, 1.5 when off.
    const qreal x = m_on ? capsule.right() - 1.5 - 12 : 1.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, (15 - 12) / 2.0, 12, 12));
}

void Toggle::mousePressEvent(QMouseEvent* event)
{
    if (snapshotMode() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_down = true;
}

void Toggle::mouseReleaseEvent(QMouseEvent* event)
{
    // The release arrives here even after the pointer has left, so dragging off cancels the click.
    const bool click = m_down && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_down = false;
    if (click)
        emit flipped(!m_on);
}
