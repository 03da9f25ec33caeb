#pragma once

#include <QEasingCurve>
#include <cmath>
#include <numbers>

// A damped spring as an easing curve: the response is the period of the undamped swing in seconds, the
// damping the fraction of critical damping. It runs until the swing is down to a quarter of a percent
// and then lands exactly on its end.
template <int responseMs, int dampingPercent> struct Spring {
    static constexpr qreal omega = 2 * std::numbers::pi / (responseMs / 1000.0);
    static constexpr qreal zeta = dampingPercent / 100.0;
    static constexpr qreal seconds = 6 / (zeta * omega);

    static int duration() { return int(std::lround(seconds * 1000)); }

    static qreal at(qreal progress)
    {
        if (progress >= 1)
            return 1;
        const qreal t = progress * seconds;
        const qreal decay = zeta * omega;
        const qreal damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
    }

    static QEasingCurve curve()
    {
        QEasingCurve c;
        c.setCustomType(&at);
        return c;
    }
};

using EarsOpening = Spring<300, 58>;
using TimesShowing = Spring<260, 50>;
using EarsFolding = Spring<300, 86>;
using PanelOpening = Spring<400, 80>;
using PlacesChanging = Spring<300, 80>;
inline constexpr int timesHiding = 100; // ms, ease-in
inline constexpr int panelClosing = 140; // ms, ease-in
