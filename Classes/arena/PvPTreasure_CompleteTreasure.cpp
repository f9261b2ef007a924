/*
 * Runs the treasure popup as a chain of timed actions. Init starts the cover, picture and caption
 * moving and sets a timer on the popup itself; that timer opens the wait for a touch. The touch
 * leads to Disappear, which sends the parts out and sets a second timer, and that one ends in
 * Finish. The call-back is held from Init until Finish hands it to the parent, or until cleanup
 * drops it.
 */
#include "arena/PvPTreasure_CompleteTreasure.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/CutInUtil.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"

namespace {

constexpr float kY = -120;

} // namespace

PvPTreasure_CompleteTreasure* PvPTreasure_CompleteTreasure::Create(int treasureSq,
                                                                   gx::FiniteTimeAction* callback) {
    return gx::initialised(new PvPTreasure_CompleteTreasure(), &PvPTreasure_CompleteTreasure::Init,
                           treasureSq, callback);
}

PvPTreasure_CompleteTreasure::~PvPTreasure_CompleteTreasure() {
    GX_SAFE_RELEASE(m_pCallBack);
}

bool PvPTreasure_CompleteTreasure::Init(int treasureSq, gx::FiniteTimeAction* callback) {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    m_pCallBack = callback;
    if (m_pCallBack)
        m_pCallBack->retain();
    Init_Controls(treasureSq);
    setTouchEnabled(true);
    SoundEffect::Player().PlaySE(kSound, false);
    return true;
}

void PvPTreasure_CompleteTreasure::Init_Controls(int treasureSq) {
    m_pCover = CutInUtil::Stretched(this, 11, "32x32_b", 640, 960, gx::Point());
    if (m_pCover) {
        m_pCover->setOpacity(0);
        m_pCover->runAction(
            gx::Sequence::createWithTwoActions(gx::DelayTime::create(kArrive), gx::FadeIn::create(kSlide)));
    }
    TREASURE_DATA row;
    // An unknown treasure is only logged: the picture stays null, and the popup still runs with
    // its caption, so the later steps check each sprite before using it.
    if (g_pDataDB && g_pDataDB->GetTreasureData(treasureSq, row))
        m_pPicture = CutInUtil::Picture(ZRUTIL::GetResDir(5, row.trea_img));
    else
        gx::log("PvPTreasure_CompleteTreasure: no treasure %d", treasureSq);
    m_pLabel = CutInUtil::Picture(ZRUTIL::GetResDir(12, "battle/icon_052"));
    const std::pair<gx::Sprite*, gx::Point> slides[] = {{m_pPicture, gx::Point(480, kY)},
                                                        {m_pLabel, gx::Point(780, kY)}};
    // Both sprites travel 640 to the left, which keeps their spacing of 300: the picture from 480
    // to -160, the caption from 780 to 140.
    const float rest[] = {-160, 140};
    for (int i = 0; i < 2; ++i) {
        gx::Sprite* sprite = slides[i].first;
        if (!sprite)
            continue;
        sprite->setPosition(slides[i].second);
        addChild(sprite, 1);
        sprite->runAction(gx::Sequence::createWithTwoActions(
            gx::DelayTime::create(kArrive), gx::MoveTo::create(kSlide, gx::Point(rest[i], kY))));
    }
    // Touches count only after 0.7 seconds, which is the 0.5 of kArrive plus the 0.2 of kSlide.
    // Change these three together, or a touch could start the way out while the sprites are still
    // moving in.
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(kWait),
        gx::CallFunc::create(this, GX_CALL(PvPTreasure_CompleteTreasure::WaitForTouch))));
}

void PvPTreasure_CompleteTreasure::cleanup() {
    GX_SAFE_RELEASE(m_pCallBack);
    gx::Layer::cleanup();
}

void PvPTreasure_CompleteTreasure::WaitForTouch() {
    m_bWait = true;
}

bool PvPTreasure_CompleteTreasure::onTouchBegan(gx::Touch*) {
    // Clearing the flag first lets one touch alone start the way out; a second one would queue
    // Finish twice.
    if (m_bWait) {
        m_bWait = false;
        Disappear();
    }
    return true;
}

void PvPTreasure_CompleteTreasure::Disappear() {
    if (m_pPicture)
        m_pPicture->runAction(gx::MoveTo::create(kSlide, gx::Point(-800, kY)));
    if (m_pLabel)
        m_pLabel->runAction(gx::MoveTo::create(kSlide, gx::Point(-500, kY)));
    if (m_pCover)
        m_pCover->runAction(gx::FadeOut::create(kSlide));
    // The timer runs on the popup, not on a sprite, so the popup closes even when a picture is
    // missing.
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(kSlide),
        gx::CallFunc::create(this, GX_CALL(PvPTreasure_CompleteTreasure::Finish))));
}

void PvPTreasure_CompleteTreasure::Finish() {
    // Removal may drop the last reference to the popup, so the guard keeps it alive to the end of
    // this method.
    gx::RefGuard keep(this);
    gx::FiniteTimeAction* callback = m_pCallBack;
    // The member is emptied before the removal below, because cleanup releases whatever it still
    // holds and the release here would then be one too many.
    m_pCallBack = nullptr;
    if (callback) {
        // The call-back's target runs it; this popup is about to go.
        if (gx::Node* parent = getParent())
            parent->runAction(callback);
        callback->release();
    }
    removeFromParentAndCleanup(true);
}
