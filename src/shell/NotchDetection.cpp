/*
 * Finds the notch rectangle and the screen it lies on. The first find is plain geometry with y
 * growing upwards; the second collects Qt's screens, flips them into that system, calls the first
 * and flips the answer back.
 */
#include "shell/NotchDetection.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace NotchDetection {

Found find(
    const QList<Screen>& screens, std::optional<qsizetype> mainScreen, qreal menuBarThickness, const Found& previous)
{
    const auto notched = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.topInset > 0; });
    // Only the first screen with an inset is considered: if it lacks a strip, the fallback applies
    // even when a later screen has both.
    if (notched != screens.end() && notched->leftArea && notched->rightArea) {
        const QRectF& f = notched->frame;
        const QRectF& l = *notched->leftArea;
        const QRectF& r = *notched->rightArea;
        // Some displays report the strips relative to the screen, others in desktop coordinates.
        const bool relative = l.left() < f.left() || (l.right() <= f.width() && f.left() != 0);
        // For a frame at x 1000, 1500 wide, with strips 0 to 650 and 850 to 1500, the left strip
        // starts before the frame, so both are relative and the notch runs from 1650 to 1850.
        const qreal x0 = relative ? f.left() + l.right() : l.right();
        const qreal x1 = relative ? f.left() + r.left() : r.left();
        const qreal top = f.y() + f.height(); // y grows upwards: the top edge
        return {QRectF(x0, top - notched->topInset, x1 - x0, notched->topInset), notched - screens.begin()};
    }

    if (!mainScreen || *mainScreen < 0 || *mainScreen >= screens.size())
        return previous;
    const QRectF& m = screens[*mainScreen].frame;
    const qreal h = std::max(menuBarThickness, minHeight);
    const qreal top = m.y() + m.height();
    return {QRectF(m.center().x() - fallbackWidth / 2, top - h, fallbackWidth, h), *mainScreen};
}

QtFound find(const QtFound& previous)
{
    const QList<QScreen*> qtScreens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (qtScreens.isEmpty() || !primary)
        return previous;

    // Qt's y grows downwards from the top of the primary screen; the rule's grows upwards from its bottom.
    const qreal primaryBottom = QRectF(primary->geometry()).bottom();
    // The stored y is the top edge in one system and the bottom edge in the other, hence the
    // height comes off too. The formula undoes itself: with a primary bottom of 1080, a strip at y
    // 0, 24 high, goes to 1056, and 1056 goes back to 0.
    const auto flip = [primaryBottom](const QRectF& r) {
        return QRectF(r.x(), primaryBottom - r.y() - r.height(), r.width(), r.height());
    };

    QList<Screen> screens;
    std::optional<qsizetype> mainScreen;
    for (QScreen* s : qtScreens) {
        if (s == primary)
            mainScreen = screens.size();
        screens.append({flip(QRectF(s->geometry())), 0, std::nullopt, std::nullopt});
    }
    const qreal menuBar = primary->availableGeometry().top() - primary->geometry().top();

    const Found found = find(screens, mainScreen, menuBar, {flip(previous.notch), std::nullopt});
    // The previous notch was passed in without a screen, so no screen here means nothing new was
    // found, and the caller's own value keeps its screen pointer.
    if (!found.screen)
        return previous;
    return {flip(found.notch), qtScreens[*found.screen]};
}

} // namespace NotchDetection
