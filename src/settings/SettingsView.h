#pragma once

#include "model/Config.h"
#include "places/City.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>

class AddPlacePanel;
class AppearancePicker;
class CityLookUp;
class LoginItem;
class NotchUI;
class PanelChrome;
class PlaceRow;
class PlainButton;
class QLabel;
class RowStack;
class Store;
class Toggle;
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
    const QString& query() const;
    void setQuery(const QString& text);
    const QList<City>& remote() const;
    bool lookingUp() const;
    QDate newDayOff() const;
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

signals:
    // "Done" was pressed (after settingsShown was cleared).
    void done();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build(QString query, QDate newDayOff);
    QWidget* buildHeader();
    QWidget* buildBottomBar();
    void refresh();
    void refreshList();
    PlaceRow* makeRow(int index);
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

    std::optional<int> m_editing;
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
    AddPlacePanel* m_addPanel = nullptr;
    WeekEditor* m_week = nullptr;
    PlainButton* m_update = nullptr;
    Toggle* m_loginSwitch = nullptr;
    QList<QLabel*> m_mistLabels;
};
