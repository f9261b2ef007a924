/*
 * Walks the party along the road to the boss, stop by stop: each encounter is fought or opened,
 * paid out and counted towards progress and moral. There is no update loop for this; the steps
 * hand control on through callbacks of animations and delays, from loading, talk and team bonuses
 * to a cycle of field move, encounter, fight, rewards and result. A fight is decided by arithmetic
 * in one call before its animation plays. A tutorial takes over some hand-offs by step number.
 * Encounters and party come from g_StoryBattleData, which also carries the moral on to the boss
 * battle.
 */
#include "battle/ZakoBattleLayer.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/AllyUnit.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BattleStartEffect.h"
#include "battle/BattleUtil.h"
#include "battle/BossAppearEffect.h"
#include "battle/CaptureCardAnim.h"
#include "battle/ChestDropAnim.h"
#include "battle/CloseDoorsAnim.h"
#include "battle/CoinDropEffect.h"
#include "battle/CutInUtil.h"
#include "battle/EffectUtil.h"
#include "battle/MagicUseConfirmLayer.h"
#include "battle/MoralFireEffect.h"
#include "battle/ShakeAction.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "battle/TalkEventLayer.h"
#include "battle/TeamBonusAnim.h"
#include "battle/ZakoData.h"
#include "battle/ZakoSlashEffect.h"
#include "data/TALK_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "town/gsSelectOffice.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/RotateBy.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PixelFormat.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// Static, so the auto choice outlives the layer: SetAuto stores it and RunBattleStartEffect
// switches auto on again from it in the next road battle.
bool ZakoBattleLayer::s_bAutoButtonOn = false;

namespace {

constexpr int kTouchPriority = 2;
constexpr int kMoveSound = 27;
constexpr int kHitSound = 22;
// Flame i stands at x = kFlameX + kFlameStep * i, so -185, -153, -121 and so on. Init_Controls and
// AddFlames use the same sum, which keeps the burst on the flame it lights.
constexpr float kFlameX = -185;
constexpr float kFlameStep = 32;
constexpr float kFlameY = -308;
// Shared by LoadingTextures and PlayZakoAttack, so the frames loaded ahead are the ones that play.
constexpr const char* kZakoAttack = "p_battle/effect/zako/zako_attack/zako_attack_%02d.png";
// The tap area that starts a fight, around the screen centre.
const gx::Rect kTapArea(-170, -250, 340, 420);

bool IsTutorial() {
    return g_pTutorialMgr != nullptr;
}

void PlaySE(int effect) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(effect, false);
}

// The scale belongs to the director's scheduler, not to this layer, so it would stay in force
// after the layer is gone. RunBossAppearEffect, Defeat and RetreatOkButton therefore put it back
// to 1.
void SetTimeScale(float scale) {
    gx::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

// A picture of the downloaded folder (kind 0) or of another kind.
gx::Sprite* Picture(int kind, const std::string& name) {
    // A missing picture is logged and returned as null, so the battle can go on without it.
    const std::string file = ZRUTIL::GetResDir(kind, name);
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    if (!sprite)
        gx::log("ZakoBattleLayer: no picture %s", name.c_str());
    return sprite;
}

// Returns null and leaves the parent untouched when there is no picture. Callers that go on using
// the sprite test the result; plain decorations ignore it.
gx::Sprite* Place(gx::Node* parent, int kind, const std::string& name, const gx::Point& at, int z = 0) {
    gx::Sprite* sprite = Picture(kind, name);
    if (sprite) {
        sprite->setPosition(at);
        parent->addChild(sprite, z);
    }
    return sprite;
}

gx::Scale9Sprite* NineSlice(int kind, const std::string& name, const gx::Size& size) {
    gx::Scale9Sprite* sprite = gx::Scale9Sprite::create(ZRUTIL::GetResDir(kind, name));
    if (sprite)
        sprite->setPreferredSize(size);
    else
        gx::log("ZakoBattleLayer: no picture %s", name.c_str());
    return sprite;
}

// Frames first..last of a pattern of the kind, for the loading list.
void QueueFrames(BattleLoadingLayer* loading, int kind, const char* pattern, int first, int last,
                 bool lowColour) {
    // The range includes last: 1 to 7 on the zako attack pattern gives seven files, 01 to 07. A
    // frame without a path is skipped and the rest are still queued.
    for (long long i = first; i <= last; ++i) {
        const std::string file = ZRUTIL::GetResDir(kind, ZRUTIL::FillText(pattern, {i}));
        if (file.empty())
            continue;
        // RGBA4444 takes 16 bits a pixel, half of full 32-bit colour, at the price of coarser
        // shades.
        if (lowColour)
            loading->AddFile(file, gx::PixelFormat::RGBA4444);
        else
            loading->AddFile(file);
    }
}

// Dereferences the list untested, so g_StoryBattleData must hold it for as long as the road runs.
gx::RefVector<ZakoData>& Encounters() {
    return *g_StoryBattleData.m_pZakoList;
}

} // namespace

ZakoBattleLayer* ZakoBattleLayer::create() {
    auto* layer = new ZakoBattleLayer();
    if (!layer->init()) {
        // The reference from new is the one held here, so release() destroys the layer. The
        // destructor must therefore cope with a half-built one.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ZakoBattleLayer::~ZakoBattleLayer() {
    // SetTutorialCallBack may have left this layer registered as the event target; without this
    // the tutorial could call into a destroyed object.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->ForgetEventTarget(this);
    // Gives back the reference Init_Party took for each entry. m_pUnits points at the same tiles
    // without a reference of its own.
    for (AllyUnit* unit : m_vecParty)
        unit->release();
    GX_SAFE_RELEASE(m_pCurZako);
}

bool ZakoBattleLayer::init() {
    if (!gx::Layer::init())
        return false;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // Puts the origin at the screen centre, from which the child positions and kTapArea are
    // measured.
    setPosition(win.width / 2, win.height / 2);
    setContentSize(gx::Size());
    // Read once: the talk skip in TalkEvent and the speed chosen in SetAuto both use this copy, so
    // a later change of the item flag does not reach a running battle.
    m_bSpeedItem = ZRGameData::GetInst()->m_bBattleItem[kSpeedItem];
    Init_Controls();
    Init_Field();
    Init_Party();
    schedule(GX_TIMER(ZakoBattleLayer::UpdateAP), 1.0f);
    // Comes last because it starts the chain of steps; without a loading layer it runs the next
    // step on this layer at once, which needs the controls, field and party in place.
    LoadingTextures();
    return true;
}

// ---- Building ----

void ZakoBattleLayer::Init_Controls() {
    const bool thai = ZRGameData::GetInst()->m_eLanguage == 3;
    const float titleSize = static_cast<float>(thai ? ZR_Default::s_Font26 : ZR_Default::s_Font28);
    const float nameSize = static_cast<float>(thai ? ZR_Default::s_Font28 : ZR_Default::s_Font30);

    Place(this, 0, "p_battle/common/bg_003.png", gx::Point(0, -63));
    if (gx::Scale9Sprite* frame = NineSlice(11, "box_021", gx::Size(640, 488))) {
        frame->setPosition(0, -30);
        addChild(frame, 1);
    }
    objInfoUser* bar = objInfoUser::Create(gx::Point(0, 412), 2);
    if (bar) {
        bar->EnableTopBtn(false);
        addChild(bar, 5);
        m_pTopBar = bar;
    }
    Place(this, 0, "p_battle/zako/boss_015.png", gx::Point(0, -411), 2);

    gx::Node* title = gx::Node::create();
    title->setPosition(0, 303);
    addChild(title, 5);
    Place(title, 0, "p_battle/zako/boss_032.png", gx::Point());
    if (gx::Sprite* band = Place(title, 0, "p_battle/story/bar_010.png", gx::Point(-57, 0)))
        band->setTextureRect(gx::Rect(105, 0, 526, 58));
    const StoryBattleData& d = g_StoryBattleData;
    const std::string titleText = ZRUTIL::FillText(ZRUI::DisplayText(1006), {d.m_nChapNo, d.m_nSectNo});
    if (ShadowLabel* label = ShadowLabel::Create(titleText.c_str(), titleSize, gx::Point(-254, 15),
                                                 gx::Color3B(255, 255, 255))) {
        label->setAnchorPoint(gx::Point(0, 0.5f));
        label->setHorizontalAlignment(gx::TextHAlignment::Left);
        title->addChild(label, 1);
        m_pTitleLabel = label->GetTextLabel();
    }
    if (ShadowLabel* name = ShadowLabel::Create(ZRUI::DisplayText(d.m_SectionData.sect_nm_sq).c_str(),
                                                nameSize, gx::Point(-110, -9), gx::Color3B(255, 255, 255)))
        title->addChild(name, 1);
    gx::Label* retreat = gx::Label::create(ZRUI::DisplayText(1038), ZR_Default::s_FontName, nameSize);
    m_pRetreatButton =
        gx::ControlButton::create(retreat, NineSlice(0, "p_battle/zako/boss_030.png", gx::Size(87, 49)));
    if (m_pRetreatButton) {
        m_pRetreatButton->setPreferredSize(gx::Size(87, 49));
        m_pRetreatButton->setPosition(265, 0);
        // Stays off until RunBattleStartEffect, so the battle cannot be left by this button during
        // loading or the talk.
        m_pRetreatButton->setEnabled(false);
        m_pRetreatButton->addHandler(this, GX_CONTROL(ZakoBattleLayer::RetreatButton),
                                     gx::ControlEvent::TouchUpInside);
        title->addChild(m_pRetreatButton, 2);
    }

    gx::Node* progress = gx::Node::create();
    progress->setPosition(0, 238);
    addChild(progress, 5);
    Place(progress, 0, "p_battle/zako/boss_031.png", gx::Point(-118, 0));
    gx::Label* caption = gx::Label::create(ZRUI::DisplayText(1037), ZR_Default::s_FontName, titleSize);
    caption->setPosition(-245, 2);
    progress->addChild(caption, 1);
    Place(progress, 0, "p_battle/common/gauge_01.png", gx::Point(-60, 0));
    if (gx::Sprite* gauge = Picture(0, "p_battle/common/gauge_02.png")) {
        m_pProgressBar = gx::ProgressTimer::create(gauge);
        m_pProgressBar->setType(gx::ProgressTimer::Type::Bar);
        // A midpoint on the left edge and a change rate along x alone make the bar grow from left
        // to right.
        m_pProgressBar->setMidpoint(gx::Point(0, 0.5f));
        m_pProgressBar->setBarChangeRate(gx::Point(1, 0));
        m_pProgressBar->setAnchorPoint(gx::Point(0, 0.5f));
        m_pProgressBar->setPosition(-159, 0);
        m_pProgressBar->setPercentage(0);
        progress->addChild(m_pProgressBar, 1);
    }
    m_pProgressLabel = gx::Label::create("0%", ZR_Default::s_FontNameNumber, titleSize);
    m_pProgressLabel->setPosition(110, 0);
    progress->addChild(m_pProgressLabel, 2);
    Place(progress, 0, "p_battle/zako/boss_029.png", gx::Point(220, 0));
    m_pChestLabel =
        gx::Label::create("0", ZR_Default::s_FontNameNumber, static_cast<float>(ZR_Default::s_Font28));
    m_pChestLabel->setPosition(275, 0);
    progress->addChild(m_pChestLabel, 1);

    gx::Node* flames = gx::Node::create();
    flames->setPosition(0, -310);
    addChild(flames, 2);
    Place(flames, 0, "p_battle/zako/boss_033.png", gx::Point(0, 40));
    for (int i = 0; i < kFlameCount; ++i) {
        // The unlit and the lit picture share one place, and UpdateMoralGauge shows one of the
        // two. A picture that fails to load leaves a null entry, which is tested there.
        const gx::Point at(kFlameX + kFlameStep * i, kFlameY);
        if ((m_pFlameOff[i] = Place(this, 0, "p_battle/common/fire_01.png", at, 2)))
            m_pFlameOff[i]->setScale(0.9f);
        if ((m_pFlameLit[i] = Place(this, 0, "p_battle/common/fire_02.png", at, 2))) {
            m_pFlameLit[i]->setScale(0.9f);
            m_pFlameLit[i]->setVisible(false);
        }
    }

    gx::Scale9Sprite* autoSelected = NineSlice(12, "battle/boss_051", gx::Size(107, 107));
    m_pAutoButton = gx::ControlButton::create(NineSlice(12, "battle/boss_050", gx::Size(107, 107)));
    if (m_pAutoButton) {
        if (autoSelected)
            m_pAutoButton->setBackgroundForState(autoSelected, gx::ControlState::Selected);
        m_pAutoButton->setName("BtnAuto");
        m_pAutoButton->setPreferredSize(gx::Size(107, 107));
        m_pAutoButton->setZoomOnTouchDown(false);
        m_pAutoButton->setPosition(257, -270);
        // RunBattleStartEffect enables it, but not in a tutorial.
        m_pAutoButton->setEnabled(false);
        m_pAutoButton->addHandler(this, GX_CONTROL(ZakoBattleLayer::AutoButton),
                                  gx::ControlEvent::TouchUpInside);
        addChild(m_pAutoButton, 6);
        if ((m_pAutoSpinner =
                 Place(m_pAutoButton, 0, "p_battle/zako/boss_052.png", gx::Point(53.5f, 53.5f), 1))) {
            // Turns from the start while hidden; SetAuto has just the visibility to switch.
            m_pAutoSpinner->runAction(gx::RepeatForever::create(gx::RotateBy::create(1.5f, -360)));
            m_pAutoSpinner->setVisible(false);
        }
    }

    if ((m_pTapHint = Place(this, 11, "story_032", gx::Point(0, -40), 7))) {
        m_pTapHint->runAction(gx::RepeatForever::create(
            gx::Sequence::createWithTwoActions(gx::EaseOut::create(gx::ScaleTo::create(0.3f, 1.2f), 5),
                                               gx::EaseIn::create(gx::ScaleTo::create(0.3f, 0.5f), 5))));
        m_pTapHint->setVisible(false);
        // The hint is hidden and paused together. UpdateAP shows and resumes it, and Fight hides
        // and pauses it again.
        m_pTapHint->pauseSchedulerAndActions();
    }

    int shown = 0;
    // Counts the held items alone, so the icons close up from the right without gaps. With items 3
    // and 1 held, boss_056 goes to x 294 and boss_054 to x 244.
    for (int item = 3; item >= 0; --item) {
        if (!ZRGameData::GetInst()->m_bBattleItem[item])
            continue;
        Place(this, 0, "p_battle/boss/boss_0" + std::to_string(53 + item) + ".png",
              gx::Point(294.0f - 50.0f * shown, 186), 2);
        ++shown;
    }
}

void ZakoBattleLayer::Init_Field() {
    m_pField = gx::Node::create();
    m_pField->setPosition(m_FieldRight);
    m_pField->setScale(1.03f);
    addChild(m_pField, 1);
    const std::string& name = g_StoryBattleData.m_strBgImg;
    // Not added to the field: it tells whether the picture exists and how large it is. Without a
    // picture the field stays empty but still moves, so the steps that follow are not affected.
    gx::Sprite* whole = name.empty() ? nullptr : Picture(0, "p_battle/zako/" + name + ".png");
    if (!whole)
        return;
    const gx::Size size = whole->getContentSize();
    const float w = size.width / 10;
    const std::string file = ZRUTIL::GetResDir(0, "p_battle/zako/" + name + ".png");
    for (int i = 0; i < 10; ++i) {
        if (gx::Sprite* slice = gx::Sprite::create(file, gx::Rect(w * i, 0, w, size.height))) {
            // Lays ten strips side by side, centred on the field's origin. For a picture 1000
            // wide, w is 100 and the centres run from -450 to 450 in steps of 100.
            slice->setPosition(-4.5f * w + i * w, 0);
            m_pField->addChild(slice);
        }
    }
}

// Keeps the same tiles in two orders. m_pUnits is indexed by slot, with gaps for empty slots, and
// serves the button tags and target indexes; m_vecParty is packed and sorted by speed for the
// fight.
void ZakoBattleLayer::Init_Party() {
    for (int slot = 0; slot < kPartySlots; ++slot) {
        ZRCard* card = g_StoryBattleData.GetBattleCard(slot);
        if (!card || card->card_sq == 0)
            continue;
        AllyUnit* unit = AllyUnit::create();
        if (!unit)
            continue;
        unit->SetUnit(card, this, GX_CONTROL(ZakoBattleLayer::CardButton));
        unit->setContentSize(gx::Size(AllyUnit::kSize, AllyUnit::kSize));
        unit->setPosition(-263.0f + 105.0f * slot, -391);
        unit->setTag(slot);
        // CardButton receives the button, not the tile, and finds the tile through this tag.
        if (unit->GetButton())
            unit->GetButton()->setTag(slot);
        addChild(unit, 3);
        m_pUnits[slot] = unit;
        // m_vecParty holds a reference beside the parent's, so its pointers stay valid until the
        // destructor releases them.
        unit->retain();
        m_vecParty.push_back(unit);
    }
    // Fastest first: the battle speed is the attack interval.
    std::stable_sort(m_vecParty.begin(), m_vecParty.end(), [](AllyUnit* a, AllyUnit* b) {
        // GetFightResult relies on this ascending order, as its first loop stops at the first tile
        // that is not faster than the enemy. Tiles of equal speed keep their slot order because
        // the sort is stable.
        return a->GetCard()->battle_spd < b->GetCard()->battle_spd;
    });
}

void ZakoBattleLayer::LoadingTextures() {
    // Done before the queue is filled, so textures nobody uses any more do not take up memory
    // beside the new ones.
    gx::TextureCache::getInstance()->removeUnusedTextures();
    gx::FiniteTimeAction* done =
        IsTutorial() ? gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::RunBattleStartEffect))
                     : gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::TalkEvent));
    BattleLoadingLayer* loading = BattleLoadingLayer::create(done, true, 1.0f);
    if (!loading) {
        // Without a loading layer nobody else would run the action, and the battle would stop
        // here.
        runAction(done);
        return;
    }
    QueueFrames(loading, 12, "animation/battle_start/battle_start_%02d", 1, 27, true);
    QueueFrames(loading, 0, "p_battle/effect/damage/zako/zako_damage_%02d.png", 1, 6, false);
    QueueFrames(loading, 12, "animation/boss_appear/boss_appear_%02d", 1, 21, false);
    QueueFrames(loading, 0, kZakoAttack, 1, 7, false);
    QueueFrames(loading, 0, "p_battle/effect/zako/capture_card/capture_card_%02d.png", 1, 10, false);
    QueueFrames(loading, 0, "p_battle/effect/zako/coin_drop/coin_drop_%02d.png", 1, 41, false);
    QueueFrames(loading, 0, "p_battle/effect/moral_fire/sagi_%02d.png", 1, 9, true);
    QueueFrames(loading, 0, "p_battle/animation/chest_drop/gold/gold_chest_drop_%02d.png", 1, 18, true);
    QueueFrames(loading, 0, "p_battle/animation/chest_drop/silver/silver_chest_drop_%02d.png", 1, 9, true);
    std::vector<TALK_DATA> talk;
    // The talk pictures depend on the section's talk group, so their names come from the database
    // and not from a fixed pattern.
    if (g_pDataDB && !g_StoryBattleData.m_strTalkGroup.empty())
        g_pDataDB->GetTalkData(g_StoryBattleData.m_strTalkGroup, talk);
    for (const TALK_DATA& line : talk) {
        if (line.talk_img.empty())
            continue;
        std::string file;
        BattleUtil::GetCardImageFile(line.talk_img, file);
        if (!file.empty())
            loading->AddFile(file);
    }
    if (!g_StoryBattleData.m_pTeamBonusList->empty()) {
        loading->AddFile(ZRUTIL::GetResDir(0, "p_battle/common/boss_037.png"));
        loading->AddFile(ZRUTIL::GetResDir(0, "p_battle/common/brush_04.png"));
    }
    addChild(loading, kTopZ);
    loading->RunCaching();
}

// ---- Read-outs ----

AllyUnit* ZakoBattleLayer::GetAllyUnit(int index) const {
    // An index out of range gives null just as an empty slot does, so callers have one case to
    // test.
    return index >= 0 && index < kPartySlots ? m_pUnits[index] : nullptr;
}

AllyUnit* ZakoBattleLayer::GetSpellerUnit() const {
    return GetAllyUnit(m_nSpellerIndex);
}

int ZakoBattleLayer::GetEncounterCount() const {
    return static_cast<int>(Encounters().size());
}

// The -1 without a tutorial equals none of the steps tested here, so callers can compare for
// equality without asking IsTutorial first. A range test such as the one in TeamBonus does need
// it, since -1 is below 80.
int ZakoBattleLayer::TutorialStep() {
    return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : -1;
}

void ZakoBattleLayer::AdvanceTutorial() {
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

void ZakoBattleLayer::SetTutorialCallBack(gx::CallFn callback) {
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->SetEventCallBack(this, callback);
}

// The delay runs as an action of this layer and so ends with it. The cast to the base callback
// type is valid because the target passed along is this same layer.
void ZakoBattleLayer::After(float seconds, void (ZakoBattleLayer::*step)()) {
    runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(seconds),
                                                 gx::CallFunc::create(this, static_cast<gx::CallFn>(step))));
}

// ---- The road ----

void ZakoBattleLayer::UpdateAP(float) {
    if (auto* bar = static_cast<objInfoUser*>(m_pTopBar))
        bar->UpdateAPTime();
    // Counts one-second ticks: above 0 it runs down, 0 shows the hint on the next tick, and -1
    // means no hint is due. From 2 it goes to 1, then 0, and the hint appears on the third tick.
    if (m_nHintTimer > 0) {
        --m_nHintTimer;
    } else if (m_nHintTimer == 0) {
        if (m_pTapHint) {
            m_pTapHint->setVisible(true);
            m_pTapHint->resumeSchedulerAndActions();
        }
        m_nHintTimer = -1;
    }
}

void ZakoBattleLayer::TalkEvent() {
    if (m_bSpeedItem && g_StoryBattleData.m_ChapterData.mchap_state == "Y") {
        RunBattleStartEffect();
        return;
    }
    // Without lines the talk layer has already started the battle.
    if (TalkEventLayer* talk = TalkEventLayer::create(g_StoryBattleData.m_strTalkGroup, this,
                                                      GX_CALL(ZakoBattleLayer::RunBattleStartEffect)))
        addChild(talk, kTopZ);
    else
        RunBattleStartEffect();
}

void ZakoBattleLayer::RunBattleStartEffect() {
    // Can be reached twice, since the talk layer may start the battle itself and still come back
    // null, upon which TalkEvent calls again. Without the flag two chains of steps would run side
    // by side.
    if (m_bBattleStarted)
        return;
    m_bBattleStarted = true;
    if (!IsTutorial() && m_pAutoButton) {
        m_pAutoButton->setEnabled(true);
        // The handler toggles, so it is called just when auto is still off. No enemy is waiting
        // for a tap this early, so no fight starts here; ReadyToFight acts on m_bAuto later.
        if (s_bAutoButtonOn && !m_bAuto)
            AutoButton(m_pAutoButton, gx::ControlEvent::TouchUpInside);
    }
    gx::FiniteTimeAction* next = gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::TeamBonus));
    if (BattleStartEffect* start = BattleStartEffect::Create(next))
        addChild(start, kEffectZ);
    else
        runAction(next);
    if (m_pRetreatButton)
        m_pRetreatButton->setEnabled(true);
}

// Plays one bonus per call and names itself as the animation's callback, so the bonuses follow one
// another. The index moves on before the animation is made, so a bonus without one is passed over
// by the loop. When the list is used up, the road begins.
void ZakoBattleLayer::TeamBonus() {
    gx::RefVector<TeamBonusData>& bonuses = *g_StoryBattleData.m_pTeamBonusList;
    while (m_nBonusIndex < static_cast<int>(bonuses.size())) {
        TeamBonusData* bonus = bonuses.at(static_cast<size_t>(m_nBonusIndex++));
        if (TeamBonusAnim* anim = TeamBonusAnim::Create(
                bonus, gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::TeamBonus)))) {
            anim->SetPosition(gx::Point(0, -50));
            addChild(anim, kTopZ);
            return;
        }
    }
    const int step = TutorialStep();
    // Tutorial steps 80 to 88 take the ordinary path below. At other steps the callback is
    // registered before the step is advanced, so it is in place when the next event comes.
    if (IsTutorial() && (step < 80 || step > 88)) {
        // The tutorial moves the field itself (TutoEvent).
        SetTutorialCallBack(GX_CALL(ZakoBattleLayer::TutoEvent));
        AdvanceTutorial();
        return;
    }
    if (Encounters().empty()) {
        RunBossAppearEffect();
        return;
    }
    FieldMove();
}

void ZakoBattleLayer::TutoEvent() {
    const int step = TutorialStep();
    // Step 24 lies between the two moves: ProcessFightResult leaves it by advancing the tutorial
    // instead of moving the field.
    if (step == 23 || step == 25)
        FieldMove();
}

void ZakoBattleLayer::FieldMove() {
    // The side alternates with each move and also tells ZakoAppear where the enemy enters. The
    // field slides for 0.4 s and the encounter is looked up after 0.5 s, which leaves it at rest
    // for 0.1 s.
    m_bFieldLeft = !m_bFieldLeft;
    if (m_pField)
        m_pField->runAction(gx::MoveTo::create(0.4f, m_bFieldLeft ? m_FieldLeft : m_FieldRight));
    runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.5f), gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::CheckDropType))}));
    PlaySE(kMoveSound);
}

void ZakoBattleLayer::CheckDropType() {
    if (m_nZakoIndex >= GetEncounterCount()) {
        RunBossAppearEffect();
        return;
    }
    ZakoData* zako = Encounters().at(static_cast<size_t>(m_nZakoIndex));
    // Retained before the old one is released, so the object survives even if both are the same.
    // The reference keeps the data valid for the delayed steps that read it.
    zako->retain();
    GX_SAFE_RELEASE(m_pCurZako);
    m_pCurZako = zako;
    if (zako->m_eZakoType == ZakoData::ZAKO_MONSTER) {
        ZakoAppear();
        return;
    }
    // A stop without an enemy goes straight to its rewards. Both flags are set so that nothing of
    // the previous fight's result remains.
    m_bFightWon = true;
    m_bZakoAttacked = false;
    ShowRewards();
}

void ZakoBattleLayer::ZakoAppear() {
    std::string file;
    BattleUtil::GetCardImageFile(m_pCurZako->card_img, file);
    m_pEnemy = file.empty() ? nullptr : gx::Sprite::create(file);
    // The fight goes on without a picture; m_pEnemy is then null, and the steps that animate it
    // test for that.
    if (!m_pEnemy) {
        gx::log("ZakoBattleLayer: no picture of the enemy");
        ReadyToFight();
        return;
    }
    CutInUtil::ScaleToWidth(m_pEnemy, kEnemyWidth);
    // The enemy comes in from the right when the field has moved left and from the left otherwise,
    // reaching the centre in 0.1 s.
    m_pEnemy->setPosition(m_bFieldLeft ? 400 : -400, kEnemyY);
    addChild(m_pEnemy, 4);
    m_pEnemy->runAction(gx::Sequence::createWithTwoActions(
        gx::MoveTo::create(0.1f, gx::Point(0, kEnemyY)),
        gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::ReadyToFight))));
}

// Reopens the gate that Fight closes and decides what starts the fight. Tutorial step 80 plays a
// scripted attack, auto goes on after 0.3 s, and otherwise the layer waits for a tap. m_bWaitTouch
// is set in that last case alone; AutoButton, CardButton, SpellMagic and onTouchBegan depend on
// it.
void ZakoBattleLayer::ReadyToFight() {
    m_bInFight = false;
    if (TutorialStep() == 80) {
        TutoZakoAttack();
        return;
    }
    if (m_bAuto) {
        After(0.3f, &ZakoBattleLayer::Fight);
        return;
    }
    setTouchEnabled(true);
    m_bWaitTouch = true;
    EnableMagicUnits();
    // With the tutorial layers present the hint comes on the next tick; otherwise kHintSeconds
    // ticks pass first.
    m_nHintTimer = g_pLayerTutoMgr ? 0 : kHintSeconds;
}

void ZakoBattleLayer::Fight() {
    // A tap, the auto button and the delayed auto start can all ask for a fight. m_bInFight lets
    // one through and holds off the others until ReadyToFight clears it.
    if (m_bInFight || m_bLeaving || !m_pCurZako)
        return;
    m_bInFight = true;
    m_bWaitTouch = false;
    // The whole fight is settled here and the animations merely show it, so that the winner's blow
    // is seen last. A win after the enemy has struck plays enemy, then party; a win without that
    // plays the party alone; a loss plays party, then enemy.
    m_bFightWon = GetFightResult();
    if (!m_bFightWon || !m_bZakoAttacked)
        Fight_AllyAttack();
    else
        Fight_ZakoAttack();
    setTouchEnabled(false);
    DisableMagicUnits();
    if (m_pTapHint) {
        m_pTapHint->setVisible(false);
        m_pTapHint->pauseSchedulerAndActions();
    }
    m_nHintTimer = -1;
}

// Takes the damage off the enemy at once and returns it, so the caller can add up a round. A
// fallen tile deals 0.
float ZakoBattleLayer::Strike(AllyUnit* tile) {
    if (!tile->isAlive())
        return 0;
    // A strike never heals.
    const int damage =
        std::max(0, BattleUtil::TruncToInt(BattleUtil::ComputeDamage(tile->GetCard(), m_pCurZako)));
    m_pCurZako->battle_hp -= damage;
    return static_cast<float>(damage);
}

// Changes the real hit points of both sides, so it must run once per fight. In each round the
// faster tiles strike, then the enemy hits one random living tile, then the remaining tiles
// strike. Against an enemy of battle_spd 100, tiles of 80, 100 and 120 give the order 80, enemy,
// 100, 120: a tie goes to the enemy.
bool ZakoBattleLayer::GetFightResult() {
    m_bZakoAttacked = false;
    ZakoData* enemy = m_pCurZako;
    if (!enemy)
        return true;
    const size_t count = m_vecParty.size();
    for (int round = 0; round < kMaxFightRounds; ++round) {
        float dealt = 0;
        size_t i = 0;
        // The tiles faster than the enemy strike first.
        for (; i < count && m_vecParty[i]->GetCard()->battle_spd < enemy->battle_spd; ++i) {
            dealt += Strike(m_vecParty[i]);
            if (enemy->battle_hp <= 0)
                return true;
        }
        std::vector<AllyUnit*> alive;
        for (AllyUnit* tile : m_vecParty)
            if (tile->isAlive())
                alive.push_back(tile);
        // Also covers an empty party, which loses before the enemy has struck.
        if (alive.empty())
            return false;
        m_bZakoAttacked = true;
        AllyUnit* target = alive[static_cast<size_t>(lrand48() % static_cast<long>(alive.size()))];
        const int taken =
            std::max(0, BattleUtil::TruncToInt(BattleUtil::ComputeDamage(enemy, target->GetCard())));
        target->Damaged(taken);
        if (std::none_of(m_vecParty.begin(), m_vecParty.end(), [](AllyUnit* t) { return t->isAlive(); }))
            return false;
        // i still points at the first tile that was not faster, so no tile gets two turns in a
        // round. A tile felled by the enemy's blow is still visited, but Strike gives 0 for it.
        for (; i < count; ++i) {
            dealt += Strike(m_vecParty[i]);
            if (enemy->battle_hp <= 0)
                return true;
        }
        // A round without damage on either side ends the fight as a loss instead of repeating up
        // to the round limit.
        if (dealt <= 0 && taken <= 0) {
            gx::log("ZakoBattleLayer: neither side can hurt the other; the enemy stands");
            return false;
        }
    }
    gx::log("ZakoBattleLayer: the fight ran %d rounds; the enemy stands", kMaxFightRounds);
    return false;
}

void ZakoBattleLayer::Fight_AllyAttack() {
    if (ZakoSlashEffect* slash = ZakoSlashEffect::Create(2.0f)) {
        slash->setPosition(0, kEnemyY);
        addChild(slash, 4);
    }
    if (m_pEnemy)
        m_pEnemy->runAction(gx::Sequence::createWithTwoActions(
            gx::DelayTime::create(0.2f), ShakeAction::createWithStrength(0.3f, 15, 7, false)));
    PlaySE(kHitSound);
    // The 0.8 s outlast the shake, which ends after 0.2 + 0.3 s. After a win the party's blow is
    // the last one and the rewards follow; after a loss the enemy still has to answer.
    After(0.8f, m_bFightWon ? &ZakoBattleLayer::ShowRewards : &ZakoBattleLayer::Fight_ZakoAttack);
}

void ZakoBattleLayer::Fight_ZakoAttack() {
    PlayZakoAttack(m_bFightWon ? &ZakoBattleLayer::Fight_AllyAttack : &ZakoBattleLayer::ShowRewards);
}

void ZakoBattleLayer::PlayZakoAttack(void (ZakoBattleLayer::*then)()) {
    if (m_pEnemy) {
        // The scale depends on the picture's width, so it is read here and restored after the
        // lunge. The moves of -70 and +70 cancel out.
        const float scale = m_pEnemy->getScale();
        m_pEnemy->runAction(gx::Sequence::createWithTwoActions(
            gx::Spawn::createWithTwoActions(gx::MoveBy::create(0.1f, gx::Point(0, -70)),
                                            gx::ScaleTo::create(0.1f, 0.57f)),
            gx::Spawn::createWithTwoActions(gx::MoveBy::create(0.1f, gx::Point(0, 70)),
                                            gx::ScaleTo::create(0.1f, scale))));
    }
    gx::Sprite* claw = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kZakoAttack, 1));
    claw->setPosition(0, -240);
    claw->setScale(2.5f);
    addChild(claw, 4);
    std::vector<gx::FiniteTimeAction*> steps = {EffectUtil::Frames(0, kZakoAttack, 1, 7, 0.0625f),
                                                gx::DelayTime::create(0.3f)};
    if (then)
        steps.push_back(gx::CallFunc::create(this, static_cast<gx::CallFn>(then)));
    // Must stay behind the callback: the sequence runs on the claw itself, and removing the claw
    // first would end the sequence before the next step is called.
    steps.push_back(gx::RemoveSelf::create());
    claw->runAction(gx::Sequence::create(steps));
    for (AllyUnit* tile : m_vecParty) {
        // The hit points were already lowered before this animation started; the tiles are
        // refreshed here so that the loss shows together with the blow.
        tile->RunDamagedEffect();
        tile->UpdateUnit();
    }
    PlaySE(kHitSound);
}

void ZakoBattleLayer::ShowRewards() {
    ZakoData* zako = m_pCurZako;
    if (!zako)
        return;
    const bool enemy = zako->m_eZakoType == ZakoData::ZAKO_MONSTER;
    const bool wonEnemy = enemy && m_bFightWon;
    // d is the time at which the next reward may start, so the rewards play one after another.
    // With silver, a card and a chest: coins at 0, capture at 1.3, enemy fade at 2.4, chest at
    // 2.65 and the result at 4.65 s. With no reward the result follows at once.
    float d = 0;
    // An enemy that drops a card stays visible for the capture; FadeEnemy takes it away 1.1 s
    // after that starts.
    if (wonEnemy && !zako->card_drop && m_pEnemy)
        m_pEnemy->runAction(gx::FadeOut::create(0.7f));
    if (zako->silv > 0 && (wonEnemy || zako->m_eZakoType == ZakoData::ZAKO_SILVER)) {
        if (CoinDropEffect* coins = CoinDropEffect::Create(zako->m_eZakoType == ZakoData::ZAKO_SILVER))
            addChild(coins, kEffectZ);
        d = 1.3f;
    }
    if (zako->card_drop) {
        After(d, &ZakoBattleLayer::ShowCapture);
        After(d + 1.1f, &ZakoBattleLayer::FadeEnemy);
        d += 1.35f;
    }
    if (zako->item_val > 0 && (wonEnemy || zako->m_eZakoType == ZakoData::ZAKO_ITEM)) {
        After(d, &ZakoBattleLayer::ShowChest);
        d += 2.0f;
    }
    After(d, &ZakoBattleLayer::ProcessFightResult);
}

void ZakoBattleLayer::ShowCapture() {
    if (CaptureCardAnim* capture = CaptureCardAnim::Create()) {
        capture->setPosition(0, -50);
        addChild(capture, kEffectZ);
    }
}

void ZakoBattleLayer::FadeEnemy() {
    if (m_pEnemy)
        m_pEnemy->runAction(gx::FadeOut::create(0.1f));
}

void ZakoBattleLayer::ShowChest() {
    if (!m_pCurZako)
        return;
    // Counted as the chest appears; the label follows in ProcessFightResult, after the animation's
    // 2 s.
    ++m_nChestCount;
    DropItem item;
    item.item_ctgr = m_pCurZako->item_ctgr;
    item.item_sq = m_pCurZako->item_val;
    item.item_count = m_pCurZako->item_cnt;
    item.rare = m_pCurZako->rare_item_yn;
    if (ChestDropAnim* chest = ChestDropAnim::Create(item))
        addChild(chest, kEffectZ);
}

void ZakoBattleLayer::ProcessFightResult() {
    if (m_pChestLabel)
        m_pChestLabel->setString(std::to_string(m_nChestCount));
    const bool enemy = m_pCurZako && m_pCurZako->m_eZakoType == ZakoData::ZAKO_MONSTER;
    // A lost fight leaves before index, moral and progress change, so a continued battle meets the
    // same enemy again.
    if (enemy && !m_bFightWon) {
        Defeat();
        return;
    }
    if (!IsTutorial())
        MoralUp();
    ++m_nZakoIndex;
    const int count = GetEncounterCount();
    // After the first of three encounters this is 33.3 and the label, cut to a whole number, reads
    // 33%; after the second it reads 66%, and after the third 100%.
    const float done =
        count > 0 ? 100.0f * static_cast<float>(m_nZakoIndex) / static_cast<float>(count) : 100;
    if (m_pProgressBar)
        m_pProgressBar->setPercentage(done);
    if (m_pProgressLabel)
        m_pProgressLabel->setString(std::to_string(static_cast<int>(done)) + "%");
    if (enemy && m_pEnemy) {
        m_pEnemy->removeFromParentAndCleanup(true);
        // The removed sprite may be gone, so the pointer is cleared; the next stop can be one
        // without an enemy.
        m_pEnemy = nullptr;
    }
    if (TutorialStep() == 24) {
        AdvanceTutorial();
        return;
    }
    if (m_nZakoIndex < count)
        FieldMove();
    else
        RunBossAppearEffect();
}

// Lights from up to but not including to, clipped to the gauge: from 3 to 6 sets bursts on flames
// 3, 4 and 5. When to is not above from, nothing is added.
void ZakoBattleLayer::AddFlames(int from, int to) {
    for (int i = std::max(0, from); i < std::min(to, kFlameCount); ++i) {
        if (MoralFireEffect* fire = MoralFireEffect::create()) {
            fire->setPosition(kFlameX + kFlameStep * i, kFlameY + 25);
            addChild(fire, 2);
        }
    }
}

// Moral is kept as a fraction while the gauge shows whole flames. With three encounters and a
// maximum of 10, it goes 3.33, 6.67, 10, and 3, 6 and 10 flames are lit.
void ZakoBattleLayer::AddMoral(float gain) {
    const float before = m_fMoral;
    float after = std::min(kMaxMoral, before + gain);
    // Equal shares of 10 add up to 10, not to a float just below it.
    const float whole = std::round(after);
    // Without the snap a sum such as 9.999999 would be cut to 9 and the last flame would stay
    // dark.
    if (std::fabs(after - whole) < 1e-4f)
        after = whole;
    m_fMoral = after;
    AddFlames(static_cast<int>(before), static_cast<int>(after));
    UpdateMoralGauge();
}

// Each stop is worth an equal share, so the full road adds up to kMaxMoral, less what magic has
// spent. The test keeps an empty list from dividing by zero.
void ZakoBattleLayer::MoralUp() {
    const int count = GetEncounterCount();
    if (count > 0)
        AddMoral(kMaxMoral / static_cast<float>(count));
}

void ZakoBattleLayer::TutoMoralUp() {
    AddMoral(5);
    EnableMagicUnits();
}

// The fraction is dropped, so 6.67 lights flames 0 to 5. For each place either the lit or the
// unlit picture is visible.
void ZakoBattleLayer::UpdateMoralGauge() {
    const int lit = static_cast<int>(m_fMoral);
    for (int i = 0; i < kFlameCount; ++i) {
        if (m_pFlameLit[i])
            m_pFlameLit[i]->setVisible(i < lit);
        if (m_pFlameOff[i])
            m_pFlameOff[i]->setVisible(i >= lit);
    }
}

void ZakoBattleLayer::EnableMagicUnits() {
    for (AllyUnit* tile : m_vecParty)
        tile->EnableMagic();
}

void ZakoBattleLayer::DisableMagicUnits() {
    for (AllyUnit* tile : m_vecParty)
        tile->DisableMagic();
}

// Needs m_nSpellerIndex, which CardButton sets when it opens the popup, and for a picked target
// m_nTargetIndex as well. The cost is taken off first and stops at 0: 6.67 less 4 leaves 2.67, or
// two flames. A target that is not there gets nothing, but the moral is still spent.
void ZakoBattleLayer::SpellMagic() {
    AllyUnit* speller = GetSpellerUnit();
    if (!speller)
        return;
    const MAGIC_DATA& magic = speller->GetMagic();
    m_fMoral = std::max(0.0f, m_fMoral - static_cast<float>(magic.magic_moral));
    const std::string& code = magic.magic_target;
    if (code == BattleUtil::kTargetOwnOne || code == BattleUtil::kTargetOwnThree) {
        if (AllyUnit* target = GetAllyUnit(m_nTargetIndex))
            target->ApplyMagic(speller);
    } else if (code == BattleUtil::kTargetCaster) {
        speller->ApplyMagic(speller);
    } else if (code == BattleUtil::kTargetOwnAll) {
        // Goes by slot, so empty slots come up as null and are skipped along with the fallen.
        for (AllyUnit* tile : m_pUnits)
            if (tile && tile->isAlive())
                tile->ApplyMagic(speller);
    }
    UpdateMoralGauge();
    // Switched off for everyone, then on again just while the layer waits for a tap, so that
    // casting does not open up during a fight.
    DisableMagicUnits();
    if (m_bWaitTouch)
        EnableMagicUnits();
    g_StoryBattleData.m_bMagicUsed = true;
    if (TutorialStep() == 86)
        After(2.0f, &ZakoBattleLayer::AdvanceTutorial);
}

void ZakoBattleLayer::RunBossAppearEffect() {
    SetTimeScale(1.0f);
    // When an animation cannot be made, its follow-up is called directly, here and in CloseDoors,
    // so the road still reaches the boss battle.
    if (BossAppearEffect* appear =
            BossAppearEffect::Create(gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::CloseDoors)))) {
        appear->setPosition(0, -30);
        addChild(appear, kEffectZ);
    } else {
        CloseDoors();
    }
}

void ZakoBattleLayer::CloseDoors() {
    if (CloseDoorsAnim* doors =
            CloseDoorsAnim::Create(gx::CallFunc::create(this, GX_CALL(ZakoBattleLayer::GoToBossBattle))))
        addChild(doors, kEffectZ);
    else
        GoToBossBattle();
}

void ZakoBattleLayer::GoToBossBattle() {
    // Makes the hand-over happen once; the flag also stops Fight and RetreatButton from acting on
    // a layer that is leaving.
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    // Removing the layer from its parent may drop the last outside reference; the guard keeps it
    // alive to the end of this function.
    gx::RefGuard keep(this);
    // Whole flames are carried over: a moral of 6.67 arrives as 6.
    g_StoryBattleData.m_nMoral = static_cast<int>(m_fMoral);
    const bool music = g_pSoundBgm && g_pSoundBgm->IsBgmOn();
    if (IsTutorial()) {
        // The tutorial starts its own boss battle.
        removeFromParentAndCleanup(true);
        AdvanceTutorial();
    } else {
        if (g_pSoundEffect)
            g_pSoundEffect->ReleaseSEBattle(EBATTLE_SOUND_TYPE_0);
        // Fetched while the layer is still in the tree, since there is no parent to ask for after
        // the removal.
        gx::Node* parent = getParent();
        StoryBattleScene::GoToBossBattle(parent);
        removeFromParentAndCleanup(true);
    }
    if (music)
        g_pSoundBgm->DefRun(2, true);
}

void ZakoBattleLayer::Defeat() {
    SetTimeScale(1.0f);
    g_StoryBattleData.m_eDefeatKind = 1;
    StoryBattleScene::HandOverDefeat(this);
}

// The tiles are reset but the enemy is not touched here, so m_pCurZako goes on with the battle_hp
// it had left.
void ZakoBattleLayer::ContinueBattle() {
    for (AllyUnit* tile : m_vecParty)
        tile->ResetUnit();
    ReadyToFight();
}

void ZakoBattleLayer::TutoZakoAttack() {
    for (AllyUnit* tile : m_vecParty) {
        if (tile->isAlive())
            tile->Damaged(tile->GetCard()->battle_hp / 20);
    }
    PlayZakoAttack(nullptr);
    SetTutorialCallBack(GX_CALL(ZakoBattleLayer::TutoMoralUp));
    After(1.5f, &ZakoBattleLayer::AdvanceTutorial);
}

// ---- Buttons and touch ----

void ZakoBattleLayer::RetreatButton(gx::Ref*, unsigned) {
    // The button is enabled in a tutorial too, so the refusal has to be made here.
    if (IsTutorial() || m_bLeaving)
        return;
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_YesNo, false);
    if (!box)
        return;
    box->SetTitleAndMessage(ZRUI::DisplayText(3555).c_str(), ZRUI::DisplayTextLF(3634).c_str(),
                            ZRUI::DisplayTextLF(3635).c_str());
    box->SetYesButtonHandler(this, GX_CONTROL(ZakoBattleLayer::RetreatOkButton));
    addChild(box, kDefeatZ);
}

void ZakoBattleLayer::RetreatOkButton(gx::Ref*, unsigned) {
    SetTimeScale(1.0f);
    // Set before scene() is called, so that the hub finds its start layer while it is being built.
    gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_STORY;
    if (gx::Scene* hub = gsSelectOffice::scene())
        gx::Director::getInstance()->replaceScene(hub);
}

// The one place where auto changes, which keeps the flag, the stored choice, the button, the
// spinner and the time scale in step. Auto runs at kAutoSpeedScale with the speed item and at
// kAutoScale without it; off means 1.
void ZakoBattleLayer::SetAuto(bool on) {
    m_bAuto = on;
    s_bAutoButtonOn = on;
    if (m_pAutoButton)
        m_pAutoButton->setSelected(on);
    if (m_pAutoSpinner)
        m_pAutoSpinner->setVisible(on);
    SetTimeScale(on ? (m_bSpeedItem ? kAutoSpeedScale : kAutoScale) : 1.0f);
}

void ZakoBattleLayer::AutoButton(gx::Ref*, unsigned) {
    if (IsTutorial())
        return;
    SetAuto(!m_bAuto);
    // When the layer is already waiting for a tap, nothing else would start the fight, so it
    // starts here. At other times ReadyToFight picks up the new setting.
    if (m_bAuto && m_bWaitTouch)
        Fight();
}

void ZakoBattleLayer::CardButton(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    AllyUnit* tile = button ? GetAllyUnit(button->getTag()) : nullptr;
    // A cast is possible just while the layer waits for a tap, so the result of a running fight
    // cannot be changed by it.
    if (!tile || !tile->IsMagicEnabled() || !m_bWaitTouch)
        return;
    const int step = TutorialStep();
    // At this tutorial step the tile in slot 5 is the one that answers.
    if (step == 84 && button->getTag() != 5)
        return;
    MagicUseConfirmLayer* popup = MagicUseConfirmLayer::create();
    if (!popup)
        return;
    // Remembered for SpellMagic, which finds the caster through GetSpellerUnit.
    m_nSpellerIndex = button->getTag();
    popup->SetUnit(tile);
    // The tiles are under the popup: nothing more is cast until it closes.
    DisableMagicUnits();
    addChild(popup, kTopZ);
    if (step == 84) {
        // Registered before the step advances; when the tutorial calls back, ReadyToFight opens
        // the wait for a tap and the tiles' magic again.
        SetTutorialCallBack(GX_CALL(ZakoBattleLayer::ReadyToFight));
        AdvanceTutorial();
    }
}

void ZakoBattleLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, false);
}

bool ZakoBattleLayer::onTouchBegan(gx::Touch* touch) {
    if (!touch || !m_bWaitTouch)
        return false;
    // The touch is converted to this layer's space, whose origin is the screen centre: x from -170
    // to 170 and y from -250 to 170 start the fight.
    if (!kTapArea.containsPoint(convertToNodeSpace(touch->getLocation())))
        return false;
    Fight();
    return true;
}
