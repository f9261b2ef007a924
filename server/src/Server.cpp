#include "zrserver/Server.h"

#include "zrserver/FormCodec.h"

#include <cJSON.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/socket.h>

namespace zrserver {

namespace {

// A delayed or stalled request keeps its worker for the whole wait, so sixteen of them at once
// leave no worker for other requests.
constexpr size_t kWorkerThreads = 16;
constexpr int kBacklog = 128;

// The library listens with a backlog of 5; a burst of connections beyond it
// would wait a second for the SYN to be retried.
struct HttpServer : httplib::Server {
    // The socket is a protected member of the library's class, hence the subclass. On Linux a
    // second listen() on a listening socket just changes its backlog.
    void widenBacklog() { ::listen(svr_sock_, kBacklog); }
};

// A peer that hangs up must not kill the process through SIGPIPE.
void ignoreBrokenPipes() {
    struct sigaction old {};
    // Only the default action is replaced, so a SIGPIPE handler that the host program installed
    // stays in place.
    if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

// Accepts the result as a number or as text, so 1 and "1" both give 1. Text that does not parse
// and a missing result give 0, which is below what normalReply() needs to open a session.
int resultOf(const std::string& body) {
    cJSON* json = cJSON_ParseWithLength(body.data(), body.size());
    int result = 0;
    if (json) {
        cJSON* r = cJSON_GetObjectItemCaseSensitive(json, "result");
        if (cJSON_IsNumber(r))
            result = r->valueint;
        else if (cJSON_IsString(r))
            result = std::atoi(r->valuestring);
    }
    cJSON_Delete(json);
    return result;
}

// An empty name is refused too, which makes "a//b" and a path with a trailing slash fail as a
// whole.
bool plainComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

// "a/b.zip" with plain names only: nothing can leave the mounted folder.
bool plainRelativePath(const std::string& rel) {
    // For "a/b.zip" the first pass checks "a" and moves start to 2, the second checks "b.zip",
    // finds no further slash and accepts. "a/../b" stops at its second part.
    size_t start = 0;
    while (true) {
        size_t end = rel.find('/', start);
        std::string part = rel.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!plainComponent(part))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::string contentTypeFor(const std::string& name) {
    // The comparison is case-sensitive: "x.png" is an image, "x.PNG" falls through to the general
    // type.
    auto ends = [&](const char* ext) {
        std::string e(ext);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json"))
        return "application/json";
    if (ends(".ini") || ends(".txt"))
        return "text/plain";
    if (ends(".zip"))
        return "application/zip";
    if (ends(".png"))
        return "image/png";
    return "application/octet-stream";
}

std::string refusalBody(int result) {
    return "{\"result\":" + std::to_string(result) + ",\"result_msg\":\"no session\"}";
}

} // namespace

// The state starts as an empty object, so handlers can add keys before setState() is ever called.
Server::Server() : m_random(std::random_device{}()), m_state(cJSON_CreateObject()) {}

Server::~Server() {
    // Must come first: it waits for the workers, and a handler still running would otherwise use
    // the state after it is deleted.
    stop();
    cJSON_Delete(m_state);
}

// Port 0 takes any free port, which port() then reports. Returns false for a negative port, when
// already running, or when the port cannot be bound.
bool Server::start(int port) {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (m_running || port < 0)
        return false;
    ignoreBrokenPipes();
    auto http = std::make_unique<HttpServer>();
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // An idle kept-alive connection occupies a worker, so it is let go after one second.
    http->set_keep_alive_timeout(1);
    // Address reuse for quick restarts, but no port sharing: a second server
    // on a taken port must fail rather than take half of its connections.
    http->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { serve(in, out); };
    // The library's own routing is not used: every GET and POST path reaches serve(), and
    // normalReply() finds the route by exact path.
    http->Get(".*", handler);
    http->Post(".*", handler);
    {
        std::lock_guard<std::mutex> lock(m_delayMutex);
        // An earlier stop() leaves this set. Without the reset, waitDelay() would give up at once
        // after a restart and delayed requests would be dropped.
        m_stopping = false;
    }
    int bound = 0;
    // One call returns the port and the other a bool; both are brought to one form, where a value
    // of 0 or less means failure.
    if (port == 0)
        bound = http->bind_to_any_port("127.0.0.1");
    else
        bound = http->bind_to_port("127.0.0.1", port) ? port : -1;
    if (bound <= 0)
        return false;
    http->widenBacklog();
    m_http = std::move(http);
    m_port = bound;
    // The thread uses a plain pointer, which stays valid because stop() joins the thread before it
    // resets m_http.
    httplib::Server* raw = m_http.get();
    m_thread = std::thread([raw] { raw->listen_after_bind(); });
    // The library ignores a stop that comes before its accept loop runs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!raw->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    m_running = true;
    return true;
}

// Must not be called from a handler or an observer, as it would wait for the very worker it runs
// on. It holds m_lifeMutex during that wait, so those callbacks must not call port(), baseUrl() or
// isRunning() either, which need the same mutex.
void Server::stop() {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!m_running)
        return;
    {
        std::lock_guard<std::mutex> lock(m_delayMutex);
        // Held requests are woken before the library is stopped: the join below waits for their
        // workers, which could otherwise sleep for the full length of their fault.
        m_stopping = true;
    }
    m_delayWake.notify_all();
    m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_http.reset();
    m_running = false;
    m_port = 0;
}

bool Server::isRunning() const {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    return m_running;
}

int Server::port() const {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    return m_port;
}

std::string Server::baseUrl() const {
    std::lock_guard<std::mutex> life(m_lifeMutex);
    if (!m_running)
        return "";
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Replaces any route already on the path, including one with a handler. The empty handler is what
// tells normalReply() to send the fixed reply.
void Server::addReply(const std::string& path, Reply reply, bool needsSession) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = Route{std::move(reply), nullptr, needsSession};
}

void Server::addJson(const std::string& path, const std::string& json, bool needsSession) {
    addReply(path, Reply::json(json), needsSession);
}

// The handler may run on any worker, but one at a time with all other handlers, since
// normalReply() holds m_stateMutex around the call.
void Server::addHandler(const std::string& path, Handler handler, bool needsSession) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = Route{Reply{}, std::move(handler), needsSession};
}

// The path is then looked up among the files and folders, and gets a 404 if it is not there.
void Server::removeRoute(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes.erase(path);
}

void Server::addFile(const std::string& path, std::string bytes, std::string contentType) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[path] = StaticFile{std::move(bytes), std::move(contentType)};
}

void Server::mountFolder(const std::string& prefix, const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The closing slash makes the prefix end at a folder name: "/data" becomes "/data/", which
    // matches "/data/x" but not "/database/x".
    std::string p = prefix;
    if (p.empty() || p.back() != '/')
        p += '/';
    std::string f = folder;
    // An empty folder stays empty, so its files are opened relative to the working directory;
    // adding a slash would turn it into the root.
    if (!f.empty() && f.back() != '/')
        f += '/';
    m_folders[p] = f;
}

bool Server::setState(const std::string& jsonObject) {
    // Parsed before the lock is taken, and the old state is kept unless the text is a JSON object.
    cJSON* json = cJSON_ParseWithLength(jsonObject.data(), jsonObject.size());
    if (!cJSON_IsObject(json)) {
        cJSON_Delete(json);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    cJSON_Delete(m_state);
    m_state = json;
    return true;
}

// The pointer is valid only during the call, since setState() may delete the state afterwards. The
// function must not call withState(), setState() or stateText(), which lock the same mutex.
void Server::withState(const std::function<void(cJSON*)>& fn) {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    fn(m_state);
}

std::string Server::stateText() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    char* text = cJSON_PrintUnformatted(m_state);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

void Server::setLoginPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loginPath = path;
}

void Server::setSessionCookieName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionCookie = name;
}

// The number goes into the "result" of the reply that a request without a session gets.
void Server::setSessionRefusal(int result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionRefusal = result;
}

std::string Server::sessionCookieName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionCookie;
}

// The session opened last, or an empty string when there is none. Earlier ones remain valid beside
// it.
std::string Server::lastSessionId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessions.empty() ? "" : m_sessions.back();
}

// Cookies handed out before no longer match, so routes that need a session refuse those clients
// until they log in again.
void Server::forgetSessions() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions.clear();
}

void Server::injectFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Faults for one path form a queue; takeFault() works on the front one only.
    m_faults[path].push_back(std::move(fault));
}

// An empty path clears the faults of all paths.
void Server::clearFaults(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.empty())
        m_faults.clear();
    else
        m_faults.erase(path);
}

void Server::releaseDelays() {
    {
        std::lock_guard<std::mutex> lock(m_delayMutex);
        // Each waiting request compares this number with the one it took on arrival. A request
        // that took 4 is released when it becomes 5, while one that arrives later takes 5 and
        // waits normally.
        m_delayGeneration++;
    }
    m_delayWake.notify_all();
}

std::vector<Request> Server::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_record;
}

// Compares the path without its query string, which recordOf() stores separately.
std::vector<Request> Server::requestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Request> out;
    for (const Request& r : m_record)
        if (r.path == path)
            out.push_back(r);
    return out;
}

size_t Server::requestCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_record.size();
}

void Server::clearRecord() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record.clear();
}

// The count covers everything since the last clearRecord(), not just new requests, so it returns
// at once if enough are already there. False means the time ran out.
bool Server::waitForRequests(size_t count, double seconds) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recordChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return m_record.size() >= count; });
}

Request Server::recordOf(const httplib::Request& in) const {
    Request r;
    r.method = in.method;
    r.host = in.get_header_value("Host");
    r.path = in.path;
    // The path has lost its query, so it is cut from the raw target: "/a?b=1" gives "b=1". Only
    // the first question mark splits.
    size_t q = in.target.find('?');
    if (q != std::string::npos)
        r.query = in.target.substr(q + 1);
    r.body = in.body;
    if (!r.body.empty())
        r.form = FormCodec::parse(r.body);
    r.queryFields = FormCodec::parse(r.query);
    // A client may send several Cookie headers; their cookies are gathered in one list, in the
    // order received.
    size_t cookieHeaders = in.get_header_value_count("Cookie");
    for (size_t i = 0; i < cookieHeaders; ++i)
        for (auto& c : FormCodec::parseCookies(in.get_header_value("Cookie", i)))
            r.cookies.push_back(std::move(c));
    return r;
}

bool Server::takeFault(const std::string& path, Fault* fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_faults.find(path);
    if (it == m_faults.end() || it->second.empty())
        return false;
    // A front fault with passes 2 lets two requests through and strikes the third. Faults queued
    // behind it do not count down meanwhile.
    if (it->second.front().passes > 0) {
        --it->second.front().passes;
        return false;
    }
    *fault = it->second.front();
    // A persistent fault stays at the front, so those behind it are not reached until
    // clearFaults() removes it.
    if (!fault->persistent)
        it->second.erase(it->second.begin());
    return true;
}

// True when the time is up or releaseDelays() was called, false when the server is stopping. The
// condition is checked before sleeping, so a release that came before the wait is not lost.
bool Server::waitDelay(double seconds, uint64_t generation) {
    std::unique_lock<std::mutex> lock(m_delayMutex);
    m_delayWake.wait_for(lock, std::chrono::duration<double>(seconds),
                         [&] { return m_stopping || m_delayGeneration != generation; });
    return !m_stopping;
}

// Locks m_mutex itself, so the caller must not hold it. Any session still in the list is accepted,
// not just the latest.
bool Server::hasSession(const Request& request) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!request.hasCookie(m_sessionCookie))
        return false;
    std::string value = request.cookie(m_sessionCookie);
    for (const std::string& s : m_sessions)
        if (s == value)
            return true;
    return false;
}

// A single file goes before any mounted folder. False means nothing was found, and the reply is
// then left as it was.
bool Server::staticReply(const std::string& path, Reply* reply) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto file = m_files.find(path);
    if (file != m_files.end()) {
        *reply = Reply{200, file->second.contentType, file->second.bytes};
        return true;
    }
    // The longest mounted prefix wins.
    const std::pair<const std::string, std::string>* best = nullptr;
    // With "/a/" and "/a/b/" mounted, "/a/b/c.zip" matches both and is read as "c.zip" from the
    // second. If it is not there, the shorter prefix is not tried.
    for (const auto& f : m_folders)
        if (path.compare(0, f.first.size(), f.first) == 0 && (!best || f.first.size() > best->first.size()))
            best = &f;
    if (!best)
        return false;
    std::string rel = path.substr(best->first.size());
    if (!plainRelativePath(rel))
        return false;
    std::ifstream in(best->second + rel, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *reply = Reply{200, contentTypeFor(rel), bytes.str()};
    return true;
}

Reply Server::normalReply(const Request& request, std::string* setCookie) {
    // The route is copied under the lock and used after it is released. That lets a handler add
    // routes or read the record, and a route replaced meanwhile does no harm to this call.
    Route route;
    bool found = false;
    int refusal = 0;
    std::string loginPath, cookieName;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_routes.find(request.path);
        if (it != m_routes.end()) {
            route = it->second;
            found = true;
        }
        refusal = m_sessionRefusal;
        loginPath = m_loginPath;
        cookieName = m_sessionCookie;
    }
    Reply reply;
    // The session check comes before the handler, so a refused request cannot change the state. A
    // route also hides a file of the same path.
    if (found && route.needsSession && !hasSession(request)) {
        reply = Reply::json(refusalBody(refusal));
    } else if (found && route.handler) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        reply = route.handler(request, m_state);
    } else if (found) {
        reply = route.reply;
    } else if (!staticReply(request.path, &reply)) {
        reply = Reply::json("{\"result\":-1,\"result_msg\":\"no such endpoint\"}", 404);
    }
    // Any reply from the login path with status 200 and a result of at least 1 counts as a login,
    // whether it came from a route or a file.
    if (request.path == loginPath && reply.status == 200 && resultOf(reply.body) >= 1) {
        // The random generator is shared by all workers, so it is used under the lock as well.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Two numbers of 16 hex digits make 32 characters, which fit with the terminator.
        char id[40];
        unsigned long long a = m_random(), b = m_random();
        std::snprintf(id, sizeof id, "%016llx%016llx", a, b);
        m_sessions.push_back(id);
        *setCookie = cookieName + "=" + id + "; Path=/";
    }
    return reply;
}

void Server::dropConnection(const httplib::Request& in) {
    // The library keeps the socket to itself: find it by its two ends and
    // shut it down, so the client sees the connection close with no reply.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        // Skips the standard streams and the descriptor of this listing. The "." and ".." entries
        // turn into 0 and are skipped with them.
        if (fd <= 2 || fd == dirfd(dir))
            continue;
        sockaddr_in local{}, peer{};
        socklen_t len = sizeof local;
        // The local port alone is shared by all connections of this server, so the client's port
        // must match too. If the client runs in the same process, its own socket has the two ports
        // swapped and is passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != in.local_port)
            continue;
        len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != in.remote_port)
            continue;
        // Lingering with a time of zero makes the later close reset the connection instead of
        // ending it in the normal way.
        struct linger hard {
            1, 0
        };
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        // Shut down but not closed: the library still owns the descriptor and closes it itself.
        // Closing it here could free the number for another connection too early.
        shutdown(fd, SHUT_RDWR);
        break;
    }
    closedir(dir);
}

void Server::serve(const httplib::Request& in, httplib::Response& out) {
    Request request = recordOf(in);
    // Taken before the request shows in the record: a releaseDelays() by
    // someone who saw it there also releases this request.
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_delayMutex);
        generation = m_delayGeneration;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_record.push_back(request);
    }
    // Wakes waitForRequests() before the request is answered, so a caller can act while a delayed
    // request is still held.
    m_recordChanged.notify_all();
    answer(request, generation, in, out);
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied and then called without the lock, so the observer may read the record or change
        // routes. It runs after answer(); for cut and stalled replies the body is sent later by a
        // provider and out.body is still empty here.
        observer = m_observer;
    }
    if (observer)
        observer(request, out.status, out.body);
}

void Server::setObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

void Server::answer(const Request& request, uint64_t generation, const httplib::Request& in,
                    httplib::Response& out) {
    Fault fault;
    // Drop, Status, NotJson and Redirect return before normalReply(), so they run no handler and
    // open no session. Delay, CutBody and Stall go through it, so the state changes even if the
    // client gets only part of the reply.
    bool faulty = takeFault(request.path, &fault);
    if (faulty) {
        switch (fault.kind) {
        case Fault::Kind::Drop:
            dropConnection(in);
            return;
        case Fault::Kind::Delay:
            // False means the server is stopping; the client then sees a closed connection instead
            // of a late reply.
            if (!waitDelay(fault.seconds, generation)) {
                dropConnection(in);
                return;
            }
            // The delay is over, and the request goes on as a normal one.
            faulty = false;
            break;
        case Fault::Kind::Status:
            out.status = fault.status;
            out.set_content(fault.body, "application/json");
            return;
        case Fault::Kind::NotJson:
            out.status = 200;
            out.set_content(fault.body, "text/html");
            return;
        case Fault::Kind::Redirect:
            // The target follows the port directly, so it has to begin with a slash.
            out.set_redirect("http://127.0.0.1:" + std::to_string(in.local_port) + fault.target, 302);
            return;
        case Fault::Kind::CutBody:
        case Fault::Kind::Stall:
            break;
        }
    }

    std::string setCookie;
    Reply reply = normalReply(request, &setCookie);
    if (!setCookie.empty())
        out.set_header("Set-Cookie", setCookie);
    out.status = reply.status;
    if (faulty && fault.kind == Fault::Kind::CutBody && !reply.body.empty()) {
        auto body = std::make_shared<std::string>(std::move(reply.body));
        // At least one byte is held back: for a body of 10 bytes, keepBytes 50 sends 9. An empty
        // body has nothing to cut and is sent normally.
        size_t keep = std::min(fault.keepBytes, body->size() - 1);
        // Announces the whole length, sends part of it and fails: the
        // library then closes the connection mid-body.
        out.set_content_provider(body->size(), reply.contentType,
                                 [body, keep](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < keep)
                                         sink.write(body->data() + offset, keep - offset);
                                     return false;
                                 });
        return;
    }
    if (faulty && fault.kind == Fault::Kind::Stall && !reply.body.empty()) {
        // The provider runs after this method has returned, so it shares ownership of the body
        // instead of pointing at a local.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        // With keepBytes 0 the wait comes before the first byte of the body. If it covers the
        // whole body, all of it goes out at once and there is no wait.
        size_t keep = std::min(fault.keepBytes, body->size());
        double seconds = fault.seconds;
        // Shared because the library may call the provider several times, and the wait must happen
        // only once.
        auto held = std::make_shared<bool>(false);
        // The first part goes out at once; the provider then waits, as a
        // server that stops sending would, before it sends the rest.
        out.set_content_provider(
            body->size(), reply.contentType,
            [this, body, keep, seconds, generation, held](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset < keep)
                    return sink.write(body->data() + offset, keep - offset);
                if (!*held) {
                    *held = true;
                    // Uses the number taken on arrival, so releaseDelays() ends a stall just as it
                    // ends a delay. When the server stops, the rest is not sent.
                    if (!waitDelay(seconds, generation))
                        return false;
                }
                return sink.write(body->data() + offset, body->size() - offset);
            });
        return;
    }
    out.set_content(reply.body, reply.contentType);
}

} // namespace zrserver
