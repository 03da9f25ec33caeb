#pragma once

#include <QPainterPath>
#include <QWidget>
#include <functional>

// One of the shell's two top-level windows: frameless, above everything, outside the window manager's
// care and so never in a taskbar or pager. It holds one view that fills it.
//
// Translucent only while a compositor runs; without one the window is opaque and its shape is cut out
// with a mask, so no black corners show. Switching recreates the native window. A hidden window keeps
// no pixels: its backing store shrinks on hiding and is painted whole when the window shows again.
class ShellWindow final : public QWidget {
    Q_OBJECT
public:
    enum class Focus { never, whenAsked };
    ShellWindow(const QString& title, Focus focus, QWidget* parent = nullptr);

    void setView(QWidget* view);
    QWidget* view() const { return m_view; }

    // The outline the mask follows when the window is opaque, for the window's size.
    std::function<QPainterPath(QSize)> shape;

    bool translucent() const { return testAttribute(Qt::WA_TranslucentBackground); }
    // True when the native window had to be made again.
    bool setTranslucent(bool on);
    void updateMask();

signals:
    // A native window was made, the first or a new one: filters on any old one are gone.
    void nativeWindowMade();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* m_view = nullptr;
};
