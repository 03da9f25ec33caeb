#pragma once

#include <QDateEdit>
#include <QString>

// The date field: a date only, written the British way, no calendar pop-up (another window would count
// as a click outside the panel). Return sets the typed date and stops there. A click selects the section
// under it, so a date can be typed over it: "24 Dec 2026", "24/12/2026" or "24122026".
class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeMonthDigit(int digit);

    // The last key filled its section and moved on, so a separator typed next has been said already.
    bool m_advanced = false;
    // Digits typed into the month, which shows as a name.
    QString m_monthDigits;
};
