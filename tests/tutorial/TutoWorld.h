#pragma once
// A world for the first-run tutorial: the hub's world (databases, fonts, the
// stand-in server, a request client, sound players) answering the new
// player's endpoints, the canned replies installed in the writable folder as
// the patch leaves them, and a registered-looking guest key. PlayStep does
// what the player does at the current step: taps the guide or the popup,
// enters the nickname and the country, presses the road stand-in, or acts on
// the built screen the step waits for. Main thread only.

#include "../town/HubWorld.h"
#include "TextInput.h"

#include "SoundBgm.h"
#include "gsMainSelect.h"
#include "shop/layerFreeGacha.h"
#include "town/layerStandIn.h"
#include "town/objTimeBarTown.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/layerTutoGacha.h"
#include "tutorial/layerTutoInputNickName.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoMgr.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "tutorial/layerTutoSelectCountry.h"
#include "tutorial/layerTutoStandIn.h"
#include "ui/GdIMEEditBox.h"

#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zrtest {

class TutoWorld : public HubWorld {
public:
    static constexpr const char* kKey = "guest.0123456789abcdef0123456789abcdef";

    TutoWorld() {
        EXPECT_TRUE(loadScenario("new-player"));
        const std::string from = std::string(ZR_SOURCE_DIR) + "/data/p_tuto";
        std::filesystem::copy(from, writableDir() + "p_tuto", std::filesystem::copy_options::recursive);
        data()->m_UserLocal.user_udid = kKey;
        data()->m_UserLocal.user_nick.clear();
        g_pSoundBgm = new SoundBgm();
        g_pSoundBgm->InitSoundBgm();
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

    static int Step() { return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0; }
    static layerTutoMgr* Driver() { return g_pLayerTutoMgr; }
    template <class T> static T* Child(int kind) {
        return g_pLayerTutoMgr ? dynamic_cast<T*>(g_pLayerTutoMgr->GetLayer(kind)) : nullptr;
    }

    // The guide's line shown whole, then reported.
    bool TapGuide() {
        auto* guide = Child<layerTutoIntroNPC>(ELAYER_TUTO_INTRO_NPC);
        if (!guide || !guide->isVisible())
            return false;
        if (guide->GetTextState() == layerTutoIntroNPC::ETEXT_TYPING)
            tapNode(guide->GetTapButton());
        tapNode(guide->GetTapButton());
        return true;
    }
    bool TapPopup() {
        auto* popup = Child<layerTutoPopupNPCTalk>(ELAYER_TUTO_NPC_TALK);
        if (!popup || !popup->isVisible())
            return false;
        tapNode(popup->GetButton()->isVisible() ? popup->GetButton() : popup->GetTapArea());
        return true;
    }
    bool TapStandIn() {
        layerTutoStandIn* standIn = g_pLayerTutoMgr ? g_pLayerTutoMgr->GetStandIn() : nullptr;
        if (!standIn || !standIn->isVisible())
            return false;
        tapNode(standIn->GetTapArea());
        return true;
    }
    // Types the name into the nickname entry and presses OK.
    bool EnterName(const std::string& name) {
        auto* screen = Child<layerTutoInputNickName>(ELAYER_TUTO_NICKNAME);
        if (!screen)
            return false;
        tapNode(screen->GetEditBox());
        pressBackspace(20);
        typeText(name);
        tapNode(screen->GetOKButton());
        return true;
    }
    // Chooses the country (0..2) and confirms.
    bool ChooseCountry(int country) {
        auto* screen = Child<layerTutoSelectCountry>(ELAYER_TUTO_COUNTRY);
        if (!screen)
            return false;
        advance(0.6f); // the banners slide in
        tapNode(screen->GetCountryButton(country));
        tapNode(screen->GetOKButton());
        return true;
    }

    // Does what the player does at the current step; false when nothing
    // that the step waits for is there to act on.
    bool PlayStep() {
        const TutoStep* row = TutoStepTable::Find(Step());
        if (!row)
            return false;
        switch (row->event) {
        case ETUTO_EVENT_TAP:
            return TapGuide();
        case ETUTO_EVENT_POPUP:
        case ETUTO_EVENT_POPUP_PAUSED:
            return TapPopup();
        case ETUTO_EVENT_NICKNAME_OK:
            return EnterName("Ryn") && advanceUntilReplies([] { return Step() != 5; });
        case ETUTO_EVENT_COUNTRY_OK:
            return ChooseCountry(2);
        case ETUTO_EVENT_REPORT:
            break;
        }
        if (!TutoStepTable::IsBuilt(row->screen))
            return TapStandIn();
        const int step = row->step;
        switch (row->screen) {
        case ETUTO_SCREEN_RECRUIT:
            if (step == 15) {
                auto* recruit = Child<layerTutoGacha>(ELAYER_TUTO_GACHA);
                auto* view = recruit ? dynamic_cast<layerStandIn*>(recruit->GetDetailView()) : nullptr;
                if (!view)
                    return false;
                tapNode(view->GetBackButton());
                return true;
            }
            return advanceUntil([step] { return Step() != step; }, 10);
        case ETUTO_SCREEN_FREE_SCOUT:
            return advanceUntil([step] { return Step() != step; }, 15);
        case ETUTO_SCREEN_TOWN_SELECT: {
            advance(1.0f); // the carousel settles
            layerCountryStreet* street = g_pSelectOffice ? g_pSelectOffice->GetCountryStreet() : nullptr;
            layerTownSelect* page = street ? street->GetTownSelect() : nullptr;
            if (!page || !g_pObjTimeBarTown)
                return false;
            if (step == 49 || step == 56) {
                const int tab = step == 49 ? ETOWN_TOP_EMPLOY : ETOWN_TOP_HOME;
                const bool selected = g_pObjTimeBarTown->GetShownTab() == tab;
                tapNode(g_pObjTimeBarTown->GetTab(tab, selected));
                return true;
            }
            tapNode(page->GetButton(0));
            return true;
        }
        default:
            return false;
        }
    }

    // Plays until the step is reached (or the tutorial ended); the steps
    // seen on the way, in order.
    std::vector<int> PlayTo(int target, int maxActions = 400) {
        std::vector<int> seen{Step()};
        for (int i = 0; i < maxActions && g_pTutorialMgr && Step() < target; ++i) {
            const int before = Step();
            EXPECT_TRUE(PlayStep()) << "nothing to act on at step " << before;
            for (int frames = 0; frames < 30 && Step() == before && g_pTutorialMgr; ++frames)
                step();
            settle();
            if (!g_pTutorialMgr)
                break;
            if (Step() != before)
                seen.push_back(Step());
        }
        return seen;
    }
};

} // namespace zrtest
