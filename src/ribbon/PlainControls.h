#pragma once

#include <QPainterPath>
#include <QWidget>
#include <functional>

// A widget whose buttons are only drawn: each is a shape that takes the clicks inside it and shows its
// tooltip, with no bezel or focus ring of its own. A click is a press and a release on the same control.
class PlainControls : public QWidget {
    Q_OBJECT
public:
    struct Control {
        QString name; // stable, for the pressed look and for tests
        QPainterPath shape;
        QString tooltip{};
        std::function<void()> action{}; // none: only a tooltip lives there
    };

    explicit PlainControls(QWidget* parent = nullptr);

    const QList<Control>& controls() const { return m_controls; }
    const Control* control(const QString& name) const;
    // The centre of a control's shape, where a click surely lands on it; for tests.
    QPoint centre(const QString& name) const;

    // Tooltips take rich text only; this one shows the text exactly, on one line.
    static QString tooltipMarkup(const QString& text);

protected:
    void setControls(QList<Control> controls);
    // The control held down, while the pointer is still over it.
    QString pressed() const;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const Control* controlAt(QPointF point, bool clickable) const;

    QList<Control> m_controls;
    QString m_down;
    bool m_downInside = false;
};
