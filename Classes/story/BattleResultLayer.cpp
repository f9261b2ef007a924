/*
 * Plays the tally after a battle, then writes the result into the player's data and changes to the
 * hub scene. Creation sums the drops, builds the screen and queues the reveals; timed steps then
 * lead through level-up and items into a chain of popups, each handing control to the next.
 * FinishShow ends that chain and enables the OK button, whose handler runs EndBattle. Until
 * EndBattle calls UpdateUserData, ZRGameData still holds the values from before the battle, and
 * the level-up test, the old EXP gauge and the level-up message all depend on comparing them with
 * g_StoryBattleData.
 */
#include "story/BattleResultLayer.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/PvPTreasure_CompleteTreasure.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/CutInUtil.h"
#include "battle/LevelUpEffect.h"
#include "battle/StoryBattleData.h"
#include "data/ITEM_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "story/CaptureResultLayer.h"
#include "story/PopUp_BossOpenedLayer.h"
#include "story/RequestFriendLayer.h"
#include "story/RewardItemObject.h"
#include "story/StoryRewardPopup.h"
#include "story/StoryScreenPlace.h"
#include "town/gsSelectOffice.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <string>

namespace {

const gx::Color3B kOrange(255, 127, 0);
const gx::Point kPanelAt[3] = {gx::Point(-203, 210), gx::Point(0, 210), gx::Point(203, 210)};
constexpr int kPanelCaption[3] = {1089, 1090, 1101};
constexpr float kLineY[3] = {12, -14, -40};
constexpr int kTouchPriority = 1;

// The part of the gauge an EXP of a need fills (a need of 0: full).
float Part(int exp, int need) {
    if (need <= 0)
        return 1;
    // The casts force a float division: 50 of 200 gives 0.25, where integers would give 0. The
    // clamp keeps the texture rect within the gauge, so 250 of 200 gives 1 and a negative EXP
    // gives 0.
    return std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.0f, 1.0f);
}

gx::Sprite* Gauge(gx::Node* parent, const char* file, const gx::Point& at) {
    gx::Sprite* sprite = CutInUtil::Picture(ZRUTIL::GetResDir(0, file));
    if (!sprite)
        return nullptr;
    // Anchored at the left edge, so a narrower texture rect shortens the bar at its right end
    // while the left end stays in place.
    sprite->setAnchorPoint(gx::Point(0, 0.5f));
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

gx::Scale9Sprite* Box(gx::Node* parent, const gx::Size& size, const gx::Point& at) {
    gx::Scale9Sprite* box =
        gx::Scale9Sprite::create(gx::Rect(13, 44, 10, 33), ZRUTIL::GetResDir(11, "box 006"));
    if (!box)
        return nullptr;
    box->setPreferredSize(size);
    box->setPosition(at);
    parent->addChild(box);
    return box;
}

std::string Text(int id) {
    return ZRUI::DisplayText(id);
}

} // namespace

BattleResultLayer* BattleResultLayer::create() {
    return gx::initialised(new BattleResultLayer());
}

BattleResultLayer::~BattleResultLayer() = default;

bool BattleResultLayer::init() {
    if (!ZRLayer::init())
        return false;
    setContentSize(gx::Size());
    m_bLevelUp = false;
    m_pRewardPopup = nullptr;
    // The order matters. SumUpRewards fills m_Rewards, the silver parts and m_bLevelUp;
    // Init_Controls adds those rewards as children and makes the labels; ShowResult writes into
    // the labels and picks the next step from m_bLevelUp.
    SumUpRewards();
    Init_Controls();
    ShowResult();
    setTouchEnabled(true);
    return true;
}

void BattleResultLayer::onEnter() {
    ZRLayer::onEnter();
    StoryScreenPlace::AtWindowCentre(this);
}

void BattleResultLayer::onExit() {
    // The time scale belongs to the director's scheduler and outlives this layer, so leaving with
    // a finger still down would otherwise run the next scene at the fast speed.
    SetTimeScale(1.0f);
    ZRLayer::onExit();
}

void BattleResultLayer::SetTimeScale(float scale) {
    // This scale is shared by everything the scheduler drives, so the pending delays shorten by
    // the same factor and the steps keep their order.
    gx::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

// ---- Touch: a held finger plays the tally faster ----

void BattleResultLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool BattleResultLayer::onTouchBegan(gx::Touch*) {
    SetTimeScale(kFastScale);
    return true;
}

void BattleResultLayer::onTouchEnded(gx::Touch*) {
    SetTimeScale(1.0f);
}

void BattleResultLayer::onTouchCancelled(gx::Touch*) {
    SetTimeScale(1.0f);
}

// ---- Summing ----

void BattleResultLayer::SumUpRewards() {
    const StoryBattleData& b = g_StoryBattleData;
    // Silver is kept in three parts because each has its own line on the panels: the list's
    // battles, the boss and the magic. With list entries of 30 and 20, a boss of 100 and magic
    // used for 50, the parts are 50, 100 and 50, and ShowSilverResult prints 200.
    m_nSilver[0] = m_nSilver[1] = m_nSilver[2] = 0;
    m_nExpSum = 0;
    m_bLevelUp = false;
    for (const ZakoData* zako : *b.m_pZakoList) {
        m_nSilver[0] += zako->silv;
        m_nExpSum += zako->exp;
        DropItem drop;
        drop.item_ctgr = zako->item_ctgr;
        drop.item_sq = zako->item_val;
        drop.item_count = zako->item_cnt;
        drop.rare = zako->rare_item_yn;
        AddRewardItem(drop);
    }
    const BossDropData& boss = b.m_BossDropData;
    m_nSilver[1] = boss.silv;
    m_nExpSum += boss.exp;
    // The boss has four fixed drop slots; one whose item_sq is below 1 is skipped by
    // AddRewardItem.
    for (const DropItem* drop : {&boss.normal1, &boss.normal2, &boss.rare1, &boss.rare2})
        AddRewardItem(*drop);
    // Without magic the third part stays 0, and ShowBattleResult shows text 1091 instead of 1071
    // beside it.
    if (b.m_bMagicUsed)
        m_nSilver[2] = boss.magic_silv;
    // Compares the level still held in the game data with the one in the battle result. It has to
    // be settled here, because UpdateUserData later makes the two equal.
    m_bLevelUp = ZRGameData::GetInst()->mem_lvl < b.m_UserResultData.mem_lvl;
}

void BattleResultLayer::AddRewardItem(const DropItem& item) {
    if (item.item_sq < 1)
        return;
    // Drops of the same category and number share one entry. A drop of category 1, number 7, count
    // 2 followed by another of count 3 calls AddCount(3) on the first object, while category 2,
    // number 7 gets an entry of its own.
    for (RewardItemObject* reward : m_Rewards) {
        const DropItem& held = reward->GetItem();
        if (held.item_ctgr == item.item_ctgr && held.item_sq == item.item_sq) {
            reward->AddCount(item.item_count);
            return;
        }
    }
    // The size before the push serves as the new entry's index, so the first is 0 and the second
    // 1. Merged drops and failed creations use up no index.
    if (RewardItemObject* reward = RewardItemObject::Create(item, static_cast<int>(m_Rewards.size())))
        m_Rewards.pushBack(reward);
}

// ---- The screen ----

void BattleResultLayer::Init_Controls() {
    if (gx::Sprite* back = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/common/bg_003.png"))) {
        back->setPosition(0, -63);
        addChild(back);
    }
    gx::Node* title = Defaults::MakeNodeFrame(this, gx::Point(0, 309));
    if (gx::Sprite* bar = CutInUtil::Picture(ZRUTIL::GetResDir(11, "bar 006")))
        title->addChild(bar);
    if (gx::Sprite* name = CutInUtil::Picture(ZRUTIL::GetResDir(12, "icon_068"))) {
        name->setPosition(0, 3);
        title->addChild(name);
    }
    Init_Panels();
    Init_ExpAndSilver();

    gx::Node* header = Defaults::MakeNodeFrame(this, gx::Point(0, 11));
    if (gx::Sprite* bar = CutInUtil::Picture(ZRUTIL::GetResDir(11, "bar 002")))
        header->addChild(bar);
    if (gx::Scale9Sprite* plate = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "box 003"))) {
        plate->setPreferredSize(gx::Size(215, 32));
        header->addChild(plate);
    }
    Defaults::MakeLabelTTF(header, 1094, ZRTextStyle{.colour = kOrange}, gx::Point(), 1);

    // The rewards join the scene now, but their item sprites are made only in ShowItemResult.
    // m_Rewards also stays in use until the end, when UpdateUserData credits its contents.
    for (RewardItemObject* reward : m_Rewards)
        addChild(reward, 1);

    gx::Node* ok = Defaults::MakeNodeFrame(this, gx::Point(0, -409), 2);
    m_pOKButton = ZR_Default::MakeScale9CButton(ok, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                gx::Size(230, 94), 0, gx::Point(), ZRTextStyle{});
    if (m_pOKButton) {
        m_pOKButton->setName("btn.result.ok");
        if (gx::Scale9Sprite* off = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "button_022")))
            m_pOKButton->setBackgroundForState(off, gx::ControlState::Disabled);
        // Disabled until FinishShow, so every branch of the sequence has to arrive there or the
        // player could not leave the screen.
        m_pOKButton->setEnabled(false);
        m_pOKButton->addHandler(this, GX_CONTROL(BattleResultLayer::OKButton), gx::ControlEvent::TouchDown);
    }
    Defaults::MakeLabelTTF(ok, 1074, ZRTextStyle{.size = 30}, gx::Point(-1, 3), 1);

    m_pTopBar = objInfoUser::Create(gx::Point(0, 412), 1);
    if (m_pTopBar) {
        addChild(m_pTopBar, 3);
        m_pTopBar->EnableTopBtn(false);
    }
}

void BattleResultLayer::Init_Panels() {
    for (int p = 0; p < 3; ++p) {
        gx::Node* panel = Defaults::MakeNodeFrame(this, kPanelAt[p]);
        Box(panel, gx::Size(200, 126), gx::Point());
        Defaults::MakeLabelTTF(panel, kPanelCaption[p], ZRTextStyle{.size = 26, .colour = kOrange},
                               gx::Point(0, 44), 1);
        // The labels start empty and are filled by SetLine, one line across all three panels at a
        // time. A PvP boss battle fills only two lines, so its third stays blank.
        for (int line = 0; line < 3; ++line)
            m_pValue[p][line] =
                Defaults::MakeLabelTTF(panel, "", ZRTextStyle{.size = 22}, gx::Point(0, kLineY[line]), 1);
    }
}

void BattleResultLayer::Init_ExpAndSilver() {
    const ZRGameData* data = ZRGameData::GetInst();
    gx::Node* exp = Defaults::MakeNodeFrame(this, gx::Point(-156, 93));
    Box(exp, gx::Size(297, 102), gx::Point());
    Defaults::MakeLabelTTF(exp, 1092, ZRTextStyle{.size = 26, .colour = kOrange}, gx::Point(0, 32), 1);
    if (gx::Sprite* icon = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/boss/icon_069.png"))) {
        icon->setPosition(-80, -3);
        exp->addChild(icon);
    }
    m_pExpLabel = Defaults::MakeLabelTTF(exp, "", ZRTextStyle{}, gx::Point(30, -3), 1);
    const gx::Point bar(-100, -32);
    Gauge(exp, "p_battle/common/gauge_01.png", bar);
    // The new gauge is added before the old one at the same place, so the old one covers it. Going
    // from 0.4 to 0.7 of the need, the old bar hides the first 0.4 and the gain shows as the
    // stretch beyond it.
    m_pExpNew = Gauge(exp, "p_battle/common/gauge_03.png", bar);
    if (m_pExpNew)
        m_pExpNew->setVisible(false);
    m_pExpOld = Gauge(exp, "p_battle/common/gauge_02.png", bar);
    // The game data has not been updated yet, so this is the EXP and need from before the battle.
    if (m_pExpOld)
        m_pExpOld->setTextureRect(
            gx::Rect(0, 0, Part(data->mem_exp, data->mem_needexp) * kGaugeWidth, kGaugeHeight));

    gx::Node* silver = Defaults::MakeNodeFrame(this, gx::Point(156, 93));
    Box(silver, gx::Size(297, 102), gx::Point());
    Defaults::MakeLabelTTF(silver, 1093, ZRTextStyle{.size = 26, .colour = kOrange}, gx::Point(0, 32), 1);
    if (gx::Sprite* icon = CutInUtil::Picture(ZRUTIL::GetResDir(11, "icon 026"))) {
        icon->setPosition(-80, -13);
        silver->addChild(icon);
    }
    m_pSilverLabel = Defaults::MakeLabelTTF(silver, "", ZRTextStyle{}, gx::Point(30, -13), 1);
}

gx::Label* BattleResultLayer::GetValueLabel(int panel, int line) const {
    // Indexes outside 0 to 2 give null instead of reading past the array.
    return panel >= 0 && panel < 3 && line >= 0 && line < 3 ? m_pValue[panel][line] : nullptr;
}

// ---- The sequence ----

void BattleResultLayer::After(float delay, void (BattleResultLayer::*step)()) {
    runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(delay),
                                                 gx::CallFunc::create(this, static_cast<gx::CallFn>(step))));
}

void BattleResultLayer::AddDelayShowAction(gx::Node* sprite, float delay) {
    if (!sprite)
        return;
    // The label already carries its final text, so it is hidden at once and shown only when the
    // delay ends.
    sprite->setVisible(false);
    sprite->runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(delay), gx::Show::create()));
}

void BattleResultLayer::ShowResult() {
    // These three calls only set texts and queue delays, all counted from this same moment.
    // Nothing waits for the reveals to end; kNextAt alone decides when the sequence moves on.
    ShowBattleResult();
    ShowExpResult();
    ShowSilverResult();
    After(kNextAt, m_bLevelUp ? &BattleResultLayer::ShowLevelUp : &BattleResultLayer::ShowItemResult);
}

void BattleResultLayer::SetLine(int line, const std::string& first, const std::string& second, int value,
                                float at) {
    // One text per panel, in panel order, so that the three values of a line appear together.
    const std::string texts[3] = {first, second, std::to_string(value)};
    for (int p = 0; p < 3; ++p) {
        if (gx::Label* label = m_pValue[p][line]) {
            label->setString(texts[p]);
            AddDelayShowAction(label, at);
        }
    }
}

void BattleResultLayer::ShowBattleResult() {
    const StoryBattleData& b = g_StoryBattleData;
    int line = 0;
    auto at = [&line] { return kLineStep * static_cast<float>(line + 1); };
    if (b.m_eBattleKind != ESTORY_BATTLE_KIND_PVP_BOSS) {
        SetLine(line, Text(1067), std::to_string(b.m_nBattleCount), m_nSilver[0], at());
        ++line;
    }
    SetLine(line, Text(1068), Text(1071), m_nSilver[1], at());
    ++line;
    SetLine(line, Text(1069), Text(b.m_bMagicUsed ? 1071 : 1091), m_nSilver[2], at());
}

void BattleResultLayer::ShowExpResult() {
    const UserResultData& r = g_StoryBattleData.m_UserResultData;
    if (m_pExpLabel) {
        m_pExpLabel->setString(std::to_string(r.exp));
        AddDelayShowAction(m_pExpLabel, kExpAt);
    }
    if (m_pExpNew) {
        // Uses the need from the result, which after a level-up belongs to the new level.
        m_pExpNew->setTextureRect(gx::Rect(0, 0, Part(r.mem_exp, r.mem_needexp) * kGaugeWidth, kGaugeHeight));
        AddDelayShowAction(m_pExpNew, kExpAt);
    }
    // After a level-up the new bar can be shorter than the old one, for example 0.1 after 0.9, and
    // would be hidden beneath it. The old bar therefore goes at the moment the new one appears.
    if (m_bLevelUp && m_pExpOld)
        m_pExpOld->runAction(
            gx::Sequence::createWithTwoActions(gx::DelayTime::create(kExpAt), gx::Hide::create()));
}

void BattleResultLayer::ShowSilverResult() {
    if (!m_pSilverLabel)
        return;
    // Widened before the first addition, so the whole sum is done in long long: three parts of
    // 1,000,000,000 give 3,000,000,000, which a 32-bit int cannot hold.
    const long long sum = static_cast<long long>(m_nSilver[0]) + m_nSilver[1] + m_nSilver[2];
    m_pSilverLabel->setString(std::to_string(sum));
    AddDelayShowAction(m_pSilverLabel, kSilverAt);
}

void BattleResultLayer::ShowLevelUp() {
    if (LevelUpEffect* effect = LevelUpEffect::create()) {
        effect->setPosition(0, 50);
        addChild(effect, 1);
    }
    After(kLevelUpPopupDelay, &BattleResultLayer::PopUp_LevelUp);
    // At this tutorial step the driver advances after the same delay that opens the message box;
    // the box's OK button then advances it once more in LevUpOKButton.
    if (g_pTutorialMgr && g_pTutorialMgr->m_eTutorialSQ == kTutorialLevelUpStep && g_pLayerTutoMgr)
        runAction(gx::Sequence::createWithTwoActions(
            gx::DelayTime::create(kLevelUpPopupDelay),
            gx::CallFunc::create(g_pLayerTutoMgr, GX_CALL(layerTutoMgr::NextStep))));
}

void BattleResultLayer::PopUp_LevelUp() {
    const ZRGameData* data = ZRGameData::GetInst();
    const UserResultData& r = g_StoryBattleData.m_UserResultData;
    std::string message;
    // Only values that rise against the game data get a line, and the line of text 3702 is always
    // added. If max_hp goes from 100 to 120 and the cost from 10 to 12 with max_ap unchanged, the
    // message holds texts 3699, 3701 and 3702.
    if (data->max_hp < r.max_hp)
        message += ZRUI::DisplayText(3699) + "\n";
    if (data->max_ap < r.mem_maxap)
        message += ZRUI::DisplayText(3700) + "\n";
    if (data->mem_cost < r.mem_cost)
        message += ZRUI::DisplayText(3701) + "\n";
    message += ZRUI::DisplayText(3702) + "\n";
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, false);
    // Without a box there is no OK press to continue from, so the sequence goes on directly.
    if (!box) {
        ShowItemResult();
        return;
    }
    box->SetTitleAndMessage(ZRUI::DisplayText(3554).c_str(), message.c_str(), nullptr);
    box->SetOKButtonHandler(this, GX_CONTROL(BattleResultLayer::LevUpOKButton));
    addChild(box, kPopupZ);
}

void BattleResultLayer::LevUpOKButton(gx::Ref*, unsigned) {
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    ShowItemResult();
}

void BattleResultLayer::ShowItemResult() {
    for (RewardItemObject* reward : m_Rewards)
        reward->MakeItemSprite();
    // The wait grows with the number of entries: four rewards take four times kStep plus 0.5
    // seconds, and none takes just 0.5.
    After(static_cast<float>(m_Rewards.size()) * RewardItemObject::kStep + 0.5f,
          &BattleResultLayer::ShowCompleteTreasure);
}

// ---- The after-battle chain: each step runs the next when it is done ----

void BattleResultLayer::ShowCompleteTreasure() {
    // The pattern of the chain: a popup that opens receives the next step as its callback, and the
    // return keeps that step from running twice. With nothing to show, or when the popup cannot be
    // made, control falls through to the next step at once.
    const int treasure = g_StoryBattleData.m_UserResultData.new_trea_sq;
    if (treasure >= 1) {
        if (PvPTreasure_CompleteTreasure* popup = PvPTreasure_CompleteTreasure::Create(
                treasure, gx::CallFunc::create(this, GX_CALL(BattleResultLayer::ShowCaptureCard)))) {
            addChild(popup, kPopupZ);
            return;
        }
    }
    ShowCaptureCard();
}

void BattleResultLayer::ShowCaptureCard() {
    if (!g_StoryBattleData.m_pCaptureCardList->empty()) {
        if (CaptureResultLayer* capture =
                CaptureResultLayer::Create(this, GX_CALL(BattleResultLayer::PopUp_BossBattleOpened))) {
            addChild(capture, kPopupZ);
            return;
        }
    }
    PopUp_BossBattleOpened();
}

void BattleResultLayer::PopUp_BossBattleOpened() {
    const UserResultData& r = g_StoryBattleData.m_UserResultData;
    if (r.bs_title_sq >= 1) {
        if (PopUp_BossOpenedLayer* popup = PopUp_BossOpenedLayer::Create(
                r.bs_title_sq, r.bs_card_img, this, GX_CALL(BattleResultLayer::PopUp_FirstClearReward))) {
            addChild(popup, kPopupZ);
            return;
        }
    }
    PopUp_FirstClearReward();
}

void BattleResultLayer::PopUp_FirstClearReward() {
    // The last link of the chain; both branches end in FinishShow, the reward branch by way of
    // FirstClearRewardOKButton.
    if (g_StoryBattleData.m_UserResultData.clear_reward_type > 0)
        createGUIReward();
    else
        FinishShow();
}

void BattleResultLayer::createGUIReward() {
    DisableAllButtons();
    const UserResultData& r = g_StoryBattleData.m_UserResultData;
    m_pRewardPopup = StoryRewardPopup::CreateFrame();
    addChild(m_pRewardPopup, kRewardPopupZ);
    gx::ControlButton* ok = StoryRewardPopup::AddFirstClearReward(m_pRewardPopup, g_StoryBattleData.m_nChapNo,
                                                                  r.clear_reward_type, r.clear_reward_value);
    // If the popup comes without an OK button, its handler is called directly, which closes the
    // popup and finishes the sequence.
    if (ok)
        ok->addHandler(this, GX_CONTROL(BattleResultLayer::FirstClearRewardOKButton),
                       gx::ControlEvent::TouchDown);
    else
        FirstClearRewardOKButton(nullptr, 0);
}

void BattleResultLayer::FirstClearRewardOKButton(gx::Ref*, unsigned) {
    // The pointer is cleared on the first press, so a further press does nothing and FinishShow is
    // not run again from here.
    if (!m_pRewardPopup)
        return;
    SoundEffect::Player().PlaySE(0, false);
    m_pRewardPopup->removeFromParentAndCleanup(true);
    m_pRewardPopup = nullptr;
    FinishShow();
}

void BattleResultLayer::FinishShow() {
    m_bFinished = true;
    // Reset here as well, so that the normal speed does not depend on a finger still held being
    // reported as lifted once touch is off.
    SetTimeScale(1.0f);
    setTouchEnabled(false);
    EnableAllButtons();
}

void BattleResultLayer::EnableAllButtons() {
    if (m_pOKButton)
        m_pOKButton->setEnabled(true);
}

void BattleResultLayer::DisableAllButtons() {
    if (m_pOKButton)
        m_pOKButton->setEnabled(false);
}

// ---- Leaving ----

void BattleResultLayer::OKButton(gx::Ref*, unsigned) {
    // m_bFinished refuses a press before the sequence is over, and m_bLeft, set by EndBattle,
    // refuses a second one. A repeat would add the silver, items and cards again.
    if (m_bLeft || !m_bFinished)
        return;
    g_StoryBattleData.m_bResultShown = true;
    EndBattle(ESELECT_OFFICE_LAYER_STORY);
}

void BattleResultLayer::EndBattle(int startLayer) {
    m_bLeft = true;
    // Replacing the scene can let go of this layer while the method is still running, so it holds
    // a reference to itself until it returns.
    gx::RefGuard keep(this);
    DisableAllButtons();
    // Runs before the hub scene is made, so the hub is built from the updated player data.
    UpdateUserData();
    SoundEffect::Player().ReleaseSEBattle(EBATTLE_SOUND_TYPE_1);
    SoundEffect::Player().ReleaseSEBattle(EBATTLE_SOUND_TYPE_2);
    // A page tour would take its step here; its driver is not part of the
    // game yet, so the tally ends as a plain battle does.

    gx::Director* director = gx::Director::getInstance();
    SetTimeScale(1.0f);
    // While a tutorial manager exists, the hub opens on the street whatever start layer the caller
    // asked for.
    gsSelectOffice::s_eStartLayerName = g_pTutorialMgr ? ESELECT_OFFICE_LAYER_STREET : startLayer;
    gx::Scene* scene = gsSelectOffice::scene();
    if (!scene) {
        gx::log("BattleResultLayer: the hub cannot be made");
        return;
    }
    if (layerTutoMgr* driver = g_pTutorialMgr ? g_pLayerTutoMgr : nullptr) {
        // The driver goes along into the hub layer and takes its overlays.
        gx::RefGuard keepDriver(driver);
        // Removal gives up the old parent's reference, so keepDriver holds the driver until the
        // hub has taken it as a child.
        driver->removeFromParentAndCleanup(false);
        if (gx::Node* hub = scene->getChildByTag(gsSelectOffice::kSceneTag))
            hub->addChild(driver);
        driver->SetCenter(true);
        driver->ChangeScene(scene, true);
        driver->NextStep();
        driver->EnableObjGUI(false);
    }
    director->replaceScene(scene);

    const ZRGameData* data = ZRGameData::GetInst();
    const ZRFriendData& ally = g_StoryBattleData.m_FriendData;
    // The offer needs room in the friend list and a random ally with a card: with a limit of 30, a
    // player with 29 friends is asked and one with 30 is not. It is added to the new scene, since
    // this layer's own has been replaced.
    if (data->mem_friend_cnt < data->max_friends && ally.kind == ZRFriendData::KIND_RANDOM &&
        ally.card_sq > 0) {
        if (RequestFriendLayer* offer = RequestFriendLayer::Create(ally)) {
            offer->SetCenter();
            scene->addChild(offer, kOfferZ);
        }
    }
    gx::TextureCache::getInstance()->removeUnusedTextures();
}

void BattleResultLayer::UpdateUserData() {
    ZRGameData* data = ZRGameData::GetInst();
    const StoryBattleData& b = g_StoryBattleData;
    const UserResultData& r = b.m_UserResultData;
    // mem_exp is a new total and replaces the old one, while silver and seals are gains and are
    // added: 500 silver with r.silv of 120 becomes 620. Because of these additions the method must
    // run only once per battle.
    data->mem_exp = r.mem_exp;
    data->mem_silv += r.silv;
    data->mem_seal_cnt += r.add_seal_cnt;
    // The need, cost, level and limits are taken over only on a level-up. m_bLevelUp was fixed
    // during creation, so copying mem_lvl here does not affect the test.
    if (m_bLevelUp) {
        data->mem_needexp = r.mem_needexp;
        data->mem_cost = r.mem_cost;
        data->mem_lvl = r.mem_lvl;
        data->mem_bp = r.mem_bp;
        data->max_ap = r.mem_maxap;
        data->max_hp = r.max_hp;
        data->mem_ap = r.mem_ap;
    }
    if (m_pTopBar)
        m_pTopBar->UpdateAll();
    for (RewardItemObject* reward : m_Rewards) {
        const DropItem& item = reward->GetItem();
        // Treasures are stored by number and count alone, so they skip the item lookup below.
        if (item.IsTreasure()) {
            data->AddTreasureData(item.item_sq, item.item_count);
            continue;
        }
        // Materials, pieces and seals alike are the player's items now.
        ITEM_DATA row;
        // The lookup fills row, so it must come before AddMaterialData. The checks stop at the
        // first failure: without a database, or for an unknown number, the drop is logged and not
        // credited.
        if (item.IsItem() && g_pDataDB && g_pDataDB->GetItemData(item.item_sq, row))
            data->AddMaterialData(row, item.item_count);
        else
            gx::log("BattleResultLayer: drop %d is no item of the game data", item.item_sq);
    }
    // The treasure from the battle result is separate from the drops in m_Rewards and counts as
    // one piece.
    if (r.new_trea_sq != 0)
        data->AddTreasureData(r.new_trea_sq, 1);
    for (ZRCardData* card : *b.m_pCaptureCardList)
        data->m_pCardList->pushBack(card);
    // Only a positive amount is added, so this step never lowers the player's gold.
    if (r.give_gold > 0)
        data->mem_gold += r.give_gold;
}
