#pragma once
// The stand-in game and patch server on 127.0.0.1. A route table maps an
// endpoint path to a fixed reply or a handler (GET and POST alike); static
// files are served from registered bytes or mounted folders. The server keeps
// a scenario state (a JSON object) that handlers read and change, records
// every request, issues a session cookie at login and refuses the routes that
// need one without it, and injects faults per endpoint.
//
// Every public method may be called from any thread, also while the server
// runs. Requests are answered on the server's own worker threads; handlers
// run one at a time, under the state lock. The object owns its threads:
// stop() (and the destructor) wakes delayed replies and joins them all.

#include "zrserver/Fault.h"
#include "zrserver/Reply.h"
#include "zrserver/Request.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

struct cJSON;

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace zrserver {

class Server {
public:
    // Sees the request and the scenario state (a JSON object it may change);
    // must not call back into the server.
    using Handler = std::function<Reply(const Request& request, cJSON* state)>;

    static constexpr const char* kDefaultLoginPath = "/login/Login.php";
    static constexpr const char* kDefaultSessionCookie = "zrsession";
    static constexpr int kDefaultSessionRefusal = -9;

    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on 127.0.0.1 at `port` (0: one the system picks). False when
    // the port cannot be bound or the server already runs.
    bool start(int port = 0);
    // Wakes delayed replies, closes the listener and joins every thread.
    void stop();
    bool isRunning() const;
    int port() const;
    // "http://127.0.0.1:<port>", or "" while stopped.
    std::string baseUrl() const;

    // Routes. A later route for the same path replaces the earlier one.
    void addReply(const std::string& path, Reply reply, bool needsSession = false);
    void addJson(const std::string& path, const std::string& json, bool needsSession = false);
    void addHandler(const std::string& path, Handler handler, bool needsSession = false);
    void removeRoute(const std::string& path);

    // Static files: bytes at an exact path, or a folder under a path prefix
    // (such as "/patch/"); only plain names inside the folder are served.
    void addFile(const std::string& path, std::string bytes,
                 std::string contentType = "application/octet-stream");
    void mountFolder(const std::string& prefix, const std::string& folder);

    // Scenario state. setState takes a JSON object text; false if it is not one.
    bool setState(const std::string& jsonObject);
    void withState(const std::function<void(cJSON* state)>& fn);
    std::string stateText() const;

    // Sessions: a successful reply ("result" of 1 or more) of the login path
    // sets a fresh session cookie; routes that need a session answer
    // {"result": refusal} without a cookie the server issued.
    void setLoginPath(const std::string& path);
    void setSessionCookieName(const std::string& name);
    void setSessionRefusal(int result);
    std::string sessionCookieName() const;
    // The value of the cookie issued last, or "".
    std::string lastSessionId() const;
    // Every issued session becomes invalid.
    void forgetSessions();

    // Faults, applied in the order injected; a one-shot fault is used up by
    // the first request to its path.
    void injectFault(const std::string& path, Fault fault);
    void clearFaults(const std::string& path = "");
    // Delayed replies go out at once: those waiting and those of every
    // request already in the record.
    void releaseDelays();

    // Told of every request once it is answered (status and body; a reply
    // cut short or dropped shows what was sent of it), on a worker thread.
    using Observer = std::function<void(const Request& request, int status, const std::string& body)>;
    void setObserver(Observer observer);

    // The record of requests, oldest first.
    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    size_t requestCount() const;
    void clearRecord();
    // Waits (real time, up to `seconds`) until `count` requests were recorded.
    bool waitForRequests(size_t count, double seconds) const;

private:
    struct Route {
        Reply reply;
        Handler handler;
        bool needsSession = false;
    };
    struct StaticFile {
        std::string bytes;
        std::string contentType;
    };

    void serve(const httplib::Request& in, httplib::Response& out);
    void answer(const Request& request, uint64_t generation, const httplib::Request& in,
                httplib::Response& out);
    Request recordOf(const httplib::Request& in) const;
    bool takeFault(const std::string& path, Fault* fault);
    // True when the delay ran out or was released (after `generation` was
    // read); false when stopping.
    bool waitDelay(double seconds, uint64_t generation);
    Reply normalReply(const Request& request, std::string* setCookie);
    bool staticReply(const std::string& path, Reply* reply) const;
    bool hasSession(const Request& request) const;
    static void dropConnection(const httplib::Request& in);

    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;
    bool m_running = false;
    mutable std::mutex m_lifeMutex; // start and stop

    mutable std::mutex m_mutex; // everything below but the state
    std::map<std::string, Route> m_routes;
    std::map<std::string, StaticFile> m_files;
    std::map<std::string, std::string> m_folders;
    std::map<std::string, std::vector<Fault>> m_faults;
    std::vector<Request> m_record;
    Observer m_observer;
    mutable std::condition_variable m_recordChanged;
    std::string m_loginPath = kDefaultLoginPath;
    std::string m_sessionCookie = kDefaultSessionCookie;
    int m_sessionRefusal = kDefaultSessionRefusal;
    std::vector<std::string> m_sessions;
    std::mt19937_64 m_random;

    std::mutex m_delayMutex;
    std::condition_variable m_delayWake;
    uint64_t m_delayGeneration = 0;
    bool m_stopping = false;

    mutable std::mutex m_stateMutex;
    cJSON* m_state = nullptr;
};

} // namespace zrserver
