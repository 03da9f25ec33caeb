#pragma once

// The short sound the ears make as they open.
class ClickSound {
public:
    virtual ~ClickSound() = default;
    // Starts the sound from the beginning, cutting off one still playing; a failure is silent.
    virtual void play() = 0;
};
