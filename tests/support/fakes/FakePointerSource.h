/*
 * Serves a pointer position chosen by the test, empty until moveTo() gives one.
 */
#pragma once

#include "platform/PointerSource.h"

class FakePointerSource final : public PointerSource {
public:
    std::optional<QPointF> position() override
    {
        /* Only position() counts as a read; current() returns the same point and leaves the count
           alone. */
        ++m_reads;
        return m_at;
    }
    std::optional<QPointF> current() override { return m_at; }
    void moveTo(std::optional<QPointF> at) { m_at = at; }
    int reads() const { return m_reads; }

private:
    std::optional<QPointF> m_at;
    int m_reads = 0;
};
