#pragma once
// The story chapter list, opened by the hub for the battle kind that the hub
// sets in g_StoryBattleData first (0 story, 1 story event). Until the screen
// exists it is a stand-in screen showing its name and that kind, whose back
// button returns the hub to its street. Main thread only.

#include "battle/StoryBattleData.h"
#include "town/layerStandIn.h"

class StoryChapterLayer : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static StoryChapterLayer* create();
    // The battle kind read at creation.
    ESTORY_BATTLE_KIND GetBattleKind() const { return m_eKind; }

protected:
    StoryChapterLayer() = default;

private:
    ESTORY_BATTLE_KIND m_eKind = ESTORY_BATTLE_KIND_STORY;
};
