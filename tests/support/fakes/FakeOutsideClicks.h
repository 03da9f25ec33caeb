/*
 * Lets a test report an outside press by hand, without real pointer input.
 */
#pragma once

#include "platform/OutsideClicks.h"

class FakeOutsideClicks final : public OutsideClicks {
    Q_OBJECT
public:
    using OutsideClicks::OutsideClicks;
    void press() { emit pressed(); }
};
