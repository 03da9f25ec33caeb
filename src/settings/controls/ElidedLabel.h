#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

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
