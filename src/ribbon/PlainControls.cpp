/*
 * Finds which drawn shape lies under the pointer and turns mouse and tooltip events into its
 * pressed look, action or tooltip. A press stores the control's name, moves track whether the
 * pointer is still over it, and a release there runs the action. Subclasses hand over the shapes
 * with setControls and read pressed when they paint.
 */
#include "ribbon/PlainControls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

PlainControls::PlainControls(QWidget* parent)
    : QWidget(parent)
{
}

// The pointer holds only until the next setControls.
const PlainControls::Control* PlainControls::control(const QString& name) const
{
    for (const Control& c : m_controls) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QPoint PlainControls::centre(const QString& name) const
{
    const Control* c = control(name);
    return c ? c->shape.boundingRect().center().toPoint() : QPoint(-1, -1);
}

QString PlainControls::tooltipMarkup(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void PlainControls::setControls(QList<Control> controls)
{
    m_controls = std::move(controls);
}

QString PlainControls::pressed() const
{
    return m_downInside ? m_down : QString();
}

// With clickable set, controls without an action are skipped, so a tooltip area on top does not
// block a button beneath it.
const PlainControls::Control* PlainControls::controlAt(QPointF point, bool clickable) const
{
    // Later controls lie on top.
    for (auto c = m_controls.crbegin(); c != m_controls.crend(); ++c) {
        if ((!clickable || c->action) && c->shape.contains(point))
            return &*c;
    }
    return nullptr;
}

bool PlainControls::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Control* c = controlAt(help->pos(), false);
        if (c && !c->tooltip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tooltipMarkup(c->tooltip), this, c->shape.boundingRect().toRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void PlainControls::mousePressEvent(QMouseEvent* event)
{
    const Control* c = event->button() == Qt::LeftButton ? controlAt(event->position(), true) : nullptr;
    if (!c) {
        event->ignore();
        return;
    }
    m_down = c->name;
    m_downInside = true;
    update();
}

// Leaving the control keeps m_down, so coming back restores the pressed look.
void PlainControls::mouseMoveEvent(QMouseEvent* event)
{
    if (m_down.isEmpty()) {
        event->ignore();
        return;
    }
    const Control* c = controlAt(event->position(), true);
    // Compared by name, not by pointer, because the controls may have been rebuilt since the
    // press.
    const bool inside = c && c->name == m_down;
    if (inside != m_downInside) {
        m_downInside = inside;
        update();
    }
}

void PlainControls::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_down.isEmpty() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Control* c = controlAt(event->position(), true);
    // The action may rebuild the controls or even take this widget away: copy it and touch nothing after.
    const std::function<void()> action = c && c->name == m_down ? c->action : std::function<void()>();
    m_down.clear();
    m_downInside = false;
    update();
    if (action)
        action();
}
