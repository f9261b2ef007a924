#pragma once
// The story chapter list, opened by the hub for the battle kind that the hub
// sets in g_StoryBattleData first (0 story, 1 story event). Until the screen
// exists it is a stand-in screen showing its name and that kind, whose back
// button returns the hub to its street, with one way into a battle: its
// start button starts the first section of the first chapter at the plain
// difficulty, with no ally and no battle item, as the party screen will
// (StoryBattleScene::CreateStoryBattle; a failed start leaves its box here),
// unless the player's cards have reached the card limit (the warning then).
// Main thread only.

#include "battle/StoryBattleData.h"
#include "town/layerStandIn.h"

class StoryChapterLayer : public layerStandIn {
public:
    static constexpr const char* kStartCaption = "Start battle";

    // Autoreleased; null when it cannot be made.
    static StoryChapterLayer* create();
    // The battle kind read at creation.
    ESTORY_BATTLE_KIND GetBattleKind() const { return m_eKind; }
    gx::ControlButton* GetStartButton() const { return m_pStartButton; }

    void BtnStartBattle(gx::Ref* sender, unsigned controlEvent);

protected:
    StoryChapterLayer() = default;

private:
    ESTORY_BATTLE_KIND m_eKind = ESTORY_BATTLE_KIND_STORY;
    gx::ControlButton* m_pStartButton = nullptr; // under the frame
};
