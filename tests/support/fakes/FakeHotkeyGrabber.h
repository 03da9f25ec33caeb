/*
 * Records grabs by id; a second grab with the same id replaces the first chord, and press() emits
 * even for an id never grabbed.
 */
#pragma once

#include "platform/Hotkey.h"

#include <QHash>

class FakeHotkeyGrabber final : public HotkeyGrabber {
    Q_OBJECT
public:
    using HotkeyGrabber::HotkeyGrabber;
    void grab(quint32 id, const HotkeyChord& chord) override { grabs.insert(id, chord); }
    void press(quint32 id) { emit pressed(id); }
    QHash<quint32, HotkeyChord> grabs;
};
