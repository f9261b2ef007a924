/*
 * Plays one gesture at a time as a list of touch steps: tap() or drag() replaces the list and
 * rewinds m_next, then each beforeFrame() queues one step until busy() is false.
 */
#include "Finger.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

#include <algorithm>
#include <cmath>

void Finger::tap(const gx::Point& design) {
    m_steps = {{static_cast<int>(gx::TouchPhase::Began), design},
               {static_cast<int>(gx::TouchPhase::Ended), design}};
    m_next = 0;
}

void Finger::drag(const gx::Point& from, const gx::Point& to, float seconds, float frame) {
    m_steps.clear();
    m_next = 0;
    m_steps.push_back({static_cast<int>(gx::TouchPhase::Began), from});
    // 0.5 s at 1/60 s a frame gives 30 moves, 32 steps with down and up; a very short drag still
    // gets 2 moves.
    const int moves = std::max(2, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        m_steps.push_back({static_cast<int>(gx::TouchPhase::Moved),
                           gx::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t)});
    }
    m_steps.push_back({static_cast<int>(gx::TouchPhase::Ended), to});
}

bool Finger::beforeFrame() {
    if (!busy())
        return false;
    const Step& s = m_steps[m_next++];
    gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
    // Converted when queued, not when the gesture is made; without a view the design point goes
    // out unconverted.
    const gx::Point v = view ? view->convertDesignToFrame(s.at) : s.at;
    gx::TouchDispatcher::getInstance()->queueTouch(static_cast<gx::TouchPhase>(s.phase), 0, v.x, v.y);
    return true;
}
