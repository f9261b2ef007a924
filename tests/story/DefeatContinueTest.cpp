// Defeat and continue on the virtual clock, against the veteran's stand-in
// server: a lost field battle opens the defeat screen, whose button opens
// the continue screen; the continue is paid in gold and bonus gold (the
// server's balances come back), once, and the battle goes on where it was
// lost (the boss battle behind the doors with the party whole and full
// morale, the bosses as they were); too little gold gives the shortfall box;
// a failed continue takes nothing; the retreat and the shortcuts open the
// hub where they should, and the first-run tutorial continues for free.

#include "EndsWorld.h"

#include "ZRTextFill.h"
#include "battle/CloseDoorsAnim.h"
#include "story/DefeatLayer.h"
#include "story/RetryLayer.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownSelect.h"
#include "town/objMainButton5.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/ui/ControlButton.h"

namespace {

using zrtest::EndsWorld;

// The tests take a battle to its loss, mostly through LoseInTheField or LoseToTheBoss, which tap
// the defeat screen's button and hand back the continue screen, or null when a stage was not
// reached. From there a test presses that screen's buttons and compares three records: the
// client's gold in data, the battle in g_StoryBattleData, and the server's own state and request
// list. A continue counts as paid only when all three agree.
class DefeatContinue : public EndsWorld {
protected:
    void SetUp() override {
        EndsWorld::SetUp();
        StoryBattleScene::ResetEndScreens();
    }

    // A field battle lost to its first enemy, played on auto.
    RetryLayer* LoseInTheField() {
        // The first enemy gets 90,000,000 HP and a strength of 90,000, so the party falls at
        // encounter index 0 while the enemy survives with some damage. The paid-continue test
        // relies on both: the index must still be 0, and the enemy's HP below 90,000,000.
        ServeStart([](cJSON* reply) {
            SetText(Path(reply, {"battle_data", "zako"}), "zr_group", "");
            cJSON* first = cJSON_GetArrayItem(Path(reply, {"droptable", "zako"}), 0);
            SetText(first, "zk_hp", "90000000");
            SetText(first, "zk_str", "90000");
        });
        // Set before Start so the battle plays itself without taps. The flag is static and stays
        // on after this helper returns, so a test that inspects the field after a continue
        // switches it off first.
        ZakoBattleLayer::s_bAutoButtonOn = true;
        if (!Start())
            return nullptr;
        if (!RunUntil([&] { return Find<DefeatLayer>() != nullptr; }, 120))
            return nullptr;
        DefeatLayer* defeat = Find<DefeatLayer>();
        // A helper that returns a pointer cannot use the ASSERT macros, which return without a
        // value. It records failures with EXPECT, and the caller asserts on the pointer.
        EXPECT_EQ(defeat->getParent(), Field()) << "the field battle holds its defeat screen";
        EXPECT_EQ(g_StoryBattleData.m_eDefeatKind, 1);
        // Nothing is stepped between the tap and the search, so the continue screen must already
        // be on the scene when the tap returns.
        Tap(defeat->GetCloseButton());
        return Find<RetryLayer>();
    }
    // The boss battle lost at once: a story battle with no field battle
    // first, or a PvP boss battle.
    RetryLayer* LoseToTheBoss(bool pvp = false) {
        if (pvp) {
            // The PvP battle is put on the director directly and needs no served start reply; the
            // story branch goes through ServeBossOnly and StartAtBoss. Both wait for IsStarted,
            // because Defeat below is called on a battle that is under way.
            StoryBattleScene* scene = StoryBattleScene::CreatePvPBattle();
            if (!scene)
                return nullptr;
            gx::Director::getInstance()->replaceScene(scene);
            if (!RunUntil([&] { return Boss() && Boss()->IsStarted(); }, 30))
                return nullptr;
        } else {
            ServeBossOnly();
            if (!StartAtBoss())
                return nullptr;
        }
        // The loss is forced rather than fought, and one step is enough for the defeat screen to
        // appear.
        Boss()->Defeat();
        Step();
        DefeatLayer* defeat = Find<DefeatLayer>();
        EXPECT_NE(defeat, nullptr);
        if (!defeat)
            return nullptr;
        // Unlike the field battle, the boss layer does not outlive its defeat, so a screen
        // parented to it would go with it.
        EXPECT_EQ(defeat->getParent(), Running()) << "the boss battle leaves its defeat screen on the scene";
        Tap(defeat->GetCloseButton());
        return Find<RetryLayer>();
    }
    // Continue, then the confirmation's Yes.
    void Confirm(RetryLayer* retry) {
        // The first tap only opens the confirmation; Button1 is its Yes and Button2 its No. The
        // assertion keeps a missing box from being dereferenced, but it leaves just this helper,
        // not the test. The reply is not awaited here: callers do that with RunUntilReply.
        Tap(retry->GetContinueButton());
        ASSERT_TRUE(layerMsgBox::IsActive());
        Tap(layerMsgBox::s_playerMsgBox->GetButton1());
    }
    // Reads a fresh copy of the server's state on each call, so it shows what the server holds and
    // not what the client believes. A missing key, a value that is not a number or text that does
    // not parse gives -1. The number is copied out before the tree is deleted.
    long long StateNumber(const char* key) {
        cJSON* state = cJSON_Parse(w.server().stateText().c_str());
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
        long long out = cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : -1;
        cJSON_Delete(state);
        return out;
    }
    // True when no card in the field party has HP above 0, which also holds for an empty party. It
    // needs a live field battle, so it is for tests that came through LoseInTheField.
    bool PartyDown() {
        for (AllyUnit* tile : Field()->GetPartyBySpeed())
            if (tile->GetCard()->battle_hp > 0)
                return false;
        return true;
    }
};

TEST_F(DefeatContinue, TheContinueIsPaidInGoldAndTheFieldBattleGoesOnAtItsEnemy) {
    RetryLayer* retry = LoseInTheField();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(Find<DefeatLayer>(), nullptr) << "the defeat screen gave way";
    // Auto play stops before the continue. Otherwise the resumed battle could fight on and change
    // the party's full HP and the enemy's remaining HP before they are checked below.
    ZakoBattleLayer::s_bAutoButtonOn = false;
    Field()->AutoButton(Field()->GetAutoButton(), 0);
    ASSERT_TRUE(PartyDown());

    Tap(retry->GetContinueButton());
    ASSERT_TRUE(layerMsgBox::IsActive());
    EXPECT_EQ(zrtest::boxText(), ZRUTIL::FillText(ZRUI::DisplayTextLF(1060), {395}))
        << "gold 350 and bonus gold 45 together";
    EXPECT_TRUE(w.server().requestsTo(kContinue).empty()) << "nothing is paid before Yes";
    EXPECT_EQ(data->mem_gold, 350) << "the client never takes the gold itself";
    Tap(layerMsgBox::s_playerMsgBox->GetButton1());
    // Both buttons go off as soon as Yes is pressed, before any reply, so neither a second payment
    // nor a retreat can start while the first request is out.
    EXPECT_FALSE(retry->GetContinueButton()->isEnabled());
    EXPECT_FALSE(retry->GetRetreatButton()->isEnabled());
    ASSERT_TRUE(RunUntilReply([&] { return Find<RetryLayer>() == nullptr; }, 30));

    const auto sent = w.server().requestsTo(kContinue);
    ASSERT_EQ(sent.size(), 1u);
    // The request names chapter 3 and section 2 but carries no price or balance. The server works
    // out the charge: gold goes from 350 to 340 and the bonus gold stays at 45, so the 10 comes
    // out of the gold here.
    EXPECT_EQ(sent[0].body, "fm_chapno=3&fm_sectno=2");
    EXPECT_EQ(data->mem_gold, 340) << "the server's balances";
    EXPECT_EQ(data->mem_bonus_gold, 45);
    EXPECT_EQ(StateNumber("mem_gold"), 340);
    EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 1);
    for (AllyUnit* tile : Field()->GetPartyBySpeed())
        EXPECT_EQ(tile->GetCard()->battle_hp, tile->GetCard()->GetBattleMaxHP());
    EXPECT_EQ(Field()->GetEncounterIndex(), 0) << "the same enemy";
    EXPECT_LT(Field()->GetCurrentEncounter()->battle_hp, 90000000) << "which keeps what it lost";
}

TEST_F(DefeatContinue, TooLittleGoldGivesTheShortfallBoxAndNothingElse) {
    RetryLayer* retry = LoseInTheField();
    ASSERT_NE(retry, nullptr);
    // The price is 10 and both kinds of gold count toward it, so the shortfall is 10 minus their
    // sum: 4 + 5 leaves 1 missing, 0 + 0 leaves 10, and 0 + 10 or 10 + 0 is exactly enough.
    struct {
        int gold;
        int bonus;
        int shortfall; // 0: enough, the confirmation
    } cases[] = {{4, 5, 1}, {0, 0, 10}, {0, 10, 0}, {10, 0, 0}, {9, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " + " << c.bonus);
        // Only the client's copies change. The shortfall is therefore decided on the client,
        // before any request, as the empty request list at the end confirms.
        data->mem_gold = c.gold;
        data->mem_bonus_gold = c.bonus;
        Tap(retry->GetContinueButton());
        if (c.shortfall) {
            BattleMsgBoxLayer* box = BattleBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(Message(box), ZRUTIL::FillText(ZRUI::DisplayText(3630), {c.shortfall}));
            EXPECT_EQ(box->GetMessageLabel()->GetTextLabel()->getColor(), gx::Color3B(255, 0, 0));
            EXPECT_FALSE(layerMsgBox::IsActive());
            Tap(box->GetOKButton());
            Step();
        } else {
            EXPECT_EQ(BattleBox(), nullptr);
            EXPECT_EQ(zrtest::boxText(), ZRUTIL::FillText(ZRUI::DisplayTextLF(1060), {c.gold + c.bonus}));
            // Button2 declines, so the enough-gold cases pay nothing either. The half second lets
            // this box go before the next case taps the continue button beneath it.
            Tap(layerMsgBox::s_playerMsgBox->GetButton2());
            Run(0.5f);
        }
        EXPECT_EQ(BattleBox(), nullptr);
    }
    EXPECT_TRUE(w.server().requestsTo(kContinue).empty());
    EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 0);
}

TEST_F(DefeatContinue, TheBossPhaseContinueBringsBackThePartyAndFullMoraleAndTheBossesAsTheyWere) {
    ServeBossOnly();
    ASSERT_NE(StartAtBoss(), nullptr);
    StoryBattleData& b = g_StoryBattleData;
    // The loop includes the ally slot, and a slot may be empty, hence the null check. With 1 HP
    // everywhere, a card that was not refilled shows up in the same loop after the continue.
    for (int slot = 0; slot <= EBATTLE_CARD_ALLY; ++slot)
        if (ZRCard* card = b.GetBattleCard(slot))
            card->battle_hp = 1;
    // Each value differs from what a refill would leave: a hurt boss at 700, a beaten sub-boss at
    // 0 that must not revive, a king card at 90 that is outside the party slots, and morale at 3
    // instead of full.
    b.m_BossData.battle_hp = 700;
    b.m_SubBoss1.battle_hp = 0;
    b.m_KingCard.battle_hp = 90;
    b.m_nMoral = 3;
    BossBattleLayer* lost = Boss();
    lost->Defeat();
    Step();
    DefeatLayer* defeat = Find<DefeatLayer>();
    ASSERT_NE(defeat, nullptr);
    Tap(defeat->GetCloseButton());
    RetryLayer* retry = Find<RetryLayer>();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(Boss(), nullptr) << "the lost boss battle is gone";

    Confirm(retry);
    // The continue count rises when the reply is handled, while the continue screen is still up.
    // Waiting for it, and not for the screen to vanish, catches the moment when the doors are
    // closing.
    ASSERT_TRUE(RunUntilReply([&] { return b.m_nContinueCount == 1; }, 30));
    EXPECT_NE(zrtest::findNode<CloseDoorsAnim>(retry), nullptr) << "the doors close over the continue screen";
    // A press while the doors close asks for nothing.
    Tap(retry->GetContinueButton());
    EXPECT_FALSE(layerMsgBox::IsActive());
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }, 5));
    EXPECT_EQ(Find<RetryLayer>(), nullptr);
    EXPECT_EQ(Boss()->getParent(), Running());
    EXPECT_EQ(b.m_nMoral, RetryLayer::kFullMoral);
    for (int slot = 0; slot <= EBATTLE_CARD_ALLY; ++slot) {
        if (ZRCard* card = b.GetBattleCard(slot)) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(card->battle_hp, card->GetBattleMaxHP());
        }
    }
    EXPECT_EQ(b.m_BossData.battle_hp, 700) << "the bosses keep what they lost";
    EXPECT_EQ(b.m_SubBoss1.battle_hp, 0);
    EXPECT_EQ(b.m_KingCard.battle_hp, 90) << "only the party's cards come back";
    EXPECT_EQ(b.m_nContinueCount, 1);
    EXPECT_EQ(w.server().requestsTo(kContinue).size(), 1u);
    EXPECT_EQ(data->mem_gold, 340);
}

TEST_F(DefeatContinue, ASecondPressOfContinuePaysNothing) {
    RetryLayer* retry = LoseInTheField();
    ASSERT_NE(retry, nullptr);
    // The held reply keeps the request in flight while the second press is tried. The request
    // count is taken before Confirm, so waiting for one more proves that the first request has
    // reached the server.
    w.server().injectFault(kContinue, zrserver::Fault::delay(20));
    const size_t before = w.server().requestCount();
    Confirm(retry);
    ASSERT_TRUE(w.server().waitForRequests(before + 1, 30));
    // The request is out: the buttons are off, and a handler called all the same sends nothing.
    EXPECT_FALSE(retry->GetContinueButton()->isEnabled());
    retry->RetryButton(nullptr, 0);
    retry->Send_StoryContinue(nullptr, 0);
    // Gives a wrongly sent second request time to go out before the first reply is released; the
    // count of one below would then catch it.
    Run(0.2f);
    w.server().releaseDelays();
    ASSERT_TRUE(RunUntilReply([&] { return Find<RetryLayer>() == nullptr; }, 30));
    EXPECT_EQ(w.server().requestsTo(kContinue).size(), 1u);
    EXPECT_EQ(StateNumber("mem_gold"), 340);
    EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 1);
}

TEST_F(DefeatContinue, EveryFailedContinueLeavesTheScreenUsableWithNothingPaid) {
    RetryLayer* retry = LoseInTheField();
    ASSERT_NE(retry, nullptr);
    ZakoBattleLayer::s_bAutoButtonOn = false;
    Field()->AutoButton(Field()->GetAutoButton(), 0);
    struct {
        const char* what;
        std::function<void()> serve;
    } cases[] = {
        {"HTTP 500", [&] { w.server().injectFault(kContinue, zrserver::Fault::httpStatus(500)); }},
        {"not JSON", [&] { w.server().injectFault(kContinue, zrserver::Fault::notJson()); }},
        {"dropped", [&] { w.server().injectFault(kContinue, zrserver::Fault::drop()); }},
        {"a result other than 1",
         [&] {
             // The reply has HTTP status 200 but reports failure and carries zero balances. The
             // client must ignore those too: its gold has to stay at 350 and 45, not drop to 0.
             w.server().injectFault(kContinue, zrserver::Fault::httpStatus(
                                                   200, R"({"result":2,"mem_gold":0,"mem_bonus_gold":0})"));
         }},
        {"refused by the server's own balances",
         [&] {
             // The server's gold drops to 3, below the price of 10, while the client still shows
             // 350. The client's own check passes, the request goes out, and the refusal comes
             // from the server without any injected fault.
             w.server().withState([](cJSON* state) {
                 cJSON_SetNumberValue(cJSON_GetObjectItemCaseSensitive(state, "mem_gold"), 3);
                 cJSON_SetNumberValue(cJSON_GetObjectItemCaseSensitive(state, "mem_bonus_gold"), 0);
             });
         }},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.server().clearFaults();
        c.serve();
        // Read after serve(), because the last case lowers the server's gold itself; there the
        // comparison is 3 with 3, not 350.
        const long long gold = StateNumber("mem_gold");
        Confirm(retry);
        // Yes switches the button off at once, so finding it on again means that the failure has
        // been handled.
        ASSERT_TRUE(RunUntilReply([&] { return retry->GetContinueButton()->isEnabled(); }, 30));
        EXPECT_EQ(w.server().requestsTo(kContinue).size(), ++sent) << "one request a press";
        EXPECT_TRUE(layerMsgBox::IsActive()) << "the failure has its box";
        EXPECT_TRUE(retry->GetRetreatButton()->isEnabled());
        EXPECT_EQ(Find<RetryLayer>(), retry);
        EXPECT_EQ(data->mem_gold, 350);
        EXPECT_EQ(data->mem_bonus_gold, 45);
        EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 0);
        EXPECT_EQ(StateNumber("mem_gold"), gold) << "nothing paid";
        EXPECT_TRUE(PartyDown()) << "the battle did not go on";
        // A failure box left standing would satisfy the box check in the next Confirm, whose Yes
        // tap would then land on the wrong box.
        layerMsgBox::s_playerMsgBox->removeFromParentAndCleanup(true);
        Step();
    }
}

TEST_F(DefeatContinue, AContinueThatTimesOutPaysNothingAndCanBeTriedAgain) {
    RetryLayer* retry = LoseInTheField();
    ASSERT_NE(retry, nullptr);
    // The reply is held for 40, longer than the 30 the wait below allows, so the button can come
    // back in time only if the client gives up by itself.
    w.server().injectFault(kContinue, zrserver::Fault::delay(40));
    Confirm(retry);
    ASSERT_TRUE(RunUntilReply([&] { return retry->GetContinueButton()->isEnabled(); }, 30));
    EXPECT_TRUE(layerMsgBox::IsActive());
    EXPECT_EQ(data->mem_gold, 350);
    EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 0);
    EXPECT_EQ(StateNumber("mem_gold"), 350) << "the server has taken nothing yet";
    layerMsgBox::s_playerMsgBox->removeFromParentAndCleanup(true);
    w.server().clearFaults();
    Step();
    Confirm(retry);
    ASSERT_TRUE(RunUntilReply([&] { return Find<RetryLayer>() == nullptr; }, 30));
    EXPECT_EQ(g_StoryBattleData.m_nContinueCount, 1);
}

TEST_F(DefeatContinue, APvPBossContinueNamesItsBattle) {
    // Set before the battle is created. A PvP continue is identified by this number alone, so the
    // body has fm_batno=12 in place of the chapter and section.
    g_StoryBattleData.m_nPvPBattleNo = 12;
    RetryLayer* retry = LoseToTheBoss(true);
    ASSERT_NE(retry, nullptr);
    Confirm(retry);
    ASSERT_TRUE(RunUntilReply([&] { return g_StoryBattleData.m_nContinueCount == 1; }, 30));
    const auto sent = w.server().requestsTo(kContinue);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "fm_batno=12");
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }, 5));
}

TEST_F(DefeatContinue, TheRetreatAsksFirstAndOpensTheHubOfItsKind) {
    struct {
        const char* what;
        bool pvp;
        int layer;
    } cases[] = {{"story", false, ESELECT_OFFICE_LAYER_STORY},
                 {"PvP boss", true, ESELECT_OFFICE_LAYER_ARENA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RetryLayer* retry = LoseToTheBoss(c.pvp);
        ASSERT_NE(retry, nullptr);
        // Both values are set to the opposite of what Yes should leave, after the battle is lost,
        // so the later checks can only pass through the retreat itself.
        g_StoryBattleData.m_bBackToPvPList = true;
        gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_NONE;
        Tap(retry->GetRetreatButton());
        BattleMsgBoxLayer* box = BattleBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Message(box), ZRUI::DisplayTextLF(3634));
        EXPECT_EQ(gsSelectOffice::s_eStartLayerName, ESELECT_OFFICE_LAYER_NONE)
            << "nothing changes before Yes";
        // No keeps the continue screen.
        Tap(box->GetNoButton());
        Step();
        EXPECT_EQ(Find<RetryLayer>(), retry);
        Tap(retry->GetRetreatButton());
        Tap(BattleBox()->GetYesButton());
        Step();
        EXPECT_EQ(gsSelectOffice::s_eStartLayerName, c.layer);
        EXPECT_NE(gsSelectOffice::GetRunningHub(), nullptr);
        EXPECT_FALSE(g_StoryBattleData.m_bBackToPvPList)
            << "a battle given up does not bring the boss list back";
        EXPECT_TRUE(w.server().requestsTo(kContinue).empty());
        LeaveHub();
    }
}

TEST_F(DefeatContinue, EachShortcutOpensItsHubScreenAndAbandonsTheBattle) {
    // Rows are matched to shortcuts by index, so their order is the shortcut order, and a larger
    // kShortcutCount needs a row more here. A streetPage of -1 selects the check of the bottom
    // bar's recruit button in place of the street pages.
    struct {
        const char* what;
        int layer;
        int townPage; // -1: not the street
        int streetPage;
    } cases[] = {
        {"scout", ESELECT_OFFICE_LAYER_RECRUIT, -1, -1},
        {"HP-up", ESELECT_OFFICE_LAYER_STREET, 4, ELAYER_NAME_STREET_HP_UP},
        {"power-up", ESELECT_OFFICE_LAYER_STREET, 4, ELAYER_NAME_STREET_GENERAL_LIST_MODE5},
        {"treasure making", ESELECT_OFFICE_LAYER_STREET, 0, ELAYER_NAME_STREET_MAKE_TREASURE},
    };
    for (int i = 0; i < RetryLayer::kShortcutCount; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        RetryLayer* retry = LoseToTheBoss();
        ASSERT_NE(retry, nullptr);
        // No arrival popups lock the new hub's bottom bar.
        data->m_vecRewardTable.clear();
        gsSelectOffice::s_bOpenTopNotice = true;
        // A doubled time scale stands for a battle running fast; leaving through a shortcut must
        // bring it back to 1 or the hub would run at double speed.
        gx::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
        Tap(retry->GetShortcut(i));
        Step();
        gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(gsSelectOffice::s_eStartLayerName, c.layer);
        EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
        if (c.streetPage >= 0) {
            EXPECT_EQ(layerTownSelect::s_nPageIndex, c.townPage);
            EXPECT_EQ(layerCountryStreet::s_eLayerName, c.streetPage);
        } else {
            EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_RECRUIT);
            ASSERT_NE(hub->GetObjMainButton5(), nullptr);
            EXPECT_TRUE(hub->GetObjMainButton5()->GetBtn(EOBJ_BUTTON5_RECRUIT)->isSelected());
        }
        EXPECT_TRUE(w.server().requestsTo(kContinue).empty());
        LeaveHub();
    }
}

TEST_F(DefeatContinue, InTheFirstRunTutorialTheContinueIsFreeAndThereAreNoShortcuts) {
    ZRTutorialMgr::Create();
    layerTutoMgr* driver = layerTutoMgr::create();
    ASSERT_NE(driver, nullptr);
    // The global is a plain pointer, so the test holds its own reference for as long as the
    // screens may use the driver. At the end the global is cleared before that reference is
    // released, so it never points at a freed object.
    driver->retain();
    g_pLayerTutoMgr = driver;
    ServeBossOnly();
    // The tutorial's battles start from canned replies: this one comes from the server.
    ZRTutorialMgr::Destroy();
    ASSERT_NE(StartAtBoss(), nullptr);
    // The manager is back before the defeat, because the end screens must find the tutorial active
    // when they are built: that is what removes the shortcuts.
    ZRTutorialMgr::Create();
    Boss()->Defeat();
    Step();
    Tap(Find<DefeatLayer>()->GetCloseButton());
    RetryLayer* retry = Find<RetryLayer>();
    ASSERT_NE(retry, nullptr);
    for (int i = 0; i < RetryLayer::kShortcutCount; ++i)
        EXPECT_EQ(retry->GetShortcut(i), nullptr);
    Tap(retry->GetRetreatButton());
    EXPECT_EQ(BattleBox(), nullptr) << "the retreat does nothing in the tutorial";
    // With no confirmation box and no request, this one tap leads straight to a new boss battle,
    // and the gold stays at 350.
    Tap(retry->GetContinueButton());
    EXPECT_FALSE(layerMsgBox::IsActive());
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }, 5));
    EXPECT_TRUE(w.server().requestsTo(kContinue).empty());
    EXPECT_EQ(data->mem_gold, 350);
    g_pLayerTutoMgr = nullptr;
    driver->release();
}

} // namespace
