/*
 * Keeps a top-level window's native surface in step with its mode and size. Switching translucency
 * remakes the native window if there is one, and both switching and resizing end in updateMask().
 * Hiding and showing work as a pair around the backing store.
 */
#include "shell/ShellWindow.h"

#include <QBackingStore>
#include <QRegion>
#include <QResizeEvent>

ShellWindow::ShellWindow(const QString& title, Focus focus, QWidget* parent)
    : QWidget(parent)
{
    Qt::WindowFlags flags
        = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
    if (focus == Focus::never) {
        flags |= Qt::WindowDoesNotAcceptFocus;
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    setWindowFlags(flags);
    setWindowTitle(title);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShellWindow::setView(QWidget* view)
{
    m_view = view;
    view->setParent(this);
    view->setGeometry(rect());
}

bool ShellWindow::setTranslucent(bool on)
{
    // The mask is refreshed even when the mode stays, since shape may have been set or changed
    // meanwhile.
    if (on == translucent()) {
        updateMask();
        return false;
    }
    // Both states are read before destroy() loses them. The attributes change between destroy()
    // and create() because a native window's transparency is settled when it is made.
    const bool created = testAttribute(Qt::WA_WState_Created);
    const bool visible = isVisible();
    if (created)
        destroy();
    setAttribute(Qt::WA_TranslucentBackground, on);
    setAttribute(Qt::WA_NoSystemBackground, on);
    if (created) {
        create();
        if (visible)
            show();
    }
    updateMask();
    update();
    return created;
}

void ShellWindow::updateMask()
{
    if (translucent() || !shape) {
        clearMask();
        return;
    }
    // An empty mask would hide the window for good, not just its corners.
    const QRegion region(shape(size()).toFillPolygon().toPolygon());
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

bool ShellWindow::event(QEvent* event)
{
    // A window id can also change to none; without a window handle nothing is announced.
    if (event->type() == QEvent::WinIdChange && windowHandle())
        emit nativeWindowMade();
    return QWidget::event(event);
}

void ShellWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    updateMask();
}

void ShellWindow::showEvent(QShowEvent* event)
{
    // The whole window is asked to repaint because hiding may have cut its store to one pixel.
    QWidget::showEvent(event);
    update();
}

void ShellWindow::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, not the program, and leaves the store
    // alone.
    QWidget::hideEvent(event);
    // The store grows back to the window's size on the first paint after showing.
    if (QBackingStore* store = backingStore(); store && !event->spontaneous())
        store->resize(QSize(1, 1));
}
