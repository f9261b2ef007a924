#pragma once
// The one record that carries a battle from the chapter screens to its end.
// For now it holds only what the hub writes before it opens the chapter list:
// which kind of battle the list is for. One instance, g_StoryBattleData, for
// the whole run. Main thread only.

#include "gx/core/Ref.h"

enum ESTORY_BATTLE_KIND : int {
    ESTORY_BATTLE_KIND_STORY = 0,
    ESTORY_BATTLE_KIND_STORY_EVENT = 1,
    ESTORY_BATTLE_KIND_PVP_BOSS = 2,
};

class StoryBattleData : public gx::Ref {
public:
    ESTORY_BATTLE_KIND m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
};

// A static instance: never retained or released.
extern StoryBattleData g_StoryBattleData;
