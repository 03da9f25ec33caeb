#pragma once

// The short sound the ears make as they open.
class ClickSound {
public:
    virtual ~ClickSound() = default;
    // Starts the sound from the beginning, cutting off one still playing; a failure is silent.
    virtual void play() = 0;
};

class FakeClickSound final : public ClickSound {
public:
    void play() override { ++m_plays; }
    int plays() const { return m_plays; }

private:
    int m_plays = 0;
};
