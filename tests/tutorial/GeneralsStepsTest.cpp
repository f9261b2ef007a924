// The generals' screens at their tutorial steps: the free scout's general
// and its OK, the party's slots and Change, the general list that takes only
// the step's general, and the detail view's OK that counts only at its
// steps and reports once. The cards are the road's own: the starters, the
// free scout's general and the two battles' captures, read from the canned
// replies.

#include "TutoWorld.h"

#include "data/ZRCardData.h"
#include "generals/layerGeneralDetailView.h"
#include "generals/layerGeneralList.h"
#include "generals/layerParty.h"
#include "generals/layerPowerUp.h"
#include "shop/layerFreeGacha.h"
#include "tutorial/layerTutoArrow.h"

#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using zrtest::TutoPlayer;
using zrtest::TutoWorld;

constexpr int kScouted = 129;    // the free scout's general
constexpr int kFirstCatch = 114; // captured in the first battle
constexpr int kSecondCatch = 12; // captured in the second

// The first card object of a canned reply's "card_data" (an object or an
// array), as the game makes it.
ZRCardData* CannedCard(const std::string& file) {
    std::ifstream in(std::string(ZR_SOURCE_DIR) + "/data/p_tuto/" + file + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    const cJSON* cards = cJSON_GetObjectItemCaseSensitive(root, "card_data");
    const cJSON* object = cJSON_IsArray(cards) ? cJSON_GetArrayItem(cards, 0) : cards;
    ZRCardData* card = nullptr;
    if (cJSON_IsObject(object)) {
        card = new ZRCardData();
        card->SetDataByJSON(object);
        card->autorelease();
    }
    cJSON_Delete(root);
    return card;
}

class GeneralsSteps : public ::testing::Test {
protected:
    void SetUp() override {
        // The tutorial's hub: no arrival sequence over its screens.
        ZRTutorialMgr::Create();
        ASSERT_NE(w.openHub(ESELECT_OFFICE_LAYER_STREET), nullptr);
        w.settleRequests();
        driver = layerTutoMgr::create();
        g_pLayerTutoMgr = driver;
        g_pSelectOffice->addChild(driver);
        g_pTutorialMgr->JumpTutorial(14);
        driver->NewLayer(ELAYER_TUTO_ARROW);
        driver->NewLayer(ELAYER_TUTO_NPC_TALK);
        // Hidden, as between its talks: taps reach the screens.
        driver->GetPopup()->setVisible(false);
        ASSERT_EQ(g_pTutorialMgr->LoadJSONGeneralData(), ZRTutorialMgr::kStarterCount);
        // What the two battles' results left: the cost that takes both new
        // generals, and the generals themselves.
        w.data()->mem_cost = 50;
        for (const char* file : {"free_gacha", "result_story1", "result_story2"}) {
            ZRCardData* card = CannedCard(file);
            ASSERT_NE(card, nullptr) << file;
            w.data()->m_pCardList->pushBack(card);
        }
        street = g_pSelectOffice->GetCountryStreet();
        ASSERT_NE(street, nullptr);
        w.server().clearRecord();
    }

    static int Step() { return TutoWorld::Step(); }
    void At(int step) { g_pTutorialMgr->JumpTutorial(step); }
    ZRCardData* Owned(int cardSq) {
        for (ZRCardData* card : *w.data()->m_pCardList)
            if (card->card_sq == cardSq)
                return card;
        return nullptr;
    }
    int SlotOf(int slot) { return w.data()->m_nDeckSlot[w.data()->m_nCurDeck][slot]; }
    layerParty* OpenParty() {
        street->NewLayer(ELAYER_NAME_STREET_PARTY);
        w.advance(0.3f);
        return dynamic_cast<layerParty*>(street->GetPage());
    }
    // The party with slot 4 (index 3) or 5 chosen and its list open, at the
    // step that waits for a general.
    layerGeneralList* OpenPartyList(int step) {
        const int slot = step == 61 ? 3 : 4;
        At(step == 61 ? 59 : 70);
        layerParty* party = OpenParty();
        if (!party)
            return nullptr;
        Press(party->GetSlotButton(slot));
        Press(party->GetModeButton(1)); // an empty slot's Change
        w.advance(0.3f);
        return party->GetGeneralList();
    }
    layerGeneralList* OpenBrowseList() {
        At(123);
        street->NewLayer(ELAYER_NAME_STREET_GENERAL_LIST_MODE5);
        w.advance(0.3f);
        return dynamic_cast<layerGeneralList*>(street->GetPage());
    }
    // Taps the general of the kind in the list and lets the slide-out end.
    void TapCard(layerGeneralList* list, int cardSq) {
        gx::ControlButton* button = TutoPlayer<TutoWorld>::CardButton(list, cardSq);
        ASSERT_NE(button, nullptr) << cardSq;
        zrtest::tapNode(button);
        w.advance(0.5f);
    }
    // A tap as a player's: the next comes a moment later.
    void Press(gx::Node* button) {
        ASSERT_NE(button, nullptr);
        zrtest::tapNode(button);
        w.advance(0.2f);
    }
    // The requests of the screens under test (the hub's own aside).
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const zrserver::Request& r : w.server().requests())
            if (r.path != "/home/HomeEventButton.php" && r.path != "/etc/Etc_Ticker.php" &&
                r.path != "/event/Event_TownList.php")
                out.push_back(r.path);
        return out;
    }

    TutoWorld w;
    layerTutoMgr* driver = nullptr;
    layerCountryStreet* street = nullptr;
};

TEST_F(GeneralsSteps, TheFreeScoutDrawsTheCannedGeneralAndOnlyItsOKAtStep54GoesOn) {
    w.data()->m_pCardList->eraseObject(Owned(kScouted)); // not drawn yet
    At(53);
    street->NewLayer(ELAYER_NAME_STREET_FREE_GACHA);
    ASSERT_TRUE(w.advanceUntil([] { return Step() == 54; }, 15)) << "the animation's end reports";
    auto* view = TutoPlayer<TutoWorld>::Shown<layerGeneralDetailView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetKind(), ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA);
    ASSERT_NE(view->GetCard(), nullptr);
    EXPECT_EQ(view->GetCard()->card_sq, kScouted);
    EXPECT_EQ(Owned(kScouted), view->GetCard()) << "the drawn general is the player's";
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "the canned reply, no draw request";

    // Its back button leads nowhere; its OK counts at step 54 only.
    Press(view->GetBackButton());
    EXPECT_EQ(Step(), 54);
    EXPECT_EQ(TutoPlayer<TutoWorld>::Shown<layerGeneralDetailView>(), view);
    ASSERT_NE(view->GetFirstButton(), nullptr);
    At(60);
    Press(view->GetFirstButton());
    EXPECT_EQ(Step(), 60);
    EXPECT_EQ(TutoPlayer<TutoWorld>::Shown<layerGeneralDetailView>(), view);
    At(54);
    Press(view->GetFirstButton());
    EXPECT_EQ(Step(), 55);
    w.step();
    layerCountryStreet* now = g_pSelectOffice->GetCountryStreet();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now->GetTownSelect(), nullptr) << "the street anew, on its town select page";
    EXPECT_EQ(TutoPlayer<TutoWorld>::Shown<layerGeneralDetailView>(), nullptr);
}

TEST_F(GeneralsSteps, ThePartyTakesOnlyThePointedSlotAndChangeAtTheirSteps) {
    layerParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    struct Case {
        int step;
        int slot;
        bool reacts;
    };
    const Case cases[] = {{59, 3, true},  {59, 0, false}, {59, 4, false}, {70, 4, true},
                          {70, 3, false}, {60, 3, false}, {71, 4, false}, {58, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " slot " << c.slot);
        layerParty::s_nSelectGeneralIndex = -1;
        party->ChangeViewMode(ESG_VIEW_MODE_OVERVIEW);
        At(c.step);
        Press(party->GetSlotButton(c.slot));
        EXPECT_EQ(Step(), c.step + (c.reacts ? 1 : 0));
        EXPECT_EQ(layerParty::s_nSelectGeneralIndex, c.reacts ? c.slot : -1);
        EXPECT_EQ(party->GetViewMode(), c.reacts ? ESG_VIEW_MODE_EMPTY : ESG_VIEW_MODE_OVERVIEW);
    }
    // Tapped again at the next step, the slot stays chosen.
    At(59);
    layerParty::s_nSelectGeneralIndex = -1;
    Press(party->GetSlotButton(3));
    Press(party->GetSlotButton(3));
    EXPECT_EQ(Step(), 60);
    EXPECT_EQ(layerParty::s_nSelectGeneralIndex, 3);

    // Change only at 60 and 71.
    for (int step : {59, 61, 70}) {
        At(step);
        party->BtnClickChange(nullptr, 0);
        EXPECT_EQ(Step(), step);
        EXPECT_FALSE(party->IsGeneralListShown()) << step;
    }
    At(60);
    Press(party->GetModeButton(1));
    EXPECT_EQ(Step(), 61);
    ASSERT_TRUE(party->IsGeneralListShown());
    EXPECT_EQ(party->GetGeneralList()->GetType(), 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing is saved during the tutorial";
}

TEST_F(GeneralsSteps, TheListTakesOnlyTheStepsGeneralAndReportsOnce) {
    struct Case {
        int step;
        int wanted;
        std::vector<int> refused;
    };
    const Case cases[] = {{61, kScouted, {kFirstCatch, kSecondCatch}},
                          {72, kFirstCatch, {kScouted, kSecondCatch}},
                          {123, kSecondCatch, {kScouted, kFirstCatch, 1029}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        w.step();
        layerGeneralList* list = c.step == 123 ? OpenBrowseList() : OpenPartyList(c.step);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(Step(), c.step);
        for (int refused : c.refused) {
            // Neither greyed nor in the deck: refused for the step alone.
            ASSERT_NE(Owned(refused), nullptr);
            EXPECT_FALSE(ZRGeneralTableViewCell::IsDisable(*Owned(refused))) << refused;
            TapCard(list, refused);
            EXPECT_EQ(Step(), c.step) << refused;
            EXPECT_EQ(list->GetDetailView(), nullptr) << refused;
        }
        // Tapped twice while the list slides out: one report (the next
        // step of 72 and 123 waits for a report too).
        zrtest::tapNode(TutoPlayer<TutoWorld>::CardButton(list, c.wanted));
        w.advance(0.05f);
        TapCard(list, c.wanted);
        EXPECT_EQ(Step(), c.step + 1) << "once, when the list has slid out";
        ASSERT_NE(list->GetDetailView(), nullptr);
        EXPECT_EQ(list->GetDetailView()->GetCard(), Owned(c.wanted));
        // The view open, another tap on the list does nothing more.
        TapCard(list, c.wanted);
        EXPECT_EQ(Step(), c.step + 1);
        EXPECT_FALSE(list->GetDetailView()->GetBackButton()->isEnabled()) << "no way back in the tutorial";
        driver->GetPopup()->setVisible(false); // the next case's screens within reach
    }
}

TEST_F(GeneralsSteps, ThePartysDetailViewCountsItsOKOnlyAtStep69AndPutsTheGeneralInOnce) {
    layerGeneralList* list = OpenPartyList(61);
    ASSERT_NE(list, nullptr);
    TapCard(list, kScouted);
    ASSERT_EQ(Step(), 62);
    layerGeneralDetailView* view = list->GetDetailView();
    ASSERT_NE(view, nullptr);
    driver->GetPopup()->setVisible(false); // the OK within reach
    // The popups' steps explain the view: its OK does nothing meanwhile.
    for (int step = 62; step <= 68; ++step) {
        At(step);
        Press(view->GetFirstButton());
        EXPECT_EQ(Step(), step);
        EXPECT_EQ(list->GetDetailView(), view);
        EXPECT_EQ(SlotOf(3), 0);
    }
    At(69);
    Press(view->GetFirstButton());
    EXPECT_EQ(Step(), 70) << "one report";
    EXPECT_EQ(list->GetDetailView(), nullptr);
    EXPECT_EQ(SlotOf(3), Owned(kScouted)->mc_sq);
    auto* party = dynamic_cast<layerParty*>(list->getParent());
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(party->IsGeneralListShown());
    EXPECT_TRUE(w.data()->m_bPartyChanged);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(GeneralsSteps, TheBrowseListsOKAtStep124OpensThePowerUpOnTheChosenGeneralAlone) {
    layerGeneralList* list = OpenBrowseList();
    ASSERT_NE(list, nullptr);
    TapCard(list, kSecondCatch);
    ASSERT_EQ(Step(), 124);
    layerGeneralDetailView* view = list->GetDetailView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetSecondButton() && view->GetThirdButton());
    // HP-up and compose are not for the tutorial; OK at another step neither.
    Press(view->GetSecondButton());
    Press(view->GetThirdButton());
    At(123);
    Press(view->GetFirstButton());
    EXPECT_EQ(Step(), 123);
    EXPECT_EQ(list->GetPowerUp(), nullptr);
    EXPECT_EQ(list->GetHPUp(), nullptr);
    At(124);
    ASSERT_TRUE(view->GetFirstButton()->isEnabled());
    Press(view->GetFirstButton());
    EXPECT_EQ(Step(), 125);
    ASSERT_NE(list->GetPowerUp(), nullptr);
    EXPECT_EQ(w.data()->m_pSelectCard, Owned(kSecondCatch)) << "the power-up works on general 12";
    EXPECT_EQ(list->GetDetailView(), nullptr);
}

TEST_F(GeneralsSteps, ThePopupAtStep74FormsTheDeckThroughThePartyWhileItIsThere) {
    layerParty* party = OpenParty();
    ASSERT_NE(party, nullptr);
    At(74);
    driver->BtnETCInfoTouchInsideUp(nullptr, 0);
    ASSERT_EQ(Step(), 75);
    // The five generals within the cost of 50, the strongest leading.
    EXPECT_EQ(SlotOf(0), Owned(kScouted)->mc_sq);
    for (int slot = 0; slot < ZRGameData::kDeckSlots; ++slot)
        EXPECT_NE(SlotOf(slot), 0) << slot;
    EXPECT_EQ(w.data()->ld_slot_no, 0);

    // A party that is gone is not called: the deck stays as it is.
    party = OpenParty();
    ASSERT_NE(party, nullptr);
    w.data()->m_nDeckSlot[w.data()->m_nCurDeck][4] = 0;
    street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    w.advance(0.2f);
    At(74);
    driver->BtnETCInfoTouchInsideUp(nullptr, 0);
    EXPECT_EQ(Step(), 75);
    EXPECT_EQ(SlotOf(4), 0);
}

} // namespace
