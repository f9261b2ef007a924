#pragma once
// The engine's HTTP client: requests go out one after another on a single
// worker thread (over libcurl) and each callback runs on the main thread at
// the start of a frame's timers (Scheduler::performInMainThread), in the
// order the answers came. TLS peers are verified; redirects are followed
// (http and https only, at most 5).
//
// The client retains a request from send() until its callback has run.
// destroyInstance() (also run by the director's reset) stops the worker and
// joins it, aborting a transfer under way; requests not answered by then get
// no callback and are released. The next getInstance() makes a fresh client.
// Main thread only.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gx {

class HttpRequest;
class Scheduler;

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 10; // seconds
    static constexpr int kDefaultReadTimeout = 30;    // seconds, the whole transfer

    static HttpClient* getInstance();
    static void destroyInstance();

    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) {
        m_connectTimeout = seconds > 0 ? seconds : kDefaultConnectTimeout;
    }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds > 0 ? seconds : kDefaultReadTimeout; }
    int getTimeoutForRead() const { return m_readTimeout; }

    // Sent and not yet called back.
    size_t getPendingCount() const { return m_pending; }

private:
    // The result of one transfer, as the worker hands it over.
    struct Result {
        long code = 0;
        std::string body;
        std::string error;
        bool succeed = false;
    };
    // What the worker's posted callbacks share with the client; `client` is
    // null once it is gone. Main thread only.
    struct Link {
        HttpClient* client = nullptr;
    };

    HttpClient();
    ~HttpClient();
    void run();
    Result perform(void* curl, HttpRequest* request);
    void deliver(HttpRequest* request, Result& result);
    static void post(Scheduler* scheduler, const std::shared_ptr<Link>& link, HttpRequest* request,
                     Result result);

    Scheduler* m_scheduler;
    std::shared_ptr<Link> m_link;
    std::atomic<int> m_connectTimeout{kDefaultConnectTimeout};
    std::atomic<int> m_readTimeout{kDefaultReadTimeout};
    size_t m_pending = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<HttpRequest*> m_queue; // retained
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

} // namespace gx
