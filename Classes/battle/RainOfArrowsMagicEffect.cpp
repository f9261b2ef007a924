/*
 * Lays out a volley on a fixed clock: archers aim, loop and release while arrows fall on random
 * targets and sparks mark the hits. Create passes through Init to SetFrames, which gives each
 * sprite a sequence that starts with its own wait, so no sprite signals another. The layer itself
 * runs one more sequence, which waits for DoneTime, runs the call-back and removes the effect. The
 * waits and DoneTime are built from the same constants and have to stay in agreement.
 */
#include "battle/RainOfArrowsMagicEffect.h"

#include "ZRUTIL.h"
#include "battle/EffectFrames.h"
#include "battle/EffectSoundAction.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/RotateBy.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

#include <vector>

namespace {

constexpr const char* kArcherPattern = "p_battle/effect/attack/archer/archer_%02d.png";
constexpr const char* kArrowPicture = "p_battle/effect/damage/archer/arrow.png";
constexpr const char* kHitPattern = "p_battle/effect/damage/archer/archer_damage_%02d.png";
// The sign of x also decides which archers are flipped and turned the other way.
constexpr float kArcherX[RainOfArrowsMagicEffect::kArchers] = {-100, -200, 100, 200};
constexpr float kVolleyGap = 0.2f;

} // namespace

// The first volley starts right after the aim, so the last one starts kVolleys - 1 gaps later. Its
// flight and spark frames then follow, which is the end of the last spark in SetFrames.
float RainOfArrowsMagicEffect::DoneTime(float delay) {
    return delay + kAim + kVolleyGap * (kVolleys - 1) + kFlight + kHitFrames;
}

RainOfArrowsMagicEffect* RainOfArrowsMagicEffect::Create(int size, EMAGIC_TAGET side,
                                                         const gx::Point& position, float delay,
                                                         gx::FiniteTimeAction* callBack) {
    return gx::initialised(new RainOfArrowsMagicEffect(), &RainOfArrowsMagicEffect::Init, size, side,
                           position, delay, callBack);
}

bool RainOfArrowsMagicEffect::Init(int size, EMAGIC_TAGET side, const gx::Point& position, float delay,
                                   gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    return SetFrames(side, delay, callBack);
}

bool RainOfArrowsMagicEffect::SetFrames(EMAGIC_TAGET side, float delay, gx::FiniteTimeAction* callBack) {
    using EffectFrames::Draw;
    using EffectFrames::Sign;
    // The archers stand at y 500 when the target is the party, otherwise at -500.
    const float h = side == EMAGIC_TAGET_PARTY ? 500.0f : -500.0f;
    // The three archer runs split pictures 1 to 15 into aim, loop and release. They are loaded
    // once, before the loop, and used again for each archer.
    gx::Animate* aim = EffectFrames::Load(kArcherPattern, 1, 3, 1.0f / 24, false);
    gx::Animate* loop = EffectFrames::Load(kArcherPattern, 4, 10, 1.0f / 48, false);
    gx::Animate* release = EffectFrames::Load(kArcherPattern, 11, 15, 1.0f / 24, false);
    gx::Animate* hit = EffectFrames::Load(kHitPattern, 1, 20, 1.0f / 24, false);

    for (int j = 0; j < kArchers; ++j) {
        const bool left = kArcherX[j] < 0;
        // The holder carries position, scale and sway, the archer inside it the frames and the
        // aiming angle, so the two sequences do not disturb each other.
        gx::Sprite* holder = gx::Sprite::create();
        if (!holder)
            return false;
        holder->setPosition(kArcherX[j], h);
        holder->setScale(1.2f);
        addChild(holder);
        // Standing on its first frame until it aims.
        gx::Sprite* archer =
            gx::Sprite::create(ZRUTIL::GetResDir(0, "p_battle/effect/attack/archer/archer_01.png"));
        // A picture that fails to load leaves an empty sprite, which can still run the frames.
        if (!archer)
            archer = gx::Sprite::create();
        archer->setFlipX(left);
        // The two angles are 180 apart, so the archers face the opposite way for the other side.
        // Those on the left take the negative angle to match their flip.
        const float turn = side == EMAGIC_TAGET_BOSS ? 70.0f : 250.0f;
        archer->setRotation(left ? -turn : turn);
        holder->addChild(archer);

        std::vector<gx::FiniteTimeAction*> shots;
        shots.push_back(gx::DelayTime::create(delay));
        shots.push_back(EffectFrames::Play(aim, kAim));
        for (int k = 0; k < kVolleys; ++k) {
            shots.push_back(EffectFrames::Play(loop, kLoop));
            // Only the last archer adds the sound, so it plays once per loop and not once per
            // archer.
            if (j == kArchers - 1)
                shots.push_back(EffectSoundAction::create(kLoopSound));
        }
        shots.push_back(EffectFrames::Play(release, kRelease));
        archer->runAction(gx::Sequence::create(shots));

        std::vector<gx::FiniteTimeAction*> sways;
        // The sway starts when the aim ends and takes kLoop per step, in time with the archer's
        // loops. The wait of kRelease at the end keeps the holder visible until the release frames
        // are through.
        sways.push_back(gx::DelayTime::create(delay + kAim));
        for (int m = 0; m < kVolleys; ++m) {
            // Even steps sway one way and odd steps back. The amounts are drawn anew each time, so
            // an archer need not return exactly: a turn of 7 and then -9 leaves it at -2.
            const float sign = m % 2 ? -1.0f : 1.0f;
            const float g = static_cast<float>(Draw(1, 20));
            const float hh = static_cast<float>(Draw(1, 20));
            sways.push_back(
                gx::Spawn::create({gx::RotateBy::create(kLoop, sign * static_cast<float>(Draw(5, 10))),
                                   gx::MoveBy::create(kLoop, gx::Point(sign * g, sign * hh))}));
        }
        sways.push_back(gx::DelayTime::create(kRelease));
        sways.push_back(gx::Hide::create());
        holder->runAction(gx::Sequence::create(sways));

        for (int k = 0; k < kVolleys; ++k) {
            // The size widens the horizontal spread only; the vertical draw goes up to 100 either
            // way.
            const float reach = m_nSize == 2 ? 200 : 100;
            const gx::Point target(static_cast<float>(Draw(0, static_cast<int>(reach)) * Sign()),
                                   static_cast<float>(Draw(0, 100) * Sign()));
            // Straight down, or slanting in from the left or the right.
            const int from = Draw(0, 2);
            // Offset and angle come from the same draw, so the arrow points along its path: with 1
            // it starts 100 to the left, turned 160.
            const float dx = from == 0 ? 0.0f : from == 1 ? -100.0f : 100.0f;
            const float angle = from == 0 ? 180.0f : from == 1 ? 160.0f : 200.0f;
            gx::Sprite* arrow = gx::Sprite::create(ZRUTIL::GetResDir(0, kArrowPicture));
            if (!arrow)
                arrow = gx::Sprite::create();
            arrow->setPosition(target.x + dx, target.y + 200);
            arrow->setRotation(angle);
            // Without this the arrows would hang above their targets until their turn.
            arrow->setVisible(false);
            addChild(arrow);
            // Arrow k of each archer shares this start, 0.4 s after the aim for k = 2, which is
            // why the first archer's arrow alone carries the sound.
            const float start = delay + kAim + kVolleyGap * static_cast<float>(k);
            std::vector<gx::FiniteTimeAction*> flight;
            flight.push_back(gx::DelayTime::create(start));
            flight.push_back(gx::Show::create());
            if (j == 0)
                flight.push_back(EffectSoundAction::create(kArrowSound));
            flight.push_back(
                gx::Spawn::create({gx::MoveTo::create(kFlight, target), gx::ScaleTo::create(kFlight, 0.2f)}));
            flight.push_back(gx::Hide::create());
            arrow->runAction(gx::Sequence::create(flight));

            gx::Sprite* spark = gx::Sprite::create();
            spark->setPosition(target);
            spark->setScale(m_nSize == 2 ? 2.2f : 1.7f);
            addChild(spark);
            // The spark waits for start + kFlight, the moment its arrow arrives and hides.
            spark->runAction(gx::Sequence::create({
                gx::DelayTime::create(start + kFlight),
                EffectFrames::Play(hit, kHitFrames),
                gx::Hide::create(),
            }));
        }
    }

    m_fTotalTime = delay;
    std::vector<gx::FiniteTimeAction*> steps;
    // A null call-back is skipped here, since the steps go straight into the sequence. The removal
    // stays last so that the call-back runs while the layer is still in place.
    steps.push_back(gx::DelayTime::create(DoneTime(delay)));
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    return true;
}
