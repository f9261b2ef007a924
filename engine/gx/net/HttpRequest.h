#pragma once
// One HTTP request for the engine's HTTP client: method, URL, body, headers,
// a tag and user data for the caller, and the callback as a target plus a
// member function of it taking (client, response). The request retains its
// target until the callback has run (or the request goes away), so an owner
// may let go of the target while the request is out.
//
// Filled in on the main thread and not changed once sent; the client's
// worker only reads it.

#include "gx/core/Ref.h"

#include <string>
#include <vector>

namespace gx {

class HttpClient;
class HttpResponse;

using HttpResponseFn = void (Ref::*)(HttpClient* client, HttpResponse* response);

enum class HttpMethod { Get, Post };

class HttpRequest : public Ref {
public:
    // Autoreleased.
    static HttpRequest* create();
    ~HttpRequest() override;

    void setRequestType(HttpMethod method) { m_method = method; }
    HttpMethod getRequestType() const { return m_method; }
    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    // The body of a POST, sent as it is.
    void setRequestData(const char* data, size_t size) { m_body.assign(data, size); }
    void setRequestData(const std::string& body) { m_body = body; }
    const std::string& getRequestData() const { return m_body; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Retains the target (and lets go of an earlier one).
    void setResponseCallback(Ref* target, HttpResponseFn fn);
    Ref* getTarget() const { return m_target; }
    HttpResponseFn getCallback() const { return m_callback; }
    // Lets go of the target; the client calls it once the callback ran.
    void clearResponseCallback();

protected:
    HttpRequest() = default;

private:
    HttpMethod m_method = HttpMethod::Get;
    std::string m_url;
    std::string m_body;
    std::vector<std::string> m_headers;
    std::string m_tag;
    void* m_userData = nullptr;
    Ref* m_target = nullptr; // retained
    HttpResponseFn m_callback = nullptr;
};

} // namespace gx

#define GX_HTTP_RESPONSE(f) static_cast<gx::HttpResponseFn>(&f)
