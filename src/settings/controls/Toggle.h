#pragma once

#include <QWidget>

// A switch that shows the value it is given and holds none of its own: a flip only asks for the other
// value, and until the owner passes a new value the switch keeps showing the old one, so a refused change
// springs back. In snapshot mode it is a still drawing that takes no clicks.
class Toggle : public QWidget {
    Q_OBJECT
public:
    explicit Toggle(QWidget* parent = nullptr);
    bool value() const { return m_on; }
    void setValue(bool on);
    QSize sizeHint() const override { return {26, 15}; }

signals:
    void flipped(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
    bool m_down = false;
};
