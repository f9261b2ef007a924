/*
 * Runs a timed boss fight from loading to hand-over. init builds the controls and units from
 * g_StoryBattleData, then call-backs lead through the loading screen, the start effect and, in
 * PvP, the team bonuses to BattleStart, which sets the timers going. Units receive this layer at
 * Init and reach each other, the king and the magic dispatch through it. Morale and the king's hit
 * points live in g_StoryBattleData, while clock, target and pause state live here. The fight ends
 * through Conclusion or Defeat; m_bEnded lets just the first of them act.
 */
#include "battle/BossBattleLayer.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BattleStartEffect.h"
#include "battle/BattleTipLoadingLayer.h"
#include "battle/BattleUtil.h"
#include "battle/CardKilledAnim.h"
#include "battle/MagicEffectTable.h"
#include "battle/MagicListLayer.h"
#include "battle/MagicStartAnim.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetBossSelectLayer.h"
#include "battle/MoralFireEffect.h"
#include "battle/ShockShake.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "battle/TeamBonusAnim.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/ControlUtil.h"
#include "ui/DisplayText.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/audio/AudioEngine.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBuffSound = 39;
constexpr int kTargetSound = 54;
// One flame per morale point: UpdateMoral compares flame indices directly with the morale, so the
// two counts must stay equal.
constexpr int kFlameCount = BossBattleLayer::kMaxMoral;

// The tutorial counts as running while its manager exists, so a true result also permits reading
// g_pTutorialMgr, as BtnMagic and NextTuto do. g_pLayerTutoMgr is a separate pointer and needs its
// own null check.
bool IsTutorial() {
    return g_pTutorialMgr != nullptr;
}

// Read afresh at each call. While it is set, BattleStart leaves the magic button and the layer's
// touch off, and Init_Schdules adds the CheckAutoBattle timer in their place.
bool IsAutoBattle() {
    return ZRGameData::GetInst()->m_bBattleItem[BossBattleLayer::kAutoItem];
}

void PlaySE(int effect) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(effect, false);
}

bool IsOwnSide(const std::string& code) {
    return code == BattleUtil::kTargetCaster || code == BattleUtil::kTargetOwnOne ||
           code == BattleUtil::kTargetOwnThree || code == BattleUtil::kTargetOwnAll;
}

bool IsEnemySide(const std::string& code) {
    return code == BattleUtil::kTargetEnemyOne || code == BattleUtil::kTargetEnemyThree ||
           code == BattleUtil::kTargetEnemyAll || code == BattleUtil::kTargetEnemyAllOne;
}

// The healer and dispeller magics: any class, cast on the own side.
bool IsSupportMagic(const MAGIC_DATA& m, int type) {
    // kTargetCaster is left out on purpose of use: such a magic reaches its caster alone, so it
    // could not help the slot that the auto battle hands to the healer or dispeller.
    return m.MagicType == type && m.magic_class.empty() &&
           (m.magic_target == BattleUtil::kTargetOwnAll || m.magic_target == BattleUtil::kTargetOwnOne ||
            m.magic_target == BattleUtil::kTargetOwnThree);
}

bool HasDebuff(BattleUnit* u) {
    return u->isAppliedDebuff();
}

} // namespace

void BossBattleLayer::QueueLanguageFrames(BattleLoadingLayer* loading, const char* pattern, int first,
                                          int last) {
    // Both ends are included, so 1 to 15 asks for fifteen pictures. A frame whose path comes back
    // empty is passed over without stopping the rest.
    for (long long i = first; i <= last; ++i) {
        const std::string file = ZRUTIL::GetResDir(12, ZRUTIL::FillText(pattern, {i}));
        if (!file.empty())
            loading->AddFile(file, gx::PixelFormat::RGBA4444);
    }
}

void BossBattleLayer::QueueSharedFrames(BattleLoadingLayer* loading) {
    // RGBA4444 takes 16 bits a pixel, half of what 32-bit RGBA needs, which counts for long frame
    // runs. The conclusion picture and the red line below are queued without naming a format.
    const gx::PixelFormat low = gx::PixelFormat::RGBA4444;
    loading->AddFiles("p_battle/effect/moral_fire/sagi_%02d.png", 1, 9, low);
    loading->AddFiles("p_battle/animation/magic_start_back/magic_start_back_%02d.png", 1, 14, low);
    // The language pictures, as the cut-ins ask for them.
    QueueLanguageFrames(loading, "animation/magic_start_front/magic_start_front_%02d", 1, 15);
    QueueLanguageFrames(loading, "animation/battle_start/battle_start_%02d", 1, 27);
    loading->AddFiles("p_battle/animation/cardkilled/slash_pow/slash_pow_%02d.png", 1, 8, low);
    loading->AddFile(ZRUTIL::GetResDir(12, "battle/conclusion"));
    loading->AddFile("p_battle/animation/cardkilled/red_line.png");
}

BossBattleLayer* BossBattleLayer::create() {
    return gx::initialised(new BossBattleLayer(), &BossBattleLayer::init);
}

// Covers a layer that is destroyed without cleanup having run. After a normal cleanup the pointer
// is already null and this call does nothing.
BossBattleLayer::~BossBattleLayer() {
    DropPanelShake();
}

void BossBattleLayer::DropPanelShake() {
    if (!m_pPanelShake)
        return;
    // Two different calls: Release is the shake's own method and must come while the object is
    // still held, then release gives back the reference taken by retain in Init_Controls. Clearing
    // the pointer lets cleanup and the destructor both call this.
    m_pPanelShake->Release();
    m_pPanelShake->release();
    m_pPanelShake = nullptr;
}

bool BossBattleLayer::init() {
    if (!ZRBattleLayer::init())
        return false;
    m_nClock = 60;
    m_nTarget = -1;
    m_nBonusIndex = 0;
    // Must be false before Init_Controls, which may call BtnSpeedUp. That handler flips the flag,
    // so starting from true would set normal speed for a player who holds the speed item.
    m_bFlag = false;
    m_bPause = false;
    m_nCounter = 0;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // The layer's origin goes to the middle of the window, so positions in this file are offsets
    // from there: the retreat button at (-220, 357) sits left of and above the centre.
    setPosition(win.width / 2, win.height / 2);
    // Marking a boss must not take the touch from the party units' drags.
    setSwallowsTouches(false);
    // The order matters. Units must exist before LoadingTextures, which picks frames by the
    // classes and bosses present, and the controls must exist before the three drawing calls,
    // which replace placeholders such as the clock's "00" with real values.
    Init_Controls();
    Init_BossUnits();
    Init_AllyUnits();
    LoadingTextures();
    DrawClock();
    DrawKingBar();
    UpdateMoral();
    if (g_pSoundEffect)
        g_pSoundEffect->PreloadEffect(kAlertSound);
    return true;
}

void BossBattleLayer::cleanup() {
    // Done before the base cleanup, while the panel that the shake was created for is still a
    // child of this layer.
    DropPanelShake();
    ZRBattleLayer::cleanup();
}

// ---- Creation ----

void BossBattleLayer::Init_Controls() {
    if (gx::Sprite* bg = ControlUtil::CreateSprite("p_battle/boss/bg_007.png", gx::Point()))
        addChild(bg, 0);

    // The page tutorial has its own manager, apart from the one IsTutorial looks at. Either one
    // blocks the retreat and speed buttons.
    const bool pageTutorial = g_pPageTutorialMgr != nullptr;
    m_pRetreatButton =
        ControlUtil::CreateButton("p_battle/boss/button_006.png", gx::Point(-220, 357), gx::Size(159, 64),
                                  this, GX_CONTROL(BossBattleLayer::BtnRetreat), 0);
    if (m_pRetreatButton) {
        m_pRetreatButton->setTitleForState(ZRUI::DisplayText(65), gx::ControlState::Normal);
        m_pRetreatButton->setEnabled(!IsTutorial() && !pageTutorial);
        addChild(m_pRetreatButton, 5);
    }
    m_pSpeedButton =
        ControlUtil::CreateButton("p_battle/boss/button_005.png", gx::Point(220, 357), gx::Size(159, 64),
                                  this, GX_CONTROL(BossBattleLayer::BtnSpeedUp), 0);
    if (m_pSpeedButton) {
        m_pSpeedButton->setTitleForState(ZRUI::DisplayText(66), gx::ControlState::Normal);
        addChild(m_pSpeedButton, 5);
        // With the speed item the fight starts sped up: the handler is called directly and turns
        // m_bFlag from false to true. Without the item the button is both disabled and hidden.
        if (ZRGameData::GetInst()->m_bBattleItem[kSpeedItem]) {
            BtnSpeedUp(m_pSpeedButton, 0);
        } else {
            m_pSpeedButton->setEnabled(false);
            m_pSpeedButton->setVisible(false);
        }
        // This follows the toggle above, so in a tutorial the item's speed stays in force and only
        // the pressing is blocked.
        if (IsTutorial() || pageTutorial)
            m_pSpeedButton->setEnabled(false);
    }

    // The king's bar, the flames and the magic button hang under one node so that the shake in
    // KingDamaged moves them together. The background, clock and units are children of the layer
    // and stay still.
    m_pPanel = gx::Node::create();
    addChild(m_pPanel, kPanelZ);
    m_pPanelShake = ShockShake::create(m_pPanel, 10, 0.03f);
    // Keeps the shake alive for as long as the layer uses it; DropPanelShake gives this reference
    // back.
    if (m_pPanelShake)
        m_pPanelShake->retain();

    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_002.png", gx::Point(0, 435)))
        addChild(s, 1);
    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_001.png", gx::Point(-52, 423)))
        addChild(s, 1);
    m_pClock = ControlUtil::CreateNumLabel("00", 48, gx::Point(0, 430), gx::Color3B(255, 255, 255));
    if (m_pClock)
        addChild(m_pClock, 2);
    m_pClockLabel = m_pClock;
    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_048.png", gx::Point(280, 285)))
        addChild(s, 1);

    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_015.png", gx::Point(0, -414)))
        m_pPanel->addChild(s, 0);
    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_101.png", gx::Point(-257, -391))) {
        m_pPanel->addChild(s, 1);
        if (gx::Label* l = ControlUtil::CreateLabel(ZRUI::DisplayText(361).c_str(), 24, gx::Point(),
                                                    gx::Color3B(255, 255, 255)))
            s->addChild(l);
    }
    if (gx::Scale9Sprite* f = ControlUtil::CreateScale9Sprite("p_battle/boss/boss_010.png",
                                                              gx::Point(-7, -391), gx::Size(376, 34)))
        m_pPanel->addChild(f, 1);
    m_pKingBar = gx::Scale9Sprite::create("p_battle/boss/boss_011.png", gx::Rect(), gx::Rect(0, 5, 5, 7));
    if (m_pKingBar) {
        // Anchored at the middle of its left edge, so when DrawKingBar lowers the width the bar
        // shrinks towards the left. A centred anchor would draw it in from both ends.
        m_pKingBar->setAnchorPoint(gx::Point(0, 0.5f));
        m_pKingBar->setPosition(-193, -390);
        m_pKingBar->setPreferredSize(gx::Size(kKingBarWidth, kKingBarHeight));
        m_pPanel->addChild(m_pKingBar, 2);
    }
    if (gx::Sprite* s = ControlUtil::CreateSprite("p_battle/boss/boss_101.png", gx::Point(-257, -439))) {
        m_pPanel->addChild(s, 1);
        if (gx::Label* l = ControlUtil::CreateLabel(ZRUI::DisplayText(1039).c_str(), 24, gx::Point(),
                                                    gx::Color3B(255, 255, 255)))
            s->addChild(l);
    }
    if (gx::Scale9Sprite* f = ControlUtil::CreateScale9Sprite("p_battle/boss/boss_010.png",
                                                              gx::Point(7, -439), gx::Size(403, 45)))
        m_pPanel->addChild(f, 1);
    for (int k = 0; k < kFlameCount; ++k) {
        // Flames stand 33 apart from x -175: flame 2 is at -109. The lit and unlit pictures share
        // the spot, and UpdateMoral shows one of the pair. MoralUp uses the same spacing, so
        // change both together.
        const gx::Point at(-175.0f + 33.0f * k, -439);
        m_pFlameOff[k] = ControlUtil::CreateSprite("p_battle/common/fire_01.png", at);
        m_pFlameLit[k] = ControlUtil::CreateSprite("p_battle/common/fire_02.png", at);
        if (m_pFlameOff[k])
            m_pPanel->addChild(m_pFlameOff[k], 2);
        if (m_pFlameLit[k]) {
            m_pFlameLit[k]->setVisible(false);
            m_pPanel->addChild(m_pFlameLit[k], 3);
        }
    }
    m_pMagicButton =
        ControlUtil::CreateButton("p_battle/boss/boss_014.png", gx::Point(266, -415), gx::Size(126, 126),
                                  this, GX_CONTROL(BossBattleLayer::BtnMagic), 0);
    if (m_pMagicButton) {
        m_pMagicButton->setName("btn.boss.magic");
        m_pMagicButton->setScale(0.9f);
        // Stays off through loading and the opening effects. BattleStart enables it, except in a
        // tutorial or an auto battle.
        m_pMagicButton->setEnabled(false);
        m_pPanel->addChild(m_pMagicButton, 4);
        if (gx::Sprite* s = ControlUtil::CreateSprite("battle/boss_121.png", gx::Point(266, -415)))
            m_pPanel->addChild(s, 5);
    }
    m_pMarker = ControlUtil::CreateSprite("p_battle/boss/boss_013.png", gx::Point());
    if (m_pMarker) {
        m_pMarker->setVisible(false);
        addChild(m_pMarker, kMarkerZ);
    }
    // Counts the icons actually placed, so that missing items leave no gap. With items 0 and 2
    // held, boss_053 goes to y 220 and boss_055 to y 170, not 120.
    int shown = 0;
    for (int item = 0; item < 4; ++item) {
        if (!ZRGameData::GetInst()->m_bBattleItem[item])
            continue;
        char file[64];
        std::snprintf(file, sizeof file, "p_battle/boss/boss_0%d.png", 53 + item);
        if (gx::Sprite* s = ControlUtil::CreateSprite(file, gx::Point(280, 220.0f - 50.0f * shown)))
            addChild(s, 1);
        ++shown;
    }
}

void BossBattleLayer::Init_BossUnits() {
    static const float kY[3] = {181, 215, 181};
    for (int i = 0; i < 3; ++i) {
        // Relies on the three boss entries of the card enum being consecutive. A missing card, or
        // one with card_sq 0, leaves m_pBosses[i] null, so users of the array check for null.
        ZRCard* card = g_StoryBattleData.GetBattleCard(EBATTLE_CARD_SUBBOSS1 + i);
        if (!card || card->card_sq == 0)
            continue;
        BattleUnitBoss* u = BattleUnitBoss::create();
        if (!u || !u->Init(static_cast<BossData_v4*>(card), i, this, this))
            continue;
        // The x positions come out as -190, 0 and 190, with the middle boss raised to y 215.
        u->SetHomePosition(gx::Point(190.0f * i - 190.0f, kY[i]));
        addChild(u, 3);
        m_pBosses[i] = u;
    }
}

// Fills the party slots and, in the same pass, notes who leads, heals and dispels for the auto
// battle. An empty slot keeps its index, so unit i always belongs to battle card i.
void BossBattleLayer::Init_AllyUnits() {
    m_nAllyCount = 0;
    int bestRarity = -1;
    for (int i = 0; i < 6; ++i) {
        ZRCard* card = g_StoryBattleData.GetBattleCard(i);
        if (!card || card->card_sq == 0)
            continue;
        BattleUnitAlly* u = BattleUnitAlly::create();
        // Slots 0..5 hold the player's cards and the borrowed ally.
        if (!u || !u->Init(static_cast<ZRCardData*>(card), 2.0f, i, gx::Point(105.0f * i - 263.0f, -166),
                           gx::Size(102, 263), this, this))
            continue;
        addChild(u, 4);
        m_pAllies[i] = u;
        ++m_nAllyCount;
        // The highest rarity leads. The comparison is strict, so a tie goes to the lower slot:
        // rarities 3, 5, 5 make slot 1 the leader. Only units whose Init succeeded are considered.
        if (card->card_rarity > bestRarity) {
            bestRarity = card->card_rarity;
            m_nLeader = i;
        }
        const MAGIC_DATA& m = *u->GetMagicData();
        // A later match overwrites an earlier one, so with healers in slots 1 and 4 the healer is
        // 4. The same holds for the dispeller.
        if (IsSupportMagic(m, MAGICTYPE_DEHEL))
            m_nHealer = i;
        if (IsSupportMagic(m, MAGICTYPE_DEDSP))
            m_nDispeller = i;
    }
}

void BossBattleLayer::LoadingTextures() {
    auto* loading = BattleTipLoadingLayer::create(
        gx::CallFunc::create(this, GX_CALL(BossBattleLayer::RunBattleStartEffect)), true, 1.0f);
    // Without a loading screen nothing is queued ahead, but the chain of opening steps still has
    // to go on, so the next step is called directly.
    if (!loading) {
        RunBattleStartEffect();
        return;
    }
    // Only the classes found in the party are cached. The remainder by 3 folds the class type onto
    // cavalry 0, archer 1 and lancer 2, so type 4 counts as archer. The three tables below share
    // this order.
    bool cls[3] = {false, false, false};
    for (BattleUnitAlly* u : m_pAllies)
        if (u && u->GetCard())
            cls[u->GetCard()->card_class_type % 3] = true;
    static const char* kNames[3] = {"cavalry", "archer", "lancer"};
    static const int kAttack[3] = {16, 15, 14};
    static const int kDamage[3] = {14, 20, 13};
    for (int c = 0; c < 3; ++c) {
        if (!cls[c])
            continue;
        const std::string n = kNames[c];
        loading->AddFiles(("p_battle/effect/attack/" + n + "/" + n + "_%02d.png").c_str(), 1, kAttack[c]);
        loading->AddFiles(("p_battle/effect/damage/" + n + "/" + n + "_damage_%02d.png").c_str(), 1,
                          kDamage[c]);
    }
    loading->AddFiles("p_battle/effect/attack/boss/boss_%02d.png", 1, 16);
    loading->AddFiles("p_battle/effect/damage/boss/boss_damage_%02d.png", 1, 20);
    // The sub-bosses' frames are drawn from folders of their own.
    if (m_pBosses[0] || m_pBosses[2]) {
        loading->AddFiles("p_battle/effect/attack/subboss/subboss_%02d.png", 1, 12);
        loading->AddFiles("p_battle/effect/damage/subboss/subboss_damage_%02d.png", 1, 20);
    }
    QueueSharedFrames(loading);
    // The loader is attached to the layer before caching starts, since its call-back leads
    // straight on to RunBattleStartEffect.
    addChild(loading, kTopZ);
    loading->RunCaching();
}

void BossBattleLayer::RunBattleStartEffect() {
    const bool pvp = g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS;
    // The call-back decides the next step: PvP goes through TeamBonus, which ends in BattleStart,
    // and other kinds go to BattleStart at once. If the effect cannot be made, the layer runs the
    // call-back itself.
    gx::FiniteTimeAction* next = pvp ? gx::CallFunc::create(this, GX_CALL(BossBattleLayer::TeamBonus))
                                     : gx::CallFunc::create(this, GX_CALL(BossBattleLayer::BattleStart));
    if (BattleStartEffect* start = BattleStartEffect::Create(next))
        addChild(start, kMenuZ);
    else
        runAction(next);
}

// Shows the bonuses one after another by naming itself as each animation's call-back. The call
// that finds none left starts the battle; a missing list does so at once.
void BossBattleLayer::TeamBonus() {
    gx::RefVector<TeamBonusData>* bonuses = g_StoryBattleData.m_pTeamBonusList.get();
    while (bonuses && m_nBonusIndex < static_cast<int>(bonuses->size())) {
        // The index moves on before the animation is tried, so a bonus without one is skipped and
        // not tried again. If the second of three fails, the first plays, then the third, then
        // BattleStart follows.
        TeamBonusData* bonus = bonuses->at(static_cast<size_t>(m_nBonusIndex++));
        if (TeamBonusAnim* anim = TeamBonusAnim::Create(
                bonus, gx::CallFunc::create(this, GX_CALL(BossBattleLayer::TeamBonus)))) {
            addChild(anim, kTopZ);
            return;
        }
    }
    BattleStart();
}

void BossBattleLayer::BattleStart() {
    // The timers and unit updates must be set up once only, whichever route leads here and however
    // often.
    if (m_bStarted)
        return;
    m_bStarted = true;
    if (!IsTutorial() && !IsAutoBattle() && m_pMagicButton)
        m_pMagicButton->setEnabled(true);
    Init_Schdules();
    if (!IsAutoBattle())
        setTouchEnabled(true);
}

// The units' updates begin here, together with the clock, so loading and the opening effects cost
// no battle time. In a tutorial morale does not grow by itself. The timers go through the
// scheduler whose scale BtnSpeedUp changes, so a sped-up fight also has a faster clock.
void BossBattleLayer::Init_Schdules() {
    schedule(GX_TIMER(BossBattleLayer::BattleTimeUp), 1.0f);
    if (!IsTutorial())
        schedule(GX_TIMER(BossBattleLayer::MoralUp), 1.0f);
    if (IsAutoBattle())
        schedule(GX_TIMER(BossBattleLayer::CheckAutoBattle), 0.5f);
    for (BattleUnitAlly* u : m_pAllies)
        if (u)
            u->scheduleUpdate();
    for (BattleUnitBoss* u : m_pBosses)
        if (u)
            u->scheduleUpdate();
}

// ---- Units ----

BattleUnitAlly* BossBattleLayer::GetAllyUnit(int slot) {
    // An index outside gives null, which lets callers pass a target as it came, as AllyMagic does
    // with t, and handle it like an empty slot.
    return slot >= 0 && slot < 6 ? m_pAllies[slot] : nullptr;
}

BattleUnitBoss* BossBattleLayer::GetBossUnit(int index) {
    return index >= 0 && index < 3 ? m_pBosses[index] : nullptr;
}

// ---- Clock and morale ----

void BossBattleLayer::DrawClock() {
    if (!m_pClock)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nClock);
    m_pClock->setString(text);
}

void BossBattleLayer::BattleTimeUp(float) {
    BattleUnitBoss* main = m_pBosses[BattleUnitBoss::kMainBoss];
    // Once the main boss is dead the clock stands still, so time cannot run out between his death
    // and Conclusion. A fight without a main boss still counts down.
    if (m_bEnded || (main && !main->isAlive()))
        return;
    --m_nClock;
    if (m_nClock <= 10)
        RedAlert();
    // Zero is still a playable second: from 60, the sixtieth tick shows 00 and the sixty-first
    // takes the value to -1. It is set back to 0 before drawing, so no negative time appears.
    if (m_nClock < 0) {
        m_nClock = 0;
        DrawClock();
        Defeat();
        return;
    }
    DrawClock();
}

void BossBattleLayer::MoralUp(float) {
    const int m = g_StoryBattleData.m_nMoral;
    // Growth stops at kMaxMoral, since there is no flame beyond it.
    if (m > kMaxMoral - 1)
        return;
    if (MoralFireEffect* fire = MoralFireEffect::create()) {
        // Uses the morale before the increase, which is the index of the flame about to light:
        // with 3 points the effect appears at x -76, in line with flame 3. The effect belongs to
        // the layer, so the panel's shake does not move it.
        fire->setPosition(33.0f * m - 175.0f, -414);
        addChild(fire, kPanelZ);
    }
    g_StoryBattleData.m_nMoral = m + 1;
    UpdateMoral();
}

// Must be called after each change of m_nMoral, as the flames are not refreshed otherwise. A
// morale of 3 lights flames 0, 1 and 2.
void BossBattleLayer::UpdateMoral() {
    for (int k = 0; k < kFlameCount; ++k) {
        const bool lit = k < g_StoryBattleData.m_nMoral;
        if (m_pFlameLit[k])
            m_pFlameLit[k]->setVisible(lit);
        if (m_pFlameOff[k])
            m_pFlameOff[k]->setVisible(!lit);
    }
}

// ---- The king ----

void BossBattleLayer::DrawKingBar() {
    if (!m_pKingBar)
        return;
    const ZRCard& king = g_StoryBattleData.m_KingCard;
    const int max = king.GetBattleMaxHP();
    // A maximum of 0 gives an empty bar and avoids the division. The clamp below keeps the width
    // between none and full: 300 of 400 hit points draw three quarters of it.
    const float ratio = max > 0 ? static_cast<float>(king.battle_hp) / static_cast<float>(max) : 0.0f;
    m_pKingBar->setPreferredSize(
        gx::Size(kKingBarWidth * std::max(0.0f, std::min(1.0f, ratio)), kKingBarHeight));
}

void BossBattleLayer::KingUnderAttack(ZRCard* attacker) {
    ZRCard* king = &g_StoryBattleData.m_KingCard;
    // An attack on a king already at zero is dropped before any damage is worked out.
    if (!attacker || king->battle_hp <= 0)
        return;
    KingDamaged(BattleUtil::TruncToInt(BattleUtil::ComputeDamage(attacker, king)));
}

void BossBattleLayer::KingDamaged(int amount) {
    ZRCard& king = g_StoryBattleData.m_KingCard;
    if (king.battle_hp <= 0)
        return; // the defeat is already on its way
    king.battle_hp -= amount;
    // Hit points stop at 0 and the defeat follows after kDefeatDelay, so the empty bar is drawn
    // and the shake starts first. The check at the top keeps later hits from queuing a second
    // defeat. Should Conclusion come within the delay, m_bEnded makes the late Defeat return
    // without effect.
    if (king.battle_hp <= 0) {
        king.battle_hp = 0;
        runAction(
            gx::Sequence::createWithTwoActions(gx::DelayTime::create(kDefeatDelay),
                                               gx::CallFunc::create(this, GX_CALL(BossBattleLayer::Defeat))));
    }
    DrawKingBar();
    if (m_pPanelShake)
        m_pPanelShake->Start(0.3f);
}

// ---- Targeting ----

bool BossBattleLayer::onTouchBegan(gx::Touch* touch) {
    // The bosses are children of this layer, so the touch is brought into the layer's space before
    // it is compared with their positions.
    const gx::Point at = convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < 3; ++i) {
        BattleUnitBoss* b = m_pBosses[i];
        if (!b || !b->isAlive())
            continue;
        const gx::Size size = b->getContentSize();
        const gx::Point p = b->getPosition();
        // The position is taken as the middle of the unit. A boss 100 wide and 200 high at (190,
        // 181) is hit from x 140 to 240 and from y 81 to 281. Where two overlap, the lower index
        // wins.
        if (!gx::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height).containsPoint(at))
            continue;
        // Touching the marked boss again removes the mark, after which GetBoss_Targeted falls back
        // to a random living boss.
        if (i == m_nTarget) {
            m_nTarget = -1;
            if (m_pMarker)
                m_pMarker->setVisible(false);
        } else {
            PlaySE(kTargetSound);
            m_nTarget = i;
            if (m_pMarker) {
                m_pMarker->setPosition(p);
                m_pMarker->setVisible(true);
            }
        }
        return true;
    }
    // Reached only when no living boss was hit, so the layer claims no other touch.
    return false;
}

void BossBattleLayer::UpdateTargetBoss() {
    if (m_nTarget < 0)
        return;
    // Indexing is in range here: onTouchBegan stores 0 to 2, and -1 has just been ruled out. The
    // mark is cleared only when its own boss is gone, so another boss's death leaves it standing.
    BattleUnitBoss* b = m_pBosses[m_nTarget];
    if (b && b->isAlive())
        return;
    m_nTarget = -1;
    if (m_pMarker)
        m_pMarker->setVisible(false);
}

// ---- Magic ----

gx::FiniteTimeAction* BossBattleLayer::ApplyCall(BattleUnit* unit) {
    // The call carries neither magic nor caster, so the unit must have received both through
    // PrepareMagic beforehand. The cast code in AllyMagic and BossMagic keeps that order.
    return gx::CallFunc::create(unit, GX_CALL(BattleUnit::ApplyMagic));
}

float BossBattleLayer::AttachMagicEffect(int side, BattleUnit* unit, ZRCard* caster, const MAGIC_DATA* magic,
                                         float delay) {
    (void)delay;
    if (!unit || !magic)
        return 0;
    MagicEffectOrder order;
    order.type = static_cast<MagicType>(magic->MagicType);
    order.targetType = unit->GetUnitType();
    // The value passes straight from this interface's enum to the global one of the same name, so
    // both must keep the same numbers.
    order.side = static_cast<::EMAGIC_TAGET>(side);
    // Without a caster, or without a target card further down, the order keeps its default class
    // and rarity.
    if (caster) {
        order.casterClass = static_cast<CardClass>(caster->card_class_type);
        order.casterRarity = caster->card_rarity;
    }
    if (ZRCard* target = unit->GetCard()) {
        order.targetClass = static_cast<CardClass>(target->card_class_type);
        order.targetRarity = target->card_rarity;
    }
    order.buffType = BattleUtil::GetBuffType(magic);
    order.position = unit->getPosition();
    order.targetHeight = unit->getContentSize().height;
    // The unit's ApplyMagic travels with the effect as its call-back, so the magic takes hold
    // through the animation and not at the moment of casting.
    order.callBack = ApplyCall(unit);
    MagicEffectPlay play = MagicEffectTable::Create(order);
    if (!MagicEffectTable::Attach(play, this, unit, unit->GetCardNode()))
        return 0;
    // AllyMagic and BossMagic set the counter to 1 for each cast. The first unit to get an effect
    // plays the sound and moves it to 2, so a magic on six units sounds once.
    if (magic->MagicType == MAGICTYPE_DEBUF && GetCounter() == 1) {
        PlaySE(kBuffSound);
        SetCounter(2);
    }
    return play.totalTime;
}

// Plays one shared effect, placed at a single unit, for a magic that hits several. The ApplyMagic
// calls are joined in a Spawn and so run together.
float BossBattleLayer::AttachMagicEffectALL(int side, BattleUnit* unit,
                                            const std::vector<gx::FiniteTimeAction*>& calls,
                                            const MAGIC_DATA* magic, float delay) {
    (void)delay;
    // When no target accepted the magic, the caller passes a null unit and an empty list, and the
    // result is a playing time of 0.
    if (!unit || !magic || calls.empty())
        return 0;
    MagicEffectPlay play = MagicEffectTable::CreateAll(static_cast<MagicType>(magic->MagicType),
                                                       static_cast<::EMAGIC_TAGET>(side), unit->getPosition(),
                                                       gx::Spawn::create(calls));
    if (!MagicEffectTable::Attach(play, this, unit, unit->GetCardNode()))
        return 0;
    return play.totalTime;
}

void BossBattleLayer::ScheduleNextTuto(float playTime) {
    // Outside the tutorial nothing waits for a magic to end. Within it the next step comes half a
    // second after the longest effect: 2 seconds of play give 2.5.
    if (!IsTutorial())
        return;
    // A boss magic of the tutorial is cast while the battle is paused.
    After(playTime + 0.5f, GX_CALL(BossBattleLayer::NextTuto));
}

// The delay runs on a fresh child and not on the layer, so it still elapses while the battle is
// paused. The child removes itself after the call.
void BossBattleLayer::After(float seconds, gx::CallFn call) {
    gx::Node* timer = gx::Node::create();
    if (!timer)
        return;
    addChild(timer);
    timer->runAction(gx::Sequence::create(
        {gx::DelayTime::create(seconds), gx::CallFunc::create(this, call), gx::RemoveSelf::create()}));
}

// The meaning of t depends on the magic's target code: a party slot for the own side, a boss index
// for the enemy side. The caster-only and whole-side codes do not use it for choosing units.
void BossBattleLayer::AllyMagic(int casterSlot, int t) {
    BattleUnitAlly* caster = GetAllyUnit(casterSlot);
    if (!caster || !caster->isMagicCastingPossible()) {
        // The caster fell (or was stopped) while the player aimed: the
        // tutorial that waits for this magic still goes on.
        ScheduleNextTuto(0);
        return;
    }
    SetCounter(1);
    MAGIC_DATA* magic = caster->GetMagicData();
    ZRCard* card = caster->GetCard();
    const std::string& code = magic->magic_target;
    float play = 0;
    // Dead units and units that refuse the magic in PrepareMagic are left out. `play` keeps the
    // longest effect, since the effects run side by side: 1.2 and 0.8 seconds give 1.2.
    auto cast = [&](BattleUnit* u, int side) {
        if (u && u->isAlive() && u->PrepareMagic(magic, card))
            play = std::max(play, AttachMagicEffect(side, u, card, magic, 0));
    };
    if (code == BattleUtil::kTargetCaster) {
        cast(caster, EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetOwnOne) {
        cast(GetAllyUnit(t), EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetOwnThree) {
        // The target and its neighbours, cut off at the ends of the row: t 0 reaches slots 0 and
        // 1, t 5 reaches 4 and 5. The boss version further down does the same within 0 to 2.
        for (int i = std::max(0, t - 1); i <= std::min(5, t + 1); ++i)
            cast(GetAllyUnit(i), EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetOwnAll) {
        for (int i = 0; i < 6; ++i)
            cast(GetAllyUnit(i), EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetEnemyOne) {
        cast(GetBossUnit(t), EMAGIC_TAGET_BOSS);
    } else if (code == BattleUtil::kTargetEnemyThree) {
        for (int i = std::max(0, t - 1); i <= std::min(2, t + 1); ++i)
            cast(GetBossUnit(i), EMAGIC_TAGET_BOSS);
    } else if (code == BattleUtil::kTargetEnemyAll) {
        for (int i = 0; i < 3; ++i)
            cast(GetBossUnit(i), EMAGIC_TAGET_BOSS);
    } else if (code == BattleUtil::kTargetEnemyAllOne) {
        // Each boss that accepts the magic adds its own ApplyMagic call, but a single effect
        // plays, placed at the first of them.
        std::vector<gx::FiniteTimeAction*> calls;
        BattleUnit* first = nullptr;
        for (int i = 0; i < 3; ++i) {
            BattleUnitBoss* b = GetBossUnit(i);
            if (b && b->isAlive() && b->PrepareMagic(magic, card)) {
                calls.push_back(ApplyCall(b));
                if (!first)
                    first = b;
            }
        }
        play = AttachMagicEffectALL(EMAGIC_TAGET_BOSS, first, calls, magic, 0);
    }
    ScheduleNextTuto(play);
    // The cost is taken once the cast has been allowed, even if no unit accepted the magic. Morale
    // does not go below zero: 2 points less a cost of 3 leave 0. UpdateMoral must follow to redraw
    // the flames.
    g_StoryBattleData.m_nMoral = std::max(0, g_StoryBattleData.m_nMoral - magic->magic_moral);
    UpdateMoral();
    g_StoryBattleData.m_bMagicUsed = true;
    ++g_StoryBattleData.m_nMagicCount;
    // After the cast, each living boss may answer the party's magic. Its pattern slots are gone
    // through in order, and types 6, 7 and 8 go to their handlers with the slot number j, so a
    // boss with two such patterns answers twice.
    for (BattleUnitBoss* b : m_pBosses) {
        if (!b || !b->isAlive() || !b->GetBossData())
            continue;
        for (int j = 0; j < BossData_v4::kPatternCount; ++j) {
            switch (b->GetBossData()->getPatternType(j)) {
            case 7:
                b->MagicPattern_7(magic, t, j);
                break;
            case 8:
                b->MagicPattern_8(magic, t, j);
                break;
            case 6:
                b->MagicPattern_6(magic, t, j);
                break;
            default:
                break;
            }
        }
    }
}

// Tells whether the magic would find at least one willing target, without casting or spending
// morale. No target is chosen yet, so even the one-unit and three-unit codes look along the whole
// side.
bool BossBattleLayer::AllyMagicCheck(int casterSlot) {
    BattleUnitAlly* caster = GetAllyUnit(casterSlot);
    if (!caster)
        return false;
    const MAGIC_DATA* magic = caster->GetMagicData();
    ZRCard* card = caster->GetCard();
    const std::string& code = magic->magic_target;
    auto fits = [&](BattleUnit* u) { return u && u->isAlive() && u->CheckMagic(magic, card); };
    // Has to come before the IsOwnSide test, which accepts this code too and would let any party
    // unit stand in for the caster.
    if (code == BattleUtil::kTargetCaster)
        return fits(caster);
    if (IsOwnSide(code)) {
        for (int i = 0; i < 6; ++i)
            if (fits(GetAllyUnit(i)))
                return true;
        return false;
    }
    if (IsEnemySide(code)) {
        for (int i = 0; i < 3; ++i)
            if (fits(GetBossUnit(i)))
                return true;
    }
    return false;
}

// The boss side's counterpart of AllyMagic, where s is the wished target. Unlike the party's cast
// it costs no morale and sets off no answering patterns.
void BossBattleLayer::BossMagic(int bossIndex, int magicIndex, int s) {
    BattleUnitBoss* boss = GetBossUnit(bossIndex);
    if (!boss)
        return;
    const MAGIC_DATA* magic = boss->GetMagicData(magicIndex);
    if (!magic)
        return;
    SetCounter(1);
    ZRCard* card = boss->GetCard();
    const std::string& code = magic->magic_target;
    float play = 0;
    auto cast = [&](BattleUnit* u, int side) {
        if (u && u->isAlive() && u->PrepareMagic(magic, card))
            play = std::max(play, AttachMagicEffect(side, u, card, magic, 0));
    };
    // Hits on the party are limited to living units in the attack row; a unit in the rear row
    // comes back as null and is passed over by cast.
    auto front = [&](int i) {
        BattleUnitAlly* u = GetAllyUnit(i);
        return u && u->isAlive() && u->IsAttackPosition() ? u : nullptr;
    };
    // Keeps the wished slot if its unit stands in front, else takes a random front unit. The
    // result is null when nobody is in front, and then the magic hits no one.
    auto centre = [&]() -> BattleUnit* {
        if (BattleUnitAlly* u = front(s))
            return u;
        return GetAlly_Randomly();
    };
    if (code == BattleUtil::kTargetCaster) {
        cast(boss, EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetOwnOne) {
        BattleUnitBoss* b = GetBossUnit(s);
        // If the chosen boss is dead or absent, another living boss receives the magic in his
        // place.
        cast(b && b->isAlive() ? static_cast<BattleUnit*>(b) : GetBoss_Randomly(), EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetOwnAll || code == BattleUtil::kTargetOwnThree) {
        // There are just three boss slots, so the three-unit code and the whole-side code both
        // cover all of them, and s plays no part.
        for (int i = 0; i < 3; ++i)
            cast(GetBossUnit(i), EMAGIC_TAGET_OWN);
    } else if (code == BattleUtil::kTargetEnemyOne) {
        cast(centre(), EMAGIC_TAGET_ALLY);
    } else if (code == BattleUtil::kTargetEnemyThree) {
        if (BattleUnit* c = centre()) {
            // The neighbours are counted from the unit really found, not from s. If s was 1 but
            // the random pick gave slot 4, slots 3 to 5 are tried.
            const int mid = c->GetUnitIndex();
            for (int i = std::max(0, mid - 1); i <= std::min(5, mid + 1); ++i)
                cast(front(i), EMAGIC_TAGET_ALLY);
        }
    } else if (code == BattleUtil::kTargetEnemyAll) {
        for (int i = 0; i < 6; ++i)
            cast(front(i), EMAGIC_TAGET_ALLY);
    } else if (code == BattleUtil::kTargetEnemyAllOne) {
        std::vector<gx::FiniteTimeAction*> calls;
        BattleUnit* first = nullptr;
        for (int i = 0; i < 6; ++i) {
            BattleUnitAlly* u = front(i);
            if (u && u->PrepareMagic(magic, card)) {
                calls.push_back(ApplyCall(u));
                if (!first)
                    first = u;
            }
        }
        play = AttachMagicEffectALL(EMAGIC_TAGET_ALLY, first, calls, magic, 0);
    }
    ScheduleNextTuto(play);
}

bool BossBattleLayer::BossMagicCheck(int bossIndex, int magicIndex) {
    BattleUnitBoss* boss = GetBossUnit(bossIndex);
    if (!boss)
        return false;
    const MAGIC_DATA* magic = boss->GetMagicData(magicIndex);
    if (!magic)
        return false;
    ZRCard* card = boss->GetCard();
    const std::string& code = magic->magic_target;
    auto fits = [&](BattleUnit* u) { return u && u->isAlive() && u->CheckMagic(magic, card); };
    if (code == BattleUtil::kTargetCaster)
        return fits(boss);
    // Seen from a boss, the own side is the boss row. As no target has been settled, the one-unit
    // and three-unit codes also look at every boss.
    if (code == BattleUtil::kTargetOwnOne || code == BattleUtil::kTargetOwnThree ||
        code == BattleUtil::kTargetOwnAll) {
        for (int i = 0; i < 3; ++i)
            if (fits(GetBossUnit(i)))
                return true;
        return false;
    }
    if (code == BattleUtil::kTargetEnemyOne || code == BattleUtil::kTargetEnemyThree ||
        code == BattleUtil::kTargetEnemyAll) {
        for (int i = 0; i < 6; ++i)
            if (fits(GetAllyUnit(i)))
                return true;
    }
    return false;
}

void BossBattleLayer::OpenTargetPicker(int casterSlot, bool bossSide, int target) {
    gx::Layer* picker = nullptr;
    if (bossSide) {
        if (MagicTargetBossSelectLayer* p = MagicTargetBossSelectLayer::create(0)) {
            p->SetSpellerIndex(casterSlot);
            picker = p;
        }
    } else if (MagicTargetAllySelectLayer* p = MagicTargetAllySelectLayer::create(0)) {
        p->SetSpellerIndex(casterSlot);
        picker = p;
    }
    if (!picker)
        return;
    // Clears an earlier picker first, so that the tag stays unique and the later removal by tag
    // finds the right one.
    removeUnitSelectMagicLayer();
    addChild(picker, kTargetPickerTag, kTargetPickerTag);
    if (target < 0)
        return;
    if (bossSide) {
        // The cast matches the class created above because bossSide made both choices. The target
        // has to be set before the start effect runs, since no touch will supply it.
        auto* p = static_cast<MagicTargetBossSelectLayer*>(picker);
        p->SetTargetIndex(target);
        p->RunMagicStartEffect();
    } else {
        auto* p = static_cast<MagicTargetAllySelectLayer*>(picker);
        p->SetTargetIndex(target);
        p->RunMagicStartEffect();
    }
}

void BossBattleLayer::ShowMagicStartAnim(const std::string& picture, const MAGIC_DATA& magic,
                                         gx::FiniteTimeAction* done) {
    // The cut-in takes over the call-back when it is created; otherwise the layer runs it below.
    // It is handed to just one of them, so the cast goes on once.
    if (MagicStartAnim* anim = MagicStartAnim::Create(picture, &magic, done)) {
        addChild(anim, kTopZ);
        return;
    }
    // No cut-in: the cast must still go on.
    if (done)
        runAction(done);
}

void BossBattleLayer::removeUnitSelectMagicLayer() {
    removeChildByTag(kTargetPickerTag, true);
}

// ---- Auto battle ----

void BossBattleLayer::CheckAutoBattle(float) {
    if (m_bEnded || isPause())
        return;
    // The leader acts first, then the others in slot order, skipping him. The walk stops at the
    // first slot without a battle card.
    AllyAutoPattern(m_nLeader);
    for (int i = 0; i <= 5; ++i) {
        if (!g_StoryBattleData.GetBattleCard(i))
            break;
        if (i != m_nLeader)
            AllyAutoPattern(i);
        BattleUnitAlly* u = m_pAllies[i];
        BattleUnitAlly* healer = GetAllyUnit(m_nHealer);
        // AllyAutoPattern can return before its own healing check, for instance while the leader
        // waits for a dispel. This second look still lets the healer serve slot i, and then ends
        // the tick.
        if (u && (u->GetState() == 2 || u->GetState() == 3) && healer && healer->isAlive() &&
            healer->IsMagicReady()) {
            healer->StartAutoMagic(i);
            return;
        }
    }
}

// Tries the choices in a fixed order, dispelling, then healing, then the unit's own magic, and
// leaves at the first that applies. One call therefore starts at most one magic.
void BossBattleLayer::AllyAutoPattern(int i) {
    BattleUnitAlly* u = GetAllyUnit(i);
    if (!g_StoryBattleData.GetBattleCard(i) || !u)
        return;
    BattleUnitAlly* dispeller = GetAllyUnit(m_nDispeller);
    BattleUnitAlly* healer = GetAllyUnit(m_nHealer);
    BattleUnitAlly* leader = GetAllyUnit(m_nLeader);
    const bool dispellerLives = dispeller && dispeller->isAlive();
    auto inFront = [](BattleUnit* x) { return x->GetState() == 4 || x->GetState() == 5; };
    if (dispellerLives && leader && inFront(leader) && HasDebuff(leader)) {
        if (dispeller->IsMagicReady())
            dispeller->StartAutoMagic(i);
        return;
    }
    if (inFront(u) && HasDebuff(u) && dispellerLives && dispeller->IsMagicReady()) {
        dispeller->StartAutoMagic(i);
        return;
    }
    if ((u->GetState() == 2 || u->GetState() == 3) && healer && healer->isAlive() && healer->IsMagicReady()) {
        healer->StartAutoMagic(i);
        return;
    }
    if (!inFront(u) || !u->IsMagicReady())
        return;
    const MAGIC_DATA& m = *u->GetMagicData();
    const std::string& code = m.magic_target;
    if (IsOwnSide(code)) {
        if (m.MagicType == MAGICTYPE_DEBUF) {
            // A unit that does not yet carry this magic casts it with its own slot as target. Only
            // when it already has it are the others considered.
            if (!u->isAppliedMagic(m.magic_battle_no)) {
                u->StartAutoMagic(i);
                return;
            }
            if (code == BattleUtil::kTargetOwnOne || code == BattleUtil::kTargetOwnThree) {
                std::vector<int> others;
                for (int k = 0; k < 6; ++k) {
                    BattleUnitAlly* o = GetAllyUnit(k);
                    // Keeps living front-row units that still lack the magic, so it is not spent
                    // on someone who has it.
                    if (k != i && o && o->isAlive() && o->IsAttackPosition() &&
                        !o->isAppliedMagic(m.magic_battle_no))
                        others.push_back(k);
                }
                // The check is needed because the remainder by an empty list's size would divide
                // by zero. With slots 1 and 4 listed, the draw gives one of those two.
                if (!others.empty())
                    u->StartAutoMagic(
                        others[static_cast<size_t>(lrand48() % static_cast<long>(others.size()))]);
            }
            return;
        }
        // A leader who can heal himself takes over the healer's role from the slot found in
        // Init_AllyUnits. His healing is then started through the healer checks above, not here.
        if (m_nHealer != m_nLeader && i == m_nLeader && m.MagicType == MAGICTYPE_DEHEL)
            m_nHealer = m_nLeader;
        return;
    }
    if (code == BattleUtil::kTargetEnemyAll || code == BattleUtil::kTargetEnemyOne ||
        code == BattleUtil::kTargetEnemyThree) {
        // Auto casts aim at the main boss. For the three-unit code he is the middle, index 1, so
        // the neighbours on both sides are covered.
        BattleUnitBoss* main = m_pBosses[BattleUnitBoss::kMainBoss];
        // These two types wait until the main boss no longer carries the same magic, which avoids
        // casting it twice over. A dispel waits until he has a buff, and the remaining types go
        // out as soon as they are ready.
        if (m.MagicType == MAGICTYPE_DEDBF || m.MagicType == MAGICTYPE_DEPSN) {
            if (main && !main->isAppliedMagic(m.magic_battle_no))
                u->StartAutoMagic(BattleUnitBoss::kMainBoss);
        } else if (m.MagicType == MAGICTYPE_DEDSP) {
            if (main && main->isAppliedBuff())
                u->StartAutoMagic(BattleUnitBoss::kMainBoss);
        } else {
            u->StartAutoMagic(BattleUnitBoss::kMainBoss);
        }
    }
}

// ---- Buttons ----

void BossBattleLayer::ResetTimeScale() {
    // The scheduler belongs to the director and outlives this layer, so each way out of the battle
    // must come through here or the next scene would run at the battle's speed.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    m_bFlag = false;
}

void BossBattleLayer::BtnSpeedUp(gx::Ref*, unsigned) {
    // Flag, time scale and button picture change together. init relies on this toggle to start a
    // fight sped up.
    m_bFlag = !m_bFlag;
    gx::Director::getInstance()->getScheduler()->setTimeScale(m_bFlag ? kSpeedUpScale : 1.0f);
    if (m_pSpeedButton)
        if (gx::Scale9Sprite* bg = gx::Scale9Sprite::create(m_bFlag ? "p_battle/boss/button_010.png"
                                                                    : "p_battle/boss/button_005.png"))
            m_pSpeedButton->setBackgroundForState(bg, gx::ControlState::Normal);
}

void BossBattleLayer::BtnMagic(gx::Ref*, unsigned) {
    if (IsTutorial()) {
        // During the first-battle steps the button does nothing. At the scheme step the press also
        // moves the tutorial on before the list opens.
        const int step = g_pTutorialMgr->m_eTutorialSQ;
        if (step >= kTutoFirstBattleFrom && step <= kTutoFirstBattleTo)
            return;
        if (step == kTutoSchemeStep && g_pLayerTutoMgr) {
            gx::RefGuard keep(this);
            g_pLayerTutoMgr->NextStep();
        }
    } else if (isPause()) {
        // Only outside the tutorial does a pause block the list, because the tutorial itself
        // pauses the battle and still expects this press.
        return;
    }
    // The battle stands still while the list is open. If the list cannot be made, Resume undoes
    // the pause at once, as nothing else would end it.
    Pause();
    if (MagicListLayer* list = MagicListLayer::Create(this))
        addChild(list, kMenuZ);
    else
        Resume();
}

void BossBattleLayer::BtnRetreat(gx::Ref*, unsigned) {
    if (m_bEnded)
        return;
    // Paused while the question is open. The No button and a box that fails to appear both lead to
    // Resume; Yes leaves the scene without resuming.
    Pause();
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_YesNo, false);
    if (!box) {
        Resume();
        return;
    }
    const bool pvp = g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS;
    box->SetTitleAndMessage(ZRUI::DisplayText(3555).c_str(), ZRUI::DisplayTextLF(pvp ? 3643 : 3634).c_str(),
                            ZRUI::DisplayText(3635).c_str());
    box->SetYesButtonHandler(this, GX_CONTROL(BossBattleLayer::BtnRetreatYes));
    box->SetNoButtonHandler(this, GX_CONTROL(BossBattleLayer::BtnRetreatNo));
    addChild(box, kTopZ);
}

void BossBattleLayer::BtnRetreatYes(gx::Ref*, unsigned) {
    ResetTimeScale();
    // The start layer is written before scene() is called, so the value is in place when the hub
    // is made.
    gsSelectOffice::s_eStartLayerName =
        g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS ? 2 : 1;
    if (gx::Scene* hub = gsSelectOffice::scene())
        gx::Director::getInstance()->replaceScene(hub);
}

void BossBattleLayer::BtnRetreatNo(gx::Ref*, unsigned) {
    Resume();
}

// ---- End ----

void BossBattleLayer::StopAlert() {
    // An id of 0 means no alert is held; resetting it lets this be called again. The sound is
    // stopped before it is unloaded, and the unloading answers the preload in init.
    if (m_nAlertSound) {
        gx::AudioEngine::getInstance()->stopEffect(m_nAlertSound);
        m_nAlertSound = 0;
    }
    if (g_pSoundEffect)
        g_pSoundEffect->UnloadEffect(kAlertSound);
}

void BossBattleLayer::Conclusion() {
    if (m_bEnded)
        return;
    // Set first, so that neither the clock nor a king's defeat still waiting can turn the win into
    // a loss.
    m_bEnded = true;
    Pause();
    ResetTimeScale();
    removeUnitSelectMagicLayer();
    // Seconds left when the main boss fell, as BattleTimeUp last counted them.
    g_StoryBattleData.m_nRemainTime = m_nClock;
    BattleUnitBoss* main = m_pBosses[BattleUnitBoss::kMainBoss];
    const std::string picture = main && main->GetCard() ? main->GetCard()->card_img : std::string();
    // Victory follows the killing animation, or is called directly when there is none. The picture
    // name stays empty if there is no main boss or he has no card.
    gx::FiniteTimeAction* next = gx::CallFunc::create(this, GX_CALL(BossBattleLayer::Victory));
    if (CardKilledAnim* anim = CardKilledAnim::Create(picture, next))
        addChild(anim, kTopZ);
    else
        Victory();
}

void BossBattleLayer::Victory() {
    StopAlert();
    Pause();
    ResetTimeScale();
    if (m_pSpeedButton)
        m_pSpeedButton->setEnabled(false);
    if (m_pRetreatButton)
        m_pRetreatButton->setEnabled(false);
    // The layer is not removed here, unlike in Defeat: BattleResult is still to be called on it
    // and passes it on to HandOverResult.
    StoryBattleScene::HandOverVictory(this,
                                      gx::CallFunc::create(this, GX_CALL(BossBattleLayer::BattleResult)));
}

void BossBattleLayer::BattleResult() {
    StoryBattleScene::HandOverResult(this);
    if (IsTutorial() && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

void BossBattleLayer::Defeat() {
    if (m_bEnded)
        return;
    m_bEnded = true;
    // RemoveSelf may drop the last reference held by the parent, and the callers are a timer and
    // an action of this very layer. The guard keeps the object alive until the method has
    // finished.
    gx::RefGuard guard(this);
    Pause();
    // Needed after a timeout in particular, since BattleTimeUp calls RedAlert on the same tick
    // just before it comes here.
    StopAlert();
    ResetTimeScale();
    removeUnitSelectMagicLayer();
    if (m_pSpeedButton)
        m_pSpeedButton->setEnabled(false);
    if (m_pRetreatButton)
        m_pRetreatButton->setEnabled(false);
    g_StoryBattleData.m_eDefeatKind = 2;
    // The running scene is handed over and not this layer, because the layer leaves the scene on
    // the next line.
    StoryBattleScene::HandOverDefeat(gx::Director::getInstance()->getRunningScene());
    RemoveSelf();
}

void BossBattleLayer::RemoveSelf() {
    if (getParent())
        removeFromParentAndCleanup(true);
}

void BossBattleLayer::NextTuto() {
    // The tutorial's own pauses: the driver takes over.
    const int step = IsTutorial() ? g_pTutorialMgr->m_eTutorialSQ : 0;
    // At these two steps the battle stays paused and the tutorial moves on. At others the
    // children, the touch and the pause flag are restored here, with touch left off in an auto
    // battle as in BattleStart.
    if (step == kTutoBossMagicStep || step == kTutoPartyMagicStep) {
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
        return;
    }
    RecursivelyResumeAllChildren(this);
    if (!IsAutoBattle())
        setTouchEnabled(true);
    m_bPause = false;
}
