#pragma once
// One finger on the screen for the host's script and monkey: a tap or a drag
// becomes touch events, one queued before each frame, at design points
// (origin bottom left, as the engine's). Main thread only.

#include "gx/core/Point.h"

#include <vector>

class Finger {
public:
    // Down and up at the point, on two frames.
    void tap(const gx::Point& design);
    // Down at from, moves over `seconds` (a frame each), up at to.
    void drag(const gx::Point& from, const gx::Point& to, float seconds, float frame);
    // Queues the next touch event; false when there was none.
    bool beforeFrame();
    bool busy() const { return m_next < m_steps.size(); }

private:
    struct Step {
        int phase; // gx::TouchPhase
        gx::Point at;
    };
    std::vector<Step> m_steps;
    size_t m_next = 0;
};
