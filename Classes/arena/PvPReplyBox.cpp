/*
 * Turns a reply into a yes or no; on a no it builds the matching box and hangs it on whatever
 * scene is running at that moment.
 */
#include "arena/PvPReplyBox.h"

#include "battle/BattleMsgBoxLayer.h"
#include "data/ZRReply.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <string>

namespace {

// Without a running scene the box is dropped, yet Accept still answers false.
void AddBox(BattleMsgBoxLayer* box) {
    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    if (box && running)
        running->addChild(box, PvPReplyBox::kZOrder);
}

} // namespace

bool PvPReplyBox::Accept(const ZRReply& reply) {
    if (!reply || !reply.Has("result")) {
        AddBox(BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, true));
        return false;
    }
    const int result = reply.Int("result");
    if (result == 1)
        return true;
    if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true)) {
        box->SetTitleAndMessage("Error !", reply.Text("result_msg").c_str(),
                                ("result = " + std::to_string(result)).c_str());
        AddBox(box);
    }
    return false;
}
