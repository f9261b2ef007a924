// The party confirmation against the veteran: the totals with and without
// the items, the items' prices as a preview, the balloon, the start (once,
// the server taking the price), failed starts that take nothing, the deck
// tabs saved before the battle or put back on leaving, the PvP boss start
// with its seals, the card sheets and the team bonuses.

#include "StoryWorld.h"

#include "SoundEffect.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/StoryBattleScene.h"
#include "data/TEAMBONUS_DATA.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using zrserver::Fault;
using zrtest::StoryWorld;

// These paths serve both to pick requests out of the server's record and to tell it which request
// a fault is for.
constexpr const char* kStart = "/story/Story_Start.php";
constexpr const char* kPvPStart = "/pvp/PVP_Boss_Start.php";
constexpr const char* kDeckSave = "/home/Hero_SlotChange.php";

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// The deck's cards and the ally, as the battle fights with them.
std::vector<const ZRCard*> Party(ZRGameData* data) {
    // Empty slots give null and are skipped. The current deck is read on each call, so the list
    // follows a switched tab; its pointers are borrowed from the deck and from the global ally.
    std::vector<const ZRCard*> out;
    for (int slot = 0; slot < ZRGameData::kDeckSlots; ++slot)
        if (const ZRCard* card = data->GetCardDataBySlotNo(data->m_nCurDeck, slot))
            out.push_back(card);
    out.push_back(&g_StoryBattleData.m_FriendData);
    return out;
}

struct Totals {
    int str, hp, intel;
    float spd;
};

// The 5% goes onto each card as a double, and the fraction is cut off once, from the sum. Two
// cards of STR 115 give 120.75 twice, 241.5 and so 241; cutting each card first would give 240.
// INT and SPD have no item that raises them.
Totals Expected(ZRGameData* data, bool strUp, bool hpUp) {
    double str = 0, hp = 0;
    Totals t{0, 0, 0, 0};
    for (const ZRCard* card : Party(data)) {
        str += card->GetSTR() * (strUp ? 1.05 : 1.0);
        hp += card->GetHP() * (hpUp ? 1.05 : 1.0);
        t.intel += card->GetINT();
        t.spd += card->GetSPD();
    }
    t.str = static_cast<int>(str);
    t.hp = static_cast<int>(hp);
    return t;
}

// The stored totals are compared as well as the text of the first three labels, so a label that
// was not refreshed after a change fails too. SPD is a float sum and gets a small tolerance.
void ExpectTotals(ConfirmPartyLayer* party, const Totals& t) {
    EXPECT_EQ(party->GetTotalSTR(), t.str);
    EXPECT_EQ(party->GetTotalHP(), t.hp);
    EXPECT_EQ(party->GetTotalINT(), t.intel);
    EXPECT_NEAR(party->GetTotalSPD(), t.spd, 1e-4);
    EXPECT_EQ(party->GetValueLabel(0)->getString(), Defaults::GetMoneyNumString(t.str, 15));
    EXPECT_EQ(party->GetValueLabel(1)->getString(), Defaults::GetMoneyNumString(t.hp, 15));
    EXPECT_EQ(party->GetValueLabel(2)->getString(), Defaults::GetMoneyNumString(t.intel, 15));
}

// A press is a toggle: the first chooses the item and the next takes it back. It goes through a
// real tap, so a disabled button ignores it.
void Press(ConfirmPartyLayer* party, int item) {
    zrtest::tapNode(party->GetItemButton(item));
}

// This is the condition the starts wait for, and the one that shows a failed start led nowhere.
bool Battling() {
    return StoryBattleScene::GetRunningBattle() != nullptr;
}

// The veteran's world, built by the test (a case of a table builds its own);
// OpenBreach opens the breach's party screen in it.
class ConfirmParty : public ::testing::Test {
protected:
    // The old world is gone completely before the next is built, so two never exist at once. An
    // ASSERT in here ends just this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void OpenWorld() {
        w.reset();
        w.emplace();
        ASSERT_TRUE(w->ready);
    }
    void OpenBreach() {
        // The old screen belonged to the world about to be destroyed, so the pointer is cleared
        // first and does not dangle if opening fails.
        party = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenWorld());
        party = w->openBreachParty();
        ASSERT_NE(party, nullptr);
        data = w->data();
        silver = data->mem_silv;
    }

    // party and data point into this world and are no longer valid once it is reset; OpenBreach
    // fetches both again.
    std::optional<StoryWorld> w;
    ConfirmPartyLayer* party = nullptr;
    ZRGameData* data = nullptr;
    // The silver when the screen opened.
    int silver = 0;
};

TEST_F(ConfirmParty, TotalsAreTheDecksAndTheAllysAndTheItemsRaiseEveryCard) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    // Five deck cards and the ally. A deck with an empty slot would still add up, but would test
    // less.
    ASSERT_EQ(Party(data).size(), 6u);
    const Totals plain = Expected(data, false, false);
    ExpectTotals(party, plain);
    struct Case {
        std::vector<int> items;
        bool strUp, hpUp;
    };
    // Each case presses its items, compares, then presses them again to return to the plain
    // totals, so the next case starts with nothing chosen.
    for (const Case& c : {Case{{0}, true, false}, Case{{1}, false, true}, Case{{0, 1}, true, true}}) {
        SCOPED_TRACE(c.items.size() == 2 ? "both" : c.items[0] == 0 ? "STR up" : "HP up");
        for (int item : c.items)
            Press(party, item);
        ExpectTotals(party, Expected(data, c.strUp, c.hpUp));
        // The boost includes the ally's share, as the battle applies it.
        if (c.strUp) {
            // The right side is the total if the ally were left out of the boost. The real one is
            // higher by 5% of the ally's STR, so the comparison fails as soon as the ally's share
            // is dropped.
            EXPECT_GT(party->GetTotalSTR(),
                      static_cast<int>((plain.str - g_StoryBattleData.m_FriendData.GetSTR()) * 1.05) +
                          g_StoryBattleData.m_FriendData.GetSTR());
        }
        for (int item : c.items)
            Press(party, item);
        ExpectTotals(party, plain);
    }
}

TEST_F(ConfirmParty, ItemPricesArePreviewedAndGreyWhatTheSilverLeftCannotPay) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    // The silver is changed behind the screen's back, so each button has to be checked again by
    // hand before its state is right.
    data->mem_silv = 700;
    for (int item = 0; item < 4; ++item)
        party->CheckItemUsable(party->GetItemButton(item));
    // Besides collecting which buttons are enabled, this checks that the colour agrees with the
    // state: white when enabled, dark grey when not.
    auto usable = [&] {
        std::vector<bool> out;
        for (int item = 0; item < 4; ++item) {
            gx::ControlButton* b = party->GetItemButton(item);
            out.push_back(b->isEnabled());
            EXPECT_EQ(b->getColor(), b->isEnabled() ? gx::Color3B::white() : gx::Color3B(80, 80, 80)) << item;
        }
        return out;
    };
    // 700 pays for any single item.
    EXPECT_EQ(usable(), (std::vector<bool>{true, true, true, true}));
    Press(party, 0);
    EXPECT_TRUE(party->IsItemSelected(0));
    EXPECT_EQ(party->GetSpent(), 400);
    EXPECT_EQ(data->mem_silv, 700) << "a preview: nothing is taken here";
    // With 400 spent, 300 is left: too little for item 1 at 400, enough for items 2 and 3. Item 0
    // stays enabled because a chosen item must remain free to be taken back.
    EXPECT_EQ(usable(), (std::vector<bool>{true, false, true, true}));
    Press(party, 2);
    EXPECT_EQ(party->GetSpent(), 700);
    // Item 2 costs 300 and brings the silver left to 0, so everything not chosen turns grey.
    EXPECT_EQ(usable(), (std::vector<bool>{true, false, true, false}));
    Press(party, 3);
    EXPECT_FALSE(party->IsItemSelected(3)) << "a greyed item cannot be chosen";
    Press(party, 0);
    Press(party, 2);
    EXPECT_EQ(party->GetSpent(), 0);
    EXPECT_EQ(usable(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(data->mem_silv, 700);

    // Back after choosing two items: the silver was never taken.
    Press(party, 0);
    Press(party, 3);
    zrtest::tapNode(party->GetBackButton());
    w->step();
    EXPECT_EQ(data->mem_silv, 700);
    // Leaving must also clear the chosen items in the player's data, or they would still be set
    // for a later battle.
    for (bool item : data->m_bBattleItem)
        EXPECT_FALSE(item);
}

TEST_F(ConfirmParty, TheBalloonTellsOfTheLastItemChosen) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    EXPECT_FALSE(party->GetBalloonPointer()->isVisible());
    auto pointsAt = [&](int item) {
        EXPECT_TRUE(party->GetBalloonPointer()->isVisible());
        // Buttons stand 142 apart, so the pointer is at x -255 for item 0 and at 29 for item 2.
        EXPECT_FLOAT_EQ(party->GetBalloonPointer()->getPositionX(), 142.0f * item - 215 - 40);
        EXPECT_EQ(party->GetBalloonLabel()->getString(), T(1125 + item));
    };
    Press(party, 0);
    pointsAt(0);
    Press(party, 2);
    pointsAt(2);
    // The order of choosing is kept as a list, and the balloon follows its last entry. That is why
    // taking item 2 back makes it point at item 0 again instead of hiding.
    EXPECT_EQ(party->GetSelectionOrder(), (std::vector<int>{0, 2}));
    Press(party, 2);
    pointsAt(0);
    Press(party, 0);
    EXPECT_FALSE(party->GetBalloonPointer()->isVisible());
    EXPECT_EQ(party->GetBalloonLabel()->getString(), "");
    EXPECT_TRUE(party->GetSelectionOrder().empty());
}

// The request names the items and the server's reply carries the new balance, so the silver falls
// only once the start has succeeded.
TEST_F(ConfirmParty, OKStartsTheBattleOnceAndTheServerTakesTheItemsPrice) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    Press(party, 0);
    Press(party, 2);
    // Opening the hub and the screen has sent requests already; clearing the record leaves just
    // what OK causes.
    w->server().clearRecord();
    zrtest::tapNode(party->GetOKButton());
    // The second tap lands while the start is under way and must not send another request, which
    // the count of one below proves.
    zrtest::tapNode(party->GetOKButton());
    EXPECT_TRUE(party->IsStarting());
    const std::string voice = SoundEffect::Player().GetLastVoice();
    // Any of the voices in kVoices will do, as the test does not fix which one is played.
    EXPECT_TRUE(std::any_of(std::begin(ConfirmPartyLayer::kVoices), std::end(ConfirmPartyLayer::kVoices),
                            [&](int v) { return SoundEffect::VoicePath(v, data->GetVoiceLocal()) == voice; }))
        << voice;
    EXPECT_TRUE(w->advanceUntilReplies(Battling, 5.0f));
    EXPECT_TRUE(w->server().requestsTo(kDeckSave).empty()) << "the deck did not change";
    const auto sent = w->server().requestsTo(kStart);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_chapno"), "3");
    EXPECT_EQ(sent[0].field("fm_sectno"), "2");
    EXPECT_EQ(sent[0].field("fm_frdsq"), "4471");
    // Items are numbered from 1 in the request and joined with a bar, so the indices 0 and 2
    // become 1 and 3.
    EXPECT_EQ(sent[0].field("fm_item"), "1|3");
    // The server took both prices and confirmed both items.
    EXPECT_EQ(data->mem_silv, silver - 700);
    EXPECT_EQ(std::vector<bool>(std::begin(data->m_bBattleItem), std::end(data->m_bBattleItem)),
              (std::vector<bool>{true, false, true, false}));
}

TEST_F(ConfirmParty, AFailedStartTakesNothingAndOKWorksAgain) {
    struct Case {
        const char* name;
        Fault fault;
        // Times the server took the price: a reply cut short came from a
        // start the server had made.
        int charged;
    };
    // The faults differ in whether the server did its work. In the first three the start was not
    // made and the price is taken once, by the second try. With the reply cut short the first
    // start was charged too, so the balance in the second reply is lower by 800.
    const Case cases[] = {
        {"server error", Fault::httpStatus(500), 1},
        {"not JSON", Fault::notJson(), 1},
        {"refused", Fault::httpStatus(200, R"({"result":-3011})"), 1},
        {"cut short", Fault::cutBody(20), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenBreach());
        Press(party, 1);
        // Without always() the fault hits one request, so the second tap on OK gets through.
        w->server().injectFault(kStart, c.fault);
        zrtest::tapNode(party->GetOKButton());
        // No battle is coming, so a fixed second is run instead of waiting for one.
        w->advance(1.0f);
        EXPECT_FALSE(Battling());
        EXPECT_NE(zrtest::findNode<BattleMsgBoxLayer>(w->scene()), nullptr) << "the start's own box";
        // This holds even for the reply cut short: the screen takes its silver from a complete
        // reply, never from its own sum.
        EXPECT_EQ(data->mem_silv, silver);
        EXPECT_FALSE(party->IsStarting());
        EXPECT_NE(party->getParent(), nullptr) << "the screen stays";
        // The boxes lie over the screen and have to go before OK can be tapped again.
        for (BattleMsgBoxLayer* box : zrtest::findNodes<BattleMsgBoxLayer>(w->scene()))
            box->removeFromParent();
        zrtest::tapNode(party->GetOKButton());
        EXPECT_TRUE(w->advanceUntilReplies(Battling, 5.0f));
        EXPECT_EQ(w->server().requestsTo(kStart).size(), 2u);
        EXPECT_EQ(data->mem_silv, silver - 400 * c.charged) << "the balance the server gives";
    }
}

TEST_F(ConfirmParty, ASwitchedDeckIsSavedBeforeTheBattleStarts) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    ASSERT_EQ(data->m_nCurDeck, 1);
    zrtest::tapNode(party->GetDeckButton(0));
    EXPECT_EQ(data->m_nCurDeck, 0);
    EXPECT_TRUE(party->GetDeckButton(0)->isSelected());
    EXPECT_FALSE(party->GetDeckButton(1)->isSelected());
    // Expected reads the current deck, so this compares with deck 0 and shows that the totals were
    // worked out again after the switch.
    ExpectTotals(party, Expected(data, false, false));
    w->server().clearRecord();
    zrtest::tapNode(party->GetOKButton());
    EXPECT_TRUE(w->advanceUntilReplies(Battling, 5.0f));
    std::vector<std::string> paths;
    for (const auto& r : w->server().requests())
        if (r.path == kDeckSave || r.path == kStart)
            paths.push_back(r.path + " " + r.body);
    // Path and body are kept together in sending order, so the save has to come before the start.
    // The deck number counts from 1, so tab 0 is sent as 1, and fm_item stands without a value
    // when no item is chosen.
    EXPECT_EQ(paths, (std::vector<std::string>{std::string(kDeckSave) + " fm_select_num=1",
                                               std::string(kStart) +
                                                   " fm_chapno=3&fm_sectno=2&fm_frdsq=4471&fm_item"}));
    EXPECT_EQ(data->m_nCurDeck, 0);
}

// The start waits for the deck save, because the server would otherwise fight with the deck it
// still has. Until the save succeeds no start is sent and no silver is taken.
TEST_F(ConfirmParty, AFailedDeckSaveHoldsTheBattleBackUntilARetrySavesIt) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    zrtest::tapNode(party->GetDeckButton(0));
    Press(party, 0);
    // always() makes the automatic retry fail as well, which is what brings up the box.
    w->server().injectFault(kDeckSave, Fault::httpStatus(500).always());
    w->server().clearRecord();
    zrtest::tapNode(party->GetOKButton());
    // One retry of its own, then the box.
    EXPECT_TRUE(w->advanceUntilReplies([&] { return layerMsgBox::s_playerMsgBox != nullptr; }, 5.0f));
    EXPECT_EQ(w->boxTitle(), T(3557));
    EXPECT_EQ(w->server().requestsTo(kDeckSave).size(), 2u);
    EXPECT_TRUE(w->server().requestsTo(kStart).empty());
    EXPECT_FALSE(Battling());
    EXPECT_EQ(data->mem_silv, silver);
    // A tap on OK behind the box must not begin a second save, so the count stays at two.
    zrtest::tapNode(party->GetOKButton());
    EXPECT_EQ(w->server().requestsTo(kDeckSave).size(), 2u) << "the start is under way already";
    w->server().clearFaults(kDeckSave);
    // The box's first button sends the save again; with the fault cleared it passes, and the start
    // follows by itself without another OK.
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    EXPECT_TRUE(w->advanceUntilReplies(Battling, 5.0f));
    EXPECT_EQ(w->server().requestsTo(kStart).size(), 1u);
    EXPECT_EQ(data->mem_silv, silver - 400);
}

// A tab switch changes the deck on the client only. Leaving without a battle has to undo it, or
// the client would show deck 2 while the server still has deck 1; this is done locally, without a
// request.
TEST_F(ConfirmParty, LeavingAfterADeckSwitchPutsTheServersDeckBack) {
    for (bool byHub : {false, true}) {
        SCOPED_TRACE(byHub ? "the hub switches" : "back");
        ASSERT_NO_FATAL_FAILURE(OpenBreach());
        zrtest::tapNode(party->GetDeckButton(2));
        EXPECT_EQ(data->m_nCurDeck, 2);
        w->server().clearRecord();
        // The hub can replace the screen without its back button, so putting the deck back must
        // not depend on that button alone.
        if (byHub)
            g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
        else
            zrtest::tapNode(party->GetBackButton());
        w->step();
        EXPECT_EQ(data->m_nCurDeck, 1);
        EXPECT_FALSE(data->m_bDeckChanged);
        // The members of the restored deck have to be in place too, not just its number.
        EXPECT_NE(data->m_pDeckMember[1][0], nullptr);
        EXPECT_TRUE(w->server().requestsTo(kDeckSave).empty());
    }
}

// The request holds just the ally and the battle number, so the server never learns of the items.
// Their price and the seals are therefore taken on the client, and only after the start has been
// accepted.
TEST_F(ConfirmParty, ThePvPBossStartCarriesNoItemsAndPaysThemAndTheSealsOnceStarted) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "started");
        ASSERT_NO_FATAL_FAILURE(OpenWorld());
        w->openQuietHub(ESELECT_OFFICE_LAYER_NONE);
        StoryBattleData& b = g_StoryBattleData;
        b.m_eBattleKind = ESTORY_BATTLE_KIND_PVP_BOSS;
        b.m_nPvPBattleNo = 5;
        b.m_nPvPSealCost = 2;
        b.m_FriendData.frd_sq = 4471;
        b.m_FriendData.card_sq = 1014;
        party = ConfirmPartyLayer::create();
        ASSERT_NE(party, nullptr);
        w->scene()->addChild(party);
        w->step();
        data = w->data();
        silver = data->mem_silv;
        const int seals = data->mem_seal_cnt;
        EXPECT_TRUE(zrtest::findNodes<gx::Label>(party).size() > 0);
        // The flags are gathered over every label, since neither text has an accessor of its own;
        // the second looks for any text with the word of the chapter line.
        bool bossCaption = false, stage = false;
        for (gx::Label* label : zrtest::findNodes<gx::Label>(party)) {
            bossCaption |= label->getString() == T(1586);
            stage |= label->getString().find("Chapter") != std::string::npos;
        }
        EXPECT_TRUE(bossCaption);
        EXPECT_FALSE(stage) << "no chapter and section for the PvP boss";
        Press(party, 1);
        if (refused)
            w->server().injectFault(kPvPStart, Fault::httpStatus(200, R"({"result":-3011})"));
        w->server().clearRecord();
        zrtest::tapNode(party->GetOKButton());
        // For the refused start the wait ends with no battle, and the extra second below gives the
        // screen time to handle the reply.
        EXPECT_EQ(w->advanceUntilReplies(Battling, 5.0f), !refused);
        if (refused)
            w->advance(1.0f);
        const auto sent = w->server().requestsTo(kPvPStart);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "fm_frdsq=4471&fm_batno=5");
        EXPECT_EQ(data->mem_silv, refused ? silver : silver - 400);
        // The seal cost of 2 set above, taken together with the 400 for item 1.
        EXPECT_EQ(data->mem_seal_cnt, refused ? seals : seals - 2);
        EXPECT_EQ(b.m_bBackToPvPList, !refused);
        // The chosen item stays marked even when the start is refused, so the player can try again
        // without choosing it anew.
        EXPECT_EQ(std::vector<bool>(std::begin(data->m_bBattleItem), std::end(data->m_bBattleItem)),
                  (std::vector<bool>{false, true, false, false}));
    }
}

TEST_F(ConfirmParty, ACardPictureOpensItsSheetButNotDuringTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    struct Case {
        int slot;
        int card;
    };
    // The leader is looked up instead of written as a number, so the case holds for whatever card
    // stands in the first slot of deck 1.
    const int leader = w->data()->GetCardDataBySlotNo(1, 0)->card_sq;
    for (const Case& c : {Case{ConfirmPartyLayer::kAllySlot, 1014}, Case{0, leader}}) {
        zrtest::tapNode(party->GetCardPicture(c.slot));
        w->step();
        auto* sheet = zrtest::findNode<CardDetailLayer>(party);
        ASSERT_NE(sheet, nullptr) << c.slot;
        EXPECT_EQ(sheet->GetCard().card_sq, c.card);
        // The sheet covers the party screen, so it has to go before the next picture can be
        // tapped.
        sheet->removeFromParent();
    }
    // The tutorial manager is global. The check before Destroy is an EXPECT, which does not end
    // the test, so the manager is removed even when it fails and cannot block taps in later cases.
    ZRTutorialMgr::Create();
    zrtest::tapNode(party->GetCardPicture(0));
    w->step();
    EXPECT_EQ(zrtest::findNode<CardDetailLayer>(party), nullptr);
    ZRTutorialMgr::Destroy();
}

// The expected texts are built from the data in the order of the screen, the name and then the
// explanation of each bonus. A bonus counts only when its state says that the deck completes it.
TEST_F(ConfirmParty, TheDecksCompleteTeamBonusesAreNamed) {
    ASSERT_NO_FATAL_FAILURE(OpenBreach());
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) {
        const STeamBonus* bonus = data->GetTeamBonus(i);
        const TEAMBONUS_DATA* row = data->GetTeamBonusData(i);
        if (bonus && row && bonus->nState == STeamBonus::STATE_IN_DECK) {
            expected.push_back(T(row->bonus_nm_sq));
            expected.push_back(T(row->bonus_expl_sq));
        }
    }
    // Without this check a deck that completes no bonus would compare two empty lists and pass.
    ASSERT_FALSE(expected.empty()) << "the veteran's deck completes a bonus";
    std::vector<std::string> shown;
    for (gx::Label* label : party->GetBonusLabels())
        shown.push_back(label->getString());
    EXPECT_EQ(shown, expected);
}

} // namespace
