/*
 * Sends requests through the client to a small server on the loopback address and checks what
 * reaches the callback. The transfers run on a worker thread, while callbacks run on the main
 * thread inside a world step, so a test sends, then steps frames until its receiver has an answer
 * or a real-time limit passes. Receivers copy each answer into a plain record, which can be
 * examined after the response and even the receiver are gone. Most tests make the server before
 * the world, so that the world is torn down first and closes the client's connections while the
 * server still runs.
 */
#include "World.h"

#include "gx/net/HttpClient.h"
#include "gx/net/HttpRequest.h"
#include "gx/net/HttpResponse.h"
#include "gx/scene/Director.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A small server on 127.0.0.1 at a port of its choosing. "/hold" keeps its
// answer back until the server is stopped.
template <class ServerT> struct LocalServerOf {
    // The arguments go to the server type unchanged: none for plain HTTP, the certificate and key
    // paths for TLS. Routes are set before the listening thread starts, so no request can find
    // them half registered.
    template <class... Args> explicit LocalServerOf(Args&&... args) : server(std::forward<Args>(args)...) {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        // The answer joins the body and a header, so one comparison shows that both arrived
        // unaltered.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Game"), "text/plain");
        });
        server.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Runs on a thread of the server. The count is raised under the mutex and announced before
        // the wait, so a test can tell that the request is inside the handler; the wait itself
        // gives the mutex up.
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            ++holding;
            wake.notify_all();
            wake.wait(lock, [this] { return stopping; });
            res.set_content("late", "text/plain");
        });
        server.set_keep_alive_timeout(1); // a connection left open does not hold up stop()
        // The system picks a free port, so runs side by side do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // The socket listens from the bind on; wait for the accept loop too, so
        // that stop() cannot come before it.
        for (int i = 0; i < 10000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Held handlers must be let go before the server is stopped and its thread joined, or the join
    // would wait for a handler that nobody wakes. The flag is set under the mutex, so a handler
    // cannot check it, miss the change and then sleep through the wake-up.
    ~LocalServerOf() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        server.stop();
        thread.join();
    }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Waits (at most 10 s of real time) until a "/hold" request has arrived.
    bool waitForHeldRequest() {
        // The count is checked before waiting, so a request that arrived earlier is noticed too.
        // False means that the time ran out.
        std::unique_lock<std::mutex> lock(mutex);
        return wake.wait_for(lock, std::chrono::seconds(10), [this] { return holding > 0; });
    }

    ServerT server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    int holding = 0;
    bool stopping = false;
};

struct LocalServer : LocalServerOf<httplib::Server> {
    // This overload hides the two-argument one of the base, hence the qualified call.
    std::string url(const std::string& path) const { return LocalServerOf::url("http", path); }
};

// True just while stepUntil is inside world.step(); the receiver copies it to show that its
// callback came from a frame and not from some other place.
bool g_inStep = false;

struct Answer {
    bool called = false;
    // Starts at -1, as 0 is a real result: the code of a request that got no HTTP answer.
    long code = -1;
    std::string body;
    std::string error;
    bool succeed = false;
    std::string tag;
    bool onMainThread = false;
    bool duringStep = false;
    bool clientGiven = false;
    bool targetAlive = false;
};

// Collects the answers of the requests it was the target of.
struct Receiver : gx::Ref {
    // Unlike a scene's make(), this does not use the autorelease pool, so the object's life
    // depends only on the caller's release() and on the requests that hold it.
    static Receiver* make(bool* destroyed = nullptr) {
        auto* r = new Receiver();
        r->m_destroyed = destroyed;
        return r; // the caller owns the one reference
    }
    ~Receiver() override {
        // The flag belongs to the test and must outlive the receiver; it is how a test learns of
        // the destruction without touching the object.
        if (m_destroyed)
            *m_destroyed = true;
    }
    void onResponse(gx::HttpClient* client, gx::HttpResponse* response) {
        // Everything is copied out here, on the spot, so that no test needs the response after the
        // callback returns.
        Answer a;
        a.called = true;
        a.code = response->getResponseCode();
        a.body = response->getResponseData();
        a.error = response->getErrorBuffer();
        a.succeed = response->isSucceed();
        a.tag = response->getHttpRequest()->getTag();
        a.onMainThread = std::this_thread::get_id() == s_mainThread;
        a.duringStep = g_inStep;
        a.clientGiven = client == gx::HttpClient::getInstance();
        a.targetAlive = !(m_destroyed && *m_destroyed);
        (sink ? *sink : answers).push_back(a);
    }
    std::vector<Answer> answers;
    std::vector<Answer>* sink = nullptr; // where answers go instead, when set
    bool* m_destroyed = nullptr;
    static std::thread::id s_mainThread;
};
// Set during static initialisation, which runs on the thread that later enters main(), so the
// callback's thread can be compared with it.
std::thread::id Receiver::s_mainThread = std::this_thread::get_id();

// Fills in what each test needs; a body or headers are added by the caller before it sends the
// request.
gx::HttpRequest* makeRequest(gx::HttpMethod method, const std::string& url, Receiver* target,
                             const std::string& tag) {
    gx::HttpRequest* request = gx::HttpRequest::create();
    request->setRequestType(method);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback(target, GX_HTTP_RESPONSE(Receiver::onResponse));
    return request;
}

// Steps frames until pred() holds, for at most `seconds` of real time: the
// answers come from real sockets.
template <class Pred> bool stepUntil(zrtest::World& world, Pred pred, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the first step, so nothing is stepped if it already holds.
    // The pause after each frame gives the worker and the server time to run, and it lies outside
    // the flagged part.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        g_inStep = true;
        world.step();
        g_inStep = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Finds a port where a connection is refused: port 0 asks the system for a free one, getsockname()
// tells which it was, and closing the socket frees it. Gives 0 on failure, which the caller must
// check.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // The tests run left to right, so bind() is not reached with an invalid descriptor; the same
    // check guards close().
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0)
            close(fd);
        return 0;
    }
    close(fd); // bound but never listening: nothing answers there now
    return ntohs(addr.sin_port);
}

TEST(HttpClient, AnswersComeBackInOrderOnTheMainThreadDuringAStep) {
    struct Case {
        gx::HttpMethod method;
        const char* path;
        const char* body;
        long code;
        const char* expectedBody;
        bool succeed;
    };
    // The table's order is the order of sending, and the tags carry the index, so a swapped answer
    // shows up as a wrong tag. An empty expected body means that the body is not compared.
    const Case cases[] = {
        {gx::HttpMethod::Get, "/hello", "", 200, "hi there", true},
        {gx::HttpMethod::Post, "/echo", "name=a%26b&n=1", 200, "name=a%26b&n=1|zr", true},
        {gx::HttpMethod::Get, "/gone", "", 404, "no such page", false},
        {gx::HttpMethod::Get, "/moved", "", 200, "hi there", true},
        {gx::HttpMethod::Post, "/hello", "x=1", 404, "", false}, // no POST route there
    };
    LocalServer server; // made first, gone last: the world's reset closes the client's connections
    zrtest::World world;
    Receiver* receiver = Receiver::make();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        gx::HttpRequest* request =
            makeRequest(c.method, server.url(c.path), receiver, "case" + std::to_string(i));
        request->setRequestData(c.body);
        request->setHeaders({"X-Game: zr"});
        gx::HttpClient::getInstance()->send(request);
    }
    // No frame has been stepped yet, so all five still count as pending, even if the worker has
    // already finished some.
    EXPECT_EQ(gx::HttpClient::getInstance()->getPendingCount(), std::size(cases));
    ASSERT_TRUE(stepUntil(world, [&] { return receiver->answers.size() == std::size(cases); }));
    EXPECT_EQ(gx::HttpClient::getInstance()->getPendingCount(), 0u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Answer& a = receiver->answers[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(a.tag, "case" + std::to_string(i));
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.succeed, c.succeed);
        if (*c.expectedBody) {
            EXPECT_EQ(a.body, c.expectedBody);
        }
        // A 404 is a failure with an error text, yet it keeps its code and the server's body; the
        // error is empty just when the request succeeded.
        EXPECT_EQ(a.error.empty(), c.succeed) << a.error;
        EXPECT_TRUE(a.onMainThread);
        EXPECT_TRUE(a.duringStep);
        EXPECT_TRUE(a.clientGiven);
    }
    receiver->release();
}

TEST(HttpClient, RefusedConnectionIsAFailureWithAnErrorText) {
    zrtest::World world;
    int port = closedPort();
    ASSERT_NE(port, 0);
    Receiver* receiver = Receiver::make();
    // There is no server to answer, so the code is 0 and the error text is the one sign of the
    // cause.
    gx::HttpClient::getInstance()->send(makeRequest(
        gx::HttpMethod::Get, "http://127.0.0.1:" + std::to_string(port) + "/hello", receiver, "refused"));
    ASSERT_TRUE(stepUntil(world, [&] { return !receiver->answers.empty(); }));
    const Answer& a = receiver->answers[0];
    EXPECT_FALSE(a.succeed);
    EXPECT_EQ(a.code, 0);
    EXPECT_FALSE(a.error.empty());
    receiver->release();
}

TEST(HttpClient, TargetReleasedByItsOwnerIsKeptAliveUntilItsCallbackRan) {
    LocalServer server; // made first, gone last: the world's reset closes the client's connections
    zrtest::World world;
    bool destroyed = false;
    std::vector<Answer> seen; // outlives the target
    Receiver* receiver = Receiver::make(&destroyed);
    // The receiver's own vector would vanish with it, so the answers go to the one declared
    // outside.
    receiver->sink = &seen;
    gx::HttpClient::getInstance()->send(
        makeRequest(gx::HttpMethod::Get, server.url("/hello"), receiver, "kept"));
    receiver->release(); // the screen that sent it went away
    EXPECT_FALSE(destroyed);
    // The condition looks at the outer vector and not at the receiver, which may be destroyed
    // during the very step that delivers the answer.
    ASSERT_TRUE(stepUntil(world, [&] { return !seen.empty(); }));
    EXPECT_TRUE(seen[0].targetAlive);
    EXPECT_EQ(seen[0].body, "hi there");
    // One more frame lets go of whatever still held the receiver from the step of the callback.
    world.step();
    EXPECT_TRUE(destroyed); // let go once the callback ran
}

TEST(HttpClient, ReadTimeOutEndsAHungRequest) {
    LocalServer server; // made first, gone last: the world's reset closes the client's connections
    zrtest::World world;
    // The limit of one second is well below the ten that stepUntil waits, so the client's own
    // time-out ends the wait. The server keeps this route silent until its destructor runs.
    gx::HttpClient::getInstance()->setTimeoutForRead(1);
    Receiver* receiver = Receiver::make();
    gx::HttpClient::getInstance()->send(
        makeRequest(gx::HttpMethod::Get, server.url("/hold"), receiver, "hung"));
    ASSERT_TRUE(stepUntil(world, [&] { return !receiver->answers.empty(); }));
    EXPECT_FALSE(receiver->answers[0].succeed);
    EXPECT_EQ(receiver->answers[0].code, 0);
    EXPECT_FALSE(receiver->answers[0].error.empty());
    receiver->release();
}

TEST(HttpClient, ResetJoinsTheWorkerAndDropsUnansweredRequests) {
    LocalServer server;
    bool destroyed = false;
    // Made outside the inner block, so that its reference count and answers can be looked at once
    // the first world is gone.
    Receiver* receiver = Receiver::make(&destroyed);
    {
        zrtest::World world;
        gx::HttpClient* client = gx::HttpClient::getInstance();
        client->send(makeRequest(gx::HttpMethod::Get, server.url("/hold"), receiver, "held"));
        client->send(makeRequest(gx::HttpMethod::Get, server.url("/hello"), receiver, "queued"));
        // Without this wait the world could end before the transfer had begun, and the test would
        // not cover a request in flight with another queued behind it.
        ASSERT_TRUE(server.waitForHeldRequest());
    } // the reset aborts the held transfer and joins the worker
    zrtest::World world;
    // A new world steps several frames, so an answer left over from the first one would have its
    // chance to be delivered and be noticed.
    for (int i = 0; i < 10; ++i)
        world.step();
    EXPECT_TRUE(receiver->answers.empty());
    EXPECT_EQ(receiver->retainCount(), 1u); // neither request holds it any more
    receiver->release();
    EXPECT_TRUE(destroyed);
}

TEST(HttpClient, TlsPeerIsVerified) {
    zrtest::World world;
    // The certificate files go into the world's directory, so here the world has to exist before
    // the server.
    std::string dir = world.writableDir();
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                          dir + "key.pem -out " + dir + "cert.pem >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl is needed to make a test certificate";
    // The certificate is signed by its own key, so no authority known to the client vouches for it
    // and the connection has to fail, although the server itself is in order.
    LocalServerOf<httplib::SSLServer> server((dir + "cert.pem").c_str(), (dir + "key.pem").c_str());
    ASSERT_TRUE(server.server.is_valid());
    Receiver* receiver = Receiver::make();
    gx::HttpClient::getInstance()->send(
        makeRequest(gx::HttpMethod::Get, server.url("https", "/hello"), receiver, "self-signed"));
    ASSERT_TRUE(stepUntil(world, [&] { return !receiver->answers.empty(); }));
    EXPECT_FALSE(receiver->answers[0].succeed);
    // The page's text must not get through, which shows that the request was stopped and not
    // merely marked as failed.
    EXPECT_NE(receiver->answers[0].body, "hi there");
    EXPECT_FALSE(receiver->answers[0].error.empty());
    receiver->release();
}

} // namespace
