/*
 * Runs the built zr-devserver program as a child process and checks what it prints, what it
 * answers over HTTP and the code it exits with. Running holds a child that keeps serving: its base
 * URL is read first, then a log line per request, and SIGTERM followed by wait() gives the exit
 * code. Said is for runs that end by themselves and returns all their text at once. The tests skip
 * when the program has not been built.
 */
#include "zrserver/Server.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string kProgram = std::string(ZR_BUILD_DIR) + "/server/zr-devserver";

// The program with its standard output on a pipe.
struct Running {
    pid_t pid = -1;
    FILE* out = nullptr;

    explicit Running(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kProgram.c_str()));
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied
            // from the test process, and 127 is none of the codes the tests expect.
            _exit(127);
        }
        // The parent must drop its write end: while that is open, fgets sees no end of file, and
        // firstLine() would hang on a child that exits without printing.
        close(fds[1]);
        out = fdopen(fds[0], "r");
    }
    ~Running() {
        if (out)
            fclose(out);
        // A child already reaped by wait() is left alone, since its pid may belong to another
        // process by now. One still running after a failed ASSERT is killed and reaped here.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Returns the next unread line, not just the first, and blocks until there is one. An empty
    // result also stands for end of output.
    std::string firstLine() {
        char line[256] = {};
        if (!out || !fgets(line, sizeof line, out))
            return "";
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }
    // A child ended by a signal gives -1, so expecting 0 after SIGTERM means the program has to
    // exit by itself.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool exited = false;
};

TEST(DevServer, RunsAScenarioPrintsItsBaseUrlAndStopsOnTerm) {
    if (!std::filesystem::exists(kProgram))
        GTEST_SKIP() << "zr-devserver is not built";
    int port = 0;
    {
        // The probe is destroyed with this block and gives up the port before the program is told
        // to listen on it.
        zrserver::Server probe; // a port that was free a moment ago
        ASSERT_TRUE(probe.start());
        port = probe.port();
    }
    struct Case {
        std::vector<std::string> args;
        std::string url; // "" : any port on loopback
    } cases[] = {
        {{"--scenario", "smoke"}, ""},
        {{"--scenario", "smoke", "--port", std::to_string(port)}, "http://127.0.0.1:" + std::to_string(port)},
    };
    for (const Case& k : cases) {
        Running dev(k.args);
        std::string url = dev.firstLine();
        if (k.url.empty())
            EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
        else
            EXPECT_EQ(url, k.url);
        httplib::Client c(url);
        auto res = c.Post("/login/IDCheck.php", "fm_playerkey=guest.1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_NE(res->body.find("\"result\":1"), std::string::npos);
        kill(dev.pid, SIGTERM);
        EXPECT_EQ(dev.wait(), 0);
    }
}

TEST(DevServer, RefusesBadArgumentsAndUnknownScenarios) {
    if (!std::filesystem::exists(kProgram))
        GTEST_SKIP() << "zr-devserver is not built";
    // Code 2 goes with a command line that cannot be used, 1 with a well-formed one naming a
    // scenario that does not exist.
    struct Case {
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {{}, 2},
        {{"--scenario"}, 2},
        {{"--scenario", "smoke", "--port", "http"}, 2},
        {{"--scenario", "smoke", "--colour", "red"}, 2},
        {{"--scenario", "zr-no-such-scenario"}, 1},
    };
    for (const Case& k : cases) {
        Running dev(k.args);
        EXPECT_EQ(dev.firstLine(), "");
        EXPECT_EQ(dev.wait(), k.exit);
    }
}

// What the program says, stdout and stderr together, and how it ended.
std::pair<int, std::string> Said(const std::string& args, const std::string& streams = "2>&1") {
    // popen hands the line to a shell, which splits args into words and applies the redirection in
    // streams.
    FILE* pipe = popen((kProgram + " " + args + " " + streams).c_str(), "r");
    std::string text;
    char buf[4096];
    while (size_t n = pipe ? fread(buf, 1, sizeof buf, pipe) : 0)
        text.append(buf, n);
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(DevServer, LogsEachRequestWithItsKeysHiddenAndItsReplysResult) {
    if (!std::filesystem::exists(kProgram))
        GTEST_SKIP() << "zr-devserver is not built";
    Running dev({"--scenario", "smoke"});
    const std::string url = dev.firstLine();
    httplib::Client c(url);
    // The hidden count covers the whole value: "guest." is 6 characters and the digits are 10,
    // which makes 16.
    struct Case {
        const char* path;
        const char* body;
        std::string line;
    } cases[] = {
        {"/login/IDCheck.php", "fm_playerkey=guest.0123456789",
         "POST /login/IDCheck.php fm_playerkey=guest.<hidden, 16 characters> -> 200 result 1"},
        {"/zr/no-such-endpoint.php", "fm_a=1", "POST /zr/no-such-endpoint.php fm_a=1 -> 404 result -1"},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(c.Post(k.path, k.body, "application/x-www-form-urlencoded"));
        const std::string line = dev.firstLine();
        EXPECT_EQ(line, k.line);
        EXPECT_EQ(line.find("0123456789"), std::string::npos) << "the key stays hidden";
    }
    kill(dev.pid, SIGTERM);
    EXPECT_EQ(dev.wait(), 0);
}

TEST(DevServer, SaysWhatIsWrongAndListsItsOptionsAndScenarios) {
    if (!std::filesystem::exists(kProgram))
        GTEST_SKIP() << "zr-devserver is not built";
    // This server lives to the end of the test, so its port is still occupied when the last case
    // asks for it.
    zrserver::Server taken;
    ASSERT_TRUE(taken.start());
    const std::string port = std::to_string(taken.port());
    struct Case {
        std::string args;
        int exit;
        std::string says;
        std::string streams;
    } cases[] = {
        {"--help", 0, "--scenario NAME     the scenario to serve: new-player, patch, smoke, veteran",
         "2>/dev/null"},
        {"--scenario smoke --colour red", 2, "zr-devserver: unknown option --colour", "2>&1"},
        {"--scenario smoke --port http", 2, "--port wants a port number of 1..65535, not \"http\"", "2>&1"},
        {"--scenario zr-none", 1,
         "there is no scenario \"zr-none\"; there are: new-player, patch, smoke, veteran", "2>&1"},
        {"--scenario smoke --port " + port, 1, "cannot listen on 127.0.0.1:" + port + ": the port is in use",
         "2>&1"},
    };
    for (const Case& k : cases) {
        // The help case discards stderr, which proves that its text goes to standard output.
        auto [exit, text] = Said(k.args, k.streams);
        EXPECT_EQ(exit, k.exit) << k.args << "\n" << text;
        EXPECT_NE(text.find(k.says), std::string::npos) << k.args << "\n" << text;
    }
}

} // namespace
