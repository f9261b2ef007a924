#pragma once
// Running the real zr-host along a road script against a stand-in server of
// this test, and reading what it left: its lines, the screen log, the page
// tour's steps, and the server's record of requests. The host runs as a
// child process to its end; the caller owns the server and stops it after.
// Main thread only.

#include "PatchWorld.h"

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace zrtest {

struct HostRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

inline HostRun RunHost(const std::string& arguments) {
    HostRun out;
    std::string command = std::string(ZR_HOST_BIN) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    std::string text;
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.lines.push_back(line);
    return out;
}

// The scenario loaded into the server, which is not started yet: a road
// may change a reply first.
inline ::testing::AssertionResult LoadScenario(zrserver::Server& server, const std::string& scenario) {
    std::string why;
    if (!zrserver::Scenario::load(zrserver::Scenario::pathFor(scenario), server, &why))
        return ::testing::AssertionFailure() << scenario << ": " << why;
    return ::testing::AssertionSuccess();
}

// The scenario loaded into the server and the server started.
inline ::testing::AssertionResult StartScenario(zrserver::Server& server, const std::string& scenario) {
    if (::testing::AssertionResult loaded = LoadScenario(server, scenario); !loaded)
        return loaded;
    if (!server.start())
        return ::testing::AssertionFailure() << "the server did not start";
    return ::testing::AssertionSuccess();
}

// The host against the server with the scenario, the device's files in
// `data`, the options given, along host/scripts/<script>.
inline HostRun RunScript(const zrserver::Server& server, const std::string& scenario, const std::string& data,
                         const std::string& options, const std::string& script) {
    return RunHost("--server " + server.baseUrl() + " --scenario " + scenario + " --data " + data + " " +
                   options + " --script " + std::string(ZR_SOURCE_DIR) + "/host/scripts/" + script);
}

// The device id the host stored in `data` (empty when it stored none).
inline std::string DeviceId(const std::string& data) {
    std::string device = PatchWorld::readFile(data + "/device_id");
    if (!device.empty() && device.back() == '\n')
        device.pop_back();
    return device;
}

// The screen log: the host's lines that begin with the game time.
inline std::vector<std::string> ScreenLines(const HostRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        if (line.size() > 10 && line[0] == '[' && line[8] == ']')
            out.push_back(line.substr(10));
    return out;
}

// Each part appears in a line of its own, in this order.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const std::string& part : parts) {
        while (at < lines.size() && lines[at].find(part) == std::string::npos)
            ++at;
        if (at == lines.size()) {
            std::string all;
            for (const std::string& l : lines)
                all += "\n  " + l;
            return ::testing::AssertionFailure()
                   << "\"" << part << "\" is missing or out of order in:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The form body as the records show it: "name=value" joined by "&".
inline std::string Body(const zrserver::Request& request) {
    std::string body;
    for (const auto& [name, value] : request.form)
        body += (body.empty() ? "" : "&") + name + "=" + value;
    return body;
}

// The form body with the device's id in it written "<device>": the
// player's key is not printed, even by a failing check.
inline std::string MaskedBody(const zrserver::Request& request, const std::string& device) {
    std::string body = Body(request);
    for (size_t at = body.find(device); !device.empty() && at != std::string::npos; at = body.find(device))
        body.replace(at, device.size(), "<device>");
    return body;
}

// A request as the road checks it: its path and its form body.
using PathAndBody = std::pair<std::string, std::string>;

// The requests whose paths begin with one of the prefixes, in order, each
// as its path and its body with the device's id masked.
inline std::vector<PathAndBody> RequestsUnder(const zrserver::Server& server,
                                              std::initializer_list<const char*> prefixes,
                                              const std::string& device = "") {
    std::vector<PathAndBody> out;
    for (const zrserver::Request& r : server.requests())
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const char* p) { return r.path.rfind(p, 0) == 0; }))
            out.emplace_back(r.path, MaskedBody(r, device));
    return out;
}

// The hub's ticker and the town select page's home-event request.
inline bool HubRequest(const std::string& path) {
    return path == "/etc/Etc_Ticker.php" || path == "/home/HomeEventButton.php";
}

// The pictures of Facebook friends, asked for side by side as their rows show.
inline bool PictureRequest(const std::string& path) {
    return path.rfind("/graph/", 0) == 0;
}

inline std::vector<PathAndBody> Plus(std::vector<PathAndBody> first, const std::vector<PathAndBody>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The veteran's road from the patch to the login's card and thing lists.
inline std::vector<PathAndBody> VeteranLogin() {
    const std::string patch = "/uj/live/patch/files/";
    return {
        {patch + "patch.ini", ""},
        {patch + "res_001.zip", ""},
        {patch + "res_event_001.zip", ""},
        {"/etc/Etc_EventPop.php", "fm_device_type=AOS"},
        {"/login/IDCheck.php", "fm_playerkey=guest.<device>"},
        {"/login/Login.php",
         "fm_playerkey=guest.<device>&fm_device_type=AOS&fm_device_name=zr-host desktop&fm_clientver=4.1"},
        {"/home/EditHero_Heroes.php", ""},
        {"/manufacture/Mf_MyThings.php", ""},
    };
}

// The server's record as a road checks it: each request's path and body,
// the device's id in them written "<device>" and a battle report's time left
// "<seconds>" (held to be 1..60: the battle was won before its clock ran
// out); the hub's and the pictures' side by side requests apart, in the
// order of their paths.
struct RoadRecord {
    std::vector<PathAndBody> road;
    std::vector<PathAndBody> sideBySide;
};

inline RoadRecord Record(const zrserver::Server& server, const std::string& device) {
    RoadRecord out;
    for (const zrserver::Request& r : server.requests()) {
        std::string body = MaskedBody(r, device);
        if (r.hasField("fm_battle_remain_time")) {
            const std::string left = r.field("fm_battle_remain_time");
            const int seconds = std::atoi(left.c_str());
            EXPECT_TRUE(seconds > 0 && seconds <= 60) << "won before the clock ran out: " << left;
            const std::string field = "fm_battle_remain_time=" + left;
            body.replace(body.find(field), field.size(), "fm_battle_remain_time=<seconds>");
        }
        (HubRequest(r.path) || PictureRequest(r.path) ? out.sideBySide : out.road).emplace_back(r.path, body);
    }
    std::sort(out.sideBySide.begin(), out.sideBySide.end());
    return out;
}

// The page steps the tour's screens reported (the driver's "PageNextStep"
// lines of a --verbose run), in order.
inline std::vector<int> PageSteps(const HostRun& run) {
    std::vector<int> steps;
    const std::string mark = "PageNextStep: ";
    for (const std::string& line : run.lines)
        if (const size_t at = line.find(mark); at != std::string::npos)
            steps.push_back(std::atoi(line.c_str() + at + mark.size()));
    return steps;
}

// How often the run logged a page tour of this type done.
inline int ToursDone(const HostRun& run, int type) {
    const std::string mark = "page tutorial " + std::to_string(type) + " done";
    int done = 0;
    for (const std::string& line : run.lines)
        if (line.find(mark) != std::string::npos)
            ++done;
    return done;
}

// The scenario's login answered with these tour flags ("trea_yn", "boss_yn",
// "silv_yn") clear: a player who has not taken those tours yet.
inline ::testing::AssertionResult ToursDue(zrserver::Server& server, const std::string& scenario,
                                           std::initializer_list<const char*> flags) {
    std::ifstream in(zrserver::Scenario::pathFor(scenario));
    std::stringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    cJSON* reply = cJSON_GetObjectItem(
        cJSON_GetObjectItem(cJSON_GetObjectItem(root, "endpoints"), "/login/Login.php"), "reply");
    cJSON* tours = cJSON_GetObjectItem(reply, "tutorial_data");
    if (!tours) {
        cJSON_Delete(root);
        return ::testing::AssertionFailure() << scenario << ": the login names no tours";
    }
    for (const char* flag : flags)
        cJSON_ReplaceItemInObject(tours, flag, cJSON_CreateString("N"));
    char* login = cJSON_PrintUnformatted(reply);
    server.addJson("/login/Login.php", login);
    cJSON_free(login);
    cJSON_Delete(root);
    return ::testing::AssertionSuccess();
}

} // namespace zrtest
