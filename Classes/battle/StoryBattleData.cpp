#include "battle/StoryBattleData.h"

StoryBattleData g_StoryBattleData;
