#pragma once

#include "model/Config.h"

#include <QList>
#include <QWidget>

class QAbstractAnimation;
class QParallelAnimationGroup;

// For each place after a change, the index it had before, or -1 for a place new to the list. A place that
// kept its label and zone is found by them, wherever it went; what is left pairs up by index, which is how
// a rename shows, so a place being renamed keeps its row and the field being typed in.
QList<int> placeOrigins(const QList<Place>& before, const QList<Place>& after);

// A column of fixed-size rows, top to bottom with even gaps, that springs its rows to their places: a row
// it already holds glides there from where it stands, a new row fades in at its place, and a row it no
// longer holds fades out where it stands, takes no more clicks or focus, and is deleted once gone.
class RowStack : public QWidget {
    Q_OBJECT
public:
    explicit RowStack(int spacing, QWidget* parent = nullptr);
    ~RowStack() override;

    // The rows in their new order; each becomes a child of the stack. Without animate everything is at rest
    // at once, which is how pictures and a view not yet on screen are drawn.
    void arrange(const QList<QWidget*>& rows, bool animate);
    // Brings every motion to its end at once.
    void settle();
    // The motion under way, none at rest. It runs on the animation timer; a test pauses it and sets its time.
    QAbstractAnimation* motion() const;

    const QList<QWidget*>& rows() const { return m_rows; }
    // Where the row at index rests; past the end, where one more would.
    QPoint restingPlace(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void retire(QWidget* row);
    void finish();

    int m_spacing;
    QList<QWidget*> m_rows;
    QList<QWidget*> m_leaving;
    QParallelAnimationGroup* m_motion = nullptr;
};
