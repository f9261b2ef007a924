// The party confirmation's battle items and its start.

#include "story/ConfirmPartyLayer.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "battle/CloseDoorsAnim.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "data/ZRGameData.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/layerLoopNetworkChangeDeck.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

// Indexed by item number, in the same order as the kItemPrice array and the m_bItem flags.
constexpr const char* kItemPicture[ConfirmPartyLayer::kItems] = {"box_003", "box_004", "box_005", "box_006"};
constexpr float kItemY = -73;
const gx::Color3B kGreyed(80, 80, 80);
constexpr int kTutorialDriverZ = 5;

// True while either tutorial manager exists. itemBtnUp then ignores taps, so no item can be chosen
// during a tutorial.
bool AnyTutorial() {
    return g_pTutorialMgr || g_pPageTutorialMgr;
}

// Buttons stand 142 apart from x -215: item 0 at -215, item 2 at 69, item 3 at 211. UpdateBalloon
// uses the same formula, so the pointer follows if the spacing changes.
float ItemX(int item) {
    return 142.0f * static_cast<float>(item) - 215;
}

} // namespace

// Needs m_pFrame to exist, as the buttons become its children. A button that cannot be made leaves
// its m_pItemButton entry null, which the loop in itemBtnUp allows for.
void ConfirmPartyLayer::SetItemButton() {
    for (int item = 0; item < kItems; ++item) {
        gx::ControlButton* button = ControlUtil::CreateButton(
            ZRUTIL::GetResDir(27, kItemPicture[item]).c_str(), gx::Point(ItemX(item), kItemY),
            gx::Size(122, 134), this, GX_CONTROL(ConfirmPartyLayer::itemBtnUp), -1);
        if (!button)
            continue;
        button->setZoomOnTouchDown(false);
        // The tag is the item number. CheckItemUsable and itemBtnUp read it back, so it must be
        // set before the check at the end of this loop.
        button->setTag(item);
        button->setName(std::string("btn.party.item") + static_cast<char>('0' + item));
        m_pFrame->addChild(button);
        // The two marks of a chosen item, hidden at first. itemBtnUp finds them as the button's
        // gx::Sprite children, so another sprite added to the button would be shown and hidden
        // with them.
        for (auto [name, size, place] : {std::tuple{"box_002", gx::Size(136, 148), gx::Point(61, 67)},
                                         std::tuple{"icon_001", gx::Size(64, 62), gx::Point(16, 127)}})
            if (gx::Sprite* mark =
                    Defaults::MakeSprite(button, ZRUTIL::GetResDir(27, name).c_str(), place, size))
                mark->setVisible(false);
        m_pItemButton[item] = button;
        m_bItem[item] = false;
        CheckItemUsable(button);
    }
}

// With 1000 silver and items 0 and 2 chosen, m_nSpent is 700 and 300 is left: item 3 (300) can
// still be chosen, item 1 (400) cannot.
int ConfirmPartyLayer::SilverLeft() const {
    return ZRGameData::GetInst()->mem_silv - m_nSpent;
}

// Meant for items not yet chosen: a chosen item's price is already inside SilverLeft, so testing
// it here would count the price twice.
void ConfirmPartyLayer::CheckItemUsable(gx::ControlButton* button) {
    if (!button)
        return;
    const int item = button->getTag();
    if (item < 0 || item >= kItems)
        return;
    // Silver equal to the price is enough.
    const bool affordable = SilverLeft() >= kItemPrice[item];
    button->setEnabled(affordable);
    button->setColor(affordable ? gx::Color3B::white() : kGreyed);
}

void ConfirmPartyLayer::itemBtnUp(gx::Ref* sender, unsigned) {
    if (AnyTutorial() || m_bStarting)
        return;
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    const int item = button ? button->getTag() : -1;
    if (item < 0 || item >= kItems)
        return;
    SoundEffect::Player().PlaySE(0, false);
    // The button still holds its old state here, so select is the state this tap asks for. Giving
    // an item up needs no silver check.
    const bool select = !button->isSelected();
    if (select && SilverLeft() < kItemPrice[item])
        return;
    for (gx::Node* mark : button->getChildren())
        if (dynamic_cast<gx::Sprite*>(mark))
            mark->setVisible(select);
    // Button state, m_bItem, m_nSpent and m_vecOrder describe the same choice and must change
    // together. The button state decides the next tap, and m_bItem is what the battle receives.
    button->setSelected(select);
    m_bItem[item] = select;
    // A preview: the silver is the server's to take when the battle starts.
    m_nSpent += select ? kItemPrice[item] : -kItemPrice[item];
    // For these two the item number is also the stat number TeamStatChange expects: 0 for STR, 1
    // for HP.
    if (item == 0 || item == 1)
        TeamStatChange(item, select);
    // m_vecOrder keeps the items in the order they were chosen, each at most once. After choosing
    // 2, 0 and 3 and giving up 3, the last entry is 0 and the balloon returns to it.
    auto at = std::find(m_vecOrder.begin(), m_vecOrder.end(), item);
    if (select && at == m_vecOrder.end())
        m_vecOrder.push_back(item);
    else if (!select && at != m_vecOrder.end())
        m_vecOrder.erase(at);
    // The change in m_nSpent can lock or free the other items. Chosen ones are skipped: with 400
    // silver and item 0 chosen nothing is left, and a check would disable its button so that it
    // could not be given up again.
    for (gx::ControlButton* other : m_pItemButton)
        if (other && other != button && !other->isSelected())
            CheckItemUsable(other);
    UpdateBalloon();
}

void ConfirmPartyLayer::UpdateBalloon() {
    if (m_vecOrder.empty()) {
        if (m_pBalloonLabel)
            m_pBalloonLabel->setString("");
        if (m_pBalloonPointer)
            m_pBalloonPointer->setVisible(false);
        return;
    }
    // The balloon describes the item chosen last among those still chosen.
    const int last = m_vecOrder.back();
    if (m_pBalloonPointer) {
        m_pBalloonPointer->setPositionX(ItemX(last) - 40);
        m_pBalloonPointer->setVisible(true);
    }
    // The four descriptions are consecutive texts, 1125 for item 0 to 1128 for item 3.
    if (m_pBalloonLabel)
        m_pBalloonLabel->setString(ZRUI::DisplayText(1125 + last));
}

// ---- The start ----

void ConfirmPartyLayer::OKButton(gx::Ref*, unsigned) {
    if (m_bStarting)
        return;
    // Set before the save is sent, because the battle start comes later through a callback and a
    // second press meanwhile would send another save.
    m_bStarting = true;
    // An unchanged deck needs no save, so the start goes on at once.
    if (ZRGameData::GetInst()->m_nCurDeck == m_nOpenDeck) {
        ChangeBossBattle();
        return;
    }
    layerLoopNetworkChangeDeck* save = layerLoopNetworkChangeDeck::create();
    if (!save) {
        m_bStarting = false;
        return;
    }
    addChild(save);
    // The start continues in ChangeBossBattle, handed over here as the save's callback.
    save->SendChangeDeck(this, GX_CALL(ConfirmPartyLayer::ChangeBossBattle));
}

// Common path of both starts, reached straight from OKButton or after the deck save. It only picks
// the start function; that runs from the doors' callback.
void ConfirmPartyLayer::ChangeBossBattle() {
    ZRGameData* data = ZRGameData::GetInst();
    // Saved: the deck now is the server's too.
    m_nOpenDeck = data->m_nCurDeck;
    // All four flags are written, so an item left over from an earlier battle is cleared when it
    // is not chosen now.
    for (int item = 0; item < kItems; ++item)
        data->m_bBattleItem[item] = m_bItem[item];
    PlayRandomVoice();
    StoryBattleData& battle = g_StoryBattleData;
    gx::CallFn start = GX_CALL(ConfirmPartyLayer::StartStoryBattle);
    if (battle.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS) {
        battle.m_bBackToPvPList = true;
        start = GX_CALL(ConfirmPartyLayer::StartBossBattle);
    }
    if (g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    if (g_pPageTutorialMgr && g_pLayerPageTutoMgr)
        g_pLayerPageTutoMgr->NextStep();
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // Without a running scene or doors the start is called directly, so the battle does not depend
    // on the animation.
    CloseDoorsAnim* doors = scene ? CloseDoorsAnim::Create(gx::CallFunc::create(this, start)) : nullptr;
    if (!doors) {
        (this->*start)();
        return;
    }
    doors->SetCenter();
    scene->addChild(doors, 100);
}

void ConfirmPartyLayer::PlayRandomVoice() {
    // The drawn number indexes kVoices, whose seven entries allow 0 to 6. Change the range
    // together with the array.
    SoundEffect::Player().PlayVoice(kVoices[ZR_Random::Range(0, 6)]);
}

void ConfirmPartyLayer::MoveTutorialDriver(gx::Scene* scene) {
    if (scene && g_pPageTutorialMgr && g_pLayerPageTutoMgr) {
        // The page tour's driver (and with it its counter) lives on into the battle.
        layerPageTutoMgr* tour = g_pLayerPageTutoMgr;
        // Holds a reference while the tour has no parent; otherwise removeFromParent could free it
        // before the new scene takes it.
        gx::RefGuard keep(tour);
        tour->removeFromParent();
        scene->addChild(tour, kTutorialDriverZ);
        tour->ChangeScene(scene, false);
        tour->SetCenter(false);
    }
    if (!g_pTutorialMgr || !g_pLayerTutoMgr || !scene)
        return;
    // The driver goes along into the battle scene, the way its own battle
    // start takes it (this screen goes with it, under the hidden ally list,
    // until the field battle's report frees that list).
    g_pLayerTutoMgr->EnterBattleScene(scene, kTutorialDriverZ);
}

void ConfirmPartyLayer::StartFailed() {
    // The start's own box is up; nothing was taken, and OK may be pressed again.
    m_bStarting = false;
    // Takes back what ChangeBossBattle set for this battle kind.
    if (g_StoryBattleData.m_eBattleKind == ESTORY_BATTLE_KIND_PVP_BOSS)
        g_StoryBattleData.m_bBackToPvPList = false;
}

void ConfirmPartyLayer::StartStoryBattle() {
    EnterBattle(StoryBattleScene::CreateStoryBattle());
}

// The payment comes before EnterBattle, whose UpdateSilver call then finds the new balance. A null
// scene costs nothing and ends in StartFailed.
void ConfirmPartyLayer::StartBossBattle() {
    StoryBattleScene* scene = StoryBattleScene::CreatePvPBattle();
    if (scene) {
        ZRGameData* data = ZRGameData::GetInst();
        // The PvP boss start carries no items: their price is taken here, once started.
        data->mem_silv = std::max(data->mem_silv - m_nSpent, 0);
        // Kept from going below zero: 2 seals at a cost of 3 leave 0.
        data->mem_seal_cnt = std::max(data->mem_seal_cnt - g_StoryBattleData.m_nPvPSealCost, 0);
    }
    EnterBattle(scene);
}

void ConfirmPartyLayer::EnterBattle(gx::Scene* scene) {
    if (!scene) {
        StartFailed();
        return;
    }
    // Set before replaceScene, so the flag already stands when this screen leaves the stage and
    // the deck is kept.
    m_bStarted = true;
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    gx::Director::getInstance()->replaceScene(scene);
    MoveTutorialDriver(scene);
}
