// The arena battle's screens against the stand-in server's veteran
// scenario: the road from the lobby through the opponent list, the party
// confirmation, the loading screen, the battle and its result back to the
// lobby; the target pickers as the arena's; and every request failure on
// the way, which leaves a usable screen with its box and nothing paid.

#include "ArenaLobbyWorld.h"

#include "arena/ArenaAI.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleLayer.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaBattleScene.h"
#include "arena/ArenaConfirmParty.h"
#include "arena/ArenaDefeatLayer.h"
#include "arena/ArenaResultLayer.h"
#include "arena/ArenaUnitEnemy.h"
#include "arena/ArenaUnitRules.h"
#include "arena/ArenaVictoryLayer.h"
#include "arena/layerArenaLoading.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaSelectOpponent.h"
#include "battle/BattleUtil.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetBossSelectLayer.h"
#include "data/ZRReply.h"
#include "ui/layerMsgBox.h"
#include "zrserver/ArenaRoute.h"
#include "zrserver/Fault.h"

#include "ui/Defaults.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

using namespace zrtest;

namespace {

// Starts each test in the arena lobby, and can also go straight to a battle without tapping
// through the opponent list and the confirmation.
class ArenaScreens : public ArenaLobbyWorld {
protected:
    void SetUp() override {
        ArenaLobbyWorld::SetUp();
        hub = w.openQuietHub(ESELECT_OFFICE_LAYER_ARENA_LOBBY);
        ASSERT_NE(hub, nullptr);
        // Opening the hub may already have sent requests. Clearing the record leaves only those of
        // the test itself, which later checks count and index.
        w.server().clearRecord();
    }

    // The opponent list's first row, as the battle's opponent.
    static BattleUser* ListOpponent() {
        cJSON* reply =
            cJSON_Parse(GameDataWorld::scenarioReply("veteran", "/arena/ARENA_UserList.php").c_str());
        BattleUser* user = BattleUser::create();
        user->SetDataByJSON(ZRReply(reply).List("user_data").At(0), true);
        cJSON_Delete(reply);
        return user;
    }
    // The battle scene as the confirmation's OK makes it, for an opponent.
    ArenaBattleLayer* StartBattle(int opponent, EARENA_BATTLE_KIND kind = EARENA_BATTLE_KIND_LIST) {
        BattleUser* user = ListOpponent();
        // Only the number is replaced, the rest stays that of the first list row. The number goes
        // out with the start request, so it decides which reply the server gives.
        user->user_sq = opponent;
        g_ArenaBattleData.m_Opponent = *user;
        // The kind selects the server pages. A list battle uses ARENA_Start.php and
        // ARENA_SetResult.php, a ranking battle the Friend versions of both. It has to be set
        // before the scene is created.
        g_ArenaBattleData.m_eBattleKind = kind;
        ArenaBattleScene* scene = ArenaBattleScene::CreateArenaBattle();
        if (!scene)
            return nullptr;
        gx::Director::getInstance()->replaceScene(scene);
        w.step();
        return scene->GetBattleLayer();
    }
    // Until the loading screen has handed over and the start animation ended.
    bool UntilRunning(ArenaBattleLayer* layer) {
        // There are no rules until the start reply has been handled, so the pointer is tested
        // before it is asked anything.
        return w.advanceUntilReplies([&] { return layer->GetRules() && layer->GetRules()->IsStarted(); }, 30);
    }
};

} // namespace

TEST_F(ArenaScreens, AListBattleGoesFromTheLobbyThroughTheBattleToItsResultAndBack) {
    auto* lobby = findNode<layerArenaLobby>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(lobby, nullptr);
    // The lobby's buttons exist only after its data has arrived, so the test waits for the button
    // itself and not for a fixed time.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return lobby->GetButton(layerArenaLobby::BTN_OPPONENTS); }));
    w.advance(0.3f); // the buttons slide in
    tapNode(lobby->GetButton(layerArenaLobby::BTN_OPPONENTS));
    auto* list = findNode<layerArenaSelectOpponent>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return list->GetTableView() != nullptr; }));
    auto* row = dynamic_cast<ArenaEnemy_TableViewCell*>(list->GetTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    tapNode(row->GetFightButton());
    auto* confirm = findNode<ArenaConfirmParty>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetOpponent().user_nick, "Warden Ilsa");
    EXPECT_EQ(confirm->GetFacebookLogo(), nullptr) << "a guest key shows no Facebook picture";
    // The tab of the deck shown changes nothing; another is saved before the battle.
    ZRGameData* d = w.data();
    const int shown = d->m_nCurDeck;
    // Tapping the tab that is already selected must not set the changed flag, or the deck would be
    // saved to the server for nothing.
    tapNode(confirm->GetDeckTab(shown));
    EXPECT_FALSE(d->m_bDeckChanged);
    // Wraps round the three decks, so the last one, index 2, is followed by index 0.
    const int other = (shown + 1) % 3;
    tapNode(confirm->GetDeckTab(other));
    EXPECT_EQ(d->m_nCurDeck, other);
    EXPECT_TRUE(confirm->GetDeckTab(other)->isSelected());
    EXPECT_FALSE(confirm->GetDeckTab(shown)->isSelected());
    gx::ControlButton* fight = nullptr;
    // The button is found by its title among all those under the confirmation.
    for (gx::ControlButton* b : findNodes<gx::ControlButton>(confirm))
        if (b->getTitleForState(gx::ControlState::Normal) == "Fight")
            fight = b;
    ASSERT_NE(fight, nullptr);
    tapNode(fight);
    ASSERT_TRUE(w.advanceUntilReplies([] {
        return findNode<ArenaBattleLayer>(gx::Director::getInstance()->getRunningScene()) != nullptr;
    }));
    ArenaBattleLayer* layer = findNode<ArenaBattleLayer>(gx::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(UntilRunning(layer));
    // Keeping just these two pages preserves their order, which is the point here: the deck must
    // be saved before the start request, so that the battle is fought with the new choice.
    std::vector<zrserver::Request> record;
    for (const auto& r : w.server().requests())
        if (r.path == "/arena/ARENA_Start.php" || r.path == "/home/Hero_SlotChange.php")
            record.push_back(r);
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[0].path, "/home/Hero_SlotChange.php");
    // Decks count from 0 in the client and from 1 in the request. With deck 1 shown, the other is
    // 2 and the server is sent 3.
    EXPECT_EQ(Body(record[0]), "fm_select_num=" + std::to_string(other + 1));
    EXPECT_EQ(record[1].path, "/arena/ARENA_Start.php");
    EXPECT_EQ(Body(record[1]), "fm_enemy_sq=9101&fm_server_num=1");
    EXPECT_FALSE(d->m_bDeckChanged);
    EXPECT_EQ(d->mem_bp, 2400) << "the server's count after its charge";

    // The field: the kings, the units of the deck and the opponent, the clock at 1.3 times speed.
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.3f);
    int allies = 0, enemies = 0;
    for (int i = 0; i < 5; ++i) {
        // Each comparison adds 1 for a filled slot and 0 for an empty one.
        allies += layer->GetAllyUnit(i) != nullptr;
        enemies += layer->GetEnemyUnit(i) != nullptr;
    }
    EXPECT_EQ(enemies, 5);
    EXPECT_GE(allies, 1);
    // The flames show the morale, which is 3 when a battle starts.
    EXPECT_EQ(layer->GetLitFlames(true), 3);
    // The scheduler turns 2 seconds into 2 * 1.3 = 2.6 battle seconds. Two whole seconds have
    // ticked away, so the label reads 120 - 2 = 118.
    w.advance(2.0f);
    EXPECT_EQ(layer->GetClockLabel()->getString(), "118") << "2 s at 1.3 times speed";

    // The player marks the opponent's middle unit.
    ArenaUnitEnemy* middle = layer->GetEnemyUnit(2);
    ASSERT_NE(middle, nullptr);
    // A touch on a back-row unit is refused, so the middle unit must stand in front for the tap to
    // mean anything.
    ASSERT_TRUE(layer->GetRules()->GetEnemyUnit(2)->IsAttackPosition());
    tapNode(middle->GetCardSprite());
    EXPECT_EQ(layer->GetRules()->GetPlayerTarget(), 2);
    EXPECT_TRUE(layer->GetPlayerMarker()->isVisible());
    EXPECT_FLOAT_EQ(layer->GetPlayerMarker()->getPositionX(), middle->getPositionX());

    // The opponent's king falls: the banner, the speed back to 1.0 and 3 s later the result.
    w.server().injectFault("/arena/ARENA_SetResult.php", zrserver::Fault::delay(0.5));
    ArenaBattleRules* rules = layer->GetRules();
    // With one HP left a single hit ends the battle, whatever the attacker's strength. If slot 0
    // of the deck is empty, the player's king serves as the attacker.
    rules->GetKing(ArenaSide::Enemy).battle_hp = 1;
    rules->EnemyKingDamaged(rules->GetAllyUnit(0) ? rules->GetAllyUnit(0)->GetCard()
                                                  : &rules->GetKing(ArenaSide::Player));
    // No frame has passed since the hit, so the layer learns of the end within the damage call
    // itself.
    ASSERT_TRUE(layer->IsBattleEnded());
    EXPECT_TRUE(layer->IsVictory());
    EXPECT_NE(ArenaVictoryLayer::GetShared(), nullptr);
    EXPECT_EQ(ArenaDefeatLayer::GetShared(), nullptr);
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    // Kept now, to be compared with the remaining time that the report sends later.
    const int remain = g_ArenaBattleData.m_nRemainTime;
    EXPECT_GT(remain, 100);
    // The result is due 3 seconds after the end. It must be absent at 2.5 and present at 3.5, and
    // these are plain seconds because the speed is back at 1.0.
    w.advance(2.5f);
    EXPECT_EQ(findNode<ArenaResultLayer>(gx::Director::getInstance()->getRunningScene()), nullptr);
    w.advance(1.0f);
    auto* result = findNode<ArenaResultLayer>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(findNode<ArenaBattleLayer>(gx::Director::getInstance()->getRunningScene()), nullptr);
    // The report's answer was delayed by half a second beforehand, which leaves a moment to see
    // the button while it is still locked.
    EXPECT_FALSE(result->GetCloseButton()->isEnabled()) << "not before the report is through";
    ASSERT_TRUE(w.advanceUntilReplies([&] { return result->IsReported(); }));
    const auto reports = w.server().requestsTo("/arena/ARENA_SetResult.php");
    ASSERT_EQ(reports.size(), 1u);
    // The token is worked out from the battle key and the victory, so the server can tell which
    // battle is reported and how it ended.
    EXPECT_EQ(Body(reports[0]),
              "fm_retno=" + zrserver::arenaResultToken(g_ArenaBattleData.m_strBattleKey, true) +
                  "&fm_magic_use_cnt=" + std::to_string(g_ArenaBattleData.m_nMagicUseCount) +
                  "&fm_battle_remain_time=" + std::to_string(remain));
    // The gain explains the totals checked next: 1875 + 25 = 1900 points and 73 + 1 = 74 wins.
    EXPECT_EQ(result->GetGainTarget(), 25);
    // The lobby's standing (1875 points, 73 wins) and this victory.
    EXPECT_EQ(g_ArenaBattleData.m_nWins, 74);
    EXPECT_EQ(g_ArenaBattleData.m_nScore, 1900);
    // Every number counts up to its value, not only the first to arrive.
    w.advance(3.0f);
    EXPECT_FALSE(result->IsCounting());
    EXPECT_EQ(result->GetGainLabel()->getString(), "+25");
    EXPECT_EQ(result->GetWinsLabel()->getString(), "74");
    // Goes through every unit's damage, category 0, because a count that stopped early in a later
    // row would not show in the first.
    for (size_t u = 0; u < result->GetUnits().size(); ++u)
        EXPECT_EQ(result->GetNumberLabel(static_cast<int>(u), 0)->getString(),
                  Defaults::GetMoneyNumString(result->GetUnits()[u]->m_nDamage, 15));
    EXPECT_TRUE(result->GetCloseButton()->isEnabled());
    tapNode(result->GetCloseButton());
    // The tap only asks for the change of scene. The frames stepped here carry it out before the
    // lobby is looked for.
    w.step();
    w.step();
    EXPECT_NE(findNode<layerArenaLobby>(gx::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(ArenaScreens, ARefusedStartShowsItsTextAndTheWayBackWithNothingCharged) {
    ZRGameData* d = w.data();
    const int bp = d->GetBP();
    // The log is captured from before the battle scene is made, so the error box cannot be
    // reported unseen.
    CapturedLog log;
    // The server refuses this opponent number with an error text of its own, unlike the failed
    // request in the next test, which offers a retry.
    ArenaBattleLayer* layer = StartBattle(4242);
    ASSERT_NE(layer, nullptr);
    auto* loading = findNode<layerArenaLoading>(layer);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !loading->IsRequesting(); }));
    EXPECT_TRUE(log.contains("error box: kind 0 title 3554 text 7101 buttons 3503"));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetTextLabel()->getString(), "This opponent cannot be fought now.");
    EXPECT_EQ(d->GetBP(), bp);
    EXPECT_EQ(layer->GetRules(), nullptr) << "no battle was built";
    ASSERT_NE(loading->GetBackButton(), nullptr);
    // The box is taken away first, so that the tap goes to the loading screen's own button.
    Box()->removeFromParent();
    tapNode(loading->GetBackButton());
    w.step();
    w.step();
    EXPECT_NE(findNode<layerArenaLobby>(gx::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(ArenaScreens, AFailedStartOffersItsRetryAndTheRetryStartsTheBattle) {
    // The fault hits one request only, so the retry gets a normal answer. It is placed before the
    // scene is made because the loading screen sends the start request by itself.
    w.server().injectFault("/arena/ARENA_Start.php", zrserver::Fault::httpStatus(500));
    CapturedLog log;
    ArenaBattleLayer* layer = StartBattle(9102);
    auto* loading = findNode<layerArenaLoading>(layer);
    ASSERT_NE(loading, nullptr);
    // The screen removes itself once it handed over; it is read until then.
    gx::RefGuard hold(loading);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !loading->IsRequesting(); }));
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503 with callback"));
    EXPECT_EQ(layer->GetRules(), nullptr);
    ASSERT_NE(Box(), nullptr);
    tapNode(Box()->GetButton1());
    std::vector<std::string> listA, listB;
    ASSERT_TRUE(w.advanceUntilReplies(
        [&] {
            // The lists are copied at each check while they are filled, and the last filled state
            // is kept. That way they can still be examined once loading is over.
            if (!loading->GetListA().empty()) {
                listA = loading->GetListA();
                listB = loading->GetListB();
            }
            return layer->GetRules() && layer->GetRules()->IsStarted();
        },
        30));
    // One request failed and one came from the retry, so the box did not send more than it should.
    EXPECT_EQ(w.server().requestsTo("/arena/ARENA_Start.php").size(), 2u);
    EXPECT_EQ(ArenaAI::s_n_ai_type, "DEF_A");
    // Every class on the field is preloaded, the leaders' (the veteran's lancer in slot 0) too.
    const ZRCardData* leader = w.data()->GetCardDataBySlotNo(w.data()->m_nCurDeck, 0);
    ASSERT_NE(leader, nullptr);
    // States what the next check rests on: the lancer's effect image is expected because this
    // leader is a lancer. Another deck in the scenario would fail here first, with a clearer
    // reason.
    ASSERT_EQ(leader->card_class_type, CARDCLASS_LANCER);
    EXPECT_NE(std::find(listA.begin(), listA.end(), "p_battle/effect/attack/lancer/lancer_01.png"),
              listA.end());
    EXPECT_EQ(listB.size(), 9u + 27u) << "the morale flames and the start animation in 16 bits";
}

TEST_F(ArenaScreens, AFailedReportKeepsTheResultOpenWithItsRetryUntilTheReportIsThrough) {
    // A ranking battle uses the Friend pages, and its start request carries only the opponent's
    // number, without the server number of a list battle.
    ArenaBattleLayer* layer = StartBattle(9103, EARENA_BATTLE_KIND_RANKING);
    ASSERT_TRUE(UntilRunning(layer));
    EXPECT_EQ(Body(w.server().requestsTo("/arena/ARENA_FriendStart.php").at(0)), "fm_enemy_sq=9103");
    // This report gets no answer at all, where the start test above uses an error status. Both
    // must lead to the same box with a retry.
    w.server().injectFault("/arena/ARENA_FriendSetResult.php", zrserver::Fault::drop());
    const int silver = w.data()->mem_silv;
    const int wins = g_ArenaBattleData.m_nWins;
    ArenaBattleRules* rules = layer->GetRules();
    rules->GetKing(ArenaSide::Enemy).battle_hp = 1;
    rules->EnemyKingDamaged(&rules->GetKing(ArenaSide::Player));
    CapturedLog log;
    // Just past the 3 seconds between the end of the battle and the result screen.
    w.advance(3.2f);
    auto* result = findNode<ArenaResultLayer>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return Box() != nullptr; }));
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503 with callback"));
    EXPECT_FALSE(result->IsReported());
    EXPECT_FALSE(result->GetCloseButton()->isEnabled());
    EXPECT_EQ(w.data()->mem_silv, silver) << "nothing credited";
    // A tap on the locked button must do nothing. Leaving now would lose the report and the reward
    // that comes with it.
    tapNode(result->GetCloseButton());
    EXPECT_NE(findNode<ArenaResultLayer>(gx::Director::getInstance()->getRunningScene()), nullptr);
    tapNode(Box()->GetButton1());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return result->IsReported(); }));
    const auto reports = w.server().requestsTo("/arena/ARENA_FriendSetResult.php");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(Body(reports[0]), Body(reports[1])) << "the same token and values";
    // Two reports went out but the 3000 silver is added once, with the one that was answered.
    EXPECT_EQ(w.data()->mem_silv, silver + 3000);
    EXPECT_EQ(g_ArenaBattleData.m_nWins, wins) << "a ranking battle counts no arena win";
    EXPECT_TRUE(result->GetCloseButton()->isEnabled());
    // A toggle hides its category and the bars take the others' maximum.
    tapNode(result->GetToggle(1));
    EXPECT_FALSE(result->IsToggleOn(1));
    EXPECT_FALSE(result->GetBar(0, 1)->isVisible());
    EXPECT_TRUE(result->GetBar(0, 0)->isVisible());
    // Category 1 is switched off, so the expected maximum is taken over damage and healing alone.
    // Starting at 0 covers units that did neither.
    int maximum = 0;
    for (ArenaResultUnitInfo* info : result->GetUnits())
        maximum = std::max({maximum, info->m_nDamage, info->m_nHeal});
    EXPECT_EQ(result->GetBarMaximum(), maximum);
}

TEST_F(ArenaScreens, ThePickersAreTheArenasOwnMarkingAndCastingAtTheChosenUnit) {
    ArenaBattleLayer* layer = StartBattle(9101);
    ASSERT_TRUE(UntilRunning(layer));
    ArenaBattleRules* rules = layer->GetRules();
    // Filled so that the price of the magic cannot keep the picker from opening.
    rules->SetMorale(ArenaSide::Player, 12);
    // The veteran's current deck casts three-target magic from slot 3 and heals from slot 1.
    ASSERT_EQ(rules->GetAllyUnit(3)->GetMagicData().magic_target, "DBEST");
    ASSERT_EQ(rules->GetAllyUnit(1)->GetMagicData().magic_target, "DBASE");
    w.step();
    layer->PlayerStartMagic(3);
    // Both kinds of picker sit under the same tag. The cast to the exact class shows that the
    // magic's target code opened the right one.
    auto* enemyPicker =
        dynamic_cast<MagicTargetBossSelectLayer*>(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag));
    ASSERT_NE(enemyPicker, nullptr);
    // The caster counts as casting while the player is still choosing. Each way out of the picker
    // has to clear this again.
    EXPECT_TRUE(rules->GetAllyUnit(3)->getMagicCasting());
    int markers = 0;
    // An opponent counts only if it has a marker that is also visible. Five means that the whole
    // front row can be chosen.
    for (int i = 0; i < 5; ++i)
        markers += enemyPicker->GetMarker(i) && enemyPicker->GetMarker(i)->isVisible();
    EXPECT_EQ(markers, 5);
    const int used = rules->GetMagicUseCount();
    tapNode(layer->GetEnemyUnit(2)->GetCardSprite());
    // The picker goes away over the next frames and not within the tap, so two are stepped before
    // its absence is checked.
    w.step();
    w.step();
    EXPECT_EQ(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag), nullptr);
    EXPECT_EQ(rules->GetMagicUseCount(), used + 1);
    EXPECT_FALSE(rules->GetAllyUnit(3)->getMagicCasting());
    // The battle must be running again once a target is chosen, or it would stand still behind the
    // closed picker.
    EXPECT_FALSE(layer->isPause());

    layer->PlayerStartMagic(1);
    auto* allyPicker =
        dynamic_cast<MagicTargetAllySelectLayer*>(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag));
    ASSERT_NE(allyPicker, nullptr);
    // For magic aimed at the own side the player's cards take the tap, and the healer in slot 1
    // can choose another unit than itself.
    tapNode(layer->GetAllyUnit(0)->GetCardSprite());
    w.step();
    w.step();
    EXPECT_EQ(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag), nullptr);
    EXPECT_EQ(rules->GetMagicUseCount(), used + 2);

    // With no opponent left in the front row the picker closes by itself, casting nothing.
    rules->SetMorale(ArenaSide::Player, 12);
    layer->PlayerStartMagic(3);
    // The picker must really be open before the opponents fall, or its absence afterwards would
    // prove nothing.
    ASSERT_NE(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag), nullptr);
    for (int i = 0; i < 5; ++i)
        rules->GetEnemyUnit(i)->ReduceHP(1000000);
    w.step();
    w.step();
    EXPECT_EQ(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag), nullptr);
    // The closing picker has to release the caster, since a unit that still counts as casting
    // ignores further orders. The use count stays at the two casts made before.
    EXPECT_FALSE(rules->GetAllyUnit(3)->getMagicCasting());
    EXPECT_EQ(rules->GetMagicUseCount(), used + 2);
}
