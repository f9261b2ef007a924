// The top bar: the EXP and AP bars cut by their texture rectangle, the AP
// countdown, the AP bar moving on whole points as the server clock runs,
// the money texts, the leader portrait, the emblem, the slide out and back,
// and its two buttons.

#include "HubWorld.h"

#include "shop/layerPotionAPMsgBox.h"
#include "shop/layerShopMenu.h"
#include "town/objInfoUser.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::HubWorld;

double s_elapsed = 0;
double HandClock() {
    return s_elapsed;
}

// The server clock stands unless a test moves it.
struct TopBar : ::testing::Test {
    HubWorld w;
    // Read from w, so w must stay declared above it: members are initialised in the order of their
    // declaration.
    ZRGameData* data = w.data();

    void SetUp() override {
        s_elapsed = 1000;
        // HandClock goes in before the server time is saved and before NowTime is read, so that
        // both rest on the hand-set seconds. With ap_time at the present moment no AP has built up
        // yet, and the bar shows mem_ap as the test set it.
        ZRGlobalTimer::SetElapsedSource(HandClock);
        data->m_GlobalTimer.SaveTime(HubWorld::kServerTime);
        data->ap_time = data->m_GlobalTimer.NowTime();
    }
    // The source is set through a static call and would outlast the fixture, so a later test would
    // still read s_elapsed if it were not taken out here.
    void TearDown() override { ZRGlobalTimer::SetElapsedSource(nullptr); }

    // A free-standing bar on the running scene.
    objInfoUser* freshBar() {
        // The bar shows the values it finds when it is made, so a test sets its data first and
        // then asks for a bar.
        objInfoUser* bar = objInfoUser::Create(gx::Point(320, 890), 1);
        gx::Director::getInstance()->getRunningScene()->addChild(bar);
        return bar;
    }
    static float Width(const gx::Sprite* bar) { return bar->getTextureRect().size.width; }
};

struct ExpCase {
    int exp;
    int need;
    float part;
    const char* text;
};
// The share stops at 1 when the EXP is past the need, as 30 of 24 shows. The percentage is rounded
// down, not to the nearest: 23 of 24 is 95.8 and reads 95%, 3120 of 9800 is 31.8 and reads 31%.
const ExpCase kExp[] = {
    {0, 24, 0.0f, "0%"},    {12, 24, 0.5f, "50%"},  {23, 24, 23.0f / 24, "95%"},
    {24, 24, 1.0f, "100%"}, {30, 24, 1.0f, "100%"}, {3120, 9800, 3120.0f / 9800, "31%"},
};

TEST_F(TopBar, TheExpBarIsCutToTheShareOfTheNeededExp) {
    for (const ExpCase& c : kExp) {
        SCOPED_TRACE(std::to_string(c.exp) + "/" + std::to_string(c.need));
        data->mem_exp = c.exp;
        data->mem_needexp = c.need;
        objInfoUser* bar = freshBar();
        ASSERT_GT(bar->GetFullBarWidth(), 0);
        EXPECT_NEAR(Width(bar->GetExpBar()), bar->GetFullBarWidth() * c.part, 0.01);
        EXPECT_EQ(bar->GetExpBar()->getTextureRect().size.height, bar->GetFullBarHeight());
        EXPECT_EQ(bar->GetExpLabel()->getString(), c.text);
    }
}

struct APCase {
    int cur;
    int max;
    const char* countdown;
    const char* text;
    float part;
};
// AP is kept in hundredths of a point, so 1750 of 1800 reads 17/18. The countdown is the last two
// digits of what is missing: 4600 - 1240 = 3360 gives 60, 1800 - 99 = 1701 gives 01. At or above
// the maximum it stays at 00. From one point up, the width of a new bar follows the hundredths,
// not the whole points.
const APCase kAP[] = {
    {1750, 1800, "50", "17/18", 1750.0f / 1800},
    {1800, 1800, "00", "18/18", 1.0f},
    {250, 1800, "50", "2/18", 250.0f / 1800},
    {1, 1800, "99", "0/18", 0.0f}, // below one point: an empty bar
    {99, 1800, "01", "0/18", 0.0f},
    {1240, 4600, "60", "12/46", 1240.0f / 4600},
    {1900, 1800, "00", "19/18", 1.0f}, // a potion above the maximum: nothing to wait for
};

TEST_F(TopBar, TheAPBarTextAndCountdownFollowTheAP) {
    for (const APCase& c : kAP) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.max));
        data->mem_ap = c.cur;
        data->max_ap = c.max;
        objInfoUser* bar = freshBar();
        EXPECT_EQ(bar->GetAPTimeLabel()->getString(), c.countdown);
        EXPECT_EQ(bar->GetAPLabel()->getString(), c.text);
        EXPECT_NEAR(Width(bar->GetAPBar()), bar->GetFullBarWidth() * c.part, 0.01);
    }
}

TEST_F(TopBar, TheHubsBarCountsDownEverySecondAndMovesOnWholePoints) {
    data->mem_ap = 1750;
    data->max_ap = 1800;
    data->ap_time = data->m_GlobalTimer.NowTime();
    w.openQuietHub();
    objInfoUser* bar = g_pObjInfoUser;
    ASSERT_NE(bar, nullptr);
    const float full = bar->GetFullBarWidth();
    // full comes first and is a float, so the product is divided as a float and 1750 / 1800 is not
    // cut to zero.
    const float before = full * 1750 / 1800;
    EXPECT_NEAR(Width(bar->GetAPBar()), before, 0.01);

    struct Tick {
        double seconds; // since the start
        const char* countdown;
        const char* text;
        float width;
    };
    // One hundredth is gained each second. After 30 seconds the AP is 1780 and the countdown reads
    // 20, but the bar keeps the width of 1750, since the point count is still 17. At 50 seconds it
    // reaches 1800 and the bar jumps to full; at 80 the maximum holds it there.
    const Tick ticks[] = {
        {1, "49", "17/18", before}, {30, "20", "17/18", before}, {49, "01", "17/18", before},
        {50, "00", "18/18", full},  {80, "00", "18/18", full},
    };
    const double start = s_elapsed;
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.seconds);
        s_elapsed = start + t.seconds;
        w.step(); // the hub refreshes the bar every frame
        EXPECT_EQ(bar->GetAPTimeLabel()->getString(), t.countdown);
        EXPECT_EQ(bar->GetAPLabel()->getString(), t.text);
        EXPECT_NEAR(Width(bar->GetAPBar()), t.width, 0.01);
    }
}

TEST_F(TopBar, MoneyShowsWithCommasAndThePurchaseRedrawReachesTheHubsBar) {
    data->mem_gold = 1000000;
    data->mem_bonus_gold = 234567;
    data->mem_silv = 128400;
    w.openQuietHub();
    EXPECT_EQ(g_pObjInfoUser->GetGoldLabel()->getString(), "1,234,567");
    EXPECT_EQ(g_pObjInfoUser->GetSilverLabel()->getString(), "128,400");

    data->mem_gold = 350;
    data->mem_bonus_gold = 45;
    // No frame is stepped between this call and the check, so the call itself must redraw the
    // label: 350 + 45 = 395.
    data->timer_updateGold(0);
    EXPECT_EQ(g_pObjInfoUser->GetGoldLabel()->getString(), "395");
}

TEST_F(TopBar, ThePortraitShowsTheLeaderOfTheCurrentDeck) {
    auto* card = new ZRCardData();
    card->mc_sq = 50006;
    card->card_img = "card_1003";
    data->m_pCardList->pushBack(card);
    card->release();
    data->m_nCurDeck = 1;
    // The leader is found in steps: ld_slot_no picks a slot of the current deck, the slot holds a
    // card's mc_sq, and that card's card_img with _tn added names the picture. Slot 2 thus leads
    // to 50006 and card_1003_tn.
    data->m_nDeckSlot[1][2] = 50006;

    struct LeaderCase {
        int slot;
        const char* picture;
    };
    // Slot 0 is a slot in which the test put no card, so it must end in the same picture as no
    // leader at all.
    const LeaderCase cases[] = {{-1, "card_unknown_tn"}, {2, "card_1003_tn"}, {0, "card_unknown_tn"}};
    for (const LeaderCase& c : cases) {
        SCOPED_TRACE(c.slot);
        data->ld_slot_no = c.slot;
        objInfoUser* bar = freshBar();
        const std::string& shown = bar->GetPortrait()->getTexture()->getName();
        EXPECT_NE(shown.find(c.picture), std::string::npos) << shown;
        EXPECT_NEAR(bar->GetPortrait()->boundingBox().size.width, objInfoUser::kPortraitSize, 0.01);
    }

    // A leader chosen later shows at the next refresh; with none the picture stays.
    data->ld_slot_no = -1;
    objInfoUser* bar = freshBar();
    data->ld_slot_no = 2;
    bar->UpdateLeader();
    EXPECT_NE(bar->GetPortrait()->getTexture()->getName().find("card_1003_tn"), std::string::npos);
    // A new bar with -1 shows card_unknown_tn, but UpdateLeader on a bar that has a portrait
    // leaves it alone.
    data->ld_slot_no = -1;
    bar->UpdateLeader();
    EXPECT_NE(bar->GetPortrait()->getTexture()->getName().find("card_1003_tn"), std::string::npos);
}

TEST_F(TopBar, TheEmblemFollowsTheAffiliation) {
    for (int affil : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(affil);
        data->m_UserLocal.user_affil = affil;
        objInfoUser* bar = freshBar();
        std::string emblem;
        // The emblem is found by its texture's name among the sprites of the frame. If no name
        // holds /head_, emblem stays empty, as it must for 0 and 4.
        for (gx::Sprite* s : zrtest::findNodes<gx::Sprite>(bar->GetFrame())) {
            const std::string name = s->getTexture() ? s->getTexture()->getName() : "";
            if (name.find("/head_") != std::string::npos)
                emblem = name;
        }
        if (affil >= 1 && affil <= 3) {
            EXPECT_NE(emblem.find("head_" + std::to_string(affil)), std::string::npos) << emblem;
        } else {
            EXPECT_EQ(emblem, "");
        }
    }
}

TEST_F(TopBar, TheBarSlides136PointsUpInATenthOfASecondEasingOut) {
    w.openQuietHub();
    objInfoUser* bar = g_pObjInfoUser;
    gx::Node* frame = bar->GetFrame();
    const gx::Point home = bar->GetHomePosition();

    // The buttons go dead at the call itself, before a frame of the slide has run, so a tap on the
    // moving bar does nothing.
    bar->EnableAction(false);
    EXPECT_FALSE(bar->GetTopButton()->isEnabled());
    EXPECT_FALSE(bar->GetAPButton()->isEnabled());
    // 0.5^(1/3) is about 0.794, so half way through the time the bar is already some 108 of its
    // 136 points up.
    w.advance(objInfoUser::kSlideTime / 2);
    // Ease-out of rate 3: half the time covers 0.5^(1/3) of the way.
    EXPECT_NEAR(frame->getPositionY(), home.y + 136 * std::pow(0.5f, 1.0f / 3), 0.5);
    EXPECT_EQ(frame->getPositionX(), home.x);
    w.advance(objInfoUser::kSlideTime / 2);
    EXPECT_NEAR(frame->getPositionY(), home.y + 136, 0.01);

    bar->EnableAction(true);
    EXPECT_TRUE(bar->GetTopButton()->isEnabled());
    w.advance(objInfoUser::kSlideTime);
    EXPECT_NEAR(frame->getPositionY(), home.y, 0.01);

    // Out and at once back: the last call decides.
    bar->EnableAction(false);
    bar->EnableAction(true);
    w.advance(2 * objInfoUser::kSlideTime);
    EXPECT_NEAR(frame->getPositionY(), home.y, 0.01);
    EXPECT_TRUE(bar->GetAPButton()->isEnabled());
}

TEST_F(TopBar, ThePortraitOpensThePartyPageOfTheStreet) {
    gsSelectOffice* hub = w.openQuietHub(ESELECT_OFFICE_LAYER_SHOP);
    g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
    const size_t sounds = zrtest::effectPlays(0);
    zrtest::tapNode(g_pObjInfoUser->GetTopButton());
    EXPECT_GT(zrtest::effectPlays(0), sounds);
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_PARTY);
    EXPECT_EQ(layerCountryStreet::s_eStartLayerName, ELAYER_NAME_STREET_START) << "used once";
    EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_TOWN);
}

TEST_F(TopBar, TheAPAreaOpensThePotionPopupWhoseShopButtonOpensTheShop) {
    // The reply must be in place before the tap, as the popup asks for the stocks when it opens
    // and stays hidden until they come.
    w.server().addJson(
        layerPotionAPMsgBox::kStockPath,
        R"({"result":1,"portion_data":[{"ptn_sq":"1","ptn_cnt":"2"},{"ptn_sq":"2","ptn_cnt":"0"},)"
        R"({"ptn_sq":"3","ptn_cnt":"1"}]})");
    gsSelectOffice* hub = w.openQuietHub();
    zrtest::tapNode(g_pObjInfoUser->GetAPButton());
    layerPotionAPMsgBox* popup = layerPotionAPMsgBox::s_playerMsgBox;
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getParent(), nullptr);
    w.settleRequests();
    ASSERT_TRUE(popup->isVisible()) << "shown once the stocks came";
    zrtest::tapNode(popup->GetMiddleButton());
    w.step();
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_SHOP);
    EXPECT_NE(hub->GetShopMenu(), nullptr);
    EXPECT_EQ(hub->GetShopMenu()->GetTab(), -1);
    EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_SHOP);
    // Gone after its closing animation.
    w.advance(0.5f);
    EXPECT_TRUE(
        zrtest::findNodes<layerPotionAPMsgBox>(gx::Director::getInstance()->getRunningScene()).empty());
}

TEST_F(TopBar, BothButtonsDoNothingDuringTheTutorialOrWhileLocked) {
    gsSelectOffice* hub = w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    alignas(8) static char tutorial[8];
    g_pTutorialMgr = reinterpret_cast<ZRTutorialMgr*>(tutorial);
    zrtest::tapNode(g_pObjInfoUser->GetTopButton());
    zrtest::tapNode(g_pObjInfoUser->GetAPButton());
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_NONE);
    EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox, nullptr);
    // Null again before the second half, so that there the lock alone has to stop the taps. The
    // checks above are EXPECT and not ASSERT, so a failure still gets here and resets the global.
    g_pTutorialMgr = nullptr;

    // Despite its name this locks the AP button too, as the second tap shows.
    g_pObjInfoUser->EnableTopBtn(false);
    zrtest::tapNode(g_pObjInfoUser->GetTopButton());
    zrtest::tapNode(g_pObjInfoUser->GetAPButton());
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_NONE);
    EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox, nullptr);
}

} // namespace
