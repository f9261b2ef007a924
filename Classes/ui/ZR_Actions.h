#pragma once
// Ready-made action chains, each started at once on the given node (so they
// stop when the node is removed). Where a target and selector are given, a
// call-back action runs target->selector() at the end of the chain; a null
// target calls nothing. Each returns the action it started, or null for a
// null node. Static members only; main thread only.

#include "gx/core/Color.h"
#include "gx/core/Point.h"
#include "gx/core/Selectors.h"

namespace gx {
class Action;
class Label;
class Node;
} // namespace gx

class ZR_Actions {
public:
    // Forever: tint to b in the duration, then back to a.
    static gx::Action* TextLoopTintTo(gx::Label* label, float duration, const gx::Color3B& a,
                                      const gx::Color3B& b);
    // Forever: scale (both axes) to a, then to b, each in the duration.
    static gx::Action* ScaleToLoop(gx::Node* node, float duration, float a, float b);
    static gx::Action* Fade(gx::Node* node, bool fadeIn, float duration);
    // Forever: fade in, wait, fade out.
    static gx::Action* FadeInDelayOutLoop(gx::Node* node, float in, float delay, float out);
    static gx::Action* MoveByEaseOut(gx::Node* node, float duration, const gx::Point& delta, float rate,
                                     gx::Ref* target = nullptr, gx::CallFn selector = nullptr);
    static gx::Action* DelayTime(gx::Node* node, float seconds, gx::Ref* target, gx::CallFn selector);
    static gx::Action* RotateBy(gx::Node* node, float duration, float degrees, bool forever);
    static gx::Action* MoveTo(gx::Node* node, float duration, const gx::Point& position,
                              gx::Ref* target = nullptr, gx::CallFn selector = nullptr);
    static gx::Action* MoveToEaseOut(gx::Node* node, float duration, const gx::Point& position, float rate,
                                     gx::Ref* target = nullptr, gx::CallFn selector = nullptr);
    static gx::Action* JumpBy(gx::Node* node, float duration, const gx::Point& delta, float height, int jumps,
                              bool forever);
};
