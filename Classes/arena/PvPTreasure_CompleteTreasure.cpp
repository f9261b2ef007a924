#include "arena/PvPTreasure_CompleteTreasure.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"

PvPTreasure_CompleteTreasure* PvPTreasure_CompleteTreasure::Create(int treasureSq,
                                                                   gx::FiniteTimeAction* done) {
    return gx::initialised(new PvPTreasure_CompleteTreasure(), &PvPTreasure_CompleteTreasure::Init,
                           treasureSq, done);
}

PvPTreasure_CompleteTreasure::~PvPTreasure_CompleteTreasure() {
    if (m_pDone)
        m_pDone->release();
}

bool PvPTreasure_CompleteTreasure::Init(int treasureSq, gx::FiniteTimeAction* done) {
    if (!gx::Layer::init())
        return false;
    m_pDone = done;
    if (m_pDone)
        m_pDone->retain();
    Init_Controls(treasureSq);
    setTouchEnabled(true);
    SoundEffect::Player().PlaySE(11, false);
    return true;
}

void PvPTreasure_CompleteTreasure::Init_Controls(int treasureSq) {
    m_pCover = Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "32x32_b").c_str(), gx::Point(0, 0));
    if (m_pCover) {
        m_pCover->setScaleX(640 / 32.0f);
        m_pCover->setScaleY(960 / 32.0f);
        m_pCover->setOpacity(0);
        m_pCover->runAction(
            gx::Sequence::create({gx::DelayTime::create(0.5f), gx::FadeTo::create(0.2f, 255)}));
    }
    TREASURE_DATA treasure;
    if (g_pDataDB && g_pDataDB->GetTreasureData(treasureSq, treasure))
        m_pPicture =
            Defaults::MakeSprite(this, ZRUTIL::GetResDir(5, treasure.trea_img).c_str(), gx::Point(480, -120));
    m_pLabel =
        Defaults::MakeSprite(this, ZRUTIL::GetResDir(12, "battle/icon_052").c_str(), gx::Point(780, -120));
    const gx::Point to[2] = {gx::Point(-160, -120), gx::Point(140, -120)};
    gx::Sprite* parts[2] = {m_pPicture, m_pLabel};
    for (int i = 0; i < 2; ++i)
        if (parts[i])
            parts[i]->runAction(
                gx::Sequence::create({gx::DelayTime::create(0.5f), gx::MoveTo::create(0.2f, to[i])}));
    runAction(
        gx::Sequence::create({gx::DelayTime::create(kWait),
                              gx::CallFunc::create(this, GX_CALL(PvPTreasure_CompleteTreasure::Ready))}));
}

void PvPTreasure_CompleteTreasure::Ready() {
    m_bWaitTouch = true;
}

void PvPTreasure_CompleteTreasure::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}

bool PvPTreasure_CompleteTreasure::onTouchBegan(gx::Touch*) {
    if (m_bWaitTouch && !m_bLeaving)
        Disappear();
    return true;
}

void PvPTreasure_CompleteTreasure::Disappear() {
    m_bLeaving = true;
    m_bWaitTouch = false;
    if (m_pPicture)
        m_pPicture->runAction(gx::MoveTo::create(0.2f, gx::Point(-800, -120)));
    if (m_pLabel)
        m_pLabel->runAction(gx::MoveTo::create(0.2f, gx::Point(-500, -120)));
    if (m_pCover)
        m_pCover->runAction(gx::FadeTo::create(0.2f, 0));
    runAction(
        gx::Sequence::create({gx::DelayTime::create(0.2f),
                              gx::CallFunc::create(this, GX_CALL(PvPTreasure_CompleteTreasure::Finish))}));
}

void PvPTreasure_CompleteTreasure::Finish() {
    retain();
    if (gx::FiniteTimeAction* done = m_pDone) {
        m_pDone = nullptr;
        runAction(gx::Sequence::create({done, gx::RemoveSelf::create()}));
        done->release();
    } else {
        removeFromParent();
    }
    release();
}
