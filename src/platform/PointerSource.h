#pragma once

#include <QPoint>
#include <optional>

// Where the pointer is, in desktop pixels; read on every tick of the hover poll, so it must cost one
// query and nothing else. Nothing when no display answers.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual std::optional<QPoint> position() = 0;
    // Asked of the display at this moment, in order with the events already delivered.
    virtual std::optional<QPoint> current() = 0;
};

class FakePointerSource final : public PointerSource {
public:
    std::optional<QPoint> position() override
    {
        ++m_reads;
        return m_at;
    }
    std::optional<QPoint> current() override { return m_at; }
    void moveTo(std::optional<QPoint> at) { m_at = at; }
    int reads() const { return m_reads; }

private:
    std::optional<QPoint> m_at;
    int m_reads = 0;
};
