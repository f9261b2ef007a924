#pragma once
// A world for the title and the screens around it, set up as the start-up
// leaves the module: the databases installed (with the stored player key
// the test asks for), the stand-in server as patch and game server, the
// host's Java-side stand-in with its device id, the music and effect
// players on the recording back-end, the request client, the ratio helper
// and a running scene as the logo would leave it. At the end everything is
// put back: scenes gone, tutorial stand-ins ended, globals cleared. The font
// table is empty, as at program start: the title fills it, and a test of a
// screen on its own sets it with zrtest::GameFonts.
// Main thread only.

#include "../ui/FontTable.h"
#include "PatchWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "HostPlatform.h"
#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "gsMainMenu.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "platform/FacebookInterface.h"
#include "town/layerEventPopup.h"
#include "town/layerTopNotification.h"
#include "town/layerWebviewPopup.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/DisplayText.h"
#include "ui/ZRSLayer.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopupBox.h"
#include "zrserver/Fault.h"
#include "zrserver/Scenario.h"
#include "zrserver/ZipWriter.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zrtest {

class TitleWorld : public PatchWorld {
public:
    // A description with nothing to fetch (unless files are listed), the
    // primary game server, the service open.
    static std::string PatchIni(const std::string& service = "AppVer=4.1\nConVer1=0.1\nServiceCode=1\n",
                                const std::string& files = "FileCount=0\n") {
        return "[Service]\n" + service + "\n[Files]\n" + files;
    }

    explicit TitleWorld(const std::string& storedKey = "") : m_platform(writableDir()) {
        ZR_Random::s_bInit = true; // the world's seed stays
        ClearFonts();
        RVP::SetRatio();
        ZRGameData::Release();
        ZRPlatform::Set(&m_platform);
        if (!storedKey.empty()) {
            std::string key = storedKey == "guest" ? GuestKey() : storedKey;
            EXPECT_TRUE(g_pUserDB->UpdateUDID(key));
        }
        ZRSLayer::gBeforeBgmOn = false;
        g_pSoundBgm = new SoundBgm();
        g_pSoundBgm->InitSoundBgm();
        g_pSoundEffect = new SoundEffect();
        g_pAPICall = ZRRequestAPI::Create();
        g_pAPICall->retain();
        runScene();
    }

    ~TitleWorld() {
        waitFor([] { return ZRNetwork::workerCount() == 0; });
        // Replies still waiting for their poll go to their screens, which
        // they hold until then.
        advance(0.3f);
        gx::Director::getInstance()->reset();
        ZRTutorialMgr::Destroy();
        FacebookInterface::Reset();
        ZRSLayer::gBeforeBgmOn = false;
        g_pAPICall->release();
        g_pAPICall = nullptr;
        delete g_pSoundBgm;
        g_pSoundBgm = nullptr;
        g_pSoundEffect->release();
        g_pSoundEffect = nullptr;
        ZRGameData::Release();
        ZRPlatform::Set(nullptr);
        g_sToken.clear();
        // The banner reply's notice text.
        layerTopNotification::s_NotiText.clear();
        ClearFonts();
    }

    // The font table as at program start, before the title fills it.
    static void ClearFonts() {
        ZR_Default::s_FontName.clear();
        ZR_Default::s_FontNameNumber.clear();
        ZR_Default::s_FontNameBox.clear();
        ZR_Default::s_FontNameTalk.clear();
        for (int* size :
             {&ZR_Default::s_Font60, &ZR_Default::s_Font48, &ZR_Default::s_Font38, &ZR_Default::s_Font36,
              &ZR_Default::s_Font34, &ZR_Default::s_Font32, &ZR_Default::s_Font30, &ZR_Default::s_Font28,
              &ZR_Default::s_Font26, &ZR_Default::s_Font24, &ZR_Default::s_Font22, &ZR_Default::s_Font20,
              &ZR_Default::s_Font18})
            *size = 0;
    }

    HostPlatform& platform() { return m_platform; }
    std::string GuestKey() const { return "guest." + m_platform.deviceId(); }

    // Replaces whatever a scenario serves there.
    void servePatch(const std::string& ini) {
        server().addReply(patchPath("patch.ini"), zrserver::Reply::text(ini));
    }
    // Replies of the login endpoints from a scenario file.
    void loadScenario(const std::string& name) {
        std::string why;
        EXPECT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor(name), server(), &why)) << why;
    }

    // The title, as the logo's fade puts it in place: made while another
    // scene runs, then running. When the patch check led to the login event
    // banners, they and the web popup are closed as a player would, until the
    // title shows its login buttons.
    gsMainMenu* openTitle() {
        openTitleAtBanners();
        EXPECT_TRUE(passEventPopups());
        return title();
    }
    // The same, stopping where the event banners begin.
    gsMainMenu* openTitleAtBanners() {
        gx::Director::getInstance()->replaceScene(gsMainMenu::scene());
        step();
        return title();
    }
    // Closes every banner and the web popup of the title, waiting for the
    // banner reply (the clock standing while its worker runs); true once
    // neither is left, false after realSeconds.
    bool passEventPopups(double realSeconds = 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        for (;;) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (layerWebviewPopup* web = layerWebviewPopup::s_WebviewPopup; web && web->getParent()) {
                tapNode(web->GetCloseButton());
                continue;
            }
            layerEventPopup* banners = layerEventPopup::s_playerPopupImg;
            if (!banners || !banners->getParent())
                return true;
            if (gx::ControlButton* close = banners->GetShownButton("BtnClose")) {
                tapNode(close);
                continue;
            }
            if (ZRNetwork::workerCount() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            step();
        }
    }
    // The running scene's tag-1 child, when it is the title.
    static gsMainMenu* title() {
        gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<gsMainMenu*>(scene->getChildByTag(1)) : nullptr;
    }
    // The running scene's tag-1 child when it is a T (during a fade the
    // fade is the running scene).
    template <class T> static T* running() {
        gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(1)) : nullptr;
    }
    // Frames until a fade has brought a T in.
    template <class T> T* runningLayer(float seconds = 3) {
        advanceUntil([] { return running<T>() != nullptr; }, seconds);
        return running<T>();
    }

    // Taps a button of the running scene, the way a finger does.
    static void press(const gx::ControlButton* button) {
        ASSERT_NE(button, nullptr);
        tapNode(button);
    }
    // The live message box, or null.
    static layerMsgBox* box() { return layerMsgBox::s_playerMsgBox; }
    static std::string label(const gx::Label* l) { return l ? l->getString() : "<none>"; }
    static std::string T(int id) { return ZRUI::DisplayText(id); }
    static std::string TLF(int id) { return ZRUI::DisplayTextLF(id); }

    static gx::RecordingAudioBackend* audio() {
        return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    }
    // The requests the server saw, as "path" lines, oldest first.
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const zrserver::Request& r : server().requests())
            out.push_back(r.path);
        return out;
    }

private:
    HostPlatform m_platform;
};

} // namespace zrtest
