#pragma once

#include "settings/controls/Ink.h"

#include <QFont>
#include <QMarginsF>
#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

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
PlainButton::Face iconFace(const QString& symbol, const Ink& tint = {});
// The filled button with white text ("Add").
PlainButton::Face pillFace(const QString& title);
