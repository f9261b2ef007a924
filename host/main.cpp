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
#include "PatchDelay.h"
#include "SceneText.h"
#include "ScreenLog.h"
#include "Screenshots.h"
#include "SdlInput.h"
#include "SdlMixerBackend.h"
#include "SdlWindow.h"

#include "AppGlobals.h"
#include "ZRRendererInit.h"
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

#include <zrserver/Scenario.h>
#include <zrserver/Server.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

std::string makeDataDir(const std::string& wanted) {
    if (!wanted.empty()) {
        std::filesystem::create_directories(wanted);
        return wanted;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zr-host-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string("zr-host-data");
}

// Player keys (one, or several each followed or separated by "|") shown
// by their kind and length only: "fbook.<hidden, 9 characters>|".
std::string hiddenKeys(const std::string& value) {
    std::string shown;
    size_t at = 0;
    while (at < value.size()) {
        const size_t bar = value.find('|', at);
        const std::string key = value.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        const size_t dot = key.find('.');
        shown += (dot == std::string::npos ? std::string() : key.substr(0, dot + 1)) + "<hidden, " +
                 std::to_string(key.size()) + " characters>";
        if (bar == std::string::npos)
            break;
        shown += "|";
        at = bar + 1;
    }
    return shown;
}

// The embedded server's record, one request a line. The player keys (the
// player's and his friends') and the push token are credentials: only their
// kind and length are shown.
void printRecord(const zrserver::Server& server) {
    std::printf("host: the server's record\n");
    for (const zrserver::Request& r : server.requests()) {
        std::string body;
        for (const auto& [name, value] : r.form) {
            std::string shown = value;
            if (name == "fm_playerkey" || name == "fm_token" || name == "fm_frd_playerkey" ||
                name == "fm_addfrd" || name == "fm_delfrd")
                shown = hiddenKeys(value);
            body += (body.empty() ? "" : "&") + name + "=" + shown;
        }
        std::printf("host:   %s %s %s\n", r.method.c_str(), r.path.c_str(), body.c_str());
    }
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    if (!options.parse(argc, argv))
        return 2;

    HostScript script;
    std::string scriptText = options.script;
    if (!options.scriptFile.empty()) {
        bool ok = false;
        scriptText += readFile(options.scriptFile, ok);
        if (!ok) {
            std::fprintf(stderr, "zr-host: cannot read %s\n", options.scriptFile.c_str());
            return 2;
        }
    }
    std::string error;
    if (!script.load(scriptText, error)) {
        std::fprintf(stderr, "zr-host: %s\n", error.c_str());
        return 2;
    }

    std::string dataDir = makeDataDir(options.dataDir);
    std::printf("host: device data in %s\n", dataDir.c_str());

    std::unique_ptr<zrserver::Server> server;
    std::string serverUrl = options.serverUrl;
    if (serverUrl.empty()) {
        server = std::make_unique<zrserver::Server>();
        std::string why;
        if (!zrserver::Scenario::load(zrserver::Scenario::pathFor(options.scenario), *server, &why)) {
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
            const int held = host::delayPatchArchives(zrserver::Scenario::pathFor(options.scenario), *server,
                                                      options.slowPatch, why);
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
    // The demo's store says yes to every purchase.
    platform.answerPurchases(kPurchaseDone);
    ZRPlatform::Set(&platform);

    // The device as an earlier run of the app left it.
    std::string storedKey, why;
    if (!host::scenarioStoredKey(zrserver::Scenario::pathFor(options.scenario), storedKey, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    // The Facebook plug-in logs in as the scenario's Graph user, if it has one.
    std::string facebookToken;
    if (!host::scenarioFacebookToken(zrserver::Scenario::pathFor(options.scenario), facebookToken, why)) {
        std::fprintf(stderr, "zr-host: scenario %s: %s\n", options.scenario.c_str(), why.c_str());
        return 2;
    }
    if (!facebookToken.empty()) {
        platform.setFacebookToken(facebookToken);
        platform.setFacebookStatuses({"OPENING", "OPENING", "OPENED"});
    }
    // Its invitation dialogs send, or are cancelled as the scenario says.
    std::vector<int> invites;
    if (!host::scenarioFacebookInvites(zrserver::Scenario::pathFor(options.scenario), invites, why)) {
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
        std::string why;
        window = SdlWindow::open(options.width, options.height, "zr-host", why);
        if (!window) {
            std::fprintf(stderr, "zr-host: %s (run --headless; --screenshot works there)\n", why.c_str());
            return 2;
        }
        renderer = std::make_unique<gx::GLRenderer>(gx::GLRenderer::Output::Window);
        std::printf("host: window %dx%d, %s\n", options.width, options.height, window->describe().c_str());
    } else if (options.wantsPixels() || script.takesShots()) {
        std::string why;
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

    gx::Director* director = gx::Director::getInstance();
    if (renderer)
        director->setRenderer(renderer.get());
    ZRRendererInit(options.width, options.height);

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
    for (;;) {
        if (window)
            window->pumpEvents(input);
        script.beforeFrame(frame);
        director->step(frame);
        screens.afterFrame();
        std::vector<std::string> fresh(screens.lines().begin() + static_cast<long>(linesSeen),
                                       screens.lines().end());
        linesSeen = screens.lines().size();
        shots.afterFrame(director->getTotalTime(), fresh);
        if (window)
            window->swap();
        if (director->hasEnded()) {
            std::printf("host: the game ended\n");
            break;
        }
        if (script.failed()) {
            std::fprintf(stderr, "zr-host: script failed: %s\n", script.failure().c_str());
            exitCode = 1;
            break;
        }
        if (script.quitRequested())
            break;
        if (options.seconds > 0 && director->getTotalTime() + 1e-6 >= options.seconds)
            break;
        // A window stays until it is closed; a headless run ends with its script.
        if (!window && options.seconds <= 0 && script.finished())
            break;
        if (options.headless) {
            // While a transfer is out, game time runs at real time, as on a
            // device: a slow reply takes its seconds on screen.
            if (ZRNetwork::workerCount() > 0 || ZRFileDown::TransferCount() > 0 ||
                ZRImageDown::WorkerCount() > 0 || gx::HttpClient::getInstance()->getPendingCount() > 0 ||
                (g_pZRPatch && g_pZRPatch->IsRunning())) {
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
    if (shots.failed() && exitCode == 0)
        exitCode = 1;

    if (options.dumpTree)
        std::printf("host: scene tree at the end\n%s", host::dumpTree(director->getRunningScene()).c_str());
    std::printf("host: ran %.2f s of game time in %lu frames\n", director->getTotalTime(),
                director->getTotalFrames());

    ZRApplicationEnd();
    director->reset();
    // The GL objects go before their context.
    renderer.reset();
    window.reset();
    offscreen.reset();
    gx::HttpClient::destroyInstance();
    ZRPlatform::Set(nullptr);
    if (server) {
        server->stop();
        printRecord(*server);
    }
    if (options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return exitCode;
}
