#pragma once

#include "look/PanelChrome.h"

#include <functional>

class NotchUI;
class PlainButton;
class Store;

// The first run's card: what the notch does, where the settings are, and two ways on. It only says
// which way was chosen; the panel host marks the card seen and shows what follows.
class WelcomeView final : public PanelChrome {
    Q_OBJECT
public:
    // onDone: true for "Choose my places", false for "Got it" (also Return).
    WelcomeView(Store& store, NotchUI& ui, std::function<void(bool)> onDone, QWidget* parent = nullptr);

    static constexpr qreal width = 620;

    struct Step {
        QString symbol;
        QString title;
        QString text;
    };
    static const QList<Step>& steps();
    static const QString tagline;
    static const QString footnote;

    // The buttons' centres in this view's coordinates, where a click surely lands; for tests.
    QPoint choosePlacesCentre() const;
    QPoint gotItCentre() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(bool choosePlaces);

    std::function<void(bool)> m_onDone;
    PlainButton* m_choose = nullptr;
    PlainButton* m_gotIt = nullptr;
};
