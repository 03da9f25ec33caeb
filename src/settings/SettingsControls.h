#pragma once

#include "look/Palette.h"

#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QWidget>
#include <functional>

// A colour taken from the palette of the moment, so a control repaints right after the scheme changes.
using Ink = std::function<QColor(const Palette&)>;
Ink ink(QColor Palette::*role, qreal opacity = 1);
Ink fixedInk(const QColor& colour);

// The panel's palette for a widget inside it.
const Palette& paletteOf(const QWidget* widget);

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

// A button that is only its drawn face: a symbol and a text on an optional fill, the whole shape taking
// the click, no bezel and no focus. Disabled, it shows at 0.3 opacity; not clickable, it lets clicks pass.
class PlainButton : public QWidget {
    Q_OBJECT
public:
    struct Face {
        QString symbol{};
        qreal symbolSize = 14;
        QFont::Weight symbolWeight = QFont::DemiBold;
        Ink symbolColour{}; // none: colour
        QString text{};
        QFont font{};
        QString trailingSymbol{};
        qreal trailingSize = 8;
        Ink colour = ink(&Palette::text);
        Ink fill{}; // none: clear
        Ink border{}; // none: no border
        qreal radius = 0;
        bool capsule = false;
        QMarginsF padding{};
        qreal spacing = 4;
        QSizeF fixed{}; // empty: as large as the face
        qreal opacity = 1;
    };

    explicit PlainButton(QWidget* parent = nullptr);
    PlainButton(Face face, QWidget* parent = nullptr);

    const Face& face() const { return m_face; }
    void setFace(Face face);
    QString text() const { return m_face.text; }
    void setText(const QString& text);
    void setClickable(bool on) { m_clickable = on; }
    bool clickable() const { return m_clickable && isEnabled(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPainterPath shape() const;

    Face m_face;
    bool m_clickable = true;
    bool m_down = false;
};

// The settings view's small symbol button: 24 square, mist unless tinted.
PlainButton::Face iconFace(const QString& symbol, Ink tint = {});
// The filled button with white text ("Add").
PlainButton::Face pillFace(const QString& title);

// The three-way appearance control; it shows the key it is given and asks for the one pressed.
class AppearancePicker : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString key;
        QString label;
        QString symbol;
    };
    static const QList<Option>& options();

    explicit AppearancePicker(QWidget* parent = nullptr);
    void setSelected(const QString& key);
    PlainButton* segment(const QString& key) const;

signals:
    void picked(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<PlainButton*> m_segments;
};

// A rounded card behind its children: the place rows, the search field, the week editor's cards.
class Card : public QWidget {
    Q_OBJECT
public:
    explicit Card(qreal radius, Ink fill, Ink border = {}, QWidget* parent = nullptr);
    void setBorder(Ink border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    Ink m_fill;
    Ink m_border;
};

// A single line that fits its width by cutting the end off; the text is drawn as it is, never as markup.
class TextLine : public QWidget {
    Q_OBJECT
public:
    explicit TextLine(QFont font, Ink colour, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    Ink m_colour;
    QString m_text;
};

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

// A one-line plain label that gives up width instead of claiming it: a text too long for it is drawn
// with "…" in place of what does not fit. The kept part (" — working week") always shows in full; only
// the elidable part before it is cut. text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QFont& font, Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);
    void setParts(const QString& elidable, const QString& kept = {});
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
    QString m_elidable;
    QString m_kept;
};

// elidable as it fits in width beside the texts around it (drawn in full), cut with "…" by mode.
QString elideBeside(const QFont& font, const QString& elidable, const QString& around, qreal width,
    Qt::TextElideMode mode = Qt::ElideRight);

// A label for text from the user or the outside world: always plain, never markup.

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);
void setLabelColour(QLabel* label, const QColor& colour);
