#include "story/StoryChapterLayer.h"

StoryChapterLayer* StoryChapterLayer::create() {
    auto* layer = new StoryChapterLayer();
    layer->m_eKind = g_StoryBattleData.m_eBattleKind;
    return Make(layer, layer->m_eKind == ESTORY_BATTLE_KIND_STORY_EVENT ? "StoryChapterLayer (story event)"
                                                                        : "StoryChapterLayer");
}
