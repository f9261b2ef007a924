// The battle scene of a story and a PvP boss battle: made only after a
// good start reply, with the field battle or the boss battle in it; every
// failure of the start leaves the screen that asked, with its box and
// nothing taken; the field battle won hands over to the boss battle, and an
// end without its screen returns to the hub.

#include "FieldBattleWorld.h"

#include "battle/BattleMsgBoxLayer.h"
#include "battle/TalkEventLayer.h"
#include "town/gsSelectOffice.h"
#include "zrserver/Fault.h"

#include "gx/core/Log.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Sprite.h"

#include <vector>

namespace {

using zrtest::FieldBattleWorld;

class StoryBattleSceneTest : public FieldBattleWorld {};

// Plays the whole chain: loading, talk, field battle, boss battle and end. Each wait has a limit
// in seconds, so a battle that gets stuck fails instead of hanging the test.
TEST_F(StoryBattleSceneTest, AStoryBattleStartsWithItsFieldBattleAndHandsOverToTheBoss) {
    StoryBattleScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    ZakoBattleLayer* field = scene->GetZakoBattleLayer();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), scene);
    EXPECT_EQ(field->GetEncounterCount(), 3);
    // The talk of group 1001 comes after the loading screen.
    ASSERT_TRUE(RunUntil([&] { return !zrtest::findNodes<TalkEventLayer>(scene).empty(); }, 10));
    // The field layer exists from the start but must stay idle until the talk hands over to it.
    EXPECT_FALSE(field->IsBattleStarted());
    zrtest::findNodes<TalkEventLayer>(scene)[0]->GoToZakoBattle();
    EXPECT_TRUE(field->IsBattleStarted());

    // Turns on automatic play, so that the field battle reaches its end without any touches.
    field->AutoButton(field->GetAutoButton(), 0);
    ASSERT_TRUE(RunUntil([&] { return Boss() != nullptr; }, 120));
    // The field layer has left by now, so the pointer taken at the top must not be used from here
    // on.
    EXPECT_EQ(scene->GetZakoBattleLayer(), nullptr) << "the scene lets the field battle go";
    EXPECT_TRUE(zrtest::findNodes<ZakoBattleLayer>(scene).empty());
    EXPECT_EQ(Boss()->getParent(), scene);
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 10) << "three encounters fill the field morale";
    // The scheduler is shared by all scenes, so a speed set during the field battle must not carry
    // over into the boss battle.
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);

    // The boss battle ends in one of its two ends, each handed over once.
    ASSERT_TRUE(RunUntil([&] { return ends->victories + ends->defeats > 0; }, 180));
    // Either end will do, since the test doesn't steer the fight. What counts is the sum: 2 would
    // mean that an end was handed over twice or that both came.
    EXPECT_EQ(ends->victories + ends->defeats, 1);
}

TEST_F(StoryBattleSceneTest, APvPBossBattleStartsWithTheBossBattle) {
    StoryBattleScene* scene = StoryBattleScene::CreatePvPBattle();
    ASSERT_NE(scene, nullptr);
    // The director swaps scenes at the next frame, so the step below is needed before the boss
    // layer is looked for.
    gx::Director::getInstance()->replaceScene(scene);
    Step();
    EXPECT_EQ(scene->GetZakoBattleLayer(), nullptr);
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(g_StoryBattleData.m_nMoral, StoryBattleData::kPvPStartMoral);
    EXPECT_EQ(w.server().requestsTo("/pvp/PVP_Boss_Start.php").size(), 1u);
    // The PvP battle has a start request of its own and must not send the story's as well, which
    // would start a second battle on the server.
    EXPECT_TRUE(w.server().requestsTo(kStart).empty());
}

TEST_F(StoryBattleSceneTest, AFailedStartLeavesTheScreenWithItsBoxAndTakesNothing) {
    struct {
        const char* what;
        bool pvp;
        // Prepares the server to fail at the given path; the path is passed in because the story
        // and the PvP battle start at different ones.
        std::function<void(zrserver::Server&, const char*)> serve;
    } cases[] = {
        {"time-out", false,
         [](zrserver::Server& s, const char* p) { s.injectFault(p, zrserver::Fault::delay(7)); }},
        {"HTTP 500", false,
         [](zrserver::Server& s, const char* p) { s.injectFault(p, zrserver::Fault::httpStatus(500)); }},
        {"not JSON", false,
         [](zrserver::Server& s, const char* p) { s.injectFault(p, zrserver::Fault::notJson()); }},
        {"refused", false,
         [](zrserver::Server& s, const char* p) {
             // The refusal also names an item as used. The negative result must win: the items are
             // still expected to be there below.
             s.addJson(p, "{\"result\":-3012,\"use_item\":\"1\"}", true);
         }},
        {"PvP HTTP 500", true,
         [](zrserver::Server& s, const char* p) { s.injectFault(p, zrserver::Fault::httpStatus(500)); }},
        {"PvP refused", true,
         [](zrserver::Server& s, const char* p) { s.addJson(p, "{\"result\":-3015}", true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each row, so that a box or a changed value from the row before can't
        // affect this one.
        ASSERT_TRUE(w.loadScenario("veteran"));
        gx::Scene* before = gx::Director::getInstance()->getRunningScene();
        c.serve(w.server(), c.pvp ? "/pvp/PVP_Boss_Start.php" : kStart);
        // Items 0 and 2 are chosen and 1 is left out, so there is something that a failed start
        // could wrongly take.
        data->m_bBattleItem[0] = true;
        data->m_bBattleItem[2] = true;
        // Read before the start, as the value that must still stand after it has failed.
        const int ap = data->mem_ap;
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        StoryBattleScene* scene =
            c.pvp ? StoryBattleScene::CreatePvPBattle() : StoryBattleScene::CreateStoryBattle();
        EXPECT_EQ(scene, nullptr);
        // Gives a wrongly queued scene change the frame it needs to take effect, so that the next
        // check would see it.
        Step();
        EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), before);
        auto boxes = zrtest::findNodes<BattleMsgBoxLayer>(before);
        // Exactly one box: none would leave the player without a reason, and a second would still
        // cover the screen after the first is closed.
        ASSERT_EQ(boxes.size(), 1u);
        // The box can be closed: the screen stays usable.
        ASSERT_NE(boxes[0]->GetOKButton(), nullptr);
        // Sends the event of a finger lifted on the button, so the box closes through its own
        // handler.
        boxes[0]->GetOKButton()->sendEvents(gx::ControlEvent::TouchUpInside);
        Step();
        EXPECT_TRUE(zrtest::findNodes<BattleMsgBoxLayer>(before).empty());
        EXPECT_TRUE(data->m_bBattleItem[0] && data->m_bBattleItem[2]) << "no item is taken";
        EXPECT_EQ(data->mem_ap, ap) << "no AP is taken";
        // A fault left in place could reach the next row that uses the same path and hide what
        // that row is meant to test.
        w.server().clearFaults();
    }
}

TEST_F(StoryBattleSceneTest, ATallWindowGetsItsTwoTiles) {
    // Finds the tiles by place and depth: direct children of the scene at kTileZ. Sprites deeper
    // in the tree are left out even if they share that z order.
    auto tiles = [](gx::Scene* scene) {
        std::vector<gx::Sprite*> out;
        for (gx::Sprite* s : zrtest::findNodes<gx::Sprite>(scene))
            if (s->getParent() == scene && s->getZOrder() == StoryBattleScene::kTileZ)
                out.push_back(s);
        return out;
    };
    StoryBattleScene* scene = Start();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(tiles(scene).empty()) << "640 x 960 needs none";

    gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
    // The window is 1136 - 960 = 176 taller than the layout, which leaves 88 above and 88 below.
    // It has to be set before the scene is made, as the tiles are expected right after the start.
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(640, 1136, gx::ResolutionPolicy::ShowAll);
    ASSERT_TRUE(w.loadScenario("veteran"));
    scene = Start();
    ASSERT_NE(scene, nullptr);
    auto two = tiles(scene);
    ASSERT_EQ(two.size(), 2u);
    // Both sit around the middle of the window, 1136 / 2 = 568, the upper one first. The lower is
    // the same distance down and turned half round.
    EXPECT_EQ(two[0]->getPosition(), gx::Point(320, 568 + StoryBattleScene::kTileOffset));
    EXPECT_EQ(two[1]->getPosition(), gx::Point(320, 568 - StoryBattleScene::kTileOffset));
    EXPECT_FLOAT_EQ(two[1]->getRotation(), 180);
}

TEST_F(StoryBattleSceneTest, AnEndWithoutItsScreenLogsTheTotalsAndReturnsToTheHub) {
    // A record that makes no screen, as when one cannot be made.
    StoryBattleScene::SetEndScreens({});
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so the old sink must be put back before the
    // list goes out of scope.
    gx::LogSink old = gx::setLogSink([&](const std::string& line) { lines.push_back(line); });
    ASSERT_NE(Start(), nullptr);
    // Set to a value that is easy to tell from the zeros, so that it can be found again in the
    // logged line.
    g_StoryBattleData.m_nContinueCount = 2;
    g_StoryBattleData.m_eDefeatKind = 1;
    // Hands the defeat over directly instead of playing the battle until it is lost, so the time
    // and magic totals are still 0.
    StoryBattleScene::HandOverDefeat(Field());
    Step();
    Step();
    gx::setLogSink(old);
    // The cast gives null both when no child has the tag and when the child is of another class,
    // so one check covers both.
    EXPECT_NE(dynamic_cast<gsSelectOffice*>(
                  gx::Director::getInstance()->getRunningScene()->getChildByTag(gsSelectOffice::kSceneTag)),
              nullptr);
    // The hub is told to open on the story layer, so the player comes back to where the battle was
    // chosen.
    EXPECT_EQ(gsSelectOffice::s_eStartLayerName, ESELECT_OFFICE_LAYER_STORY);
    bool logged = false;
    // Searches for part of a line, so a prefix added by the logger does no harm, but the wording
    // and the totals must match exactly.
    for (const std::string& line : lines)
        logged |= line.find("StoryBattleScene: defeat in the field battle (remaining time 0, magic count 0, "
                            "continue count 2); no defeat screen, back to the hub") != std::string::npos;
    EXPECT_TRUE(logged);
    LeaveHub();
}

} // namespace
