#pragma once
// A world for the first-run tutorial: the hub's world (databases, fonts, the
// stand-in server, a request client, sound players) answering the new
// player's endpoints, the canned replies installed in the writable folder as
// the patch leaves them, and a registered-looking guest key. PlayStep does
// what the player does at the current step: taps the guide or the popup,
// enters the nickname and the country, or acts on the screen the step waits
// for. The game's random draws start from a fixed seed, as the host's --seed
// makes them, so that the scripted battles play alike on every run. Main
// thread only.

#include "../town/HubWorld.h"
#include "TutoPlayer.h"

#include "SoundBgm.h"
#include "ZR_Random.h"
#include "gsMainSelect.h"
#include "shop/layerFreeGacha.h"
#include "town/objTimeBarTown.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/layerTutoGacha.h"
#include "tutorial/layerTutoInputNickName.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoMgr.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "tutorial/layerTutoSelectCountry.h"
#include "ui/GdIMEEditBox.h"

#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zrtest {

class TutoWorld : public HubWorld {
public:
    static constexpr const char* kKey = "guest.0123456789abcdef0123456789abcdef";
    static constexpr long kSeed = 7;

    TutoWorld() {
        EXPECT_TRUE(loadScenario("new-player"));
        const std::string from = std::string(ZR_SOURCE_DIR) + "/data/p_tuto";
        std::filesystem::copy(from, writableDir() + "p_tuto", std::filesystem::copy_options::recursive);
        data()->m_UserLocal.user_udid = kKey;
        data()->m_UserLocal.user_nick.clear();
        g_pSoundBgm = new SoundBgm();
        g_pSoundBgm->InitSoundBgm();
        // Otherwise the first draw seeds the generator from the clock.
        srand48(kSeed);
        ZR_Random::s_bInit = true;
    }
    ~TutoWorld() {
        settle();
        gx::Director::getInstance()->reset();
        ZRTutorialMgr::Destroy();
        delete g_pSoundBgm;
        g_pSoundBgm = nullptr;
    }

    // The first-run scene of the kind, running.
    gsMainSelect* openFirstRun(EMAIN_SELECT_LAYER_KIND kind) {
        gx::Director::getInstance()->replaceScene(gsMainSelect::scene(kind));
        step();
        gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<gsMainSelect*>(scene->getChildByTag(1)) : nullptr;
    }

    static int Step() { return TutoPlayer<TutoWorld>::Step(); }
    template <class T> static T* Child(int kind) { return TutoPlayer<TutoWorld>::Child<T>(kind); }
    bool TapGuide() { return m_player.TapGuide(); }
    bool TapPopup() { return m_player.TapPopup(); }
    bool PlayStep() { return m_player.PlayStep(); }
    std::vector<int> PlayTo(int target) { return m_player.PlayTo(target); }

private:
    TutoPlayer<TutoWorld> m_player{*this};
};

} // namespace zrtest
