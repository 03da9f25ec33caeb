/*
 * Lets a test announce a screen change by hand.
 */
#pragma once

#include "platform/ScreenChanges.h"

class FakeScreenChanges final : public ScreenChanges {
    Q_OBJECT
public:
    using ScreenChanges::ScreenChanges;
    void change() { emit changed(); }
};
