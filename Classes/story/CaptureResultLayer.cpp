/*
 * Groups the battle's captured cards by card number and shows the groups one after another. Init
 * fills the entries and builds the backdrop; the first onEnter queues the first slide-in. From
 * there actions and touches drive a loop: slide in, ReadyNext, a tap that moves the index on,
 * slide out, next slide in. m_bReady is the gate that keeps taps during a slide from skipping a
 * card.
 */
#include "story/CaptureResultLayer.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "battle/StoryBattleData.h"
#include "story/CaptureCard.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

CaptureResultLayer* CaptureResultLayer::Create(gx::Ref* target, gx::CallFn selector) {
    return gx::initialised(new CaptureResultLayer(), &CaptureResultLayer::Init, target, selector);
}

bool CaptureResultLayer::Init(gx::Ref* target, gx::CallFn selector) {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    m_CallBack.Set(target, selector);
    m_nIndex = 0;
    ArrangeCards();
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

void CaptureResultLayer::onEnter() {
    gx::Layer::onEnter();
    // The first card comes in with the first step in the scene, so that an
    // empty presentation hands back from where it stands.
    if (!m_bStarted) {
        // The flag keeps a second onEnter from starting another slide-in beside the first.
        m_bStarted = true;
        runAction(gx::CallFunc::create(this, GX_CALL(CaptureResultLayer::SlideIn_NextCard)));
    }
}

bool CaptureResultLayer::ArrangeCards() {
    for (ZRCardData* card : *g_StoryBattleData.m_pCaptureCardList)
        AddCaptureCard(card);
    return !m_Entries.empty();
}

void CaptureResultLayer::AddCaptureCard(ZRCardData* card) {
    if (!card || card->card_sq <= 0)
        return;
    // Entries stand in order of first capture: card numbers 7, 9, 7 give 7 with count 2, then 9
    // with count 1. The first card of a number supplies the picture.
    for (CaptureCard* entry : m_Entries) {
        if (entry->m_pCard->card_sq == card->card_sq) {
            ++entry->m_nCount;
            return;
        }
    }
    m_Entries.pushBack(CaptureCard::create(card));
}

void CaptureResultLayer::Init_Controls() {
    CutInUtil::Stretched(this, 0, "p_battle/common/boss_037.png", 640, 960, gx::Point());
    if (gx::Sprite* title = CutInUtil::Picture(ZRUTIL::GetResDir(12, "battle/obtain eng"))) {
        title->setPosition(0.5f, 405.5f);
        title->setScale(5);
        title->setVisible(false);
        addChild(title, 1);
        title->runAction(
            gx::Sequence::createWithTwoActions(gx::Show::create(), gx::ScaleTo::create(0.2f, 1)));
    }
    if (gx::Sprite* plate = CutInUtil::Picture(ZRUTIL::GetResDir(11, "info_00"))) {
        plate->setPosition(0, -426);
        addChild(plate, 1);
    }
    m_pCaption = Defaults::MakeLabelTTF(this, "", ZRTextStyle{.size = 30}, gx::Point(0, -425), 2);
}

void CaptureResultLayer::SlideIn_NextCard() {
    if (m_nIndex >= static_cast<int>(m_Entries.size())) {
        Finish();
        return;
    }
    const CaptureCard* entry = m_Entries.at(static_cast<size_t>(m_nIndex));
    std::string file;
    BattleUtil::GetCardImageFile(BattleUtil::PlainPictureName(entry->m_pCard->card_img), file);
    m_pCard = CutInUtil::Picture(file);
    if (m_pCaption) {
        m_pCaption->setString(ZRUTIL::FillText(ZRUI::DisplayText(kTextCaption), {entry->m_nCount}));
        m_pCaption->setVisible(false);
    }
    gx::FiniteTimeAction* ready = gx::CallFunc::create(this, GX_CALL(CaptureResultLayer::ReadyNext));
    // Without a picture the step still becomes ready, so the caption shows and a tap can move on
    // instead of the sequence stalling.
    if (!m_pCard) {
        runAction(ready);
        return;
    }
    CutInUtil::ScaleToWidth(m_pCard, kCardWidth);
    m_pCard->setPosition(600, 0);
    addChild(m_pCard, 1);
    m_pCard->runAction(
        gx::Sequence::createWithTwoActions(gx::MoveTo::create(kSlideTime, gx::Point()), ready));
}

void CaptureResultLayer::ReadyNext() {
    if (m_pCaption)
        m_pCaption->setVisible(true);
    m_bReady = true;
}

void CaptureResultLayer::cleanup() {
    // Because the call-back is dropped here, Finish has to run it before it removes the layer.
    m_CallBack.Clear();
    gx::Layer::cleanup();
}

bool CaptureResultLayer::onTouchBegan(gx::Touch*) {
    if (m_bReady) {
        m_bReady = false;
        ++m_nIndex;
        SlideOut();
    }
    return true;
}

void CaptureResultLayer::SlideOut() {
    // Given up before the move ends, because SlideIn_NextCard stores the new card in m_pCard while
    // the old one has yet to reach RemoveSelf.
    gx::Sprite* card = m_pCard;
    m_pCard = nullptr;
    gx::FiniteTimeAction* next = gx::CallFunc::create(this, GX_CALL(CaptureResultLayer::SlideIn_NextCard));
    if (!card) {
        runAction(next);
        return;
    }
    card->runAction(gx::Sequence::create(
        {gx::MoveTo::create(kSlideTime, gx::Point(-600, -20)), next, gx::RemoveSelf::create()}));
}

void CaptureResultLayer::Finish() {
    // Keeps this object alive until the method returns, even when the removal drops the parent's
    // reference, the last one.
    gx::RefGuard keep(this);
    m_CallBack.Run();
    removeFromParentAndCleanup(true);
}
