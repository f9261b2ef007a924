/*
 * Performs one HTTP request per object, with a single transfer routine behind both the blocking
 * and the threaded call. The blocking call hands back an autoreleased object or null. The threaded
 * call takes an extra reference to the object and one to the target before the thread starts; the
 * worker transfers, runs the callback and then gives both back. The status starts as failed and
 * turns to OK only after the reply has passed every test.
 */
#include "network/ZRNetwork.h"

#include "network/ZRCookieShare.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <cJSON.h>
#include <curl/curl.h>

#include <atomic>
#include <system_error>

namespace {
constexpr long kConnectTimeout = 5; // seconds
// Connecting counts towards this limit as well, so a slow connection leaves less time for the
// reply.
constexpr long kTimeout = 5;        // seconds, whole transfer

std::atomic<int> s_workers{0};

// A target may be a node: its last reference must go on the main thread.
void releaseOnMainThread(gx::Ref* target) {
    // Without a director there is no main-thread queue to hand the release to, so it happens on
    // the calling thread.
    if (gx::Director* director = gx::Director::existingInstance())
        director->getScheduler()->performInMainThread([target] { target->release(); });
    else
        target->release();
}
} // namespace

// ZRImageDown and ZRPatch start their workers through this pointer too, so replacing it affects
// all three.
ZRNetwork::ThreadStarter ZRNetwork::s_pfnStartThread = &ZRNetwork::StartThread;

ZRNetwork::ZRNetwork() = default;

ZRNetwork::~ZRNetwork() {
    freeResultJSON();
    if (m_thread.joinable()) {
        // A thread cannot join itself, and that case arises when the release at the end of
        // WorkerMain is the last one.
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach(); // the worker dropped the last reference; it ends right after
        else
            m_thread.join();
    }
}

void ZRNetwork::freeResultJSON() {
    if (m_pJSON) {
        cJSON_Delete(m_pJSON);
        // Cleared so that the destructor does not delete the tree again after an owner has freed
        // it early.
        m_pJSON = nullptr;
    }
}

size_t ZRNetwork::writer(char* data, size_t size, size_t nmemb, void* buffer) {
    // libcurl takes a count other than the one it offered as a write error and ends the transfer.
    if (!buffer)
        return 0;
    static_cast<std::string*>(buffer)->append(data, size * nmemb);
    return size * nmemb;
}

void ZRNetwork::cleanupShared() {
    ZRCookieShare::Reset();
}

int ZRNetwork::workerCount() {
    return s_workers.load(std::memory_order_acquire);
}

// The thread passed in must not be joinable, since it is assigned to. The exception std::thread
// throws when no thread can be had becomes a plain false.
bool ZRNetwork::StartThread(std::thread& thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void ZRNetwork::Transfer() {
    m_nStatus = ENETWORK_FAIL;
    CURL* curl = curl_easy_init();
    if (!curl) {
        gx::log("ZRNetwork: %s: no transfer handle", m_strURL.c_str());
        return;
    }
    std::string text;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeout);
    curl_easy_setopt(curl, CURLOPT_URL, m_strURL.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ZRNetwork::writer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
    // Keeps libcurl from using signals for its time-outs, which would not suit transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!m_strBody.empty()) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_strBody.size()));
        // libcurl keeps the pointer and does not copy the body, so m_strBody must stay unchanged
        // until the transfer is over. The size set above lets the body contain NUL bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_strBody.c_str());
    }
    m_pCookies->Attach(curl);

    CURLcode rc = curl_easy_perform(curl);
    // Stays 0 when no HTTP answer came, which then fails the test for 200.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);

    // A 200 whose transfer ended early (a time-out after the status line)
    // still counts with the text gathered so far, unless the text is kept
    // raw: a patch description cut short must not pass for a whole one.
    bool received = rc != CURLE_ABORTED_BY_CALLBACK && code == 200;
    if (!m_bJSON && rc != CURLE_OK)
        received = false;
    // In JSON mode the parser decides about a reply that timed out: text cut off inside an object
    // gives null and the request fails, while text that had already arrived whole is accepted.
    if (received && m_bJSON) {
        m_pJSON = cJSON_ParseWithLength(text.data(), text.size());
        if (!m_pJSON)
            received = false;
    } else if (received) {
        m_strText = std::move(text);
    }
    if (received)
        m_nStatus = ENETWORK_OK;
    else
        gx::log("ZRNetwork: %s: failed (transfer %d, HTTP %ld)", m_strURL.c_str(), static_cast<int>(rc),
                code);

    curl_easy_cleanup(curl); // rewrites the cookie file
    // Dropped only after the handle it was attached to is gone, as the cleanup above may still use
    // it.
    m_pCookies.reset();
}

ZRNetwork* ZRNetwork::loadJSONSynchronous(const char* url, std::string body, bool asJSON) {
    auto* request = new ZRNetwork();
    request->m_strURL = url ? url : "";
    request->m_strBody = std::move(body);
    request->m_bJSON = asJSON;
    request->m_pCookies = ZRCookieShare::Current();
    request->Transfer();
    if (request->m_nStatus != ENETWORK_OK) {
        request->release();
        return nullptr;
    }
    // The caller must retain the object to keep it, and the reply it owns, beyond the current
    // autorelease pool.
    request->autorelease();
    return request;
}

ZRNetwork* ZRNetwork::loadJSON(const char* url, gx::Ref* target, gx::ObjectFn callback, std::string body) {
    auto* request = new ZRNetwork();
    request->m_strURL = url ? url : "";
    request->m_strBody = std::move(body);
    request->m_pTarget = target;
    request->m_pfnCallback = callback;
    request->m_pCookies = ZRCookieShare::Current();
    if (target)
        target->retain();
    // Taken before the thread starts, as the worker may finish and release the object before this
    // call returns.
    request->retain(); // the worker's reference
    s_workers.fetch_add(1, std::memory_order_acq_rel);
    if (!s_pfnStartThread(request->m_thread, [request] { WorkerMain(request); })) {
        s_workers.fetch_sub(1, std::memory_order_acq_rel);
        gx::log("ZRNetwork: %s: cannot start the request thread", request->m_strURL.c_str());
        if (target)
            target->release();
        request->m_pTarget = nullptr;
        // The thread never ran, so the worker's reference and the caller's are both given back
        // here; the second release destroys the object.
        request->release();
        request->release();
        return nullptr;
    }
    return request;
}

void ZRNetwork::WorkerMain(ZRNetwork* self) {
    self->Transfer();
    gx::Ref* target = self->m_pTarget;
    gx::ObjectFn callback = self->m_pfnCallback;
    // Held by nobody but this request: the caller is gone, so is its interest.
    if (target && callback && target->retainCount() > 1)
        (target->*callback)(self);
    if (target)
        releaseOnMainThread(target);
    // This may destroy the object, so after it only the static counter is touched.
    self->release();
    s_workers.fetch_sub(1, std::memory_order_acq_rel);
}
