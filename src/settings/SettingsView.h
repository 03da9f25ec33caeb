#pragma once

#include "model/Config.h"
#include "places/City.h"
#include "platform/ColourScheme.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QWidget>
#include <optional>

class CityLookUp;
class DateField;
class Field;
class LoginItem;
class NotchUI;
class PanelChrome;
class PlainButton;
class QLabel;
class QVBoxLayout;
class RowStack;
class Store;
class TextLine;
class Toggle;
class AppearancePicker;
class WeekEditor;

// Where the user sets the program up: places, their weeks and days off, the appearance, the rolling day
// and opening at login. It holds only view state; every edit is one store operation, and the view
// redraws from what the store publishes. Text fields are refreshed from the store only when they differ
// and have no focus, so a caret never jumps and a refresh never renames a place.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    SettingsView(Store& store, NotchUI& ui, CityLookUp& cities, LoginItem& login, QString query = {},
        std::optional<int> editing = {}, QWidget* parent = nullptr);
    ~SettingsView() override;

    static constexpr int contentWidth = 1196;
    static constexpr int contentHeight = 540;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // --- View state
    const std::optional<int>& editing() const { return m_editing; }
    // The week editor shown: editing when it names a place, else none.
    std::optional<int> editorIndex() const;
    void setEditing(std::optional<int> index);
    const QString& query() const { return m_query; }
    void setQuery(const QString& text);
    const QList<City>& remote() const { return m_remote; }
    bool lookingUp() const { return m_lookingUp; }
    QDate newDayOff() const { return m_newDayOff; }
    bool loginOn() const { return m_loginOn; }

    // --- Adding a place
    QList<City> matches() const;
    QString describe(const City& city) const;
    void add(const City& city);
    // Asks the geocoder for the query as it stands; only the latest request's answer counts.
    void lookUp();

    // --- Place list actions that keep the week editor on its place
    void setHome(int index);
    void move(int index, int offset);
    void remove(int index);

    // "Done": leaves the settings view.
    void pressDone();

    // --- Texts
    // A day key as "Thu 25 Dec"; a key that is no date comes back unchanged.
    static QString shortDay(const QString& key);
    // A stepper's hours as "08:30"; out-of-day and NaN values are held within 0–24 first.
    static QString stepperText(double hours);
    // The holidays card's status line and the reset button's label (none when nothing is stored).
    QString statusLine(int index) const;
    std::optional<QString> resetLabel(int index) const;
    // The days off of a place from its today on, at most five.
    QStringList comingDaysOff(int index) const;

signals:
    // "Done" was pressed (after settingsShown was cleared).
    void done();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class PlaceRow;
    friend class WeekEditor;

    void build();
    QWidget* buildHeader();
    QWidget* buildAddPanel();
    QWidget* buildBottomBar();
    void refresh();
    void refreshList();
    void refreshAddPanel();
    // Takes focus into the view when it rests in w, before w hides or its place moves.
    void takeFocusFrom(QWidget* w);
    void focusSearch();
    // While the search shows, keys resting on the view itself go back to it.
    bool searchOffered() const;
    void keepSearchFocus();
    void renameFromField(int index, const QString& text);

    Store& m_store;
    NotchUI& m_ui;
    CityLookUp& m_cities;
    LoginItem& m_login;

    QString m_query;
    std::optional<int> m_editing;
    QDate m_newDayOff;
    QList<City> m_remote;
    bool m_lookingUp = false;
    int m_lookUps = 0;
    bool m_loginOn = false;
    bool m_closing = false;

    PanelChrome* m_chrome = nullptr;
    Toggle* m_rolling = nullptr;
    AppearancePicker* m_appearance = nullptr;
    QLabel* m_listHeader = nullptr;
    RowStack* m_rowStack = nullptr;
    QList<PlaceRow*> m_rows;
    // The places the rows were last arranged for, to tell which row each place comes from.
    QList<Place> m_shownPlaces;
    bool m_arranging = false;
    QWidget* m_addPanel = nullptr;
    QWidget* m_searchArea = nullptr;
    Field* m_search = nullptr;
    QLabel* m_searchStill = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    PlainButton* m_lookUpButton = nullptr;
    QWidget* m_notice = nullptr;
    WeekEditor* m_week = nullptr;
    PlainButton* m_update = nullptr;
    Toggle* m_loginSwitch = nullptr;
    QList<QLabel*> m_mistLabels;
};
