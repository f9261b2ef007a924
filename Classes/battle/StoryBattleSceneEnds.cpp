// The one place the module names the screens a battle ends in. The
// victory, result and defeat screens are not built yet: the record is empty,
// so each end logs its totals and returns to the hub (StoryBattleScene).
// The end screens put their factories here, for example
//     screens.victory = [](gx::FiniteTimeAction* done) { return VictoryLayer::Create(done); };

#include "battle/StoryBattleScene.h"

StoryBattleScene::EndScreens StoryBattleScene::ModuleEndScreens() {
    EndScreens screens;
    return screens;
}
