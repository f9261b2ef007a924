// The general upgrades against the stand-in server: the power-up (its
// result for each critical value, a failed power-up, a critical without a
// stamp that still ends), the HP-up (silver from the reply, never below
// zero), the composition (the cards consumed, the new one revealed, a
// rarity without a banner that still gives the bars back) and, for each, a
// failed request that leaves a usable screen with its box and nothing paid.

#include "GeneralsWorld.h"

#include "MsgBoxText.h"
#include "ZRTextFill.h"
#include "data/ZRTreasureData.h"
#include "generals/layerCompose.h"
#include "generals/layerHPUp.h"
#include "generals/layerPowerUp.h"
#include "generals/layerResultGeneralUp.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/DisplayText.h"

#include "zrserver/Fault.h"

#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::GeneralsWorld;

// The tests register their stubbed replies and faults under these paths, so they have to match the
// ones the screens request.
constexpr const char* kPowerUp = "/commander/StatSTR_Set.php";
constexpr const char* kHPUp = "/commander/StatHP_Set.php";
constexpr const char* kCompose = "/commander/CardCompose_Set.php";

// One way for a request to fail. The reply is registered along with the fault, so a case can
// either break the transport or let a refusal through.
struct FailCase {
    const char* name;
    zrserver::Fault fault;
    const char* reply;
    int textId; // 3665 the network box, else the refusal's text
};
// The three network cases carry a reply that would succeed, so a fault that did not take hold
// would show up as a paid upgrade. The refusal is delayed by 0 and arrives as written: result
// -3554 must show text 3554, the code without its sign.
const FailCase kFailures[] = {
    {"server error", zrserver::Fault::httpStatus(500), R"({"result":1})", 3665},
    {"dropped", zrserver::Fault::drop(), R"({"result":1})", 3665},
    {"not JSON", zrserver::Fault::notJson(), R"({"result":1})", 3665},
    {"refused", zrserver::Fault::delay(0), R"({"result":-3554})", 3554},
};

// Each failure in turn on a fresh world: `open` makes the screen with
// `path` failing, `send` starts its request; once it settles the case's box
// is up and `check` looks at what is left.
template <class Open, class Send, class Check>
void EachFailure(const char* path, Open open, Send send, Check check) {
    // The world is built inside the loop, so cards, treasures and requests of one failure are not
    // carried in its object to the next.
    for (const FailCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        // Reply and fault are both in place before the screen is made, so a request sent on
        // opening would meet them too.
        w.s.w.server().addJson(path, c.reply);
        w.s.w.server().injectFault(path, c.fault);
        auto* screen = open(w);
        // A fatal assertion only returns from this function, which is why it must return void. It
        // also skips the failures still to come in the table.
        ASSERT_NE(screen, nullptr);
        send(screen);
        w.s.w.settleRequests();
        w.s.w.advance(0.2f);
        // The expected words come from the same text lookup by id, so rewording a text needs no
        // change here.
        EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(c.textId));
        check(w, screen);
    }
}

// `send` makes exactly one request, whose body is `body`.
template <class Send>
testing::AssertionResult SendsOne(GeneralsWorld& w, Send send, const std::string& body) {
    // Requests made while the world or the screen was set up are dropped here, so the count below
    // belongs to `send` alone.
    w.s.w.server().clearRecord();
    send();
    w.s.w.settleRequests();
    const auto& requests = w.s.w.server().requests();
    // The count is checked first because the body check reads requests[0], which does not exist
    // when nothing was sent. Two requests fail as well, which catches a double send.
    if (requests.size() != 1)
        return testing::AssertionFailure() << requests.size() << " requests";
    // The whole body is compared as a string, so the order of the fields counts as well as their
    // values.
    if (requests[0].body != body)
        return testing::AssertionFailure() << "body " << requests[0].body;
    return testing::AssertionSuccess();
}

// General 11 (rarity 3, STR 200 of 400) with two of treasure 1 (a grade-3
// weapon, 15 a copy) chosen, one to spend, on a power-up screen.
layerPowerUp* PowerUpScreen(GeneralsWorld& w) {
    // The screen takes its general, treasure and count from the shared game data, not from
    // arguments. All three are set before create, since the preview test reads the labels with no
    // further call.
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pSelectCard = w.card({.mc_sq = 11, .rarity = 3});
    // Emptied first so that at(0) below is the treasure just added.
    d->m_pTreasureList->clear();
    d->AddTreasureData(1, 2);
    d->SetSelectTreasureData(d->m_pTreasureList->at(0));
    d->m_nSelectTreasureCnt = 1;
    layerPowerUp* screen = layerPowerUp::create(ELAYER_POWER_UP_TYPE_GENERAL_LIST);
    // A null screen is handed back instead of asserted, because this function returns a value. The
    // callers check it.
    if (screen)
        w.s.street->addChild(screen, 50);
    return screen;
}

// One copy of 15 on STR 200 gives 215, well under the limit of 400, so the gain is shown uncut.
// The treasure's grade 3 is not below the general's rarity 3, hence the full rate.
TEST(PowerUp, ThePreviewShowsTheGainTheRateAndTheCount) {
    GeneralsWorld w;
    layerPowerUp* screen = PowerUpScreen(w);
    ASSERT_NE(screen, nullptr);
    // A stat treasure puts the screen in mode 0; the awakening test expects 1 for its treasure.
    EXPECT_EQ(screen->GetMode(), 0);
    EXPECT_EQ(screen->GetCurrentLabel()->getString(), "200/400");
    EXPECT_EQ(screen->GetNewLabel()->getString(), "215 (+15)");
    EXPECT_EQ(screen->GetRateLabel()->getString(), "100%");
    EXPECT_EQ(screen->GetCountLabel()->getString(), "1");
    EXPECT_EQ(screen->GetHintSet(), 1) << "the weapon hints";
}

// Follows a power-up from the tap through the reply and the result view to the OK button. The data
// is checked before the buttons because the result appears while the screen may still count as
// upgrading.
TEST(PowerUp, EachCriticalValueEndsInItsResultAndGivesTheButtonsBack) {
    // plusStr is the gain the server reports with the critical already in it: 15 a copy gives 22
    // at 1.5 (22.5 cut down), 30 at 2.0 and 18 at 1.2. A critical of 0 with no gain stands for a
    // failed power-up. An empty stamp means that no stamp node is expected.
    struct Case {
        const char* critical;
        const char* plusStr;
        int kind;
        const char* stamp;
    };
    // 1.2 and 3.0 have no stamp: the doors still open.
    const Case cases[] = {
        {"1.0", "15", EUPGRADE_KIND_STAT, "icon_112"}, {"1.5", "22", EUPGRADE_KIND_STAT, "icon_113"},
        {"2.0", "30", EUPGRADE_KIND_STAT, "icon_114"}, {"1.2", "18", EUPGRADE_KIND_STAT, ""},
        {"3.0", "45", EUPGRADE_KIND_STAT, ""},         {"0", "0", EUPGRADE_KIND_FAILED, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.critical);
        GeneralsWorld w;
        // The numbers travel as JSON strings, so the screen has to convert them.
        w.s.w.server().addJson(kPowerUp, std::string(R"({"result":1,"plus_str":")") + c.plusStr +
                                             R"(","plus_int":"0","minus_spd":"0","critical":")" + c.critical +
                                             R"(","success_cnt":"1"})");
        layerPowerUp* screen = PowerUpScreen(w);
        ASSERT_NE(screen, nullptr);
        // The body names general 11, treasure 1 and the chosen count of 1, not the two copies
        // owned.
        ASSERT_TRUE(SendsOne(
            w, [&] { zrtest::tapNode(screen->GetUpgradeButton()); },
            "fm_mc_sq=11&fm_trea_sq=1&fm_trea_cnt=1"));
        // The result view comes some time after the reply. The wait is asserted because
        // GetResult() is dereferenced further down.
        ASSERT_TRUE(w.s.w.advanceUntil([&] { return screen->GetResult() != nullptr; }, 20));
        EXPECT_EQ(layerResultGeneralUp::s_eUpgradeKind, c.kind);
        EXPECT_STREQ(layerResultGeneralUp::StampName(layerResultGeneralUp::s_fResultValue), c.stamp);
        // The stamp node must exist exactly when the name is not empty, so 1.2, 3.0 and 0 must
        // leave it null.
        EXPECT_EQ(screen->GetResult()->GetStamp() != nullptr, *c.stamp != 0);
        ZRCardData* card = w.byMc(11);
        // The reported gain is added as it stands. At critical 1.5 the general ends at 200 + 22 =
        // 222; applying the critical once more would give 233.
        EXPECT_EQ(card->GetSTR(), 200 + std::stoi(c.plusStr));
        // Two copies less one leave the entry in the list with a count of 1. This holds for the
        // failed power-up too: the copy is spent although STR stays at 200.
        ASSERT_EQ(ZRGameData::GetInst()->m_pTreasureList->size(), 1u);
        EXPECT_EQ(ZRGameData::GetInst()->m_pTreasureList->at(0)->trea_cnt, 1) << "one copy spent";
        // The choice is dropped even though a copy is left, so the next power-up needs a new pick.
        EXPECT_EQ(ZRGameData::GetInst()->GetSelectTreasureData(), nullptr);
        // The doors open: the request ends and the buttons come back.
        ASSERT_TRUE(w.s.w.advanceUntil([&] { return !screen->IsUpgrading(); }, 20));
        EXPECT_TRUE(screen->GetUpgradeButton()->isEnabled());
        // The main button bar is a global object and not part of this screen, so its state is
        // checked apart from the screen's own button.
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        w.s.w.advance(objInfoUser::kSlideTime + 0.1f); // the top bar is home
        zrtest::tapNode(screen->GetResult()->GetOKButton());
        // The view is looked at again only after a step of time, which lets the closing run.
        w.s.w.advance(0.1f);
        EXPECT_EQ(screen->GetResult(), nullptr);
        EXPECT_TRUE(screen->GetTreasureButton()->isEnabled());
    }
}

// Both a broken connection and a refusal by the server must leave the data as it was before the
// tap.
TEST(PowerUp, AFailedRequestLeavesTheScreenUsableWithItsBoxAndNothingSpent) {
    EachFailure(
        kPowerUp, PowerUpScreen, [](layerPowerUp* s) { zrtest::tapNode(s->GetUpgradeButton()); },
        [](GeneralsWorld& w, layerPowerUp* screen) {
            ZRGameData* d = ZRGameData::GetInst();
            EXPECT_EQ(w.byMc(11)->GetSTR(), 200);
            EXPECT_EQ(d->m_pTreasureList->at(0)->trea_cnt, 2);
            // The same entry is compared by pointer: the choice survives, so the player can tap
            // again without picking anew.
            EXPECT_EQ(d->GetSelectTreasureData(), d->m_pTreasureList->at(0)) << "still chosen";
            EXPECT_FALSE(screen->IsUpgrading());
            EXPECT_EQ(screen->GetResult(), nullptr);
            EXPECT_TRUE(screen->GetUpgradeButton()->isEnabled());
            EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        });
}

// An awakening uses the same path as a stat power-up, but its reply carries a grade and a gold
// reward.
TEST(PowerUp, AnAwakeningRaisesTheGradeAndAddsTheGoldOnceNeverBelowZero) {
    struct Case {
        const char* name;
        const char* reply;
        int goldBefore, goldAfter;
    };
    // A balance in the reply replaces the gold held: 530, not 100 + 30 = 130 and not 530 + 30 =
    // 560. Without one the reward is added to the old gold, giving 130. A balance of -5 is held at
    // 0.
    const Case cases[] = {
        {"balance in the reply", R"({"result":1,"awk_grade":"2","get_gold":"30","mem_gold":"530"})", 100,
         530},
        {"no balance: the reward once", R"({"result":1,"awk_grade":"2","get_gold":"30"})", 100, 130},
        {"a negative balance", R"({"result":1,"awk_grade":"2","get_gold":"30","mem_gold":"-5"})", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        w.s.w.server().addJson(kPowerUp, c.reply);
        ZRGameData* d = ZRGameData::GetInst();
        d->mem_gold = c.goldBefore;
        d->m_pSelectCard = w.card({.mc_sq = 11, .rarity = 3});
        // The setup is done by hand because PowerUpScreen chooses treasure 1, which raises a stat.
        d->m_pTreasureList->clear();
        d->AddTreasureData(8, 1); // an awakening of grade 3
        d->SetSelectTreasureData(d->m_pTreasureList->at(0));
        d->m_nSelectTreasureCnt = 1;
        layerPowerUp* screen = layerPowerUp::create(ELAYER_POWER_UP_TYPE_GENERAL_LIST);
        ASSERT_NE(screen, nullptr);
        w.s.street->addChild(screen, 50);
        EXPECT_EQ(screen->GetMode(), 1);
        zrtest::tapNode(screen->GetUpgradeButton());
        w.s.w.settleRequests();
        EXPECT_EQ(w.byMc(11)->awk_grade, 2);
        // Checked as soon as the request has settled and before the result view is awaited, so the
        // gold must change with the reply and not with the animation.
        EXPECT_EQ(d->mem_gold, c.goldAfter);
        // Only one copy was owned, so the whole entry goes, where the stat test keeps one with a
        // count of 1.
        EXPECT_TRUE(d->m_pTreasureList->empty()) << "the last copy spent";
        ASSERT_TRUE(w.s.w.advanceUntil([&] { return screen->GetResult() != nullptr; }, 30));
        EXPECT_EQ(layerResultGeneralUp::s_eUpgradeKind, EUPGRADE_KIND_AWAKE);
        EXPECT_EQ(layerResultGeneralUp::s_nPrevValue, 1);
        EXPECT_EQ(layerResultGeneralUp::s_nCurValue, 2);
        w.s.w.advance(objInfoUser::kSlideTime + 0.1f); // the top bar is home
        zrtest::tapNode(screen->GetResult()->GetOKButton());
        w.s.w.advance(0.1f);
        // OK does not end the flow here, unlike after a stat power-up: the gold reward gets its
        // own popup on the screen.
        EXPECT_NE(screen->GetArchievement(), nullptr) << "the reward popup follows";
        // The screen is taken down while its world still stands, and the pointer is not used after
        // this.
        screen->removeFromParent();
        w.s.w.advance(0.1f);
    }
}

// General 11 (rarity 3, HP 900 of 1000) with generals 12 (rarity 1) and 13
// (rarity 2) as materials, on an HP-up screen in the street.
layerHPUp* HPUpScreen(GeneralsWorld& w, int silver) {
    // The order of the two materials matters: 12 is added first and becomes fm_submc1_sq, 13
    // follows as fm_submc2_sq. The silver is a parameter so that a test can put it above, at or
    // below the cost of 150.
    ZRGameData* d = ZRGameData::GetInst();
    d->m_pSelectCard = w.card({.mc_sq = 11, .rarity = 3, .hpShort = 100});
    d->AddMultiSelectCardData(w.card({.mc_sq = 12, .rarity = 1}));
    d->AddMultiSelectCardData(w.card({.mc_sq = 13, .rarity = 2}));
    d->mem_silv = silver;
    layerHPUp* screen = layerHPUp::create(ELAYER_HP_UP_TYPE_STREET);
    if (screen)
        w.s.street->addChild(screen, 50);
    return screen;
}

// Covers the payment, the loss of the materials and the return to an empty screen, with a
// different critical value in the replies.
TEST(HPUp, TheSilverComesFromTheReplyOrIsPaidOnceNeverBelowZero) {
    struct Case {
        const char* name;
        const char* reply;
        int silverBefore, silverAfter;
    };
    // The materials cost 150. A balance of 777 is taken as it is, although 1000 - 150 would be
    // 850; that sum counts only when the reply has no balance. A balance of -40 is held at 0, and
    // 150 silver pays the cost exactly, ending at 0.
    const Case cases[] = {
        {"balance in the reply", R"({"result":1,"plus_hp":"100","critical":"1.0","mem_silv":"777"})", 1000,
         777},
        {"no balance: the cost once", R"({"result":1,"plus_hp":"100","critical":"1.5"})", 1000, 850},
        {"a negative balance", R"({"result":1,"plus_hp":"100","critical":"2.0","mem_silv":"-40"})", 1000, 0},
        {"a critical without a stamp", R"({"result":1,"plus_hp":"100","critical":"1.7"})", 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        w.s.w.server().addJson(kHPUp, c.reply);
        layerHPUp* screen = HPUpScreen(w, c.silverBefore);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetCostLabel()->getString(), "150");
        ASSERT_TRUE(SendsOne(
            w, [&] { zrtest::tapNode(screen->GetUpgradeButton()); },
            "fm_mc_sq=11&fm_submc1_sq=12&fm_submc2_sq=13"));
        ZRGameData* d = ZRGameData::GetInst();
        EXPECT_EQ(d->mem_silv, c.silverAfter);
        // HP ends at 1000 for criticals 1.0, 1.5, 1.7 and 2.0 alike: the critical does not scale
        // plus_hp a second time.
        EXPECT_EQ(w.byMc(11)->GetHP(), 1000) << "the new total bonus";
        EXPECT_EQ(w.byMc(12), nullptr);
        EXPECT_EQ(w.byMc(13), nullptr);
        // The selection holds pointers to cards, so it has to be emptied once the materials are
        // gone from the game data.
        EXPECT_TRUE(d->m_vecMultiSelect.empty());
        ASSERT_TRUE(w.s.w.advanceUntil([&] { return screen->GetResult() != nullptr; }, 30));
        EXPECT_EQ(layerResultGeneralUp::s_eUpgradeKind, EUPGRADE_KIND_HP);
        // The view shows the HP before and after, so the old value must be kept from before the
        // reply was applied.
        EXPECT_EQ(layerResultGeneralUp::s_nPrevValue, 900);
        EXPECT_EQ(layerResultGeneralUp::s_nCurValue, 1000);
        zrtest::tapNode(screen->GetResult()->GetOKButton());
        w.s.w.advance(1.0f);
        EXPECT_EQ(screen->GetResult(), nullptr);
        // With the materials used up the cost falls back to 0, while the button stays enabled for
        // the next choice.
        EXPECT_EQ(screen->GetCostLabel()->getString(), "0");
        EXPECT_TRUE(screen->GetUpgradeButton()->isEnabled());
    }
}

TEST(HPUp, AFailedRequestLeavesTheScreenUsableWithItsBoxAndNothingPaid) {
    // HPUpScreen needs the silver as well, so a lambda fits it to the one-argument `open` that
    // EachFailure calls.
    EachFailure(
        kHPUp, [](GeneralsWorld& w) { return HPUpScreen(w, 1000); },
        [](layerHPUp* s) { zrtest::tapNode(s->GetUpgradeButton()); },
        [](GeneralsWorld& w, layerHPUp* screen) {
            ZRGameData* d = ZRGameData::GetInst();
            EXPECT_EQ(d->mem_silv, 1000);
            EXPECT_EQ(w.byMc(11)->GetHP(), 900);
            EXPECT_NE(w.byMc(12), nullptr);
            // Both materials stay selected, so the same HP-up can be sent again at once.
            EXPECT_EQ(d->m_vecMultiSelect.size(), 2u) << "still chosen";
            EXPECT_EQ(screen->GetResult(), nullptr);
            EXPECT_FALSE(screen->IsRequesting());
        });
}

// 100 silver against a cost of 150 leaves 50 missing, and that amount is filled into the box's
// text. The screen must find this out before it sends anything.
TEST(HPUp, TheChecksShowTheirBoxAndSendNothing) {
    GeneralsWorld w;
    layerHPUp* screen = HPUpScreen(w, 100);
    ASSERT_NE(screen, nullptr);
    w.s.w.server().clearRecord();
    zrtest::tapNode(screen->GetUpgradeButton());
    // Settling first gives a request that was wrongly sent the time to be recorded; otherwise the
    // empty record would prove little.
    w.s.w.settleRequests();
    EXPECT_EQ(zrtest::boxText(), ZRUTIL::FillText(ZRUI::DisplayText(3615), {50}));
    EXPECT_TRUE(w.s.w.server().requests().empty());
}

TEST(HPUp, AGeneralOfAnyDeckIsNeverConsumed) {
    for (int deck : {0, 1, 2}) {
        SCOPED_TRACE("deck " + std::to_string(deck));
        GeneralsWorld w;
        layerHPUp* screen = HPUpScreen(w, 1000);
        ASSERT_NE(screen, nullptr);
        ZRGameData* d = ZRGameData::GetInst();
        d->m_vecMultiSelect.erase(d->m_vecMultiSelect.begin()); // 13 alone
        // The general joins the deck after it was chosen and after the screen was built, so the
        // check has to happen at the tap and not only when materials are picked.
        w.deck(deck, {13});
        w.s.w.server().clearRecord();
        zrtest::tapNode(screen->GetUpgradeButton());
        w.s.w.settleRequests();
        EXPECT_TRUE(w.s.w.server().requests().empty());
        // The only material drops out because of its deck, so the box speaks of missing material,
        // with no card or silver lost.
        EXPECT_EQ(zrtest::boxText(), ZRUI::DisplayText(3522)) << "no material left";
        EXPECT_NE(w.byMc(13), nullptr);
        EXPECT_EQ(d->mem_silv, 1000);
    }
}

// Here the screen is opened as the street's own page instead of being added as a child, because
// its buttons change the street's page.
TEST(HPUp, OnTheStreetPageTheBackAndThePortraitLeadOn) {
    GeneralsWorld w;
    w.card({.mc_sq = 11});
    ZRGameData::GetInst()->m_pSelectCard = w.byMc(11);
    w.s.open(ELAYER_NAME_STREET_HP_UP);
    auto* screen = dynamic_cast<layerHPUp*>(w.s.street->GetPage());
    // The cast gives null when the street shows some other page, so this also proves that the
    // HP-up page was opened.
    ASSERT_NE(screen, nullptr);
    zrtest::tapNode(screen->GetPortraitButton());
    w.s.w.settleRequests();
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_GENERAL_LIST)
        << "to choose another general";
    // The portrait has led away from the page, so it is opened again and the pointer fetched anew;
    // the old one belongs to the page that was left.
    w.s.open(ELAYER_NAME_STREET_HP_UP);
    screen = dynamic_cast<layerHPUp*>(w.s.street->GetPage());
    ASSERT_NE(screen, nullptr);
    zrtest::tapNode(screen->GetBackButton());
    w.s.w.settleRequests();
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
}

// Generals 21 and 22 in the compose screen's slots.
layerCompose* ComposeScreen(GeneralsWorld& w) {
    // Fills the slots through the screen's own steps: a card goes into m_pSelectCard, and
    // SetFrameSprite puts it in the slot of the active side. General 21 lands on the left and 22
    // on the right.
    ZRGameData* d = ZRGameData::GetInst();
    w.card({.mc_sq = 21, .grade = 3});
    w.card({.mc_sq = 22, .grade = 3});
    layerCompose* screen = layerCompose::create(ELAYER_COMPOSE_TYPE_STREET);
    if (!screen)
        return nullptr;
    w.s.street->addChild(screen, 50);
    for (int side = 0; side < 2; ++side) {
        d->m_pSelectCard = w.byMc(21 + side);
        screen->ClearPartner();
        // A new screen starts on the left, so only the second round has to switch sides. The
        // switch also opens the list of generals, which is removed below.
        if (side == 1)
            screen->BtnGeneral(screen->GetSlotButton(1), 1);
        screen->FrameBackEnable(true);
        // The list of the right side would be on top: the pick goes in directly.
        for (gx::Node* child : screen->getChildren())
            if (dynamic_cast<layerGeneralList*>(child))
                child->removeFromParent();
        // Called once for a side: a second call with the same card would empty the slot again.
        screen->SetFrameSprite();
    }
    return screen;
}

// Only the rarity varies. The new general's mc_sq is fixed at 50102, which is the number the test
// looks it up by.
std::string NewCardReply(int rarity) {
    return R"({"result":1,"card_data":{"card_sq":"1006","card_nm_sq":"2001006","card_img":"card_1006",)"
           R"("card_affil":"ZAWEI","card_rarity":")" +
           std::to_string(rarity) + R"(","mc_sq":"50102","awk_grade":"1","first_hp":"1600"}})";
}

TEST(Compose, TheTwoGoAndTheNewGeneralIsRevealedWhateverItsRarity) {
    // 3 and 6 lie in the range 1 to 6 that has banners; 0 and 9 lie on either side of it and must
    // still reach the end of the reveal.
    for (int rarity : {3, 6, 0, 9}) {
        SCOPED_TRACE("rarity " + std::to_string(rarity));
        GeneralsWorld w;
        w.s.w.server().addJson(kCompose, NewCardReply(rarity));
        layerCompose* screen = ComposeScreen(w);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetSlotCard(0), w.byMc(21));
        ASSERT_EQ(screen->GetSlotCard(1), w.byMc(22));
        ASSERT_TRUE(screen->GetComposeButton()->isEnabled());
        // The handler is called directly, without a tap. The left slot goes out as fm_mc_sq and
        // the right one as fm_mc_sq2.
        ASSERT_TRUE(SendsOne(
            w, [&] { screen->BtnCompose(nullptr, 32); }, "fm_mc_sq=21&fm_mc_sq2=22"));
        ZRGameData* d = ZRGameData::GetInst();
        EXPECT_EQ(w.byMc(21), nullptr);
        EXPECT_EQ(w.byMc(22), nullptr);
        ASSERT_NE(w.byMc(50102), nullptr);
        EXPECT_TRUE(w.byMc(50102)->is_new);
        EXPECT_EQ(d->m_pSelectCardDatas[0], w.byMc(50102));
        // For a rarity from 1 to 6 both the banner node and its name must be there. For 0 and 9 it
        // is enough that one of them is missing.
        EXPECT_EQ(screen->GetBanner(0) != nullptr && !layerCompose::RarityBanner(rarity).empty(),
                  rarity >= 1 && rarity <= 6);
        // The reveal ends in the result view and gives the bars back.
        ASSERT_TRUE(w.s.w.advanceUntil([&] { return !screen->IsRevealing(); }, 30));
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        EXPECT_NE(zrtest::findNode<layerGeneralDetailView>(screen), nullptr);
        // Both generals were consumed, so the button stays off until two new ones are picked.
        EXPECT_FALSE(screen->GetComposeButton()->isEnabled());
    }
}

TEST(Compose, AFailedRequestKeepsBothGeneralsInTheirSlots) {
    EachFailure(
        kCompose, ComposeScreen, [](layerCompose* s) { s->BtnCompose(nullptr, 32); },
        [](GeneralsWorld& w, layerCompose* screen) {
            EXPECT_NE(w.byMc(21), nullptr);
            EXPECT_NE(w.byMc(22), nullptr);
            // The slots must still point to the very cards in the game data, so the compose can be
            // tried again as it stands.
            EXPECT_EQ(screen->GetSlotCard(0), w.byMc(21));
            EXPECT_EQ(screen->GetSlotCard(1), w.byMc(22));
            EXPECT_TRUE(screen->GetComposeButton()->isEnabled());
            EXPECT_FALSE(screen->IsRevealing());
            EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        });
}

TEST(Compose, AGeneralOfAnyDeckTakesNoSlot) {
    for (int deck : {0, 1, 2}) {
        SCOPED_TRACE("deck " + std::to_string(deck));
        GeneralsWorld w;
        // Made with the same values as the generals that ComposeScreen places, so the deck is what
        // keeps this one out.
        w.card({.mc_sq = 31, .grade = 3});
        w.deck(deck, {31});
        layerCompose* screen = layerCompose::create(ELAYER_COMPOSE_TYPE_STREET);
        ASSERT_NE(screen, nullptr);
        w.s.street->addChild(screen, 50);
        ZRGameData::GetInst()->m_pSelectCard = w.byMc(31);
        // The pick goes in directly on a fresh screen, so the left slot is the one that would have
        // taken it.
        screen->SetFrameSprite();
        EXPECT_EQ(screen->GetSlotCard(0), nullptr);
        EXPECT_TRUE(ZRGameData::GetInst()->m_vecMultiSelect.empty());
    }
}

// Starts with 21 on the left and 22 on the right. The same SetFrameSprite call places, moves or
// removes a card, depending on where the chosen one already sits.
TEST(Compose, PickingTheOtherSlotsCardMovesItAndPickingTheSameEmptiesIt) {
    GeneralsWorld w;
    layerCompose* screen = ComposeScreen(w);
    ASSERT_NE(screen, nullptr);
    ZRGameData* d = ZRGameData::GetInst();
    // The right side picks the left card: it moves, the left empties.
    d->m_pSelectCard = w.byMc(21);
    // The right slot holds 22, so this first tap only takes that card out. Slot 1 must be empty
    // before 21 can be picked for it.
    screen->BtnGeneral(screen->GetSlotButton(1), 1);
    for (gx::Node* child : screen->getChildren())
        if (dynamic_cast<layerGeneralList*>(child))
            child->removeFromParent();
    screen->FrameBackEnable(true);
    EXPECT_EQ(screen->GetSlotCard(1), nullptr) << "tapping the filled slot emptied it";
    // The second tap meets an empty slot and makes the right side active for the pick.
    screen->BtnGeneral(screen->GetSlotButton(1), 1);
    for (gx::Node* child : screen->getChildren())
        if (dynamic_cast<layerGeneralList*>(child))
            child->removeFromParent();
    screen->SetFrameSprite();
    EXPECT_EQ(screen->GetSlotCard(1), w.byMc(21));
    // A general can sit in one slot only: 21 is now on the right, so the left must be empty, and
    // one general is not enough to compose.
    EXPECT_EQ(screen->GetSlotCard(0), nullptr);
    EXPECT_FALSE(screen->GetComposeButton()->isEnabled());
    // The same card again for that side empties it.
    screen->SetFrameSprite();
    EXPECT_EQ(screen->GetSlotCard(1), nullptr);
    // 22 left with the first tap and 21 with the repeated pick, so no card may remain in the
    // shared selection.
    EXPECT_TRUE(d->m_vecMultiSelect.empty());
}

} // namespace
