/*
 * Sends the claim and splits the handling of its answer: Apply changes the shared game data and
 * needs no screen, while Show only opens a box.
 */
#include "story/StoryReviewReply.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

bool StoryReviewReply::Start(ZRLayer* screen) {
    auto* reply = new StoryReviewReply();
    // The new object starts with one reference, which the release below drops, so the object must
    // not be touched after that.
    const bool sent = reply->Send(screen, kPath, ZRFormBody());
    // Sent, it holds itself until its reply.
    reply->release();
    return sent;
}

bool StoryReviewReply::Apply(const ZRReply&) {
    ZRGameData::GetInst()->mem_review = 1;
    return true;
}

void StoryReviewReply::Show(const ZRReply&) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3818).c_str(), ZRUI::DisplayText(3698).c_str(),
                  ZRUI::DisplayText(205).c_str(), nullptr);
}
