// The robbery's record and its versus scene on the virtual clock: the
// verdict and the cards as the start reply gives them (ties win, at most
// five a side, empty slots, leaders), sides with no card, one card, empty
// slots, too many entries or picture names that are no plain file names
// playing the whole animation, the touch that only counts at its end, and
// the result's settlement of the silver.

#include "PvPWorld.h"

#include "arena/PvPMainLayer.h"
#include "arena/PvPResultLayer.h"
#include "arena/PvPScene.h"
#include "arena/PvPTreasure_CompleteTreasure.h"
#include "data/ZRReply.h"

#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zrtest;

namespace {

// Builds a JSON array of cards with rising numbers: Cards(50001, 2) holds 50001 and 50002. A count
// of 0 gives "[]". The numbers are written as strings.
std::string Cards(int first, int count, const char* img = "card_1003") {
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"mc_sq":")" + std::to_string(first + i) + R"(","card_img":")" +
               img + R"(","awk_grade":"1","magic_yn":"N"})";
    return out + "]";
}

// Builds a successful start reply. The default leaders are the first cards of Cards(50001, n) and
// Cards(71001, n), which puts both leaders at index 0. The extra text goes right before the
// closing brace, so it has to bring its own leading comma.
std::string Start(int r1, int r2, const std::string& mine, const std::string& theirs, int leader1 = 50001,
                  int leader2 = 71001, const std::string& extra = "") {
    return R"({"result":1,"pvp_atk_win":"42","pvp_atk_lose":"9","pvp_def_win":"18","pvp_def_lose":"7",)"
           R"("user1_result":)" +
           std::to_string(r1) + R"(,"user2_result":)" + std::to_string(r2) + R"(,"user1_leader_mc_sq":)" +
           std::to_string(leader1) + R"(,"user2_leader_mc_sq":)" + std::to_string(leader2) +
           R"(,"user1_data":)" + mine + R"(,"user2_data":)" + theirs + extra + "}";
}

using Json = std::unique_ptr<cJSON, void (*)(cJSON*)>;
// The returned pointer owns the whole cJSON tree. ZRReply is given only the raw pointer, so the
// Json has to stay alive while the reply is read.
Json Parse(const std::string& text) {
    return Json(cJSON_Parse(text.c_str()), cJSON_Delete);
}

// Fixture that goes straight from a reply text to the robbery's scene, without lobby, list or
// request, so a test controls every field of the reply.
class Versus : public PvPWorld {
protected:
    BattleUser Opponent() {
        BattleUser user;
        user.user_sq = 9101;
        user.user_nick = "Warden Ilsa";
        user.user_lvl = "42";
        return user;
    }
    // The robbery's scene on the start reply, run; null when it was refused.
    PvPScene* Run(const std::string& reply, int kind = PvPBattleData::kSilver) {
        // The parsed reply and the opponent last only until Run returns, while the scene plays on.
        // It must have taken over what it needs from both by then.
        const Json json = Parse(reply);
        const BattleUser user = Opponent();
        PvPScene* scene = kind == PvPBattleData::kSilver
                              ? PvPScene::CreateSilverBattle(&user, ZRReply(json.get()))
                              : PvPScene::CreateTreasureBattle(&user, 1000011, ZRReply(json.get()));
        // A refused reply gives no scene, so the running one stays and the caller gets null.
        if (scene) {
            gx::Director::getInstance()->replaceScene(scene);
            w.step();
        }
        return scene;
    }
    // Searched anew on each call, because the layer is missing before the scene runs and gone
    // again once the result is up.
    static PvPMainLayer* Animation() { return Find<PvPMainLayer>(); }
    // Steps until the animation's first phase (its pictures are loaded).
    bool Started() {
        // The layer may not exist yet in the first frames, so the null check has to come before
        // the phase is read.
        return w.stepUntil([] { return Animation() && Animation()->GetPhase() >= 1; });
    }
};

} // namespace

// Reads the record alone, without a world or a scene, so a failure here points to the parsing and
// not to the animation.
TEST(PvPBattleData, TheStartReplyGivesTheVerdictTheCardsAndTheLeaders) {
    // The leader is found by card number among the entries kept: 50003 is the third card from
    // 50001, so its index is 2. Number 50007 is the seventh entry and falls to the limit of five,
    // so the index goes back to 0.
    const struct {
        const char* name;
        std::string reply;
        bool win;
        int mine;
        int theirs;
        int leaderIndex;
    } cases[] = {
        {"a clear win", Start(900, 800, Cards(50001, 5), Cards(71001, 3)), true, 5, 3, 0},
        {"a tie wins", Start(800, 800, Cards(50001, 5), Cards(71001, 5)), true, 5, 5, 0},
        {"a loss", Start(799, 800, Cards(50001, 2), Cards(71001, 5)), false, 2, 5, 0},
        {"seven entries keep five", Start(1, 0, Cards(50001, 7), Cards(71001, 1)), true, 5, 1, 0},
        {"no cards", Start(1, 0, "[]", "[]"), true, 0, 0, 0},
        {"the leader in the third slot", Start(1, 0, Cards(50001, 5), Cards(71001, 5), 50003), true, 5, 5, 2},
        {"a leader past the fifth is none", Start(1, 0, Cards(50001, 7), Cards(71001, 5), 50007), true, 5, 5,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json json = Parse(c.reply);
        PvPBattleData data;
        data.Read(ZRReply(json.get()));
        // The player wins when his result is not below the enemy's: 800 against 800 wins, 799
        // against 800 loses.
        EXPECT_EQ(data.win, c.win);
        EXPECT_EQ(data.player.card_count, c.mine);
        EXPECT_EQ(data.enemy.card_count, c.theirs);
        EXPECT_EQ(data.player.leader_index, c.leaderIndex);
        EXPECT_EQ(data.pvp_def_win, 18);
        EXPECT_EQ(data.pvp_def_lose, 7);
        // Fields the reply leaves out must read as 0, which later means no completed treasure and
        // no silver to move.
        EXPECT_EQ(data.new_trea_sq, 0) << "absent";
        EXPECT_EQ(data.player.drop_silver, 0) << "absent";
    }
}

TEST_F(Versus, ARefusedOrMissingStartMakesNoSceneAndShowsItsBox) {
    const int bp = w.data()->mem_bp;
    // A negative result is a refusal and shows the server's message. The empty object further down
    // has no result at all and is treated like a failed connection.
    EXPECT_EQ(Run(R"({"result":-4,"result_msg":"Not today"})"), nullptr);
    ASSERT_NE(BattleBox(), nullptr);
    EXPECT_EQ(BattleBoxMessage(), "Not today");
    BattleBox()->removeFromParent();
    EXPECT_EQ(Run("{}"), nullptr);
    ASSERT_NE(BattleBox(), nullptr);
    EXPECT_EQ(BattleBox()->GetType(), BattleMsgBoxType_NetworkError);
    EXPECT_EQ(w.data()->mem_bp, bp);
}

TEST_F(Versus, EverySideShapePlaysTheWholeAnimation) {
    // The last two numbers count sprites, not entries. In the empty-slots case the entry with
    // mc_sq 0 gets none and the one behind it does, so the first side shows 1. Picture names with
    // path parts are not loaded, and those sides play with 0 sprites.
    const struct {
        const char* name;
        std::string mine;
        std::string theirs;
        int mySprites;
        int theirSprites;
    } cases[] = {
        {"five against three", Cards(50001, 5), Cards(71001, 3), 5, 3},
        {"one card a side", Cards(50001, 1), Cards(71001, 1), 1, 1},
        {"no cards at all", "[]", "[]", 0, 0},
        {"empty slots", R"([{"mc_sq":"0","card_img":"card_1003"},{"mc_sq":"50002","card_img":"card_1003"}])",
         R"([{"mc_sq":"0"}])", 1, 0},
        {"too many entries", Cards(50001, 9), Cards(71001, 6), 5, 5},
        {"names that are no file names", Cards(50001, 2, "../../secret"), Cards(71001, 2, "/etc/passwd"), 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Run(Start(10, 5, c.mine, c.theirs)), nullptr);
        ASSERT_TRUE(Started());
        PvPMainLayer* versus = Animation();
        int mine = 0, theirs = 0;
        // Cards share one index range: 0 to 4 are the player's, 5 to 9 the enemy's. Each
        // comparison adds 1 for a sprite that is there and 0 for an empty slot.
        for (int i = 0; i < PvPBattleData::kCards; ++i) {
            mine += versus->GetCard(i) != nullptr;
            theirs += versus->GetCard(PvPBattleData::kCards + i) != nullptr;
        }
        EXPECT_EQ(mine, c.mySprites);
        EXPECT_EQ(theirs, c.theirSprites);
        // Started() has already seen phase 1, so the loop begins at 2. Nothing is tapped here, so
        // the layer stays and its pointer remains usable.
        for (int phase = 2; phase <= PvPMainLayer::kLastPhase; ++phase)
            EXPECT_TRUE(w.stepUntil([&] { return versus->GetPhase() >= phase; })) << phase;
    }
}

TEST_F(Versus, TheChoreographyTakesEightAndAHalfSecondsAndOnlyThenATapShowsTheResult) {
    ASSERT_NE(Run(Start(10, 5, Cards(50001, 5), Cards(71001, 5))), nullptr);
    ASSERT_TRUE(Started());
    PvPMainLayer* versus = Animation();
    // The clock is virtual: 8.3 seconds fall just before the end at 8.5, and the 0.5 added later
    // bring it to 8.8, just past it.
    w.advance(8.3f);
    EXPECT_EQ(versus->GetPhase(), 8);
    // This early tap must not be remembered either, or the result would open by itself at the end.
    tapNode(versus->GetFrame());
    w.step();
    EXPECT_EQ(Find<PvPResultLayer>(), nullptr) << "no result before the end";
    w.advance(0.5f);
    EXPECT_EQ(versus->GetPhase(), PvPMainLayer::kLastPhase);
    const gx::Point centre = nodeCentre(versus->GetFrame());
    // Down and up are sent apart with a frame between them, to show that the press alone does
    // nothing.
    touchDown(centre);
    w.step();
    EXPECT_EQ(Find<PvPResultLayer>(), nullptr) << "the touch counts at its end";
    touchUp(centre);
    w.step();
    EXPECT_NE(Find<PvPResultLayer>(), nullptr);
    EXPECT_EQ(Animation(), nullptr);
}

TEST_F(Versus, TheResultSettlesTheSilverNeverBelowNothing) {
    // Both sides' amounts are in the reply, and the verdict picks one. A win or tie adds the
    // enemy's: 1000 + 2400 = 3400. A loss takes the player's own: 1000 - 300 = 700. With 200 in
    // the purse, 200 - 300 stops at 0.
    const struct {
        const char* name;
        int r1, r2;
        int mySilver;
        const char* drops;
        int silverAfter;
        int winsAdded;
    } cases[] = {
        {"a win takes theirs", 10, 5, 1000, R"(,"user1_dropsilver":300,"user2_dropsilver":2400)", 3400, 1},
        {"a tie takes theirs", 5, 5, 1000, R"(,"user1_dropsilver":300,"user2_dropsilver":2400)", 3400, 1},
        {"a loss gives mine", 4, 5, 1000, R"(,"user1_dropsilver":300,"user2_dropsilver":2400)", 700, 0},
        {"a loss of more than the purse", 4, 5, 200, R"(,"user1_dropsilver":300,"user2_dropsilver":2400)", 0,
         0},
        {"no amounts", 4, 5, 1000, "", 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.data()->mem_silv = c.mySilver;
        const int wins = w.data()->pvp_atk_win;
        PvPScene* scene = Run(Start(c.r1, c.r2, Cards(50001, 1), Cards(71001, 1), 50001, 71001, c.drops));
        ASSERT_NE(scene, nullptr);
        // The win is counted when the scene is made, before any result exists. Two wins in a row
        // each add 1, so the count goes up locally and is not copied from the reply's fixed 42.
        EXPECT_EQ(w.data()->pvp_atk_win - wins, c.winsAdded);
        // Making the result layer is what moves the silver, so each robbery must make it only
        // once.
        PvPResultLayer* result = PvPResultLayer::create(scene->GetBattleData());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(w.data()->mem_silv, c.silverAfter);
        scene->addChild(result);
    }
}

TEST_F(Versus, AWonPieceShowsThePieceAndACompletedTreasureItsPopup) {
    // The popup needs both a win and a nonzero new_trea_sq. The third case carries the number 1
    // but loses with 4 against 5, so nothing is shown as completed.
    const struct {
        const char* name;
        int r1;
        const char* extra;
        bool popup;
    } cases[] = {
        {"a won piece", 10, R"(,"new_trea_sq":0)", false},
        {"a won piece that completes a treasure", 10, R"(,"new_trea_sq":1)", true},
        {"a lost piece", 4, R"(,"new_trea_sq":1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int silver = w.data()->mem_silv;
        PvPScene* scene = Run(Start(c.r1, 5, Cards(50001, 1), Cards(71001, 1), 50001, 71001, c.extra),
                              PvPBattleData::kTreasure);
        ASSERT_NE(scene, nullptr);
        PvPResultLayer* result = PvPResultLayer::create(scene->GetBattleData());
        ASSERT_NE(result, nullptr);
        scene->addChild(result);
        // The search begins at the result layer, so the popup has to sit below it and not beside
        // it in the scene.
        EXPECT_EQ(findNode<PvPTreasure_CompleteTreasure>(result) != nullptr, c.popup);
        EXPECT_EQ(w.data()->mem_silv, silver) << "a piece robbery moves no silver";
    }
}
