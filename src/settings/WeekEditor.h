#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

class DateField;
class ElidedLabel;
class PlainButton;
class Stepper;
class QHBoxLayout;
class QLabel;
class Store;
class Toggle;
struct Palette;

// The right column while a place's week is edited: hours, working days, public holidays, days off and
// the way back to the defaults. It keeps nothing of the place: every refresh reads it afresh. The day in
// the picker is its own, kept while the editor lives, also when it moves to another place.
class WeekEditor : public QWidget {
    Q_OBJECT
public:
    WeekEditor(Store& store, QDate newDayOff, QWidget* parent = nullptr);
    // palette is the view's own: on a scheme change the view hears of it before its children do.
    void showPlace(int index, const Palette& palette);
    void hideEditor();
    int index() const { return m_index; }
    QDate newDayOff() const { return m_newDayOff; }

signals:
    // "Add a place" or "Close" was pressed.
    void closeClicked();
    // The editor is about to hide; focus resting in it must go elsewhere first.
    void hiding();

private:
    QString statusLine(int index) const;
    std::optional<QString> resetLabel(int index) const;
    QStringList comingDaysOff(int index) const;

    Store& m_store;
    QDate m_newDayOff;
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
