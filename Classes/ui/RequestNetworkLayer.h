#pragma once
// The base of the screens that fetch one JSON answer when they open and then
// build themselves from it. Request runs the transfer on a worker thread and
// polls for its end on the main thread every 0.1 s, optionally under a
// waiting layer; then the common reply rule: "result" 1 goes to ProcessJSON,
// any other value is an error code shown with the display text of its
// absolute value ("Error !" battle box, or ErrorMsg when the subclass shows
// its errors itself); no reply or an unparsable one gives the battle
// network-error box (or ErrorMsg("", "")). PostProcessNetwork follows every
// finished request. There is no automatic retry.
//
// A request that cannot be started is handled as one that got no reply. A
// layer that is cleaned up (removed with clean-up, or its scene replaced) or
// destroyed while its request is out drops it: nothing of that request
// reaches the layer afterwards.
//
// Its transfer is its own, not the screens' shared slot (ZRLayer's
// SendRequest): a list opening inside a battle is never refused as busy, puts
// its own waiting layer up as its child, and answers with the battle boxes.
// The reply is read through ZRReply all the same, and the layer forgets the
// shared boxes as every ZRLayer does.
//
// Owned by its parent; owns its request and its waiting layer (a child).
// Main thread only; the worker touches only the request's done flag.

#include "ui/ZRLayer.h"

#include <string>

class RequestDoneFlag;
class WaitingLayer;
class ZRNetwork;

class RequestNetworkLayer : public ZRLayer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr float kPollInterval = 0.1f;
    static constexpr int kWaitingZOrder = 200;
    static constexpr int kMsgBoxZOrder = 100;

    // The reply when "result" is 1; it is freed right after
    // PostProcessNetwork, so copy what you need.
    virtual void ProcessJSON(const ZRReply& reply) = 0;
    // After every finished request, with the stored result code.
    virtual void PostProcessNetwork(int result) = 0;
    // Instead of the built-in boxes when the own-errors flag is set.
    virtual void ErrorMsg(std::string message, std::string code);

    // url: g_strDomain + endpoint; body: the form body, "" for a plain request.
    // A request still out is dropped first.
    void Request(const std::string& url, const std::string& body, bool centreErrorBox, bool showWaiting);
    void CheckNetwork(float dt);
    void ProcessNetwork();

    bool IsRequesting() const { return m_pDone != nullptr; }
    int GetResult() const { return m_nResult; }
    WaitingLayer* GetWaitingLayer() const { return m_pWaiting; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void cleanup() override;

protected:
    RequestNetworkLayer();
    ~RequestNetworkLayer() override;

    bool m_bOwnErrors = false;

private:
    // Forgets the request, its flag and the waiting layer, and stops the poll.
    void DropRequest();

    ZRNetwork* m_pRequest = nullptr; // owned; null when idle or when it could not start
    int m_nResult = 0;
    RequestDoneFlag* m_pDone = nullptr; // owned with the worker; null when idle
    bool m_bCentreErrorBox = false;
    WaitingLayer* m_pWaiting = nullptr; // child
};
