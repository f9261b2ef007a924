/*
 * Sends one request at a time and turns its end into calls on the subclass. Request starts the
 * transfer and a timer; CheckNetwork looks at the done flag on each tick and, once it is raised,
 * runs ProcessNetwork and then PostProcessNetwork. DropRequest clears request, flag, waiting layer
 * and timer together, whether the reply was handled, a new request starts or the layer is cleaned
 * up.
 */
#include "ui/RequestNetworkLayer.h"

#include "battle/BattleMsgBoxLayer.h"
#include "network/ZRNetwork.h"
#include "ui/DisplayText.h"
#include "ui/RequestDoneFlag.h"
#include "ui/WaitingLayer.h"

#include "gx/core/Log.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <cstdlib>

RequestNetworkLayer::RequestNetworkLayer() = default;

RequestNetworkLayer::~RequestNetworkLayer() {
    GX_SAFE_RELEASE(m_pRequest);
    GX_SAFE_RELEASE(m_pDone);
}

void RequestNetworkLayer::ErrorMsg(std::string message, std::string code) {
    (void)message;
    (void)code;
}

void RequestNetworkLayer::Request(const std::string& url, const std::string& body, bool centreErrorBox,
                                  bool showWaiting) {
    DropRequest();
    m_pDone = RequestDoneFlag::create();
    // create hands back an autoreleased flag; without this reference it could be gone before a
    // poll reads it.
    m_pDone->retain();
    m_pRequest = ZRNetwork::loadJSON(url.c_str(), m_pDone, GX_CALLO(RequestDoneFlag::RequestCallback), body);
    if (!m_pRequest) {
        // No reply can come: the next poll handles it as a failed transfer.
        gx::log("RequestNetworkLayer: %s: the request could not start", url.c_str());
        m_pDone->Raise();
    }
    // Runs after a failed start too, so the handlers are called from the timer and not from inside
    // Request.
    schedule(GX_TIMER(RequestNetworkLayer::CheckNetwork), kPollInterval);
    m_bCentreErrorBox = centreErrorBox;
    if (showWaiting) {
        m_pWaiting = WaitingLayer::Create(false, gx::Point(0, 0));
        if (m_pWaiting)
            addChild(m_pWaiting, kWaitingZOrder);
    }
}

void RequestNetworkLayer::CheckNetwork(float dt) {
    (void)dt;
    if (!m_pDone || !m_pDone->IsDone())
        return;
    // The handlers may leave the parent or start the next request; the reply
    // they read stays alive until they are through.
    RequestDoneFlag* flag = m_pDone;
    gx::RefGuard keepLayer(this), keepRequest(m_pRequest), keepFlag(flag);
    ProcessNetwork();
    PostProcessNetwork(m_nResult);
    // A handler that called Request has put a new flag here, and that request must go on. keepFlag
    // still holds the old flag, so the new one cannot have been given its address.
    if (m_pDone == flag)
        DropRequest();
}

void RequestNetworkLayer::ProcessNetwork() {
    const ZRReply reply(m_pRequest ? m_pRequest->getResultJSONSynchronous() : nullptr);
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // m_nResult is left alone on this path, so PostProcessNetwork gets the code of the last reply
    // that was read, or 0 before there was one.
    if (!reply) {
        if (m_bOwnErrors) {
            ErrorMsg("", "");
            return;
        }
        if (BattleMsgBoxLayer* box =
                BattleMsgBoxLayer::create(BattleMsgBoxType_NetworkError, m_bCentreErrorBox))
            if (scene)
                scene->addChild(box, kMsgBoxZOrder);
        return;
    }
    const int result = reply.Int("result");
    m_nResult = result;
    if (result == 1) {
        ProcessJSON(reply);
        return;
    }
    // Widened first: the magnitude of the most negative int does not fit one.
    const long long magnitude = std::llabs(static_cast<long long>(result));
    // Result -5 looks up text 5 and shows the code as "-5"; -2147483648 has the magnitude
    // 2147483648, which is capped to 2147483647.
    const int textId = magnitude > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(magnitude);
    std::string message = ZRUI::DisplayText(textId);
    std::string code = std::to_string(result);
    if (m_bOwnErrors) {
        ErrorMsg(message, code);
        return;
    }
    BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, m_bCentreErrorBox);
    if (!box)
        return;
    box->SetTitleAndMessage("Error !", message.c_str(), code.c_str());
    if (scene)
        scene->addChild(box, kMsgBoxZOrder);
}

void RequestNetworkLayer::DropRequest() {
    GX_SAFE_RELEASE(m_pRequest);
    GX_SAFE_RELEASE(m_pDone);
    if (m_pWaiting) {
        m_pWaiting->removeFromParent();
        m_pWaiting = nullptr;
    }
    unschedule(GX_TIMER(RequestNetworkLayer::CheckNetwork));
}

void RequestNetworkLayer::cleanup() {
    DropRequest();
    ZRLayer::cleanup();
}

void RequestNetworkLayer::registerWithTouchDispatcher() {
    // Registered as swallowing; since onTouchBegan claims every touch, handlers after this one do
    // not get it.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool RequestNetworkLayer::onTouchBegan(gx::Touch* touch) {
    (void)touch;
    return true;
}
