/*
 * Keeps the shared state of a battle screen and switches its activity off and on. Pause and Resume
 * walk the whole node tree and handle touches, the magic button and the alert sound separately;
 * RedAlert supplies the sound id they act on.
 */
#include "battle/ZRBattleLayer.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "data/ZRGameData.h"

#include "gx/actions/FadeTo.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/audio/AudioEngine.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/ui/ControlButton.h"

ZRBattleLayer* ZRBattleLayer::create() {
    return gx::initialised(new ZRBattleLayer(), &ZRBattleLayer::init);
}

bool ZRBattleLayer::init() {
    if (!gx::Layer::init())
        return false;
    m_nClock = 60;
    m_nTarget = -1;
    m_nBonusIndex = 0;
    m_bFlag = false;
    m_bPause = false;
    m_nCounter = 0;
    m_pMagicButton = nullptr;
    if (g_pSoundEffect)
        g_pSoundEffect->PreloadEffect(kAlertSound);
    return true;
}

BattleUnit* ZRBattleLayer::GetAllyUnit(int) {
    return nullptr;
}

void ZRBattleLayer::Init_Schdules() {}

// Pausing a node does not reach its children, so the walk visits each of them in turn.
void ZRBattleLayer::RecursivelyPauseAllChildren(gx::Node* node) {
    if (!node)
        return;
    node->pauseSchedulerAndActions();
    for (gx::Node* child : node->getChildren())
        RecursivelyPauseAllChildren(child);
}

// No record is kept of what was paused, so a node paused on its own before Pause runs again too.
void ZRBattleLayer::RecursivelyResumeAllChildren(gx::Node* node) {
    if (!node)
        return;
    node->resumeSchedulerAndActions();
    for (gx::Node* child : node->getChildren())
        RecursivelyResumeAllChildren(child);
}

void ZRBattleLayer::Pause() {
    RecursivelyPauseAllChildren(this);
    setTouchEnabled(false);
    if (m_pMagicButton)
        m_pMagicButton->setEnabled(false);
    m_bPause = true;
    if (m_nAlertSound)
        gx::AudioEngine::getInstance()->pauseEffect(m_nAlertSound);
}

void ZRBattleLayer::Resume() {
    RecursivelyResumeAllChildren(this);
    // While this entry is set, touches and the magic button are not switched back on, although the
    // rest resumes.
    if (!ZRGameData::GetInst()->m_bBattleItem[3]) {
        setTouchEnabled(true);
        if (m_pMagicButton)
            m_pMagicButton->setEnabled(true);
    }
    m_bPause = false;
    if (m_nAlertSound)
        gx::AudioEngine::getInstance()->resumeEffect(m_nAlertSound);
}

void ZRBattleLayer::RedAlert() {
    // The first call makes the layer at alpha 0, plays the sound and returns; the pulse needs a
    // later call to start.
    if (!m_pAlertLayer) {
        const gx::Size win = gx::Director::getInstance()->getWinSize();
        m_pAlertLayer = gx::LayerColor::create(gx::Color4B(120, 0, 0, 0));
        if (!m_pAlertLayer)
            return;
        m_pAlertLayer->setPosition(-win.width / 2, -win.height / 2);
        addChild(m_pAlertLayer, kAlertZ);
        if (g_pSoundEffect) {
            g_pSoundEffect->PlaySE(kAlertSound, false);
            m_nAlertSound = g_pSoundEffect->GetLastSoundId(kAlertSound);
        }
        if (m_pClockLabel)
            m_pClockLabel->setColor(gx::Color3B(255, 0, 0));
        return;
    }
    // Calls may repeat: while the pulse runs, no second one is stacked on it. One cycle takes
    // alpha to 125 and back to 0 in 1 s.
    if (m_pAlertLayer->numberOfRunningActions() == 0)
        m_pAlertLayer->runAction(gx::RepeatForever::create(
            gx::Sequence::createWithTwoActions(gx::FadeTo::create(0.5f, 125), gx::FadeTo::create(0.5f, 0))));
}

// The magic button is left as it is; Pause and Resume switch that one.
void ZRBattleLayer::DisableAllButtons() {
    if (m_pSpeedButton)
        m_pSpeedButton->setEnabled(false);
    if (m_pRetreatButton)
        m_pRetreatButton->setEnabled(false);
}
