#pragma once

#include <QWidget>

class Field;
class PlainButton;
class QLabel;
class Store;
class TextLine;
struct Palette;

// One row of the place list, standing for whatever place is at its index: the favourite star, the home
// house, the name, a summary of the place, and the buttons that edit it. The star is a store operation of
// its own; the rest go through the view, which keeps its week editor on its place.
class PlaceRow : public QWidget {
    Q_OBJECT
public:
    PlaceRow(Store& store, int index, QWidget* parent = nullptr);

    // Rows stand for their places and go with them when they move.
    void setIndex(int index) { m_index = index; }
    // palette is the view's own: on a scheme change the view hears of it before its children do.
    void refresh(bool editingThis, const Palette& palette);

signals:
    void homeClicked(int index);
    void weekClicked(int index);
    void moveClicked(int index, int offset);
    void removeClicked(int index);
    void nameEdited(int index, const QString& text);
    void nameLeft();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Store& m_store;
    int m_index;
    Field* m_name = nullptr;
    QLabel* m_nameStill = nullptr;
    PlainButton* m_star;
    PlainButton* m_house;
    TextLine* m_detail;
    PlainButton* m_week;
    QLabel* m_alwaysFirst;
    PlainButton* m_up;
    PlainButton* m_down;
    PlainButton* m_remove;
    bool m_home = false;
    bool m_favourite = false;
};
