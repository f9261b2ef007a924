// The manufacture screen against the veteran: the recipe's data and the rate
// display, the count's bounds and bonus, buying the missing materials (the
// body numbered over what is bought, the balances from the reply), forging
// with its result animation, the refusals before anything is sent, and
// failed requests that pay nothing and leave a usable screen.

#include "WorkshopWorld.h"

#include "ZRTextFill.h"
#include "shop/AniMake.h"
#include "shop/MakeTreasureTour.h"
#include "story/GuideChapterLayer.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "ui/DisplayText.h"
#include "ui/layerLoadingIcon.h"

#include "gx/scene/Scale9Sprite.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrserver::Fault;
using zrtest::tapNode;
using zrtest::WorkshopWorld;

constexpr const char* kData = layerMakeTreasure::kDataPath;
constexpr const char* kMake = layerMakeTreasure::kMakePath;
constexpr const char* kBuy = layerMakeTreasure::kBuyPath;
// Treasure 1: 3 of item 1000001 and 2 of item 1000002, 500 silver each.
constexpr int kIron = 1000001;
constexpr int kOak = 1000002;

// Every step goes through a real tap on the button, so the bounds under test are the ones the
// button's handler keeps, not ones set from outside.
void Count(layerMakeTreasure* s, int tag, int times) {
    for (int i = 0; i < times; ++i)
        tapNode(s->GetButton(tag));
}

// Nothing is scripted here, so the amounts come from the scenario: 14 of material 1 against a need
// of 3, and 0 of material 2 against a need of 2. That makes place 2 the short one, with the red
// number and the marker, while place 1 has neither.
TEST(WorkshopMake, TheRecipesDataShowsAmountsRateAndCost) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasure* s = w.openRecipe(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(w.lastBody(kData), "fm_trea_sq=1");
    EXPECT_EQ(s->GetOwned(0), 14);
    EXPECT_EQ(s->GetOwned(1), 0);
    EXPECT_FALSE(s->GetPlaceFrame(2)->isVisible()) << "no third material";
    EXPECT_EQ(s->GetRateLabel()->getString(), "75%");
    // 75 falls in the yellow band. RateColour is checked in the next test with 49 as red, 89 as
    // yellow and 90 as green.
    EXPECT_EQ(s->GetRateLabel()->getColor(), gx::Color3B(255, 255, 0));
    EXPECT_EQ(s->GetOwnLabel(0)->getString(), "14");
    EXPECT_EQ(s->GetNeedLabel(0)->getString(), "/3");
    EXPECT_EQ(s->GetOwnLabel(1)->getColor(), gx::Color3B(255, 0, 0)) << "short";
    EXPECT_TRUE(s->GetMarker(1)->isVisible());
    EXPECT_FALSE(s->GetMarker(0)->isVisible());
    EXPECT_EQ(s->GetSilverLabel()->getString(), "500");
}

TEST(WorkshopMake, TheCountStaysWithinOneAndNinetyNineAndEveryFifthAddsToTheRate) {
    struct Case {
        int ups, downs, count;
        const char* rate;
    };
    // The bonus is 5 points for each full five in the count: 4 gives none, 5 gives 5, 10 gives 10,
    // and 99 holds nineteen fives, so 95. 120 taps up stop at 99 and 120 taps down stop at 1. The
    // row with 4 up and 1 down checks that the bonus goes away again when the count falls from 5
    // to 4.
    const Case cases[] = {{0, 3, 1, "75%"},    {3, 0, 4, "75%"},       {4, 0, 5, "75 + 5%"},
                          {4, 1, 4, "75%"},    {9, 0, 10, "75 + 10%"}, {120, 0, 99, "75 + 95%"},
                          {120, 120, 1, "75%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ups) + " up, " + std::to_string(c.downs) + " down");
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        layerMakeTreasure* s = w.openRecipe(1);
        ASSERT_NE(s, nullptr);
        Count(s, layerMakeTreasure::kPlusTag, c.ups);
        Count(s, layerMakeTreasure::kMinusTag, c.downs);
        EXPECT_EQ(s->GetCount(), c.count);
        EXPECT_EQ(s->GetCountLabel()->getString(), std::to_string(c.count));
        EXPECT_EQ(s->GetRateLabel()->getString(), c.rate);
        // Need and silver grow with the count while the owned amounts stay. At 99 the first
        // material needs 297 and the forge costs 49500.
        EXPECT_EQ(s->GetNeedLabel(0)->getString(), "/" + std::to_string(3 * c.count));
        EXPECT_EQ(s->GetSilverLabel()->getString(), Defaults::GetMoneyNumString(500LL * c.count, 15));
    }
    // A count of 10 would normally add 10 points, but a rate of 0 or below shows a bare 0%
    // whatever the count is. The null last argument shows that the total is optional.
    EXPECT_EQ(layerMakeTreasure::RateText(0, 10, 0, nullptr), "0%") << "no bonus on a rate of 0";
    EXPECT_EQ(layerMakeTreasure::RateText(-300, 1, 0, nullptr), "0%");
    int total = 0;
    // The rate comes in hundredths of a percent, so 4200 is 42. A count of 6 holds one full five
    // for 5 points, and the third argument adds 10 more, which makes the 15 shown. The total
    // handed back is 42 + 15 = 57.
    EXPECT_EQ(layerMakeTreasure::RateText(4200, 6, 10, &total), "42 + 15%");
    EXPECT_EQ(total, 57);
    EXPECT_EQ(layerMakeTreasure::RateColour(49), gx::Color3B(255, 0, 0));
    EXPECT_EQ(layerMakeTreasure::RateColour(89), gx::Color3B(255, 255, 0));
    EXPECT_EQ(layerMakeTreasure::RateColour(90), gx::Color3B(80, 255, 40));
}

TEST(WorkshopMake, BuyingSendsTheShortMaterialsNumberedInPlaceOrderAndTakesTheReplysBalances) {
    struct Case {
        const char* name;
        int treasure;
        const char* data;
        const char* body;
        long long price;
    };
    // What is bought is the need minus what is owned. Treasure 1 needs 3 and 2 against 14 and 0,
    // so just 2 of the second are sent. Treasure 4 needs 2, 5 and 2 against 1, 9 and 0, so 1 of
    // the first and 2 of the third are sent, and the third place travels as number 2 because the
    // numbers leave no gap for the second.
    const Case cases[] = {
        {"only material 2", 1,
         R"({"result":1,"trea_data":{"mat_1_own":"14","mat_2_own":"0","rare_rate":"7500"}})",
         "fm_item_sq1=1000002&fm_item_cnt1=2", 40},
        // Treasure 4: 2 of 1000006, 5 of 1000001, 2 of 1000005.
        {"materials 1 and 3", 4,
         R"({"result":1,"trea_data":{"mat_1_own":"1","mat_2_own":"9","mat_3_own":"0","rare_rate":"3000"}})",
         "fm_item_sq1=1000006&fm_item_cnt1=1&fm_item_sq2=1000005&fm_item_cnt2=2", 600 + 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        // The reply has to be in place before the screen opens, since opening is what requests the
        // recipe's data.
        w.server().addJson(kData, c.data, true);
        w.server().addJson(
            kBuy, R"({"result":1,"mem_silv":"120000","mat_1_own":"2","mat_2_own":"9","mat_3_own":"2"})",
            true);
        layerMakeTreasureList* list = w.openList();
        ASSERT_NE(list, nullptr);
        // The recipe is picked as its row would pick it.
        w.data()->m_nMakeTreasureSq = c.treasure;
        // The call takes no argument. The recipe comes from m_nMakeTreasureSq, so that has to be
        // set first.
        list->OpenLayerMakeTreasure();
        // The shortage is worked out from the owned amounts in the data reply, so the buy button
        // is tapped after that reply has been handled.
        w.settleReplies();
        layerMakeTreasure* s = list->GetMakeTreasure();
        ASSERT_NE(s, nullptr);
        tapNode(s->GetButton(layerMakeTreasure::kBuyTag));
        layerBuyMaterialMsgBox* box = layerBuyMaterialMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        tapNode(box->GetBuyButton());
        w.settleReplies();
        EXPECT_EQ(w.lastBody(kBuy), c.body);
        // With the scenario's own reply the same two of material 2 leave 128360, as the next test
        // shows. 120000 stands in the scripted reply alone, so a balance worked out on the client
        // would not match it.
        EXPECT_EQ(w.data()->mem_silv, 120000) << "the server's balance";
        for (int p = 0; p < layerMakeTreasure::kPlaces; ++p)
            EXPECT_EQ(s->GetShort(p), -1);
    }
}

// One pass through the whole screen: buy what is short, confirm, forge, load the animation, play
// it and return. Each stage relies on the state left by the one before, so the order of the steps
// matters.
TEST(WorkshopMake, BuyingThenForgingPaysFromTheRepliesAndPlaysTheSuccess) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerMakeTreasure* s = w.openRecipe(1);
    ASSERT_NE(s, nullptr);
    tapNode(s->GetButton(layerMakeTreasure::kBuyTag));
    ASSERT_NE(layerBuyMaterialMsgBox::s_playerMsgBox, nullptr);
    tapNode(layerBuyMaterialMsgBox::s_playerMsgBox->GetBuyButton());
    w.settleReplies();
    EXPECT_EQ(w.data()->mem_silv, 128360);
    EXPECT_EQ(s->GetOwned(1), 2);
    // The purchase has to reach both the screen's own amounts and the shared material list, which
    // other screens read as well.
    EXPECT_EQ(w.materialCount(kOak), 2);
    EXPECT_FALSE(s->GetMarker(1)->isVisible());

    // Forging asks first. This tap just opens the question, and the request leaves when its first
    // button is tapped.
    tapNode(s->GetButton(layerMakeTreasure::kMakeTag));
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    EXPECT_EQ(w.boxText(), ZRUTIL::FillText(ZRUI::DisplayText(3623), {ZRUI::DisplayText(2600001)}));
    tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    w.settleReplies();
    EXPECT_EQ(w.lastBody(kMake), "fm_trea_sq=1&fm_trea_cnt=1");
    // The forge costs 500 for a count of 1: 128360 - 500 = 127860. It uses 3 of 14 iron, leaving
    // 11, and both of the oak just bought, leaving 0. The treasure goes from 2 owned to 3.
    EXPECT_EQ(w.data()->mem_silv, 127860);
    EXPECT_EQ(w.treasureCount(1), 3);
    EXPECT_EQ(w.materialCount(kIron), 11);
    EXPECT_EQ(w.materialCount(kOak), 0);
    EXPECT_TRUE(s->GetSuccess());
    EXPECT_EQ(s->GetSuccessCount(), 1);
    EXPECT_TRUE(s->GetAnimationFrame()->isVisible());
    EXPECT_FALSE(s->GetMainFrame()->isVisible());
    // While the result plays, the main frame is hidden and the main buttons are switched off, so
    // the player cannot leave halfway. Both must come back when it ends, which is checked further
    // down.
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);
    // The first success loads its frames behind the icon, then plays.
    ASSERT_NE(s->GetAniMake(), nullptr);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return s->GetLoadingIcon() == nullptr; }));
    // The character is looked up after the loading icon has gone, because its frames are loaded
    // behind that icon.
    ASSERT_NE(s->GetAniMake()->GetCharacter(), nullptr);
    // Either one will do, because the test does not fix how far the animation has run at this
    // point.
    EXPECT_TRUE(s->GetAniMake()->GetCharacter()->isVisible() || s->GetAniMake()->GetTreasure()->isVisible());
    EXPECT_EQ(s->GetAniMake()->GetCountLabel()->getString(), "x 1");
    // Long enough for the success animation to run out, after which the screen restores itself
    // without a tap.
    w.advance(8.0f);
    EXPECT_FALSE(s->GetAnimationFrame()->isVisible());
    EXPECT_TRUE(s->GetMainFrame()->isVisible());
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(s->GetCount(), 1);
    // The label shows the amount left after the forge, so the screen was refreshed and not merely
    // shown again.
    EXPECT_EQ(s->GetOwnLabel(0)->getString(), "11");
}

TEST(WorkshopMake, AFailedForgePlaysTheFailureAndStillPays) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    // With 4 of material 2 on hand nothing is short, so the forge can be sent without buying
    // first.
    w.server().addJson(
        kData, R"({"result":1,"trea_data":{"mat_1_own":"14","mat_2_own":"4","rare_rate":"500"}})", true);
    // The result is 1 because the request itself went through; the failed forge is told by a
    // success_cnt of 0. The amounts are those after paying for one attempt: 14 - 3 = 11 and 4 - 2
    // = 2.
    w.server().addJson(
        kMake,
        R"({"result":1,"success_cnt":"0","mem_silv":"127900","mat_1_own":"11","mat_2_own":"2",)"
        R"("trea_data":{"trea_sq":"1","trea_cnt":"0"}})",
        true);
    layerMakeTreasure* s = w.openRecipe(1);
    ASSERT_NE(s, nullptr);
    tapNode(s->GetButton(layerMakeTreasure::kMakeTag));
    tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    w.settleReplies();
    EXPECT_FALSE(s->GetSuccess());
    EXPECT_EQ(w.data()->mem_silv, 127900);
    EXPECT_EQ(w.treasureCount(1), 2) << "a count of 0 leaves the owned count";
    ASSERT_TRUE(w.advanceUntilReplies([&] { return s->GetLoadingIcon() == nullptr; }));
    ASSERT_NE(s->GetAniMake()->GetFailBox(), nullptr);
    // Both requests are checked, so that a failed forge cannot start the success animation beside
    // its own.
    EXPECT_TRUE(s->GetAniMake()->IsFailRequested());
    EXPECT_FALSE(s->GetAniMake()->IsSuccessRequested());
    w.advance(7.0f);
    EXPECT_TRUE(s->GetMainFrame()->isVisible());
}

TEST(WorkshopMake, RefusalsBeforeSendingShowTheirBoxAndSendNothing) {
    struct Case {
        const char* name;
        const char* data;
        int silver;
        const char* text; // the box's text, "" for the material box
    };
    // Each row breaks one condition and meets the other two. The first is one short of the 2
    // needed of material 2, the second has 300 of the 500 silver and so names 200, and the third
    // has enough of everything but a rate of 0.
    const Case cases[] = {
        {"materials short",
         R"({"result":1,"trea_data":{"mat_1_own":"14","mat_2_own":"1","rare_rate":"7500"}})", 128400, ""},
        {"silver short", R"({"result":1,"trea_data":{"mat_1_own":"14","mat_2_own":"4","rare_rate":"7500"}})",
         300, "You need 200 more silver to forge this."},
        {"rate 0", R"({"result":1,"trea_data":{"mat_1_own":"14","mat_2_own":"4","rare_rate":"0"}})", 128400,
         "The workshop cannot forge this treasure yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        w.server().addJson(kData, c.data, true);
        layerMakeTreasure* s = w.openRecipe(1);
        ASSERT_NE(s, nullptr);
        // The silver is changed after the screen has opened, so the forge button has to read the
        // balance at the moment of the tap.
        w.data()->mem_silv = c.silver;
        // Opening the screen has already sent requests. Clearing them lets the checks below count
        // just what the tap led to.
        w.server().clearRecord();
        tapNode(s->GetButton(layerMakeTreasure::kMakeTag));
        w.settleReplies();
        // An empty text selects the row that expects the material box, which is a different class
        // from the plain message box.
        if (*c.text) {
            EXPECT_EQ(w.boxText(), c.text);
        } else {
            ASSERT_NE(layerMaterialMsgBox::s_playerMsgBox, nullptr);
            // Its button opens the drop guide in place of the screen.
            tapNode(layerMaterialMsgBox::s_playerMsgBox->GetButton());
            w.advance(0.5f);
            auto* guide = dynamic_cast<GuideChapterLayer*>(s->GetGuide());
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->GetKind(), EGUIDE_TYPE_MATERIAL);
            EXPECT_EQ(guide->GetHighlightSq(), 0);
            EXPECT_FALSE(s->GetMainFrame()->isVisible());
            // The guide sends a request of its own, and its rows exist once that reply has been
            // handled.
            w.settleReplies();
            EXPECT_GT(guide->RowCount(), 0u);
            tapNode(guide->GetBackButton());
            // The step lets the closing take effect before the guide pointer is read.
            w.step();
            EXPECT_EQ(s->GetGuide(), nullptr);
            EXPECT_TRUE(s->GetMainFrame()->isVisible());
        }
        EXPECT_TRUE(w.server().requestsTo(kMake).empty());
        // The guide's request belongs to the material row alone; the two rows with a text send
        // none.
        EXPECT_EQ(w.server().requestsTo(GuideChapterLayer::kItemGuidePath).size(), *c.text ? 0u : 1u);
        EXPECT_EQ(w.data()->mem_silv, c.silver);
    }
}

TEST(WorkshopMake, AFailedForgeOrPurchasePaysNothingAndLeavesAUsableScreen) {
    struct Case {
        const char* name;
        const char* path;
        const char* reply;
        Fault fault;
        int text;
    };
    // A refusal with -5 shows text 5, so the sign is dropped to find the text. A reply that
    // reports success but lacks trea_data counts as a failure with text 3557. A dropped
    // connection, a body that is not JSON and an HTTP 500 all end in 3665. Where a reply is given,
    // the fault in the row is not used.
    const Case cases[] = {
        {"forge refused", kMake, R"({"result":-5})", Fault::drop(), 5},
        {"forge without record", kMake, R"({"result":1,"success_cnt":"1"})", Fault::drop(), 3557},
        {"forge dropped", kMake, nullptr, Fault::drop(), 3665},
        {"forge not JSON", kMake, nullptr, Fault::notJson(), 3665},
        {"purchase refused", kBuy, R"({"result":-5})", Fault::drop(), 5},
        {"purchase dropped", kBuy, nullptr, Fault::httpStatus(500), 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        if (c.reply)
            w.server().addJson(c.path, c.reply, true);
        else
            w.server().injectFault(c.path, c.fault);
        layerMakeTreasure* s = w.openRecipe(1);
        ASSERT_NE(s, nullptr);
        const int silver = w.data()->mem_silv;
        // This compares pointers, not text. It works because the rows hold the very pointer kBuy,
        // so a path written out as a literal in a row could take the wrong branch.
        if (c.path == kBuy) {
            tapNode(s->GetButton(layerMakeTreasure::kBuyTag));
            tapNode(layerBuyMaterialMsgBox::s_playerMsgBox->GetBuyButton());
        } else {
            // Enough of both materials, so the forge is sent.
            w.data()->m_nMakeTreasureSq = 1;
            // The veteran has none of material 2, so these rows buy two first. The purchase is
            // sent by the box's own button, which leaves time to script its reply after this tap.
            tapNode(s->GetButton(layerMakeTreasure::kBuyTag));
            w.server().addJson(kBuy, R"({"result":1,"mem_silv":"128360","mat_1_own":"14","mat_2_own":"2"})",
                               true);
            tapNode(layerBuyMaterialMsgBox::s_playerMsgBox->GetBuyButton());
            w.settleReplies();
            tapNode(s->GetButton(layerMakeTreasure::kMakeTag));
            tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
        }
        // Read before the failing reply is handled. In the forge rows a purchase has already
        // succeeded by now, so the balance is 128360, and the silver noted before it would be the
        // wrong thing to compare with.
        const int before = w.data()->mem_silv;
        const int iron = w.materialCount(kIron);
        const int oak = w.materialCount(kOak);
        w.settleReplies();
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
        EXPECT_EQ(w.boxText(), ZRUI::DisplayText(c.text));
        EXPECT_EQ(w.data()->mem_silv, c.path == kBuy ? silver : before) << "nothing paid";
        EXPECT_EQ(w.materialCount(kIron), iron);
        EXPECT_EQ(w.materialCount(kOak), oak);
        EXPECT_EQ(w.treasureCount(1), 2);
        EXPECT_FALSE(s->GetAnimationFrame()->isVisible());
        // settleReplies ignores whether its wait ran out, so the flag is checked here to prove
        // that the failure really ended the waiting.
        EXPECT_FALSE(w.data()->m_bWaiting);
        w.closeBox();
        // Still usable: the count moves and the way back works.
        tapNode(s->GetButton(layerMakeTreasure::kPlusTag));
        EXPECT_EQ(s->GetCount(), 2);
        tapNode(s->GetBackButton());
        EXPECT_FALSE(s->isVisible());
        // Going back also resets the count, from the 2 just set to 1.
        EXPECT_EQ(s->GetCount(), 1);
    }
}

TEST(WorkshopMake, TheToursForgeGoesToItsOwnEndpointWithoutAskingAndAddsToTheAmounts) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    // The manager, its step and the unfinished tour flag are all set before the recipe opens,
    // because the screen's first data reply already has to get the tour's extra amounts.
    ZRPageTutorialMgr::Create();
    g_pPageTutorialMgr->m_ePageTutorialSQ = MakeTreasureTour::kStepRecipe;
    w.data()->m_pTutorialFlags[MakeTreasureTour::kTourType] = false;
    layerMakeTreasure* s = w.openRecipe(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetOwned(0), 14 + 2);
    EXPECT_EQ(s->GetOwned(1), 0 + 1);
    // With the plus button off the count stays at 1, which is the amount the tour's materials are
    // meant to cover.
    EXPECT_FALSE(s->GetButton(layerMakeTreasure::kPlusTag)->isEnabled());
    // Buying and the general list do nothing during the tour.
    tapNode(s->GetButton(layerMakeTreasure::kBuyTag));
    EXPECT_EQ(layerBuyMaterialMsgBox::s_playerMsgBox, nullptr);
    tapNode(s->GetButton(layerMakeTreasure::kGeneralTag));
    EXPECT_EQ(s->GetGeneralList(), nullptr);
    // With the tour's extra two and one, one of each held is enough for one.
    w.server().addJson(
        kData, R"({"result":1,"trea_data":{"mat_1_own":"1","mat_2_own":"1","rare_rate":"10000"}})", true);
    // The screen is asked to load again so that the new reply is used. With the extras it now has
    // 1 + 2 = 3 and 1 + 1 = 2, exactly what one forge needs.
    s->RequestData();
    w.settleReplies();
    w.server().clearRecord();
    tapNode(s->GetButton(layerMakeTreasure::kMakeTag));
    w.settleReplies();
    EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr) << "no confirmation";
    EXPECT_EQ(w.lastBody(layerMakeTreasure::kTourMakePath), "fm_trea_sq=1&fm_trea_cnt=1");
    EXPECT_TRUE(w.server().requestsTo(kMake).empty());
    EXPECT_TRUE(w.data()->m_pTutorialFlags[MakeTreasureTour::kTourType]) << "the tour is done";
    // Finishing the tour gives the count buttons back on the same screen, without opening it
    // again.
    EXPECT_TRUE(s->GetButton(layerMakeTreasure::kPlusTag)->isEnabled());
    // The manager is reached through a global and does not belong to the world, so it has to be
    // destroyed here or the next test would start inside the tour.
    ZRPageTutorialMgr::Destroy();
}

} // namespace
