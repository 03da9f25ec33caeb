#pragma once

#include "places/City.h"

#include <QList>
#include <QString>
#include <QWidget>

class CityLookUp;
class Field;
class PlainButton;
class QLabel;
class QVBoxLayout;
class Store;
struct Palette;

// The right column while no week is edited: the search for a place, the cities it finds, the way to look
// a name up further afield, and in place of all that the notice once the list is full. It holds the query
// and the geocoder's answer; adding a city is the view's, which then clears the search.
class AddPlacePanel : public QWidget {
    Q_OBJECT
public:
    AddPlacePanel(Store& store, CityLookUp& cities, QString query, QWidget* parent = nullptr);

    // The right column of the view, which the panel fills: what the header, the padding and the place
    // list leave, 1196 − 2 × 28 − 560 − 28.
    static constexpr int columnWidth = 552;

    const QString& query() const { return m_query; }
    void setQuery(const QString& text);
    const QList<City>& remote() const { return m_remote; }
    bool lookingUp() const { return m_lookingUp; }
    // After an add: no query, no answer.
    void clear();

    QList<City> matches() const;
    QString describe(const City& city) const;
    // Asks the geocoder for the query as it stands; only the latest request's answer counts.
    void lookUp();

    // The search field; none in snapshot mode, where a still text stands for it.
    Field* search() const { return m_search; }
    // palette is the view's own: on a scheme change the view hears of it before its children do.
    void refresh(const Palette& palette);

signals:
    // The query or the geocoder's state moved on; the view redraws.
    void changed();
    // The geocoder answered the latest request, after changed.
    void answered();
    void picked(const City& city);

private:
    Store& m_store;
    CityLookUp& m_cities;
    QString m_query;
    QList<City> m_remote;
    bool m_lookingUp = false;
    int m_lookUps = 0;

    QWidget* m_searchArea;
    Field* m_search = nullptr;
    QLabel* m_searchStill = nullptr;
    QWidget* m_results;
    QVBoxLayout* m_resultsLayout;
    PlainButton* m_lookUpButton;
    QWidget* m_notice;
    QList<QLabel*> m_mistLabels;
};
