#pragma once
// What came back for one request: the HTTP status code (0 when no answer
// came), the body, an error text when the transfer failed or the status was
// not 2xx, and whether it succeeded (transfer complete and status 2xx).
// Made on the main thread just before the callback; it retains its request.
// Main thread only.

#include "gx/core/Ref.h"

#include <string>

namespace gx {

class HttpRequest;

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    long getResponseCode() const { return m_code; }
    const std::string& getResponseData() const { return m_body; }
    const std::string& getErrorBuffer() const { return m_error; }
    bool isSucceed() const { return m_succeed; }

    void setResponseCode(long code) { m_code = code; }
    void setResponseData(std::string body) { m_body = std::move(body); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }
    void setSucceed(bool succeed) { m_succeed = succeed; }

private:
    HttpRequest* m_request; // retained
    long m_code = 0;
    std::string m_body;
    std::string m_error;
    bool m_succeed = false;
};

} // namespace gx
