/*
 * Runs a timeline without pictures: wait, done call-back, removal. Two tables hold the numbers for
 * each effect class. DoneTime sets the wait before the call-back, while TotalTime is stored in
 * m_fTotalTime as the reported play time. The two differ for several classes, so a change to one
 * table does not carry over to the other.
 */
#include "battle/StandInMagicEffect.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kHit13 = 13.0f / 24; // the lancer hit frames

bool KnownBuff(int buffType) {
    return buffType >= 1 && buffType <= 3;
}

} // namespace

float StandInMagicEffect::DoneTime(MagicEffectClass standsFor, int count, int buffType, float delay) {
    // A count of zero or less is treated as one wave, so (waves - 1) cannot go negative and
    // shorten the time.
    const int waves = std::max(1, count);
    switch (standsFor) {
    case MagicEffectClass_Water2:
    case MagicEffectClass_Poison2:
        return delay + 2.3f;
    case MagicEffectClass_Explosion:
        // The left blast of three starts 0.2 s late and ends last.
        return delay + (std::min(count, 3) == 3 ? 0.2f : 0) + 21.0f / 24 + 0.2f;
    case MagicEffectClass_Lightning:
        return delay + 1.45f + 0.65f + 0.75f;
    case MagicEffectClass_Stone:
        return delay + 0.5f + 18.0f / 24;
    case MagicEffectClass_SwordDancing:
        // Half a second per wave after the first: three waves without delay give 1.0 + 0.5 + 0.542
        // - 0.1 + 0.3, about 2.24 s.
        return delay + 0.5f * (waves - 1) + 0.5f + kHit13 - 0.1f + 0.3f;
    case MagicEffectClass_SwordSequence:
        return delay + 0.5f + 0.8f * (waves - 1) + 0.5f + kHit13 - 0.1f + 0.3f;
    case MagicEffectClass_Heal2:
        return delay + 1.05f;
    case MagicEffectClass_Dispel:
        return delay + 15.0f / 12;
    case MagicEffectClass_Buff:
        // The frames start at once; the delay only enters the total time.
        return KnownBuff(buffType) ? 0.9f : 0;
    case MagicEffectClass_Dot:
        return 3.2f;
    case MagicEffectClass_RainOfArrows:
        // 3/24, 0.1 and 20/24 equal kAim, kFlight and kHitFrames of RainOfArrowsMagicEffect, so a
        // change there has to be repeated here. Without delay the sum is about 1.86 s.
        return delay + 3.0f / 24 + 0.8f + 0.1f + 20.0f / 24;
    case MagicEffectClass_InfinitySword:
        return delay + 0.5f + 0.8f * (waves - 1) + 0.98f + kHit13;
    case MagicEffectClass_CutDown:
        return delay + 2.0f;
    default:
        return 0;
    }
}

// The result may be shorter than DoneTime, in which case the call-back comes after the reported
// time has passed. The arrow rain reports just its delay but is done about 1.86 s later. For a
// known buff it is the other way round: with a delay of 1 this gives 1.9, DoneTime 0.9.
float StandInMagicEffect::TotalTime(MagicEffectClass standsFor, int count, int buffType, float delay) {
    const int waves = std::max(1, count);
    switch (standsFor) {
    case MagicEffectClass_Water2:
        return delay + 2.3f;
    case MagicEffectClass_Lightning:
    case MagicEffectClass_Heal2:
        return delay + 2.1f;
    case MagicEffectClass_Stone:
        return delay + 0.5f + 16.0f / 24;
    case MagicEffectClass_SwordDancing:
        return delay + 0.5f + kHit13;
    case MagicEffectClass_SwordSequence:
        return delay + 0.5f + kHit13 + 0.6f * waves;
    case MagicEffectClass_Dispel:
        return delay + 15.0f / 12;
    case MagicEffectClass_Buff:
        return KnownBuff(buffType) ? delay + 0.9f : 0;
    case MagicEffectClass_RainOfArrows:
        return delay;
    case MagicEffectClass_InfinitySword:
        return delay + 0.5f + 0.8f * (waves - 1) + kHit13;
    case MagicEffectClass_CutDown:
        return delay + 2.0f;
    default:
        // Explosion, poison and status store none.
        return 0;
    }
}

StandInMagicEffect* StandInMagicEffect::Create(MagicEffectClass standsFor, int size, int count, int buffType,
                                               const gx::Point& position, float delay,
                                               gx::FiniteTimeAction* callBack) {
    if (standsFor == MagicEffectClass_None || standsFor == MagicEffectClass_Debuff)
        return nullptr;
    auto* effect = new StandInMagicEffect();
    if (!effect->Init(standsFor, size, count, buffType, position, delay, callBack)) {
        // The new object is held by one reference of its own, so a failed Init has to drop it
        // here; on success autorelease takes that over.
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool StandInMagicEffect::Init(MagicEffectClass standsFor, int size, int count, int buffType,
                              const gx::Point& position, float delay, gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_eStandsFor = standsFor;
    m_nSize = size;
    m_nCount = count;
    // Class and count have to be stored before this call, because SetFrames reads both members to
    // look up the times.
    SetFrames(buffType, delay, callBack);
    return true;
}

void StandInMagicEffect::SetFrames(int buffType, float delay, gx::FiniteTimeAction* callBack) {
    m_fTotalTime = TotalTime(m_eStandsFor, m_nCount, buffType, delay);
    std::vector<gx::FiniteTimeAction*> steps;
    // The call-back is placed ahead of RemoveSelf, so it runs before this sequence takes the
    // effect out of its parent. A null call-back is left out, and the effect then just waits and
    // goes.
    steps.push_back(gx::DelayTime::create(DoneTime(m_eStandsFor, m_nCount, buffType, delay)));
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
}
