/*
 * Counts the plays asked for and makes no sound.
 */
#pragma once

#include "platform/ClickSound.h"

class FakeClickSound final : public ClickSound {
public:
    void play() override { ++m_plays; }
    int plays() const { return m_plays; }

private:
    int m_plays = 0;
};
