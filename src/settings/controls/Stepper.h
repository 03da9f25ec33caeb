#pragma once

#include <QWidget>

class PlainButton;
class QLabel;

// Hours in half-hour steps: minus, the value, plus. It shows the value it is given.
class Stepper : public QWidget {
    Q_OBJECT
public:
    explicit Stepper(QWidget* parent = nullptr);
    void setValue(double hours);
    QString text() const;
    PlainButton* minus() const { return m_minus; }
    PlainButton* plus() const { return m_plus; }

signals:
    void stepped(double step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainButton* m_minus;
    QLabel* m_value;
    PlainButton* m_plus;
};
