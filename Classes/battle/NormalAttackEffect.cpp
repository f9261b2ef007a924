#include "battle/NormalAttackEffect.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"

#include <vector>

namespace {

struct Timeline {
    int before, after;
    float delay;
};

// Frames before and after the strike, and the time a frame shows.
Timeline TimelineOf(CardClass attackerClass, UnitType attackerType) {
    switch (attackerType) {
    case UnitType_Boss:
        return {7, 9, 1.0f / 14};
    case UnitType_SubBossLeft:
    case UnitType_SubBossRight:
        return {5, 7, 1.0f / 14};
    default:
        break;
    }
    switch (attackerClass) {
    case CARDCLASS_RIDER:
        return {5, 11, 1.0f / 18};
    case CARDCLASS_ARCHER:
        return {5, 10, 1.0f / 18};
    default:
        return {5, 9, 1.0f / 18};
    }
}

} // namespace

float NormalAttackEffect::StrikeTime(CardClass attackerClass, UnitType attackerType) {
    Timeline t = TimelineOf(attackerClass, attackerType);
    return t.before * t.delay;
}

float NormalAttackEffect::TotalTime(CardClass attackerClass, UnitType attackerType) {
    Timeline t = TimelineOf(attackerClass, attackerType);
    return (t.before + t.after) * t.delay;
}

NormalAttackEffect* NormalAttackEffect::Create(CardClass attackerClass, UnitType attackerType,
                                               gx::FiniteTimeAction* strike, bool flip) {
    auto* effect = new NormalAttackEffect();
    if (!effect->Init(attackerClass, attackerType, strike, flip)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool NormalAttackEffect::Init(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike,
                              bool flip) {
    if (!gx::Layer::init())
        return false;
    SetFrames(attackerClass, attackerType, strike, flip);
    return true;
}

void NormalAttackEffect::SetFrames(CardClass attackerClass, UnitType attackerType,
                                   gx::FiniteTimeAction* strike, bool flip) {
    (void)flip;
    Timeline t = TimelineOf(attackerClass, attackerType);
    std::vector<gx::FiniteTimeAction*> steps;
    steps.push_back(gx::DelayTime::create(t.before * t.delay));
    if (strike)
        steps.push_back(strike);
    steps.push_back(gx::DelayTime::create(t.after * t.delay));
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
}
