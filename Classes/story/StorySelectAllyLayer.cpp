/*
 * Chooses where the ally list comes from: a canned reply processed before RequestAllyList returns,
 * or a request with an empty form.
 */
#include "story/StorySelectAllyLayer.h"

#include "network/ZRFormBody.h"
#include "tutorial/ZRTutorialMgr.h"

#include "gx/core/Create.h"

StorySelectAllyLayer* StorySelectAllyLayer::create() {
    return gx::initialised(new StorySelectAllyLayer(), &StorySelectAllyLayer::init);
}

void StorySelectAllyLayer::RequestAllyList() {
    if (g_pTutorialMgr) {
        ProcessJSON(ZRReply(g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_FRIEND1)));
        PostProcessNetwork(1);
        return;
    }
    SendAllyRequest(kPath, ZRFormBody());
}
