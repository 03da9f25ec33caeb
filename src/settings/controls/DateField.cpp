#include "settings/controls/DateField.h"

#include "look/Hanken.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

DateField::DateField(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(false);
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    setDisplayFormat(QStringLiteral("d MMM yyyy"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setFont(hanken(13));
    lineEdit()->installEventFilter(this);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    // A click leaves the caret inside a section, where a typed digit would make the day 123 and be
    // refused; the clicked section is selected instead, so what is typed replaces it. Selected once the
    // release is done with, so the click puts nothing in the primary selection.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_advanced = false;
                m_monthDigits.clear();
                if (hasFocus() && !lineEdit()->hasSelectedText() && currentSection() != QDateTimeEdit::NoSection)
                    setSelectedSection(currentSection());
            },
            Qt::QueuedConnection);
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const bool advanced = std::exchange(m_advanced, false);
    const Section section = currentSection();
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QChar c = text.size() == 1 && plain ? text.at(0) : QChar();
    if (!c.isDigit() || section != MonthSection)
        m_monthDigits.clear();
    if (c.isPrint() && !c.isLetterOrNumber()) {
        // Any separator moves on to the next section, once.
        if (!advanced && section == DaySection)
            setSelectedSection(MonthSection);
        else if (!advanced && section == MonthSection)
            setSelectedSection(YearSection);
        event->accept();
        return;
    }
    if (c.isDigit() && section == MonthSection) {
        typeMonthDigit(c.digitValue());
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
    if (c.isLetterOrNumber() && currentSection() != section)
        m_advanced = true;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void DateField::typeMonthDigit(int digit)
{
    m_monthDigits += QString::number(digit);
    const int month = m_monthDigits.toInt();
    if (month >= 1 && month <= 12) {
        const QDate day = date();
        setDate(QDate(day.year(), month, std::min(day.day(), QDate(day.year(), month, 1).daysInMonth())));
    }
    // One digit from 2 on, or two digits, make a whole month.
    if (m_monthDigits.size() == 2 || month >= 2) {
        m_monthDigits.clear();
        if (month >= 1 && month <= 12) {
            setSelectedSection(YearSection);
            m_advanced = true;
            return;
        }
    }
    setSelectedSection(MonthSection);
}
