/*
 * Sends a run of slashes through the effect's position, each at a random slant and height with a
 * hit spark on its path. SetFrames draws the random values once, builds a holder, a slash and a
 * spark for each entry of kStarts, and queues their actions. A last sequence on the layer runs the
 * call-back and removes the layer with its children.
 */
#include "battle/CutDownMagicEffect.h"

#include "ZRUTIL.h"
#include "battle/EffectFrames.h"
#include "battle/EffectSoundAction.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

#include <vector>

namespace {

constexpr const char* kSlashPicture = "p_battle/animation/cardkilled/2.png";
constexpr const char* kHitPattern = "p_battle/effect/damage/cavalry/cavalry_damage_%02d.png";
// One start per slash, in seconds. Keep them in rising order: the end of the effect is worked out
// from the last entry alone. If kSlashes grew without new values here, the extra entries would be
// 0.
constexpr float kStarts[CutDownMagicEffect::kSlashes] = {0, 0.2f, 0.4f, 0.7f, 0.9f, 1.1f, 1.4f, 1.6f};
constexpr float kSweep = 0.2f; // in to the aim point, and again on and off

} // namespace

float CutDownMagicEffect::SlashStart(int k) {
    // An index out of range gives 0, which is also the start of slash 0.
    return k >= 0 && k < kSlashes ? kStarts[k] : 0;
}

CutDownMagicEffect* CutDownMagicEffect::Create(int size, const gx::Point& position, float delay,
                                               gx::FiniteTimeAction* callBack) {
    return gx::initialised(new CutDownMagicEffect(), &CutDownMagicEffect::Init, size, position, delay,
                           callBack);
}

bool CutDownMagicEffect::Init(int size, const gx::Point& position, float delay,
                              gx::FiniteTimeAction* callBack) {
    (void)size;
    if (!MagicEffectLayer::init(position))
        return false;
    return SetFrames(delay, callBack);
}

bool CutDownMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    using EffectFrames::Draw;
    using EffectFrames::Sign;
    gx::Animate* hit = EffectFrames::Load(kHitPattern, 1, 14, 1.0f / 24, true);
    for (int k = 0; k < kSlashes; ++k) {
        gx::Sprite* holder = gx::Sprite::create();
        if (!holder)
            return false;
        // The holder carries the slant and the height, so its children can be placed and moved
        // along a plain x axis that turns with it.
        holder->setRotation(static_cast<float>(Draw(0, 35) * Sign()));
        holder->setPosition(0, static_cast<float>(Draw(0, 140) * Sign()));
        addChild(holder);

        gx::Sprite* slash = gx::Sprite::create(ZRUTIL::GetResDir(0, kSlashPicture));
        // Without the picture an empty sprite takes its place, so the sound and the spark do not
        // depend on it.
        if (!slash)
            slash = gx::Sprite::create();
        // Waits four picture widths to the left and fully transparent, so nothing shows before its
        // turn.
        slash->setPosition(-4 * slash->getContentSize().width, 0);
        slash->setOpacity(0);
        slash->setScaleX(2.0f);
        slash->setScaleY(1.0f);
        holder->addChild(slash);
        // Drawn once and used twice: the slash slows down into this point and the spark sits on
        // it.
        const gx::Point aim(static_cast<float>(Draw(0, 300) * Sign()), 0);
        // The first sweep eases into the aim point; the second speeds away to x 1280 while the
        // slash thins to no height and fades. The two take 0.4 s.
        slash->runAction(gx::Sequence::create({
            gx::DelayTime::create(delay + kStarts[k]),
            EffectSoundAction::create(kSlashSound),
            gx::Spawn::create(
                {gx::EaseOut::create(gx::MoveTo::create(kSweep, aim), 3), gx::FadeIn::create(kSweep)}),
            gx::Spawn::create({gx::EaseIn::create(gx::MoveTo::create(kSweep, gx::Point(1280, 0)), 6),
                               gx::EaseIn::create(gx::ScaleTo::create(kSweep, 2.0f, 0), 3),
                               gx::FadeOut::create(kSweep)}),
        }));

        gx::Sprite* spark = gx::Sprite::create();
        spark->setPosition(aim);
        spark->setScale(4.0f);
        spark->setRotation(static_cast<float>(Draw(0, 360)));
        holder->addChild(spark);
        spark->runAction(gx::Sequence::create({
            gx::DelayTime::create(kStarts[k] + 0.1f),
            EffectFrames::Play(hit, 14 * (1.0f / 24)),
            gx::Hide::create(),
        }));
    }

    // The last slash starts at 1.6 s and takes two sweeps of 0.2 s, so the end is 2.0 s; a delay
    // of 0.5 makes the total 2.5 s.
    const float end = kStarts[kSlashes - 1] + 2 * kSweep;
    m_fTotalTime = delay + end;
    std::vector<gx::FiniteTimeAction*> steps;
    steps.push_back(gx::DelayTime::create(delay + end));
    // A null call-back is left out of the list, and removal stays the last step either way.
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    return true;
}
