/*
 * Holds a reference on the request for the response's whole life; null is accepted.
 */
#include "gx/net/HttpResponse.h"

#include "gx/net/HttpRequest.h"

namespace gx {

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request)
        m_request->retain();
}

HttpResponse::~HttpResponse() {
    GX_SAFE_RELEASE(m_request);
}

} // namespace gx
