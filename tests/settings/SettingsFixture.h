/*
 * Gives the settings tests a view they can open, look into and click. The constructor writes a
 * config, runs the caller's preparation and only then makes the store, so that the store starts
 * from what was written. open() must come before the helpers that look up widgets, as they go
 * through the view pointer, which is null until then. Widgets are found by object name, such as
 * place-2 for the third row, while labels() reads the store.
 */
#pragma once

#include "StoreFixture.h"
#include "fakes/FakeCityLookUp.h"
#include "fakes/FakeLoginItem.h"
#include "look/NotchUI.h"
#include "places/CityLookUp.h"
#include "platform/LoginItem.h"
#include "settings/SettingsView.h"
#include "settings/WeekEditor.h"
#include "settings/controls/Card.h"
#include "settings/controls/ElidedLabel.h"
#include "settings/controls/Field.h"
#include "settings/controls/PlainButton.h"
#include "settings/controls/TextLine.h"
#include "settings/controls/Toggle.h"

#include <QApplication>
#include <QtTest>
#include <memory>

// A settings view over a store holding the first n of six places, London at home and Paris its favourite,
// with a geocoder and a login item that the test answers.
class SettingsFixture {
public:
    // Returned by value, so a test can alter its own list and pass it to the constructor.
    static QList<Place> sixPlaces()
    {
        return {makePlace(QStringLiteral("London"), QStringLiteral("LON"), QStringLiteral("Europe/London"), true),
            makePlace(QStringLiteral("Paris"), QStringLiteral("PAR"), QStringLiteral("Europe/Paris")),
            makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo")),
            makePlace(QStringLiteral("Sydney"), QStringLiteral("SYD"), QStringLiteral("Australia/Sydney")),
            makePlace(QStringLiteral("Nairobi"), QStringLiteral("NBO"), QStringLiteral("Africa/Nairobi")),
            makePlace(QStringLiteral("Toronto"), QStringLiteral("YTO"), QStringLiteral("America/Toronto"))};
    }

    // prepare writes what the store must find when it starts (holiday caches are read once a run).
    explicit SettingsFixture(
        int n = 4, QList<Place> places = sixPlaces(), const std::function<void(StoreFixture&)>& prepare = {})
    {
        Config config = Config::defaults(QStringLiteral("Europe/London"));
        config.places = places.mid(0, n);
        // first() needs at least one place, so n must be 1 or more and the list not empty.
        // Favourites are kept as labels and taken from the list after it is cut; an n beyond its
        // end just keeps them all.
        config.favourites = {config.places.first().label};
        if (n > 1)
            config.favourites.append(config.places.at(1).label);
        fixture.writeConfig(config);
        if (prepare)
            prepare(fixture);
        fixture.make();
    }

    Store& store() { return *fixture.store; }

    SettingsView& open(QString query = {}, std::optional<int> editing = {}, bool show = true)
    {
        // A second call replaces the view, and references to the earlier one are no longer valid.
        view = std::make_unique<SettingsView>(store(), ui, cities, login, std::move(query), editing);
        if (show) {
            view->show();
            view->activateWindow();
            // Only a warning, so that tests with no need of the focus can still run.
            if (!QTest::qWaitForWindowActive(view.get()))
                qWarning("settings window not active");
        }
        return *view;
    }

    template <typename T = QWidget> T* find(const QString& name) const { return view->findChild<T*>(name); }
    QWidget* row(int i) const { return find(QStringLiteral("place-") + QString::number(i)); }
    template <typename T = PlainButton> T* inRow(int i, const QString& name) const
    {
        // row(i) must exist, as it is used without a check; a missing child of an existing row
        // gives null.
        return row(i)->findChild<T*>(name);
    }
    QStringList labels() const
    {
        QStringList out;
        for (const Place& p : fixture.store->config().places)
            out.append(p.label);
        return out;
    }
    // What the open week editor says it edits.
    QString editorTitle() const
    {
        auto* week = view->findChild<WeekEditor*>();
        // Empty when there is no editor or it is hidden, which includes a view opened with show
        // set to false.
        return week && week->isVisible() ? find<QLabel>(QStringLiteral("weekTitle"))->text() : QString();
    }
    bool addPanelShown() const { return find(QStringLiteral("lookUp"))->parentWidget()->isVisible(); }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    StoreFixture fixture;
    NotchUI ui;
    FakeCityLookUp cities;
    FakeLoginItem login;
    // Declared last and so destroyed first, before the store and the fakes that it was given.
    std::unique_ptr<SettingsView> view;
};

inline City makeCity(const QString& name, const QString& zone, const QString& country = QStringLiteral("Nowhere"))
{
    return City{name, country, zone, shortLabel(name), {}};
}

// A long Spanish place name, cut to n characters.
inline QString longText(int n)
{
    const QString phrase
        = QStringLiteral("Santa Mar\u00EDa del R\u00EDo Escondido y las Monta\u00F1as de la Sierra Alta del Norte ");
    QString out;
    // Whole phrases are added until there is enough, then cut: at 73 characters each, n = 100
    // takes two.
    while (out.size() < n)
        out += phrase;
    return out.left(n);
}

inline QRect inView(const QWidget* w, const QWidget* view)
{
    // mapTo requires view to be an ancestor of w.
    return {w->mapTo(view, QPoint(0, 0)), w->size()};
}

// The result rows on show (rows replaced by a refresh go later).
inline QList<PlainButton*> results(const SettingsFixture& f)
{
    QList<PlainButton*> out;
    for (auto* result : f.view->findChildren<PlainButton*>(QStringLiteral("result"))) {
        // Asks about visibility relative to the view, so rows count even when the view itself was
        // never shown.
        if (result->isVisibleTo(f.view.get()))
            out.append(result);
    }
    return out;
}
