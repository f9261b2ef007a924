/*
 * Plays the hits on an attacked unit as a set of sprites whose sequences are built up front and
 * then run on their own. Init stores size, hit point and flip, and SetFrames hands over to one
 * builder, which records the blow points and starts the sprites. Nothing links a missile to its
 * hit but equal waits, and DoneTimes repeats those waits by hand. A change to a delay, a flight
 * time or a frame count in a builder therefore needs the same change in DoneTimes.
 */
#include "battle/NormalDamageEffect.h"

#include "ZR_Random.h"
#include "battle/EffectUtil.h"

#include "gx/actions/ActionInterval.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

namespace {

bool IsBossType(UnitType t) {
    return t == UnitType_Boss || t == UnitType_SubBossLeft || t == UnitType_SubBossRight;
}

// Null stands for no wait: Seq leaves null steps out, so the first blow starts without a delay
// step.
gx::FiniteTimeAction* Wait(float seconds) {
    return seconds > 0 ? gx::DelayTime::create(seconds) : nullptr;
}

// The caller's call-back for one blow: copies for all but the last.
gx::FiniteTimeAction* DoneFor(gx::FiniteTimeAction* done, bool last) {
    // Two blows overlap in time on two sprites, so each needs an action of its own. The original
    // goes to the last blow and is thus used exactly once.
    if (!done)
        return nullptr;
    return last ? done : done->clone();
}

// Hit sprites start empty: their frames bring the pictures.
gx::Sprite* Hidden(const gx::Point& at, const std::string& picture) {
    // The sprite stays invisible until its sequence reaches a Show, so each caller has to put one
    // after the wait.
    gx::Sprite* s = EffectUtil::MakeSprite(picture);
    s->setPosition(at);
    s->setVisible(false);
    return s;
}

constexpr const char* kCavalryHit = "p_battle/effect/damage/cavalry/cavalry_damage_%02d.png";
constexpr const char* kArcherHit = "p_battle/effect/damage/archer/archer_damage_%02d.png";
constexpr const char* kLancerHit = "p_battle/effect/damage/lancer/lancer_damage_%02d.png";
constexpr const char* kArrow = "p_battle/effect/damage/archer/arrow.png";
constexpr const char* kSpear = "p_battle/effect/damage/lancer/spear.png";

} // namespace

// The times must rise, because HitTime takes the last entry as the end of the effect. Cavalry
// gives 14 / 24 = 0.58 s and 0.78 s.
std::vector<float> NormalDamageEffect::DoneTimes(CardClass attackerClass, UnitType attackerType) {
    if (IsBossType(attackerType))
        return {20 * kHitDelay};
    switch (attackerClass) {
    case CARDCLASS_RIDER:
        return {14 * kHitDelay, 0.2f + 14 * kHitDelay};
    case CARDCLASS_ARCHER:
        // The third arrow waits 0.2 s and flies 0.1 s, then its 20 hit frames run: 0.3 + 0.83 =
        // 1.13 s.
        return {0.3f + 20 * kHitDelay};
    default:
        // Each spear flies 0.1 s before its 13 hit frames, and the second starts 0.2 s later: 0.64
        // s and 0.84 s.
        return {0.1f + 13 * kHitDelay, 0.3f + 13 * kHitDelay};
    }
}

NormalDamageEffect* NormalDamageEffect::Create(int size, CardClass attackerClass, UnitType attackerType,
                                               const gx::Point& hit, gx::FiniteTimeAction* done, bool flip) {
    return gx::initialised(new NormalDamageEffect(), &NormalDamageEffect::Init, size, attackerClass,
                           attackerType, hit, done, flip);
}

bool NormalDamageEffect::Init(int size, CardClass attackerClass, UnitType attackerType, const gx::Point& hit,
                              gx::FiniteTimeAction* done, bool flip) {
    if (!gx::Layer::init())
        return false;
    // These must be set before SetFrames, whose builders read them.
    m_nSize = size;
    m_ptHit = hit;
    m_bFlip = flip;
    SetFrames(attackerClass, attackerType, done);
    return true;
}

gx::Point NormalDamageEffect::RandomOffset() const {
    const int r = m_nSize == 2 ? 100 : 80;
    int dx = ZR_Random::Range(-r, 2 * r);
    int dy = ZR_Random::Range(-r, 2 * r);
    return gx::Point(dx, dy);
}

void NormalDamageEffect::SetFrames(CardClass attackerClass, UnitType attackerType,
                                   gx::FiniteTimeAction* done) {
    // The type goes first, so a boss never gets the volley of its class.
    if (IsBossType(attackerType))
        SetBossHit(attackerType, done);
    else if (attackerClass == CARDCLASS_RIDER)
        SetCavalry(done);
    else if (attackerClass == CARDCLASS_ARCHER)
        SetArcher(done);
    else
        SetLancer(done);
}

void NormalDamageEffect::SetBossHit(UnitType attackerType, gx::FiniteTimeAction* done) {
    const char* pattern = attackerType == UnitType_Boss
                              ? "p_battle/effect/damage/boss/boss_damage_%02d.png"
                              : "p_battle/effect/damage/subboss/subboss_damage_%02d.png";
    m_vBlows = {m_ptHit};
    // The frames first, so that they are loaded as 16-bit textures.
    gx::ActionInterval* frames = EffectUtil::Frames(0, pattern, 1, 20, kHitDelay, true);
    gx::Sprite* hit = EffectUtil::MakeSprite(EffectUtil::FramePath(0, pattern, 1));
    hit->setPosition(m_ptHit);
    hit->setScale(2.0f);
    addChild(hit);
    // With a single blow the call-back needs no copy.
    hit->runAction(EffectUtil::Seq({frames, done, EffectUtil::Remove(this)}));
}

void NormalDamageEffect::SetCavalry(gx::FiniteTimeAction* done) {
    m_vBlows = {m_ptHit, m_ptHit};
    for (int i = 0; i < 2; ++i) {
        const bool last = i == 1;
        gx::Sprite* hit = Hidden(m_ptHit, "");
        // Both strikes land on the same point, so the random turn is what tells them apart.
        hit->setRotation(ZR_Random::Range(0, 359));
        hit->setScale(m_nSize == 2 ? 2.7f : 2.2f);
        addChild(hit);
        // The sound marks the start of the strike, while the call-back waits for its 14 frames.
        // Only the last strike removes the layer: the first ends 0.2 s earlier, and a removal
        // there would cut the second short.
        hit->runAction(EffectUtil::Seq({Wait(0.2f * i), EffectUtil::Sound(37), gx::Show::create(),
                                        EffectUtil::Frames(0, kCavalryHit, 1, 14, kHitDelay, true),
                                        DoneFor(done, last), last ? EffectUtil::Remove(this) : nullptr}));
    }
}

void NormalDamageEffect::SetArcher(gx::FiniteTimeAction* done) {
    // Offset and rotation belong together: an arrow from straight above is turned 180, one from
    // the left 160 and one from the right 200.
    struct Start {
        gx::Point offset;
        float rotation;
    };
    static const Start kStarts[] = {{{0, 200}, 180}, {{-100, 200}, 160}, {{100, 200}, 200}};
    // The first arrow hits the exact point; the other two get an offset each. The points are
    // stored here so that GetBlowPoints reports the same targets the sprites use.
    m_vBlows = {m_ptHit, m_ptHit + RandomOffset(), m_ptHit + RandomOffset()};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        const float t = 0.1f * i;
        const gx::Point target = m_vBlows[i];
        const Start& start = kStarts[ZR_Random::Range(0, 2)];
        gx::Sprite* arrow = Hidden(target + start.offset, EffectUtil::Path(kArrow));
        arrow->setRotation(start.rotation);
        addChild(arrow);
        // The 0.1 s flight is the same 0.1 s that the hit sprite below adds to its wait. Arrow 1
        // shows at 0.1 s and lands at 0.2 s, just as its hit appears.
        arrow->runAction(EffectUtil::Seq({Wait(t), gx::Show::create(), EffectUtil::Sound(35),
                                          gx::Spawn::createWithTwoActions(gx::MoveTo::create(0.1f, target),
                                                                          gx::ScaleTo::create(0.1f, 0.2f)),
                                          gx::Hide::create()}));
        gx::Sprite* hit = Hidden(target, "");
        hit->setScale(m_nSize == 2 ? 2.2f : 1.7f);
        addChild(hit);
        // The call-back runs for the third arrow only, so the original is passed without DoneFor.
        hit->runAction(EffectUtil::Seq({Wait(t + 0.1f), gx::Show::create(),
                                        EffectUtil::Frames(0, kArcherHit, 1, 20, kHitDelay, true),
                                        last ? done : nullptr, last ? EffectUtil::Remove(this) : nullptr}));
    }
}

void NormalDamageEffect::SetLancer(gx::FiniteTimeAction* done) {
    m_vBlows = {m_ptHit, m_ptHit + RandomOffset()};
    const float side = m_bFlip ? 1.0f : -1.0f; // above with the flip, else below
    for (int i = 0; i < 2; ++i) {
        const bool last = i == 1;
        const float t = 0.2f * i;
        const gx::Point target = m_vBlows[i];
        // The spear starts 300 from the target and stops 30 short of it, on the side the flip
        // chooses: without the flip, at y offsets -300 and then -30.
        gx::Sprite* spear = Hidden(target + gx::Point(-10, 300 * side), EffectUtil::Path(kSpear));
        spear->setScaleX(1.5f);
        spear->setScaleY(3.0f);
        spear->setFlipY(m_bFlip);
        addChild(spear);
        // After the 0.1 s thrust the spear thins to zero width over 0.2 s at unchanged height,
        // while the hit frames already play. The second spear is gone at 0.5 s, well before the
        // removal at 0.84 s.
        spear->runAction(EffectUtil::Seq({Wait(t), gx::Show::create(), EffectUtil::Sound(36),
                                          gx::MoveTo::create(0.1f, target + gx::Point(-10, 30 * side)),
                                          gx::ScaleTo::create(0.2f, 0, 3.0f), gx::Hide::create()}));
        gx::Sprite* hit = Hidden(target, "");
        hit->setScale(m_nSize == 2 ? 1.7f : 1.2f);
        hit->setFlipY(m_bFlip);
        addChild(hit);
        hit->runAction(EffectUtil::Seq({Wait(t + 0.1f), gx::Show::create(),
                                        EffectUtil::Frames(0, kLancerHit, 1, 13, kHitDelay, true),
                                        DoneFor(done, last), last ? EffectUtil::Remove(this) : nullptr}));
    }
}
