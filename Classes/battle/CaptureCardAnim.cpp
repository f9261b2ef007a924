/*
 * Builds the whole burst inside Init and lets timed actions run it from there, with no update
 * method. The flash sprite plays its frames, the captions run their own sequences, and a separate
 * sequence on the layer takes everything down together. The game data's locale picks between one
 * caption and two, both made by the same helper.
 */
#include "battle/CaptureCardAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/CutInUtil.h"
#include "data/ZRGameData.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

namespace {

const char* const kDir = "p_battle/effect/zako/capture_card/";

// A caption picture at scale 4, invisible, that zooms to 1 while fading in
// after `delay`, stays, and fades out.
gx::Sprite* Caption(gx::Node* parent, const char* name, const gx::Point& position, float delay, float stay) {
    // A missing picture gives no caption, and the rest of the burst goes on without it.
    gx::Sprite* sprite = CutInUtil::Picture(ZRUTIL::GetResDir(0, std::string(kDir) + name));
    if (!sprite)
        return nullptr;
    sprite->setPosition(position);
    sprite->setScale(4.0f);
    // Hidden before the action starts, since the delay would otherwise show the caption at four
    // times its size.
    sprite->setOpacity(0);
    parent->addChild(sprite);
    sprite->runAction(gx::Sequence::create({
        gx::DelayTime::create(delay),
        gx::Spawn::create({gx::ScaleTo::create(0.1f, 1.0f), gx::FadeIn::create(0.1f)}),
        gx::DelayTime::create(stay),
        gx::FadeOut::create(0.1f),
    }));
    return sprite;
}

} // namespace

CaptureCardAnim* CaptureCardAnim::Create() {
    return gx::initialised(new CaptureCardAnim(), &CaptureCardAnim::Init);
}

bool CaptureCardAnim::Init() {
    if (!gx::Layer::init())
        return false;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    gx::Animate* frames =
        CutInUtil::Frames(0, "p_battle/effect/zako/capture_card/capture_card_%02d.png", 1, 10, 1.0f / 24);
    m_pFlash = gx::Sprite::create();
    m_pFlash->setPosition(7, 20);
    m_pFlash->setScaleX(2.0f);
    m_pFlash->setScaleY(2.116f);
    addChild(m_pFlash);
    if (frames)
        m_pFlash->runAction(
            gx::Sequence::create({frames, gx::DelayTime::create(0.65f), gx::FadeOut::create(0.1f)}));
    if (ZRGameData::GetInst()->m_eLanguage == kTwoPartLocale) {
        // Both halves end together: 0.6 + 0.1 + 0.35 + 0.1 and 0.8 + 0.1 + 0.15 + 0.1 both give
        // 1.15 s, which is kLifeTime. A change to a delay or a stay has to keep these sums equal.
        m_pFirstCaption = Caption(this, "capture_01.png", gx::Point(-143, 20), 0.6f, 0.35f);
        m_pCaption = Caption(this, "capture_02.png", gx::Point(142, 20), 0.8f, 0.15f);
    } else {
        m_pCaption = Caption(this, "catch.png", gx::Point(7, 20), 0.8f, 0.15f);
    }
    runAction(gx::Sequence::create({gx::DelayTime::create(kLifeTime), gx::RemoveSelf::create()}));
    return true;
}
