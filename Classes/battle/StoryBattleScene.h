#pragma once
// The scene a story, story-event or PvP boss battle runs in. Each creator
// sends the blocking start request first (g_StoryBattleData) and gives no
// scene when it fails: the request has then shown its box on the running
// scene, which stays. A story battle starts with the field battle, a PvP boss
// battle with the boss battle.
//
// The hand-over points of a battle are all here, so that the battle layers
// never name a screen of their own ends:
//   - the field battle won: GoToBossBattle puts the boss battle in its place
//     (the retry screen's continue of a lost boss battle uses it too);
//   - the main boss fallen: HandOverVictory, then HandOverResult;
//   - a defeat: HandOverDefeat, with the defeat kind of g_StoryBattleData
//     (1 in the field battle, 2 in the boss battle).
// The screens themselves come from one record, EndScreens. The module's
// record (ModuleEndScreens, in StoryBattleSceneEnds.cpp, the one place the
// end screens are named) makes the victory, result and defeat screens; an
// end whose screen cannot be made logs one line with the battle's totals and
// returns to the hub, so every battle still ends somewhere the player can go
// on from. Tests put their own record in with SetEndScreens.
//
// Owns its children (the tiles, the battle layers); retains the field
// battle layer until the boss battle takes its place. Leaving the scene puts
// the scheduler's time scale back to 1 and removes the game data's waiting
// layer. Main thread only.

#include "gx/scene/Scene.h"

#include <functional>

namespace gx {
class FiniteTimeAction;
class Node;
} // namespace gx

class BossBattleLayer;
class ZakoBattleLayer;

class StoryBattleScene : public gx::Scene {
public:
    // The bands above and below the 960-point play area of a 1136 window.
    static constexpr float kTallWindow = 1136;
    static constexpr float kTileOffset = 523;
    static constexpr int kTileZ = 2;
    // End screens sit over the battle at this z-order.
    static constexpr int kEndZ = 20;

    // The screens a battle ends in. Each makes its screen (autoreleased) or
    // gives null for none.
    struct EndScreens {
        // Over the boss battle after its card-killed cut-in; runs
        // `toResult` once the result was accepted.
        std::function<gx::Node*(gx::FiniteTimeAction* toResult)> victory;
        // The result tally, over the boss battle.
        std::function<gx::Node*()> result;
        // The defeat screen: over the field battle (defeat kind 1) or on the
        // running scene (kind 2).
        std::function<gx::Node*()> defeat;
    };

    // Scene after a successful start; null (nothing changed) otherwise.
    static StoryBattleScene* CreateStoryBattle();
    static StoryBattleScene* CreatePvPBattle();
    // The running scene when it is a battle scene.
    static StoryBattleScene* GetRunningBattle();
    // The field battle of a story battle until the boss battle takes over.
    ZakoBattleLayer* GetZakoBattleLayer() const { return m_pZakoBattleLayer; }

    // ---- The hand-over points ----
    // The module's end screens (StoryBattleSceneEnds.cpp).
    static EndScreens ModuleEndScreens();
    static void SetEndScreens(EndScreens screens);
    // Back to ModuleEndScreens.
    static void ResetEndScreens();
    // A new boss battle added to `parent`; when the parent is a battle
    // scene it forgets its field battle. False when none could be made.
    static bool GoToBossBattle(gx::Node* parent);
    // The victory screen over the boss battle at kEndZ, or the hub.
    static void HandOverVictory(BossBattleLayer* battle, gx::FiniteTimeAction* toResult);
    // The result screen over the boss battle at kEndZ, or the hub.
    static void HandOverResult(BossBattleLayer* battle);
    // The defeat screen on `place` (the field battle, or the running scene
    // for the boss battle) at kEndZ, or the hub.
    static void HandOverDefeat(gx::Node* place);
    // The hub, opened at the story layer (the arena layer after a PvP boss
    // battle), time scale 1.
    static void ReturnToHub();

    void onExit() override;

protected:
    StoryBattleScene() = default;
    ~StoryBattleScene() override;
    bool Init_StoryBattle();
    bool Init_PvPBattle();

private:
    void AddTiles();
    static void StartMusic(int track);

    ZakoBattleLayer* m_pZakoBattleLayer = nullptr; // retained
};
