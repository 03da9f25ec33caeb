#pragma once

#include <QtGlobal>
#include <optional>

// What the shell wants of the ears and the main panel, which changes at once, ahead of the animations
// that follow it a turn or more later. Each expand, collapse, opening and closing that goes ahead moves
// the generation on; a delayed step made in an older generation finds itself stale and does nothing.
class OpenClose {
public:
    bool wantsEars() const { return m_wantEars; }
    bool wantsPanel() const { return m_wantPanel; }
    // Closed, but the panel's leaving step has not run yet: the ears stay until it has.
    bool leaving() const { return m_leaving; }
    quint64 generation() const { return m_generation; }
    bool current(quint64 generation) const { return generation == m_generation; }

    // The ears, unless already wanted; the generation of their delayed steps.
    std::optional<quint64> expand();
    // The ears afresh even when wanted already, as an opening that cut their folding short does.
    quint64 wholeEars();
    // Folds the ears only while no panel is wanted or still leaving.
    std::optional<quint64> collapse();
    // False when the panel is wanted already.
    bool open();
    std::optional<quint64> close();
    // The closing's delayed step: true when it is still current, and the panel has left then.
    bool left(quint64 generation);

private:
    bool m_wantEars = false;
    bool m_wantPanel = false;
    bool m_leaving = false;
    quint64 m_generation = 0;
};
