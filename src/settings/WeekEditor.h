#pragma once

#include <QWidget>

class DateField;
class ElidedLabel;
class PlainButton;
class QHBoxLayout;
class QLabel;
class SettingsView;
class Toggle;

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

// The right column while a place's week is edited: hours, working days, public holidays, days off and
// the way back to the defaults. It keeps nothing: every refresh reads the place afresh.
class WeekEditor : public QWidget {
    Q_OBJECT
public:
    WeekEditor(SettingsView& view, QWidget* parent = nullptr);
    void showPlace(int index);
    void hideEditor();
    int index() const { return m_index; }

private:
    SettingsView& m_view;
    int m_index = -1;
    ElidedLabel* m_title;
    PlainButton* m_close;
    Stepper* m_start;
    Stepper* m_end;
    QList<PlainButton*> m_chips;
    Toggle* m_holidays;
    QLabel* m_status;
    DateField* m_date = nullptr;
    QLabel* m_dateStill = nullptr;
    QLabel* m_noDaysOff;
    QWidget* m_daysOff;
    QHBoxLayout* m_daysOffLayout;
    PlainButton* m_reset;
    QList<QLabel*> m_mistLabels;
    QList<QLabel*> m_textLabels;
};
