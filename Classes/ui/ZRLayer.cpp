/*
 * Forwards a screen's requests to its ZRRequest member and cuts the screen loose from requests and
 * popups when it exits or is destroyed. LetGoOfRequests serves both ends and says whether anything
 * was out.
 */
#include "ui/ZRLayer.h"

#include "ui/ZRRecordReply.h"
#include "ui/layerPopup.h"

#include "gx/core/Create.h"

ZRLayer* ZRLayer::create() {
    return gx::initialised(new ZRLayer());
}

ZRLayer::ZRLayer() : m_Request(this) {}

ZRLayer::~ZRLayer() {
    // The result is ignored here: in a destructor a virtual RequestDropped would reach only this
    // class's empty version.
    LetGoOfRequests();
    layerPopup::ForgetTarget(this);
}

bool ZRLayer::IsRequesting() const {
    return m_Request.IsPending() || m_pRecordReply != nullptr;
}

void ZRLayer::onExit() {
    if (LetGoOfRequests())
        RequestDropped();
    layerPopup::ForgetTarget(this);
    gx::Layer::onExit();
}

bool ZRLayer::LetGoOfRequests() {
    bool dropped = m_Request.Drop();
    if (ZRRecordReply* reply = m_pRecordReply) {
        // Cleared before the call, so that a call back into this layer finds no record reply.
        m_pRecordReply = nullptr;
        reply->ScreenLeft();
        dropped = true;
    }
    return dropped;
}

bool ZRLayer::SendRequest(const char* path, const ZRFormBody& body, gx::ObjectFn finish, EREQUEST_BUSY busy,
                          EREQUEST_WAIT wait) {
    return m_Request.Send(path, body, finish, busy, wait);
}

ZRReply ZRLayer::TakeReply(gx::Ref* sender, EREPLY_RESULT accept) {
    return m_Request.Take(sender, accept);
}

ZRReply ZRLayer::TakeReplyAsIs(gx::Ref* sender) {
    return m_Request.TakeAsIs(sender);
}
