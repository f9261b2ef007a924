#include "ui/layerLoopNetwork.h"

#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

bool layerLoopNetwork::init() {
    if (!ZRLayer::init())
        return false;
    m_nRetry = 0;
    return true;
}

bool layerLoopNetwork::Accepted(const ZRNetwork* request) {
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON)
        return false;
    int result = 0;
    return ZRJsonField::Int(request->m_pJSON, "result", result) && result > 0;
}

void layerLoopNetwork::Failed(float delay, gx::CallFn resend) {
    ++m_nRetry;
    if (m_nRetry < 2) {
        ZR_Actions::DelayTime(this, delay, this, resend);
        return;
    }
    m_nRetry = 0;
    gx::log("layerLoopNetwork: asking the player to retry");
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    const std::string title = ZRUI::DisplayText(3557);
    const std::string text = ZRUI::DisplayText(3665);
    const std::string button = ZRUI::DisplayText(3503);
    box->Init(ELAYER_MSG_BOX_TYPE_OK, title.c_str(), text.c_str(), button.c_str(), nullptr);
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerLoopNetwork::BtnMsgRetry));
}

void layerLoopNetwork::RetryWhenFree(float delay, gx::CallFn resend) {
    ZR_Actions::DelayTime(this, delay, this, resend);
}

void layerLoopNetwork::RemoveSelfNow() {
    stopAllActions();
    if (getParent())
        removeFromParent();
}
