#pragma once

#include "settings/controls/Ink.h"

#include <QWidget>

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
