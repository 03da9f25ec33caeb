#pragma once

#include <QLineEdit>

// A text field without a frame, taking focus only by click. One that acts on Return keeps the key, so
// it never also reaches the view's default action. One that elides shows a text too long for it with
// "…" while the user is not in it, and the whole text again from its start once clicked.
class Field : public QLineEdit {
    Q_OBJECT
public:
    explicit Field(bool takesReturn, QWidget* parent = nullptr);
    void setElidedWhenIdle(bool on);
    // The text as drawn: cut short with "…" when it is elided.
    QString shownText() const;

signals:
    void focusChanged(bool in);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where QLineEdit lays its one line.
    QRect lineRect() const;
    bool overflows() const;

    bool m_takesReturn;
    bool m_elides = false;
};
