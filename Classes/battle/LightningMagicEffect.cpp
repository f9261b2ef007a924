/*
 * Plays three lightning strikes, 0.7 s apart, around three holder nodes. SetFrames builds the
 * holders and all bolts in advance, while the flashes are made late: the first bolt of a strike
 * also runs a timed call to Damage, which moves m_nStrike on and fills the next holder. The
 * call-back therefore has no action to hold it until the third Damage, and the layer keeps its own
 * reference until then.
 */
#include "battle/LightningMagicEffect.h"

#include "ZR_Random.h"
#include "battle/EffectUtil.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/ScaleTo.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

#include <algorithm>
#include <string>

namespace {

std::string Picture(const char* name) {
    return EffectUtil::Path((std::string(LightningMagicEffect::kFolder) + name).c_str());
}

int Sign() {
    return ZR_Random::Range(0, 1) ? 1 : -1;
}

// Makes a picture, places it and adds it to the holder, which owns it from then on; callers adjust
// the anchor and start the actions afterwards.
gx::Sprite* Piece(gx::Node* holder, const char* name, const gx::Point& at, float rotation, float scale) {
    gx::Sprite* s = EffectUtil::MakeSprite(Picture(name));
    s->setPosition(at);
    s->setRotation(rotation);
    s->setScale(scale);
    holder->addChild(s);
    return s;
}

} // namespace

LightningMagicEffect* LightningMagicEffect::Create(int size, EMAGIC_TAGET side, int count,
                                                   const gx::Point& position, float delay,
                                                   gx::FiniteTimeAction* callBack) {
    return gx::initialised(new LightningMagicEffect(), &LightningMagicEffect::Init, size, side, count,
                           position, delay, callBack);
}

LightningMagicEffect::~LightningMagicEffect() {
    // Still set only when the third strike has not taken the call-back over, so the retain from
    // Init is given back exactly once.
    if (m_pCallBack)
        m_pCallBack->release();
}

bool LightningMagicEffect::Init(int size, EMAGIC_TAGET side, int count, const gx::Point& position,
                                float delay, gx::FiniteTimeAction* callBack) {
    gx::Point at = position;
    if (side == EMAGIC_TAGET_BOSS)
        at.y -= 200;
    if (!MagicEffectLayer::init(at))
        return false;
    // Retained because it enters an action only at the third strike, long after Create has
    // returned.
    m_pCallBack = callBack;
    if (m_pCallBack)
        m_pCallBack->retain();
    SetFrames(size, side, count, delay);
    return true;
}

void LightningMagicEffect::SetFrames(int size, EMAGIC_TAGET side, int count, float delay) {
    (void)side;
    m_nSize = size;
    // The bolt tables have three entries and k also picks the picture, thunder01 to thunder03, so
    // the count must stay within 1 to 3.
    m_nCount = std::clamp(count, 1, 3);
    for (int i = 0; i < 3; ++i) {
        m_pHolders[i] = gx::Node::create();
        // The first strike stays at the layer's centre; the other two are shifted at random,
        // further for the boss.
        if (i > 0) {
            int a = size == 2 ? ZR_Random::Range(10, 60) : ZR_Random::Range(10, 20);
            int b = size == 2 ? ZR_Random::Range(10, 60) : ZR_Random::Range(10, 40);
            m_pHolders[i]->setPosition(static_cast<float>(Sign() * a), static_cast<float>(Sign() * b));
        }
        addChild(m_pHolders[i]);
    }
    // Damage adds one before it picks a holder, so -1 makes the first call use holder 0.
    m_nStrike = -1;
    static const gx::Point kBoltAt[] = {{-190, 690}, {0, 654}, {30, 708}};
    static const float kBoltOffset[] = {0, 0.2f, 0.1f};
    for (int r = 0; r < 3; ++r) {
        for (int k = 1; k <= m_nCount; ++k) {
            const std::string name = "thunder0" + std::to_string(k) + ".png";
            gx::Sprite* bolt = Piece(m_pHolders[r], name.c_str(), kBoltAt[k - 1], 0, 1);
            // With the anchor at the top edge and a vertical scale of 0, the bolt grows downwards
            // from its upper end.
            bolt->setAnchorPoint(gx::Point(0.5f, 1));
            bolt->setScaleY(0);
            // Three bolts appear in the order 1, 3, 2, at 0, 0.1 and 0.2 s. For strike 1 (r = 1)
            // that is 0.7, 0.8 and 0.9 s. Only the first one carries the sound.
            bolt->runAction(EffectUtil::Seq({gx::DelayTime::create(delay + kBoltOffset[k - 1] + 0.7f * r),
                                             k == 1 ? EffectUtil::Sound(kSound) : nullptr,
                                             gx::ScaleTo::create(0.1f, 1, 1), gx::FadeOut::create(0.7f)}));
            if (k == 1) {
                bolt->setRotation(-15);
                // Runs beside the growth action on the same bolt and calls Damage at 0.05 s,
                // halfway through the 0.1 s growth.
                bolt->runAction(
                    EffectUtil::Seq({gx::DelayTime::create(delay + 0.05f + 0.7f * r),
                                     gx::CallFunc::create(this, GX_CALL(LightningMagicEffect::Damage))}));
            }
        }
    }
    m_fTotalTime = delay + 2.1f;
}

void LightningMagicEffect::Damage() {
    // Keeps the index within the three holders should a further call arrive.
    if (m_nStrike >= 2)
        return;
    gx::Node* holder = m_pHolders[++m_nStrike];
    gx::Sprite* ext1 = Piece(holder, "thunderext01.png", gx::Point(-10, 60), 45, 0);
    ext1->setAnchorPoint(gx::Point(0.5f, 1));
    ext1->runAction(
        EffectUtil::Seq({gx::EaseIn::create(gx::ScaleTo::create(0.2f, 1), 0.3f), gx::FadeOut::create(0.2f)}));
    gx::Sprite* ext2 = Piece(holder, "thunderext02.png", gx::Point(10, 60), -45, 0);
    ext2->setAnchorPoint(gx::Point(0.5f, 1));
    ext2->runAction(EffectUtil::Seq({gx::ScaleTo::create(0.2f, 1), gx::FadeOut::create(0.2f)}));
    gx::Sprite* bottom = Piece(holder, "thunderbottom.png", gx::Point(0, 30), 0, 0);
    bottom->runAction(EffectUtil::Seq({gx::EaseIn::create(gx::ScaleTo::create(0.65f, 1), 0.3f),
                                       gx::EaseOut::create(gx::FadeOut::create(0.65f), 0.6f)}));
    gx::Sprite* spark = Piece(holder, "spark.png", gx::Point(0, 50),
                              static_cast<float>(Sign() * ZR_Random::Range(20, 20)), 1);
    gx::FiniteTimeAction* done = nullptr;
    if (m_nStrike == 2) {
        // The spark's action holds the call-back from here on.
        done = m_pCallBack;
        m_pCallBack = nullptr;
        // Gives up the layer's reference without destroying the call-back at once, so that the
        // sequence built below can still take it. The member is cleared first, otherwise the
        // destructor would release it again.
        if (done)
            done->autorelease();
    }
    // The spark lasts 0.65 + 0.75 = 1.4 s, longer than the other flashes (the bottom one takes 1.3
    // s), so the removal after the third strike cuts none of them short. The call-back stands
    // before the removal.
    spark->runAction(EffectUtil::Seq({gx::EaseOut::create(gx::ScaleTo::create(0.65f, 1.5f, 0.1f), 8),
                                      gx::FadeOut::create(0.75f), done,
                                      m_nStrike == 2 ? EffectUtil::Remove(this) : nullptr}));
    gx::Sprite* glow = Piece(holder, "thunderparticle2.png", gx::Point(0, 30), 0, 0.2f);
    glow->runAction(
        EffectUtil::Seq({gx::ScaleTo::create(0.2f, 2), gx::EaseIn::create(gx::FadeOut::create(0.1f), 0.6f)}));
}
