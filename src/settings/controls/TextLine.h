#pragma once

#include "settings/controls/Ink.h"

#include <QFont>
#include <QString>
#include <QWidget>

// A single line that fits its width by cutting the end off; the text is drawn as it is, never as markup.
class TextLine : public QWidget {
    Q_OBJECT
public:
    explicit TextLine(const QFont& font, Ink colour, QWidget* parent = nullptr);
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
