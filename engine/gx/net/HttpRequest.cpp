/*
 * Creates autoreleased requests and keeps the callback target's reference count balanced as it is
 * set, replaced or cleared.
 */
#include "gx/net/HttpRequest.h"

namespace gx {

HttpRequest* HttpRequest::create() {
    auto* r = new HttpRequest();
    r->autorelease();
    return r;
}

HttpRequest::~HttpRequest() {
    clearResponseCallback();
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseFn fn) {
    // Retained before the old target is released, so setting the same one again cannot free it.
    if (target)
        target->retain();
    GX_SAFE_RELEASE(m_target);
    m_target = target;
    m_callback = fn;
}

void HttpRequest::clearResponseCallback() {
    GX_SAFE_RELEASE(m_target);
    m_callback = nullptr;
}

} // namespace gx
