#include "ui/ZR_Actions.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Node.h"
#include "gx/text/Label.h"

namespace {

// The action, followed by the call when a target is given.
gx::FiniteTimeAction* ThenCall(gx::FiniteTimeAction* action, gx::Ref* target, gx::CallFn selector) {
    if (!target || !selector)
        return action;
    return gx::Sequence::createWithTwoActions(action, gx::CallFunc::create(target, selector));
}

gx::Action* Run(gx::Node* node, gx::Action* action) {
    return node && action ? node->runAction(action) : nullptr;
}

gx::Action* Forever(gx::Node* node, gx::FiniteTimeAction* action, bool forever) {
    if (!node)
        return nullptr;
    return forever ? Run(node, gx::RepeatForever::create(action)) : Run(node, action);
}

} // namespace

gx::Action* ZR_Actions::TextLoopTintTo(gx::Label* label, float duration, const gx::Color3B& a,
                                       const gx::Color3B& b) {
    if (!label)
        return nullptr;
    return Run(label, gx::RepeatForever::create(
                          gx::Sequence::create({gx::TintTo::create(duration, b.r, b.g, b.b),
                                                gx::TintTo::create(duration, a.r, a.g, a.b)})));
}

gx::Action* ZR_Actions::ScaleToLoop(gx::Node* node, float duration, float a, float b) {
    if (!node)
        return nullptr;
    return Run(node, gx::RepeatForever::create(gx::Sequence::create(
                         {gx::ScaleTo::create(duration, a, a), gx::ScaleTo::create(duration, b, b)})));
}

gx::Action* ZR_Actions::Fade(gx::Node* node, bool fadeIn, float duration) {
    if (!node)
        return nullptr;
    return Run(node, fadeIn ? static_cast<gx::Action*>(gx::FadeIn::create(duration))
                            : static_cast<gx::Action*>(gx::FadeOut::create(duration)));
}

gx::Action* ZR_Actions::FadeInDelayOutLoop(gx::Node* node, float in, float delay, float out) {
    if (!node)
        return nullptr;
    return Run(node, gx::RepeatForever::create(gx::Sequence::create(
                         {gx::FadeIn::create(in), gx::DelayTime::create(delay), gx::FadeOut::create(out)})));
}

gx::Action* ZR_Actions::MoveByEaseOut(gx::Node* node, float duration, const gx::Point& delta, float rate,
                                      gx::Ref* target, gx::CallFn selector) {
    if (!node)
        return nullptr;
    return Run(node,
               ThenCall(gx::EaseOut::create(gx::MoveBy::create(duration, delta), rate), target, selector));
}

gx::Action* ZR_Actions::DelayTime(gx::Node* node, float seconds, gx::Ref* target, gx::CallFn selector) {
    if (!node)
        return nullptr;
    return Run(node, ThenCall(gx::DelayTime::create(seconds), target, selector));
}

gx::Action* ZR_Actions::RotateBy(gx::Node* node, float duration, float degrees, bool forever) {
    return node ? Forever(node, gx::RotateBy::create(duration, degrees), forever) : nullptr;
}

gx::Action* ZR_Actions::MoveTo(gx::Node* node, float duration, const gx::Point& position, gx::Ref* target,
                               gx::CallFn selector) {
    if (!node)
        return nullptr;
    return Run(node, ThenCall(gx::MoveTo::create(duration, position), target, selector));
}

gx::Action* ZR_Actions::MoveToEaseOut(gx::Node* node, float duration, const gx::Point& position, float rate,
                                      gx::Ref* target, gx::CallFn selector) {
    if (!node)
        return nullptr;
    return Run(node,
               ThenCall(gx::EaseOut::create(gx::MoveTo::create(duration, position), rate), target, selector));
}

gx::Action* ZR_Actions::JumpBy(gx::Node* node, float duration, const gx::Point& delta, float height,
                               int jumps, bool forever) {
    return node ? Forever(node, gx::JumpBy::create(duration, delta, height, jumps), forever) : nullptr;
}
