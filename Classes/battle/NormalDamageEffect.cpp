#include "battle/NormalDamageEffect.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"

#include <vector>

float NormalDamageEffect::HitTime(UnitType attackerType) {
    bool boss = attackerType == UnitType_Boss || attackerType == UnitType_SubBossLeft ||
                attackerType == UnitType_SubBossRight;
    return (boss ? 20 : 14) / 24.0f;
}

NormalDamageEffect* NormalDamageEffect::Create(int size, CardClass attackerClass, UnitType attackerType,
                                               const gx::Point& hit, gx::FiniteTimeAction* done, bool flip) {
    auto* effect = new NormalDamageEffect();
    if (!effect->Init(size, attackerClass, attackerType, hit, done, flip)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool NormalDamageEffect::Init(int size, CardClass attackerClass, UnitType attackerType, const gx::Point& hit,
                              gx::FiniteTimeAction* done, bool flip) {
    (void)attackerClass;
    if (!gx::Layer::init())
        return false;
    m_nSize = size;
    m_ptHit = hit;
    m_bFlip = flip;
    SetFrames(attackerType, done);
    return true;
}

void NormalDamageEffect::SetFrames(UnitType attackerType, gx::FiniteTimeAction* done) {
    std::vector<gx::FiniteTimeAction*> steps;
    steps.push_back(gx::DelayTime::create(HitTime(attackerType)));
    if (done)
        steps.push_back(done);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
}
