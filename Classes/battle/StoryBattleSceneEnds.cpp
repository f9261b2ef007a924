// The one place the module names the screens a battle ends in: the victory
// screen with its result report, the result tally, and the defeat screen
// (which leads to the continue screen).

#include "battle/StoryBattleScene.h"

#include "story/BattleResultLayer.h"
#include "story/DefeatLayer.h"
#include "story/VictoryLayer.h"

StoryBattleScene::EndScreens StoryBattleScene::ModuleEndScreens() {
    EndScreens screens;
    screens.victory = [](gx::FiniteTimeAction* toResult) -> gx::Node* {
        return VictoryLayer::Create(toResult);
    };
    screens.result = []() -> gx::Node* { return BattleResultLayer::create(); };
    screens.defeat = []() -> gx::Node* { return DefeatLayer::create(); };
    return screens;
}
