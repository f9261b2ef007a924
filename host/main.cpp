// zr-host: plays the Java activity and the device for the game module. It
// calls the renderer-init entry with the window size, drives the director
// (headless on a virtual clock, or in a window in real time), answers the
// module's calls to the Java side, runs a script of timed input, prints a
// line per screen change and writes screenshots. The game server is an URL
// or an embedded stand-in server.
//
// Headless runs use no SDL: they draw nothing unless a screenshot is asked
// for, and then draw off-screen through EGL (Mesa's software rasteriser).
// A window (--realtime) needs a display; it draws through SDL's GLES 2
// context and plays sound through SDL_mixer (--mute: silence).

#include "HostDevice.h"
#include "HostOptions.h"
#include "HostPlatform.h"
#include "HostScript.h"
#include "Monkey.h"
#include "PatchDelay.h"
#include "SceneText.h"
#include "ScreenLog.h"
#include "Screenshots.h"
#include "SdlInput.h"
#include "SdlMixerBackend.h"
#include "SdlWindow.h"

#include "AppGlobals.h"
#include "ZRRendererInit.h"
#include "ZR_Random.h"
#include "network/ZRFileDown.h"
#include "network/ZRImageDown.h"
#include "network/ZRNetwork.h"
#include "network/ZRPatch.h"
#include "network/ZRServerSettings.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"
#include "platform/ZRJavaNatives.h"
#include "platform/ZRPlatform.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/SilentAudioBackend.h"
#include "gx/core/Log.h"
#include "gx/net/HttpClient.h"
#include "gx/platform/FileUtils.h"
#include "gx/render/gl/GLRenderer.h"
#include "gx/render/gl/OffscreenGLContext.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/Control.h"
#include "gx/ui/ControlEvent.h"

#include <zrserver/RequestLog.h>
#include <zrserver/Scenario.h>
#include <zrserver/Server.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

// The sanitizers' hook for a report that ends the process (absent without them).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The device's data folder. A fresh temporary one is removed when the run
// ends, however it ends (but for a crash).
class DataDir {
public:
    DataDir() = default;
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    ~DataDir() {
        if (m_temporary && !m_path.empty()) {
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }
    // False (with a reason) when the folder named cannot hold the device's
    // files: a file of that name, a folder that cannot be made or written.
    bool make(const std::string& wanted, std::string& why) {
        std::error_code ec;
        if (wanted.empty()) {
            std::string pattern = (fs::temp_directory_path(ec) / "zr-host-XXXXXX").string();
            if (ec || !mkdtemp(pattern.data())) {
                why = "cannot make a temporary folder for the device's data";
                return false;
            }
            m_path = pattern;
            m_temporary = true;
            return true;
        }
        m_path = wanted;
        if (fs::exists(wanted, ec) && !fs::is_directory(wanted, ec)) {
            why = "--data " + wanted + " is a file, not a folder";
            return false;
        }
        fs::create_directories(wanted, ec);
        if (ec || !fs::is_directory(wanted, ec)) {
            why = "--data " + wanted + ": cannot make the folder (" + ec.message() + ")";
            return false;
        }
        // Tried, not asked: permissions say little to root.
        std::string probe = (fs::path(wanted) / ".zr-host-XXXXXX").string();
        int fd = mkstemp(probe.data());
        if (fd < 0) {
            why = "--data " + wanted + ": the folder is not writable (" + std::strerror(errno) + ")";
            return false;
        }
        close(fd);
        fs::remove(probe, ec);
        return true;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    bool m_temporary = false;
};

// The embedded server's record, one request a line. The player key and the
// push token are credentials: only their kind and length are shown.
void printRecord(const zrserver::Server& server) {
    std::printf("host: the server's record\n");
    for (const zrserver::Request& r : server.requests())
        std::printf("host:   %s %s %s\n", r.method.c_str(), r.path.c_str(),
                    zrserver::shownForm(r.form).c_str());
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// --- what a crash leaves on stderr ------------------------------------------

char s_crashNote[2048] = "";

void writeCrashNote() {
    if (s_crashNote[0])
        (void)!write(2, s_crashNote, std::strlen(s_crashNote));
}

extern "C" void onFatalSignal(int sig) {
    const char* head = "zr-host: the game crashed (fatal signal)\n";
    (void)!write(2, head, std::strlen(head));
    writeCrashNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void onSanitizerDeath() {
    writeCrashNote();
}

// The game seeds its draws from the clock as it starts; a fixed seed makes
// a road's battles play alike on every run.
void SeedGame(const HostOptions& options) {
    if (!options.fixedSeed)
        return;
    srand48(options.gameSeed);
    ZR_Random::s_bInit = true;
}

// The seed and the last screens, ready for a crash to print.
void setCrashNote(const Monkey& monkey, const std::vector<std::string>& screens) {
    std::string note = "zr-host: monkey seed " + std::to_string(monkey.seed()) + " (replay: --monkey " +
                       std::to_string(monkey.seed()) + ")\nzr-host: last screens:\n";
    const size_t from = screens.size() > 6 ? screens.size() - 6 : 0;
    for (size_t i = from; i < screens.size(); ++i)
        note += "  " + screens[i] + "\n";
    note += "zr-host: last actions:\n";
    for (const std::string& a : monkey.lastActions())
        note += "  " + a + "\n";
    std::snprintf(s_crashNote, sizeof s_crashNote, "%s", note.c_str());
}

// A fault planted for the monkey's test only (ZR_HOST_PLANT_CRASH names a
// button): pressing that button crashes the game.
class PlantedCrash : public gx::Ref {
public:
    explicit PlantedCrash(std::string button) : m_button(std::move(button)) {}
    void plantIn(gx::Node* scene) {
        for (gx::Node* n : host::touchables(scene)) {
            auto* control = dynamic_cast<gx::Control*>(n);
            if (control && n->getName() == m_button && m_planted.insert(n).second)
                control->addHandler(this, GX_CONTROL(PlantedCrash::Crash), gx::ControlEvent::TouchUpInside);
        }
    }
    void Crash(gx::Ref*, unsigned) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }

private:
    std::string m_button;
    std::set<const gx::Node*> m_planted;
};

bool transferOut() {
    return ZRNetwork::workerCount() > 0 || ZRFileDown::TransferCount() > 0 ||
           ZRImageDown::WorkerCount() > 0 || gx::HttpClient::getInstance()->getPendingCount() > 0 ||
           (g_pZRPatch && g_pZRPatch->IsRunning());
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    if (!options.parse(argc, argv))
        return 2;
    if (options.helpShown)
        return 0;

    // The module's and engine's lines: behind --verbose, or into --log's file.
    std::FILE* logFile = nullptr;
    if (!options.logFile.empty()) {
        logFile = std::fopen(options.logFile.c_str(), "w");
        if (!logFile) {
            std::fprintf(stderr, "zr-host: --log %s: %s\n", options.logFile.c_str(), std::strerror(errno));
            return 2;
        }
    }
    gx::setLogSink([&options, logFile](const std::string& line) {
        if (logFile) {
            std::fprintf(logFile, "%s\n", line.c_str());
            std::fflush(logFile);
        } else if (options.verbose) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    struct LogEnd {
        std::FILE* file;
        ~LogEnd() {
            gx::setLogSink(nullptr);
            if (file)
                std::fclose(file);
        }
    } logEnd{logFile};

    const float designHeight = options.width == 640 && options.height == 1136 ? 1136.0f : 960.0f;
    HostScript script;
    script.setDesignSize(640, designHeight);
    std::string error;
    // The file first, then --do: the order a reader expects.
    if (!options.scriptFile.empty()) {
        bool ok = false;
        const std::string text = readFile(options.scriptFile, ok);
        if (!ok) {
            std::fprintf(stderr, "zr-host: cannot read the script %s\n", options.scriptFile.c_str());
            return 2;
        }
        if (!script.load(text, error)) {
            std::fprintf(stderr, "zr-host: %s: %s\n", options.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }
    if (!script.load(options.script, error)) {
        std::fprintf(stderr, "zr-host: --do: %s\n", error.c_str());
        return 2;
    }

    // The scenario names the device's part and, without --server, the server.
    // A name of the scenario folder, or a scenario file of one's own.
    const bool scenarioIsFile =
        options.scenario.size() > 5 && options.scenario.compare(options.scenario.size() - 5, 5, ".json") == 0;
    const std::string scenarioFile =
        scenarioIsFile ? options.scenario : zrserver::Scenario::pathFor(options.scenario);
    {
        std::error_code ec;
        if (!fs::exists(scenarioFile, ec)) {
            if (scenarioIsFile)
                std::fprintf(stderr, "zr-host: there is no scenario file %s\n", scenarioFile.c_str());
            else
                std::fprintf(stderr, "zr-host: there is no scenario \"%s\"; there are: %s\n",
                             options.scenario.c_str(), zrserver::Scenario::namesIn().c_str());
            return 2;
        }
        std::string why;
        if (zrserver::Scenario::mergedText(scenarioFile, &why).empty()) {
            std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
            return 2;
        }
    }

    DataDir data;
    if (!data.make(options.dataDir, error)) {
        std::fprintf(stderr, "zr-host: %s\n", error.c_str());
        return 2;
    }
    const std::string dataDir = data.path();
    std::printf("host: device data in %s\n", dataDir.c_str());

    std::unique_ptr<zrserver::Server> server;
    std::string serverUrl = options.serverUrl;
    if (serverUrl.empty()) {
        server = std::make_unique<zrserver::Server>();
        std::string why;
        if (!zrserver::Scenario::load(scenarioFile, *server, &why)) {
            std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
            return 2;
        }
        if (!server->start()) {
            std::fprintf(stderr, "zr-host: the stand-in server did not start\n");
            return 1;
        }
        serverUrl = server->baseUrl();
        std::printf("host: stand-in server (%s) at %s\n", options.scenario.c_str(), serverUrl.c_str());
        if (options.slowPatch > 0) {
            const int held = host::delayPatchArchives(scenarioFile, *server, options.slowPatch, why);
            if (held < 0) {
                std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
                return 2;
            }
            std::printf("host: %d patch archive(s) held %.1f s each\n", held, options.slowPatch);
        }
    }
    // The patch check picks the game server from the patch description; until
    // it runs, requests go to the one server.
    g_ServerSettings.m_strPatchServer = serverUrl;
    g_ServerSettings.m_strPrimaryDomain = serverUrl;
    g_ServerSettings.m_strSecondaryDomain = serverUrl;
    g_strDomain = serverUrl;

    HostPlatform platform(dataDir);
    platform.setScreenSize(options.width, options.height);
    ZRPlatform::Set(&platform);
    struct PlatformEnd {
        ~PlatformEnd() { ZRPlatform::Set(nullptr); }
    } platformEnd;

    // The device as an earlier run of the app left it.
    std::string storedKey, why;
    // The store answers every purchase: as asked, else as the scenario says, else yes.
    std::string store = options.store;
    if (store.empty() && !host::scenarioStoreAnswer(scenarioFile, store, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    HostStoreAnswer answer = HostStoreAnswer::Success;
    if (!store.empty())
        HostPlatform::storeAnswerNamed(store, answer);
    platform.answerPurchasesAs(answer);
    if (!host::scenarioStoredKey(scenarioFile, storedKey, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    // The Facebook plug-in logs in as the scenario's Graph user, if it has one.
    std::string facebookToken;
    if (!host::scenarioFacebookToken(scenarioFile, facebookToken, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    if (!facebookToken.empty()) {
        platform.setFacebookToken(facebookToken);
        platform.setFacebookStatuses({"OPENING", "OPENING", "OPENED"});
    }
    // Its invitation dialogs send, or are cancelled as the scenario says.
    std::vector<int> invites;
    if (!host::scenarioFacebookInvites(scenarioFile, invites, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    platform.setFacebookInvites(invites.empty() ? std::vector<int>{FacebookInterface::kInviteSent} : invites);
    if (!options.storedKey.empty())
        storedKey = options.storedKey;
    if (storedKey == "guest")
        storedKey = "guest." + platform.deviceId();
    if (!storedKey.empty()) {
        if (!host::storeKey(dataDir, storedKey, why)) {
            std::fprintf(stderr, "zr-host: %s\n", why.c_str());
            return 1;
        }
        std::printf("host: the device holds a stored player key from an earlier run\n");
    }

    gx::FileUtils* files = gx::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->addSearchPath(ZR_PACKAGED_DB_DIR);
    files->addSearchPath(ZR_RESOURCE_DIR);
    // The Graph API is the stand-in's too.
    g_FacebookSettings.Load();
    g_FacebookSettings.m_strGraphURL = serverUrl + "/graph/";
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);

    // Where frames go: a window, an off-screen buffer, or nowhere.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<gx::OffscreenGLContext> offscreen;
    std::unique_ptr<gx::GLRenderer> renderer;
    if (!options.headless) {
        window = SdlWindow::open(options.width, options.height, "zr-host", why);
        if (!window) {
            std::fprintf(stderr, "zr-host: %s (run --headless; --screenshot works there)\n", why.c_str());
            return 2;
        }
        renderer = std::make_unique<gx::GLRenderer>(gx::GLRenderer::Output::Window);
        std::printf("host: window %dx%d, %s\n", options.width, options.height, window->describe().c_str());
    } else if (options.wantsPixels() || script.takesShots()) {
        offscreen = gx::OffscreenGLContext::create(why);
        if (!offscreen) {
            std::fprintf(stderr, "zr-host: no off-screen drawing for screenshots: %s\n", why.c_str());
            return 2;
        }
        renderer = std::make_unique<gx::GLRenderer>(gx::GLRenderer::Output::Offscreen);
        std::printf("host: drawing off-screen, %s\n", offscreen->describe().c_str());
    }

    if (window && !options.mute) {
        gx::AudioEngine::getInstance()->setBackendFactory([]() -> std::unique_ptr<gx::AudioBackend> {
            std::string why;
            if (std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::open(why))
                return mixer;
            static bool told = false;
            if (!told)
                gx::log("host: %s; playing silence", why.c_str());
            told = true;
            return std::make_unique<gx::SilentAudioBackend>();
        });
    } else {
        gx::AudioEngine::getInstance()->setBackendFactory(
            [] { return std::make_unique<gx::SilentAudioBackend>(); });
    }
    gx::AudioEngine::getInstance()->end();

    std::unique_ptr<Monkey> monkey;
    PlantedCrash* planted = nullptr; // one reference, released at the end
    if (options.monkey) {
        monkey = std::make_unique<Monkey>(options.monkeySeed, server.get());
        std::printf("host: monkey seed %llu for %.0f s of game time\n",
                    static_cast<unsigned long long>(options.monkeySeed), options.seconds);
        setCrashNote(*monkey, {});
        for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
            std::signal(sig, onFatalSignal);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(onSanitizerDeath);
        if (const char* button = std::getenv("ZR_HOST_PLANT_CRASH"); button && *button) {
            planted = new PlantedCrash(button);
            std::printf("host: a crash is planted in the button %s\n", button);
        }
        // What a crash leaves unwritten is lost: the monkey's lines go out now.
        std::fflush(stdout);
    }

    gx::Director* director = gx::Director::getInstance();
    if (renderer)
        director->setRenderer(renderer.get());
    ZRRendererInit(options.width, options.height);
    SeedGame(options);

    Screenshots shots({options.screenshot, options.screenshotAt, options.screenshotDir, options.settle},
                      renderer.get());
    script.setShooter([&shots](const std::string& file, std::string& why) { return shots.shoot(file, why); });
    SdlInput input;
    ScreenLog screens(options.quiet);
    size_t linesSeen = 0;
    const float frame = 1.0f / 60;
    auto wallStart = std::chrono::steady_clock::now();
    unsigned long framesSinceStart = 0;
    bool transferPaced = false; // headless: frames are paced to real time from pacedUntil
    std::chrono::steady_clock::time_point pacedUntil;
    int exitCode = 0;
    std::string ending;
    double gameTime = 0; // over restarts of the game (the monkey's)
    unsigned long frames = 0;
    for (;;) {
        if (window)
            window->pumpEvents(input);
        const bool out = transferOut();
        if (!script.finished())
            script.beforeFrame(frame);
        else if (monkey)
            monkey->beforeFrame(frame, screens.lines().size(), out);
        director->step(frame);
        gameTime += frame;
        ++frames;
        screens.afterFrame();
        std::vector<std::string> fresh(screens.lines().begin() + static_cast<long>(linesSeen),
                                       screens.lines().end());
        linesSeen = screens.lines().size();
        shots.afterFrame(director->getTotalTime(), fresh, screens.lastScreen());
        if (monkey && (!fresh.empty() || !monkey->lastActions().empty()))
            setCrashNote(*monkey, screens.lines());
        if (planted && director->getRunningScene())
            planted->plantIn(director->getRunningScene());
        if (window)
            window->swap();
        if (director->hasEnded() && monkey) {
            // The player left the game: the monkey starts it again, as a
            // player would tap its icon.
            std::printf("host: the game ended at %.2f s; the monkey starts it again\n", gameTime);
            ZRApplicationEnd();
            director->reset();
            if (renderer)
                director->setRenderer(renderer.get());
            ZRRendererInit(options.width, options.height);
            SeedGame(options);
            continue;
        }
        if (director->hasEnded()) {
            ending = "the game ended";
            break;
        }
        if (script.failed()) {
            std::fprintf(stderr, "zr-host: script failed: %s\n", script.failure().c_str());
            ending = "the script failed";
            exitCode = 1;
            break;
        }
        if (monkey && monkey->stuck()) {
            std::fprintf(
                stderr,
                "zr-host: the game is stuck: nothing changed for %.0f s of game time with no request "
                "out\n%s",
                Monkey::kStuckSeconds, s_crashNote);
            ending = "the monkey found the game stuck";
            exitCode = 1;
            break;
        }
        if (script.quitRequested()) {
            ending = "the script quit";
            break;
        }
        if (options.seconds > 0 && gameTime + 1e-6 >= options.seconds) {
            ending = monkey ? "the monkey's time is up" : "the time given is up";
            break;
        }
        // A window stays until it is closed; a headless run ends with its script.
        if (!window && options.seconds <= 0 && script.finished()) {
            ending = "the script ended";
            break;
        }
        if (options.headless) {
            // While a transfer is out, game time runs at real time, as on a
            // device: a slow reply takes its seconds on screen.
            if (out) {
                const auto now = std::chrono::steady_clock::now();
                if (!transferPaced || now > pacedUntil + std::chrono::milliseconds(250))
                    pacedUntil = now;
                transferPaced = true;
                pacedUntil += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(frame));
                std::this_thread::sleep_until(pacedUntil);
            } else {
                transferPaced = false;
            }
        } else {
            ++framesSinceStart;
            auto due =
                wallStart + std::chrono::duration<double>(static_cast<double>(framesSinceStart) * frame);
            auto now = std::chrono::steady_clock::now();
            if (now > due + std::chrono::milliseconds(250)) {
                // Far behind (the machine was busy): start counting afresh.
                wallStart = now;
                framesSinceStart = 0;
            } else {
                std::this_thread::sleep_until(due);
            }
        }
    }
    shots.finish();
    if (shots.failed() && exitCode == 0) {
        exitCode = 1;
        ending += ", a screenshot failed";
    }

    if (options.dumpTree)
        std::printf("host: scene tree at the end\n%s", host::dumpTree(director->getRunningScene()).c_str());

    ZRApplicationEnd();
    director->reset();
    // The GL objects go before their context.
    renderer.reset();
    window.reset();
    offscreen.reset();
    gx::HttpClient::destroyInstance();
    if (planted)
        planted->release();
    if (server) {
        server->stop();
        if (options.printRequests)
            printRecord(*server);
    }
    if (monkey && exitCode == 0)
        std::printf("host: monkey seed %llu played without a fault\n",
                    static_cast<unsigned long long>(monkey->seed()));
    std::printf("host: %s after %.2f s of game time in %lu frames; last screen %s\n", ending.c_str(),
                gameTime, frames, screens.lastScreen().empty() ? "none" : screens.lastScreen().c_str());
    std::fflush(stdout);
    return exitCode;
}
