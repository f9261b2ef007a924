/*
 * Sends a request for a subclass and decides what follows a busy slot or a failed reply. The
 * resend call-back comes from the subclass, so each new attempt goes through its own send method.
 */
#include "ui/layerLoopNetwork.h"

#include "network/ZRFormBody.h"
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

void layerLoopNetwork::Send(const char* path, const ZRFormBody& body, gx::ObjectFn finish, float busyDelay,
                            gx::CallFn resend) {
    // A refused send waits and tries again without touching m_nRetry, so busy waits do not bring
    // the error box nearer.
    if (!SendRequest(path, body, finish, EREQUEST_BUSY_QUIET))
        ZR_Actions::DelayTime(this, busyDelay, this, resend);
}

void layerLoopNetwork::Failed(float delay, gx::CallFn resend) {
    ++m_nRetry;
    // The first failure makes the count 1 and resends after the delay; the second makes it 2 and
    // goes on to the box.
    if (m_nRetry < 2) {
        ZR_Actions::DelayTime(this, delay, this, resend);
        return;
    }
    // Reset before asking, so a press on the button again allows one silent retry.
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

void layerLoopNetwork::RemoveSelfNow() {
    stopAllActions();
    if (getParent())
        removeFromParent();
}
