/*
 * Runs HTTP requests one at a time on a worker thread through libcurl and hands the answers back
 * on the main thread. send queues a request, run takes it and calls perform, and post schedules a
 * closure that calls deliver. m_mutex guards the queue, and m_stop ends both the worker's wait and
 * a running transfer. The closure holds the shared Link, whose client pointer the destructor
 * nulls, so an answer may arrive after the client is gone.
 */
#include "gx/net/HttpClient.h"

#include "gx/core/Ref.h"
#include "gx/core/Scheduler.h"
#include "gx/net/HttpRequest.h"
#include "gx/net/HttpResponse.h"
#include "gx/scene/Director.h"

#include <curl/curl.h>
#include <mutex>

namespace gx {

namespace {

HttpClient* s_instance = nullptr;

size_t appendBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    // libcurl takes a return other than the size it passed as a write error and ends the transfer.
    return size * count;
}

// Polled by libcurl during a transfer: non-zero aborts it.
int checkStop(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    // Kept apart from s_instance, which goes null at a reset: a client made afterwards must not
    // add a second hook.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Director::getInstance()->addResetHook([] { HttpClient::destroyInstance(); });
    }
    if (!s_instance)
        s_instance = new HttpClient();
    return s_instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = s_instance;
    s_instance = nullptr;
    delete client;
}

HttpClient::HttpClient()
    : m_scheduler(Director::getInstance()->getScheduler()), m_link(std::make_shared<Link>()) {
    static std::once_flag curlReady;
    // The library is set up once per process, while clients can be destroyed and made again.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_link->client = this;
}

HttpClient::~HttpClient() {
    m_link->client = nullptr; // answers still on their way are dropped on arrival
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock: otherwise the worker could test the condition, miss the notify and
        // sleep on, and the join would hang.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // After the join no other thread uses the queue. These requests were not started, and their
    // callbacks are not called.
    for (HttpRequest* request : m_queue)
        request->release();
    m_queue.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    // Balanced by a release in deliver, in the closure made by post, or in the destructor.
    request->retain();
    ++m_pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(request);
    }
    if (!m_worker.joinable())
        m_worker = std::thread([this] { run(); });
    m_wake.notify_one();
}

void HttpClient::run() {
    CURL* curl = curl_easy_init(); // kept between requests so that connections are reused
    for (;;) {
        HttpRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // Tested before the queue, so a stop leaves waiting requests to the destructor.
            if (m_stop)
                break;
            request = m_queue.front();
            m_queue.pop_front();
        }
        Result result;
        if (curl) {
            result = perform(curl, request);
        } else {
            result.error = "cannot start a transfer";
        }
        // Failures are posted too, so the request still gets its answer and its release.
        post(m_scheduler, m_link, request, std::move(result));
    }
    if (curl)
        curl_easy_cleanup(curl);
}

void HttpClient::post(Scheduler* scheduler, const std::shared_ptr<Link>& link, HttpRequest* request,
                      Result result) {
    scheduler->performInMainThread([link, request, result = std::move(result)]() mutable {
        if (HttpClient* client = link->client)
            client->deliver(request, result);
        else
            request->release();
    });
}

HttpClient::Result HttpClient::perform(void* handle, HttpRequest* request) {
    CURL* curl = static_cast<CURL*>(handle);
    // Clears the previous request's options but keeps its open connections.
    curl_easy_reset(curl);
    Result result;
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& line : request->getHeaders())
        headers = curl_slist_append(headers, line.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectTimeout.load()));
    // Bounds the whole transfer in seconds, connecting included, not a single read.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(m_readTimeout.load()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Unless progress is switched on, libcurl does not call checkStop.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_stop);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request->getRequestType() == HttpMethod::Post) {
        const std::string& body = request->getRequestData();
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl does not copy the body, so it must stay unchanged until the transfer ends; the
        // retain in send keeps the request alive. The explicit size lets the body contain zero
        // bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    if (code != CURLE_OK) {
        result.error = error[0] ? error : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code > 299) {
        // A 404 comes back as CURLE_OK and fails here with "HTTP status 404"; its body is still
        // passed on.
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
    }
    curl_slist_free_all(headers);
    return result;
}

void HttpClient::deliver(HttpRequest* request, Result& result) {
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.code);
    response->setResponseData(std::move(result.body));
    response->setErrorBuffer(std::move(result.error));
    response->setSucceed(result.succeed);
    // Counted down before the callback, since the client may not exist after it.
    --m_pending;
    Ref* target = request->getTarget();
    HttpResponseFn fn = request->getCallback();
    if (target && fn) {
        RefGuard keepTarget(target);
        (target->*fn)(this, response);
    }
    // The callback may have destroyed the client: no member is used from here.
    request->clearResponseCallback();
    response->release();
    request->release();
}

} // namespace gx
