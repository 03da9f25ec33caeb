/*
 * Creates plain-text labels and recolours them through their palette.
 */
#include "settings/controls/PlainLabel.h"

#include <QLabel>
#include <QPalette>

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so markup in it is never interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    return label;
}

void setLabelColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    // Equal colours alone are not enough to skip: the colour may only be inherited, and would then
    // change with the parent's palette.
    if (pal.color(QPalette::WindowText) == colour && pal.isBrushSet(QPalette::Active, QPalette::WindowText))
        return;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, colour);
    label->setPalette(pal);
}
