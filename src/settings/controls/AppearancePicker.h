#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class PlainButton;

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
