#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label for text from the user or the outside world: always plain, never markup.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);
void setLabelColour(QLabel* label, const QColor& colour);
