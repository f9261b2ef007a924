// The tutorial's two power-ups on the real screens (steps 125 to 141): the
// general the tutorial recruited for them (card 12) owning the weapon the
// robbery completed; the stat power-up on its canned reply, which leaves
// the awakening treasure behind, then the awakening on its own canned
// reply. Each step moves once, at the screen the step waits for; nothing is
// sent to the server; the buttons the tutorial does not point at do
// nothing.

#include "TutoWorld.h"

#include "data/CARD_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"
#include "generals/layerAniAwake.h"
#include "generals/layerGeneralList.h"
#include "generals/layerPowerUp.h"
#include "generals/layerResultGeneralUp.h"
#include "shop/layerTreasure.h"
#include "shop/layerTreasureCntDetailView.h"
#include "shop/listTreasure.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "tutorial/layerTutoArrow.h"
#include "ui/DisplayText.h"
#include "ui/ZRTreasureTableViewCell.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using zrtest::TutoWorld;

constexpr int kGeneral = 12;      // the general the tutorial powers up
constexpr int kGeneralMc = 70012; // its number as the player's card
constexpr int kWeapon = 1;        // the treasure the robbery completed
constexpr int kAwakening = 25;    // the treasure the first power-up leaves

// Card 12 as the game data holds it, owned at awakening grade 1.
ZRCardData* OwnCard12(ZRGameData* data) {
    std::vector<CARD_DATA> rows;
    if (!g_pDataDB->GetCardDataAll(rows))
        return nullptr;
    for (const CARD_DATA& r : rows) {
        if (r.card_sq != kGeneral)
            continue;
        auto* card = new ZRCardData();
        card->mc_sq = kGeneralMc;
        card->card_sq = r.card_sq;
        card->card_nm_sq = r.card_nm_sq;
        card->card_affil = r.card_affil;
        card->card_rarity = r.card_rarity;
        card->awk_grade = 1;
        card->SetCardImgBase(r.card_img);
        card->first_hp = r.first_hp;
        card->first_str = r.first_str;
        card->first_int = r.first_int;
        card->first_spd = r.first_spd;
        card->max_hp = r.max_hp;
        card->max_hp2 = r.max_hp2;
        card->max_hp3 = r.max_hp3;
        card->max_str = r.max_str;
        card->max_str2 = r.max_str2;
        card->max_str3 = r.max_str3;
        card->max_int = r.max_int;
        card->max_int2 = r.max_int2;
        card->max_int3 = r.max_int3;
        card->max_spd = r.max_spd;
        card->max_spd2 = r.max_spd2;
        card->max_spd3 = r.max_spd3;
        data->m_pCardList->pushBack(card);
        card->release();
        return card;
    }
    return nullptr;
}

class PowerUpTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.openHub(ESELECT_OFFICE_LAYER_STREET), nullptr);
        // The hub's arrival first: its town-event request shows a waiting
        // layer that would take the taps while it is out.
        ASSERT_TRUE(w.advanceUntilReplies(
            [&] { return !w.server().requestsTo("/event/Event_TownList.php").empty(); }, 10));
        w.settleRequests();
        // The driver as the road leaves it at step 124: the guide hidden, the
        // pointer made.
        driver = layerTutoMgr::create();
        g_pLayerTutoMgr = driver;
        g_pSelectOffice->addChild(driver);
        driver->NewLayer(ELAYER_TUTO_INTRO_NPC);
        driver->GetGuide()->setVisible(false);
        driver->NewLayer(ELAYER_TUTO_ARROW);
        driver->NewLayer(ELAYER_TUTO_NPC_TALK);
        g_pTutorialMgr->JumpTutorial(120);

        ZRGameData* data = w.data();
        general = OwnCard12(data);
        ASSERT_NE(general, nullptr);
        data->m_pTreasureList->clear();
        data->AddTreasureData(kWeapon, 1); // as the robbery's result left it
        data->SetSelectTreasureData(nullptr);
        data->m_pSelectCard = general;
        // The street's general list, as the tutorial opens it at step 120;
        // its detail view's OK makes the power-up screen, and popup 3133
        // shows over it.
        layerCountryStreet* street = g_pSelectOffice->GetCountryStreet();
        street->NewLayer(ELAYER_NAME_STREET_GENERAL_LIST);
        w.settleRequests();
        list = dynamic_cast<layerGeneralList*>(street->GetPage());
        ASSERT_NE(list, nullptr);
        // General 12 picked (123), OK on its detail view (124).
        g_pTutorialMgr->JumpTutorial(123);
        for (int step : {123, 124}) {
            w.settleRequests();
            ASSERT_TRUE(w.PlayStep()) << step;
            w.advance(0.3f);
        }
        ASSERT_EQ(TutoWorld::Step(), 125);
        powerUp = list->GetPowerUp();
        ASSERT_NE(powerUp, nullptr);
        EXPECT_EQ(powerUp->GetType(), ELAYER_POWER_UP_TYPE_GENERAL_LIST);
        w.step();
        w.server().clearRecord();
    }

    // A finger on a button, once it has slid into place.
    bool Tap(gx::ControlButton* button) {
        w.advance(0.3f);
        if (!button || !button->isEnabled())
            return false;
        zrtest::tapNode(button);
        return true;
    }
    // A button's touch-down straight to its bound handler (whatever lies over
    // it): only an enabled one.
    static bool Press(gx::ControlButton* button) {
        if (!button || !button->isEnabled())
            return false;
        button->sendEvents(gx::ControlEvent::TouchDown);
        return true;
    }
    ZRTreasureTableViewCell* FirstRow() const {
        layerTreasure* picker = powerUp->GetTreasurePicker();
        listTreasure* list = picker ? picker->GetList() : nullptr;
        GdTableView* view = list ? list->GetTableView() : nullptr;
        return view ? dynamic_cast<ZRTreasureTableViewCell*>(view->cellAtIndex(0)) : nullptr;
    }
    // A finger on a slot of the treasure picker's first row.
    bool TapSlot(int slot) {
        w.advance(0.3f);
        ZRTreasureTableViewCell* cell = FirstRow();
        if (!cell || !cell->m_pSlot[slot])
            return false;
        zrtest::tapNode(cell->m_pSlot[slot]);
        return true;
    }
    // The same as the table reports it, whatever lies over it: the point in
    // the content, then the cell.
    bool PressSlot(int slot) {
        ZRTreasureTableViewCell* cell = FirstRow();
        if (!cell)
            return false;
        listTreasure* list = powerUp->GetTreasurePicker()->GetList();
        list->GetTableView()->m_ptLastTap = gx::Point(598.0f / 5 * (static_cast<float>(slot) + 0.5f), 90);
        list->cellTouched(list->GetTableView(), cell);
        return true;
    }
    layerTreasureCntDetailView* CountView() const {
        layerTreasure* picker = powerUp->GetTreasurePicker();
        return picker ? picker->GetCountPicker() : nullptr;
    }
    std::string PopupText() const { return driver->GetPopup()->GetLabel()->getString(); }
    // One action at the step: the step moves on by exactly one.
    void Acts(int step, const std::function<bool()>& act) {
        SCOPED_TRACE(step);
        ASSERT_EQ(TutoWorld::Step(), step);
        w.settleRequests(); // no request's waiting layer over the screen
        ASSERT_TRUE(act());
        w.step();
        EXPECT_EQ(TutoWorld::Step(), step + 1);
    }
    // Plays the animation until the step moves on (the doors or the awakening).
    void AnimationEnds(int step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(TutoWorld::Step(), step);
        EXPECT_TRUE(powerUp->IsUpgrading());
        ASSERT_TRUE(w.advanceUntil([step] { return TutoWorld::Step() != step; }, 30));
        EXPECT_EQ(TutoWorld::Step(), step + 1);
        EXPECT_NE(powerUp->GetResult(), nullptr) << "the result is up as the step ends";
        EXPECT_FALSE(powerUp->IsUpgrading());
    }

    TutoWorld w;
    layerTutoMgr* driver = nullptr;
    layerGeneralList* list = nullptr;
    layerPowerUp* powerUp = nullptr;
    ZRCardData* general = nullptr;
};

TEST_F(PowerUpTutorial, TheTwoPowerUpsPlayEachStepOnceOnCannedRepliesAndSendNothing) {
    ZRGameData* data = w.data();
    const int strength = general->GetSTR();
    EXPECT_FALSE(powerUp->GetBackButton()->isEnabled()) << "no way back during the tutorial";
    EXPECT_FALSE(powerUp->GetChangeButton()->isEnabled());

    // The stat power-up with the weapon.
    Acts(125, [&] { return w.TapPopup(); });
    Acts(126, [&] { return Tap(powerUp->GetTreasureButton()); });
    ASSERT_NE(powerUp->GetTreasurePicker(), nullptr);
    EXPECT_TRUE(driver->GetPopup()->isVisible());
    EXPECT_FALSE(driver->GetPopup()->GetTapArea()->isEnabled()) << "the popup only tells, at 127";
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3134));
    EXPECT_FALSE(powerUp->GetTreasurePicker()->GetBackButton()->isEnabled());
    EXPECT_FALSE(powerUp->GetTreasurePicker()->GetSortButton()->isEnabled());
    Acts(127, [&] { return TapSlot(0); });
    ASSERT_NE(CountView(), nullptr);
    EXPECT_EQ(data->GetSelectTreasureData()->trea_sq, kWeapon);
    EXPECT_EQ(CountView()->GetKind(), 1) << "a weapon: the STR count";
    EXPECT_FALSE(CountView()->GetBackButton()->isEnabled());
    Acts(128, [&] { return Tap(CountView()->GetOKButton()); });
    EXPECT_EQ(CountView(), nullptr);
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3135));
    EXPECT_EQ(powerUp->GetMode(), 0);
    EXPECT_EQ(data->m_nSelectTreasureCnt, 1);
    Acts(129, [&] { return w.TapPopup(); });
    Acts(130, [&] { return Tap(powerUp->GetUpgradeButton()); });
    EXPECT_EQ(general->GetSTR(), strength + 30) << "canned reply 11";
    EXPECT_EQ(layerResultGeneralUp::s_eUpgradeKind, EUPGRADE_KIND_STAT);
    EXPECT_EQ(layerResultGeneralUp::s_nSuccessCnt, 1);
    ASSERT_EQ(data->m_pTreasureList->size(), 1u) << "the weapon spent, the awakening given";
    EXPECT_EQ(data->m_pTreasureList->at(0)->trea_sq, kAwakening);
    EXPECT_EQ(data->m_pTreasureList->at(0)->trea_cnt, 1);
    AnimationEnds(131);
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3136));
    w.advance(objInfoUser::kSlideTime + 0.1f); // the bars are home
    Acts(132, [&] { return w.TapPopup(); });
    EXPECT_EQ(powerUp->GetResult(), nullptr) << "the driver's call-back closed it";
    EXPECT_TRUE(driver->GetGuide()->isVisible());
    Acts(133, [&] { return w.TapGuide(); });
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3138));
    Acts(134, [&] { return w.TapPopup(); });

    // The awakening with the treasure the first power-up left.
    Acts(135, [&] { return Tap(powerUp->GetTreasureButton()); });
    Acts(136, [&] { return TapSlot(0); });
    ASSERT_NE(CountView(), nullptr);
    EXPECT_EQ(CountView()->GetKind(), 4) << "an awakening: no count";
    EXPECT_EQ(CountView()->GetPlusButton(), nullptr);
    Acts(137, [&] { return Tap(CountView()->GetOKButton()); });
    EXPECT_EQ(powerUp->GetMode(), 1) << "the awakening panel";
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3140));
    Acts(138, [&] { return w.TapPopup(); });
    Acts(139, [&] { return Tap(powerUp->GetUpgradeButton()); });
    EXPECT_EQ(general->awk_grade, 2) << "canned reply 12";
    EXPECT_EQ(layerResultGeneralUp::s_eUpgradeKind, EUPGRADE_KIND_AWAKE);
    EXPECT_TRUE(data->m_pTreasureList->empty()) << "the awakening treasure spent";
    AnimationEnds(140);
    EXPECT_EQ(PopupText(), ZRUI::DisplayTextLF(3141));
    w.advance(objInfoUser::kSlideTime + 0.1f);
    Acts(141, [&] { return w.TapPopup(); });
    EXPECT_EQ(powerUp->GetResult(), nullptr);
    EXPECT_EQ(powerUp->GetArchievement(), nullptr) << "no gold popup in the tutorial";
    EXPECT_TRUE(driver->GetGuide()->isVisible()) << "guide 3142";

    // (The hub keeps polling its town events meanwhile.)
    for (const auto& r : w.server().requests())
        EXPECT_EQ(r.path.rfind("/commander/", 0), std::string::npos)
            << r.path << ": the power-ups send nothing";
}

// Each screen reports only at its own steps: elsewhere its buttons do what
// they do (or nothing) and the step stays.
TEST_F(PowerUpTutorial, TheScreensButtonsDoNothingAtStepsThatWaitForSomethingElse) {
    for (int step : {125, 127, 129, 131, 136, 140}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        Press(powerUp->GetTreasureButton());
        Press(powerUp->GetUpgradeButton());
        EXPECT_EQ(TutoWorld::Step(), step);
        EXPECT_EQ(powerUp->GetTreasurePicker(), nullptr) << "the treasure button is the tutorial's";
        EXPECT_FALSE(powerUp->IsUpgrading());
    }
    // The picker open at its steps, its table and OK wait for theirs.
    g_pTutorialMgr->JumpTutorial(126);
    ASSERT_TRUE(Press(powerUp->GetTreasureButton()));
    for (int step : {126, 128, 130}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        ASSERT_TRUE(PressSlot(0));
        EXPECT_EQ(TutoWorld::Step(), step);
        EXPECT_EQ(CountView(), nullptr);
        EXPECT_EQ(w.data()->GetSelectTreasureData()->trea_sq, kWeapon) << "chosen, nothing more";
    }
    g_pTutorialMgr->JumpTutorial(127);
    ASSERT_TRUE(PressSlot(0));
    ASSERT_NE(CountView(), nullptr);
    for (int step : {127, 129, 136}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        Press(CountView()->GetOKButton());
        EXPECT_NE(CountView(), nullptr) << "OK waits for its step";
    }
    EXPECT_TRUE(w.server().requestsTo(PowerUpReply::kPath).empty());
}

// The result closes only once the top bar is home: a call while it still
// slides leaves the result up for its own OK.
TEST_F(PowerUpTutorial, TheResultStaysWhileTheTopBarStillSlides) {
    ASSERT_NE(g_pObjInfoUser, nullptr);
    g_pTutorialMgr->JumpTutorial(130);
    w.data()->SetSelectTreasureData(w.data()->m_pTreasureList->at(0));
    w.data()->m_nSelectTreasureCnt = 1;
    powerUp->UpdateGUIFromTreasure();
    ASSERT_TRUE(Press(powerUp->GetUpgradeButton()));
    ASSERT_TRUE(w.advanceUntil([] { return TutoWorld::Step() == 132; }, 30));
    ASSERT_NE(powerUp->GetResult(), nullptr);
    ASSERT_TRUE(g_pObjInfoUser->IsSliding()) << "the bars come back with the doors";
    powerUp->FreeLayerResult();
    EXPECT_NE(powerUp->GetResult(), nullptr);
    w.advance(objInfoUser::kSlideTime + 0.1f);
    EXPECT_FALSE(g_pObjInfoUser->IsSliding());
    ASSERT_TRUE(Press(powerUp->GetResult()->GetOKButton()));
    EXPECT_EQ(powerUp->GetResult(), nullptr);
    EXPECT_TRUE(powerUp->GetTreasureButton()->isEnabled());
}

} // namespace
