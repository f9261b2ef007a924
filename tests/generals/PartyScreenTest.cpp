/*
 * Edits the three decks through the party screen and checks what is saved, and when; the automatic
 * line-up is tested directly on the game data. Edits go straight into the shared deck slots and
 * set a changed flag. Leaving the screen then sends the whole party, only the deck number if just
 * the deck was switched, or nothing. Opening a member's card view saves pending edits first. Tests
 * that count requests clear the server's record after the page has opened.
 */
#include "GeneralsWorld.h"

#include "generals/layerHPUp.h"
#include "generals/layerParty.h"
#include "generals/layerPowerUp.h"

#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::GeneralsWorld;

// Saves the slots of the three decks together with the leader and the current deck.
constexpr const char* kPartySet = "/home/EditHero_Set.php";
// Saves the current deck's number alone, for a switch without slot changes.
constexpr const char* kDeckSet = "/home/Hero_SlotChange.php";

// Queues good replies for both save requests before the page opens, so leaving can send either. It
// opens the street through w.s, because w.open() would clear the cards and decks the test has set
// up. A page of another type gives null, which the callers check.
layerParty* OpenParty(GeneralsWorld& w) {
    w.s.w.server().addJson(kPartySet, R"({"result":1})");
    w.s.w.server().addJson(kDeckSet, R"({"result":1})");
    w.s.open(ELAYER_NAME_STREET_PARTY);
    w.s.w.advance(0.3f);
    return dynamic_cast<layerParty*>(w.s.street->GetPage());
}

// The back press starts the save, so the requests are settled before callers look at the record.
// To go on, they open a new page and do not use party again.
void Leave(GeneralsWorld& w, layerParty* party) {
    party->BtnClickBackTouchInsideUp(nullptr, 1);
    w.s.w.advance(0.3f);
    w.s.w.settleRequests();
    w.s.w.advance(0.2f);
}

} // namespace

TEST(PartyScreen, OptimizeStaysWithinTheCostAndLeavesOtherDecksCards) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->mem_cost = 40;
    d->m_nCurDeck = 1;
    // By STR: 1 (cost 45, over the limit alone), 2 (deck 0), 3, 4, 5, 6.
    const int str[] = {900, 800, 700, 600, 500, 400};
    // Going down by STR: 45 does not fit, general 2 is taken, 3 brings the total to 20 and 4 to
    // 35, 5 would make it 45 and is passed over, and 6 lands exactly on 40. A card that does not
    // fit must not end the search, and a total equal to the limit is allowed.
    const int cost[] = {45, 10, 20, 15, 10, 5};
    for (int i = 0; i < 6; ++i)
        w.card({.mc_sq = i + 1, .cost = cost[i]})->first_str = str[i];
    w.deck(0, {2});
    d->OptimaizeTeam();
    // The whole slot row is compared, so places left unfilled must hold 0.
    std::vector<int> slots(std::begin(d->m_nDeckSlot[1]), std::end(d->m_nDeckSlot[1]));
    EXPECT_EQ(slots, (std::vector<int>{3, 4, 6, 0, 0})) << "20 + 15 + 5 within 40; 10 more would exceed it";
    EXPECT_LE(d->m_nDeckCost[1], d->mem_cost);
    EXPECT_EQ(d->m_nDeckSlot[0][0], 2) << "the first deck keeps its card";
}

TEST(PartyScreen, SlotTapsPickTheViewModeAndASecondTapGoesBackToTheOverview) {
    GeneralsWorld w(false);
    w.open();
    ZRGameData* d = ZRGameData::GetInst();
    d->m_nCurDeck = 0;
    w.card({.mc_sq = 1});
    w.card({.mc_sq = 2});
    w.deck(0, {1, 2});
    layerParty* party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    struct Case {
        int slot;
        ESG_VIEW_MODE mode;
        std::vector<int> buttons; // shown
    };
    // Cards stand in slots 0 and 1, so slot 3 is an empty one. The lists hold mode button indexes:
    // button 1 is shared by the leader and the empty slot, while 2 to 4 belong to a member.
    const Case cases[] = {{0, ESG_VIEW_MODE_LEADER, {0, 1}},
                          {1, ESG_VIEW_MODE_MEMBER, {2, 3, 4}},
                          {3, ESG_VIEW_MODE_EMPTY, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(c.slot), 1);
        EXPECT_EQ(party->GetViewMode(), c.mode);
        EXPECT_TRUE(party->GetSelectFrame()->isVisible());
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (party->GetModeButton(i)->isVisible())
                shown.push_back(i);
        EXPECT_EQ(shown, c.buttons);
        // The second tap also puts the screen back in the overview, where the next case has to
        // start.
        party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(c.slot), 1);
        EXPECT_EQ(party->GetViewMode(), ESG_VIEW_MODE_OVERVIEW);
        EXPECT_FALSE(party->GetSelectFrame()->isVisible());
    }
}

TEST(PartyScreen, AChangeFromTheListIsSavedOnLeavingAndAPlainLeaveSendsNothing) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->m_nCurDeck = 0;
    d->mem_cost = 100;
    d->ld_slot_no = 0;
    w.card({.mc_sq = 1});
    w.card({.mc_sq = 2});
    w.card({.mc_sq = 3});
    w.deck(0, {1});
    w.deck(2, {2});
    layerParty* party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    w.s.w.server().clearRecord();
    // Slot 2 is empty: Change, then general 3 from the list, "Put in party".
    party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(2), 1);
    EXPECT_EQ(party->GetViewMode(), ESG_VIEW_MODE_EMPTY);
    party->BtnClickChange(nullptr, 32);
    layerGeneralList* list = party->GetGeneralList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), 2);
    w.s.w.advance(0.3f);
    ASSERT_TRUE(GeneralsWorld::tapCard(list, 3));
    w.s.w.advance(0.3f);
    ASSERT_NE(list->GetDetailView(), nullptr);
    // The handler is given the button that was pressed and acts on it; here the view's first
    // button puts the card into the slot chosen on the party screen.
    list->BtnDetailViewOK(list->GetDetailView()->GetFirstButton(), 1);
    EXPECT_FALSE(party->IsGeneralListShown());
    EXPECT_EQ(d->m_nDeckSlot[0][2], 3);
    EXPECT_EQ(party->GetViewMode(), ESG_VIEW_MODE_MEMBER) << "the empty slot holds a card now";
    EXPECT_TRUE(party->GetThumbnail(2)->isVisible());
    EXPECT_TRUE(d->m_bPartyChanged);
    EXPECT_TRUE(w.s.w.server().requestsTo(kPartySet).empty()) << "nothing is sent before leaving";
    Leave(w, party);
    const auto sent = w.s.w.server().requestsTo(kPartySet);
    ASSERT_EQ(sent.size(), 1u);
    // Slots run through the decks five at a time: 1 to 5 are deck 0, 6 to 10 deck 1 and 11 to 15
    // deck 2. General 3 in deck 0's index 2 is therefore fm_slot3, and general 2 at the start of
    // deck 2 is fm_slot11. Empty slots go out as 0.
    EXPECT_EQ(sent[0].body,
              "fm_slot1=1&fm_slot2=0&fm_slot3=3&fm_slot4=0&fm_slot5=0&fm_slot6=0&fm_slot7=0&"
              "fm_slot8=0&fm_slot9=0&fm_slot10=0&fm_slot11=2&fm_slot12=0&fm_slot13=0&fm_slot14=0&"
              "fm_slot15=0&fm_leaderno=0&fm_select_num=1");
    EXPECT_FALSE(d->m_bPartyChanged);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);

    // Again without any change: nothing goes out.
    party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    w.s.w.server().clearRecord();
    Leave(w, party);
    EXPECT_TRUE(w.s.w.server().requestsTo(kPartySet).empty());
    EXPECT_TRUE(w.s.w.server().requestsTo(kDeckSet).empty());
}

TEST(PartyScreen, ADeckSwitchAloneSendsTheDeckAndClearEmptiesTheSlot) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->m_nCurDeck = 0;
    w.card({.mc_sq = 1});
    w.card({.mc_sq = 2});
    w.deck(1, {1, 2});
    layerParty* party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    w.s.w.server().clearRecord();
    party->BtnClickDeck(party->GetDeckTab(1), 32);
    EXPECT_EQ(d->m_nCurDeck, 1);
    EXPECT_TRUE(party->GetDeckTab(1)->isSelected());
    EXPECT_TRUE(party->GetThumbnail(1)->isVisible());
    Leave(w, party);
    EXPECT_EQ(w.s.w.server().requestsTo(kDeckSet).size(), 1u);
    // Decks are counted from 1 in the request, so m_nCurDeck 1 is sent as 2.
    EXPECT_EQ(w.s.w.server().requestsTo(kDeckSet)[0].body, "fm_select_num=2");
    EXPECT_TRUE(w.s.w.server().requestsTo(kPartySet).empty());

    party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(1), 1);
    party->BtnClickClear(nullptr, 32);
    EXPECT_EQ(d->m_nDeckSlot[1][1], 0);
    // Both sides of the link must be undone: the slot goes to 0 and the card's own using_slot is
    // reset, or the two would disagree about where the card stands.
    EXPECT_EQ(w.byMc(2)->using_slot, ZRGameData::kNoSlot);
    EXPECT_FALSE(party->GetThumbnail(1)->isVisible());
    EXPECT_EQ(party->GetViewMode(), ESG_VIEW_MODE_OVERVIEW);
    EXPECT_TRUE(d->m_bPartyChanged);
    // Clear does nothing on the leader's slot (no Clear button there) or an empty one.
    party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(0), 1);
    party->BtnClickClear(nullptr, 32);
    EXPECT_EQ(d->m_nDeckSlot[1][0], 1);
}

TEST(PartyScreen, CardManagementSavesFirstThenOpensTheMembersViewAndItsUpgrades) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    d->m_nCurDeck = 0;
    w.card({.mc_sq = 1});
    w.card({.mc_sq = 2});
    w.deck(0, {1, 2});
    layerParty* party = OpenParty(w);
    ASSERT_NE(party, nullptr);
    party->BtnClickGeneralTouchInsideUp(party->GetSlotButton(1), 1);
    // Set by hand in place of a real edit, so that the management button has something to save.
    d->m_bPartyChanged = true;
    w.s.w.server().clearRecord();
    party->BtnClickCardMGNT(nullptr, 32);
    w.s.w.settleRequests();
    EXPECT_EQ(w.s.w.server().requestsTo(kPartySet).size(), 1u) << "saved before the view opens";
    // Read after the requests have settled, because the view opens behind the save.
    layerGeneralDetailView* view = party->GetDetailView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetKind(), ELAYER_GENERAL_DETAIL_KIND_PARTY_MEMBER);
    EXPECT_EQ(view->GetCard(), w.byMc(2));
    party->BtnDetailViewOK(view->GetSecondButton(), 1);
    ASSERT_NE(party->GetHPUp(), nullptr);
    EXPECT_EQ(party->GetHPUp()->GetType(), ELAYER_HP_UP_TYPE_PARTY);
    // The close handler serves several popups and goes by the back button it is given, so this one
    // closes the HP screen and leaves the view beneath it for the next step.
    party->BtnClosePopupLayer(party->GetHPUp()->GetBackButton(), 1);
    EXPECT_EQ(party->GetHPUp(), nullptr);
    EXPECT_NE(party->GetDetailView(), nullptr) << "the view stays open";
    party->BtnDetailViewOK(view->GetFirstButton(), 1);
    ASSERT_NE(party->GetPowerUp(), nullptr);
    party->BtnClosePopupLayer(party->GetPowerUp()->GetBackButton(), 1);
    party->BtnClosePopupLayer(view->GetBackButton(), 1);
    EXPECT_EQ(party->GetDetailView(), nullptr);
    EXPECT_TRUE(party->GetBackButton()->isVisible());
}
