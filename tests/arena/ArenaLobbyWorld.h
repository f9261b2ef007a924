#pragma once
// The arena's lobby-side screens against the stand-in server's veteran
// scenario: a hub world with the veteran logged in under the key the host's
// device keeps ("guest"), its cards and decks, no attendance popup or
// banner to cover the screens, and the server clock on a hand clock that
// stands unless a test moves it. Helpers open a hub main layer, wait for
// replies, read the live message box and the request bodies. Main thread
// only.

#include "../town/HubWorld.h"
#include "DatabaseWorld.h"
#include "MsgBoxText.h"

#include "data/ZRGlobalTimer.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Server.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>
#include <string>

namespace zrtest {

class ArenaLobbyWorld : public ::testing::Test {
protected:
    static double& Clock() {
        static double seconds = 0;
        return seconds;
    }
    static double HandClock() { return Clock(); }

    void SetUp() override {
        Clock() = 1000;
        ZRGlobalTimer::SetElapsedSource(HandClock);
        ASSERT_TRUE(w.loadScenario("veteran"));
        ZRGameData* d = w.data();
        d->m_UserLocal.user_udid = "guest";
        ASSERT_TRUE(d->Receive_Login());
        ASSERT_TRUE(d->Receive_MyCards());
        d->m_vecReward.clear();
        d->m_vecRewardTable.clear();
        d->m_pPopupInfo.reset();
        d->UpdateMembers(d->m_nCurDeck);
        d->m_GlobalTimer.SaveTime(HubWorld::kServerTime);
        SetBP(ZRGameData::kMaxBP);
    }
    void TearDown() override {
        if (layerMsgBox::IsActive())
            layerMsgBox::sharedlayerMsgBox()->removeFromParent();
        gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        ZRGlobalTimer::SetElapsedSource(nullptr);
    }

    // The battle points as of now on the server clock.
    void SetBP(int seconds) {
        ZRGameData* d = w.data();
        d->mem_bp = seconds;
        d->bp_time = d->m_GlobalTimer.NowTime();
    }
    void MoveClock(double seconds) { Clock() += seconds; }

    // A hub opening at the main layer, its requests answered.
    gsSelectOffice* Open(ESELECT_OFFICE_LAYER_NAME layer) {
        hub = w.openQuietHub(layer);
        return hub;
    }
    template <class T> static T* Find() {
        return findNode<T>(gx::Director::getInstance()->getRunningScene());
    }
    static layerMsgBox* Box() { return layerMsgBox::IsActive() ? layerMsgBox::sharedlayerMsgBox() : nullptr; }
    static void CloseBox() {
        if (layerMsgBox* box = Box())
            box->removeFromParent();
    }
    // A request's form, decoded, "&" between fields.
    static std::string Body(const zrserver::Request& r) {
        std::string body;
        for (const auto& [name, value] : r.form)
            body += (body.empty() ? "" : "&") + name + "=" + value;
        return body;
    }
    size_t Asked(const std::string& path) { return w.server().requestsTo(path).size(); }

    HubWorld w;
    gsSelectOffice* hub = nullptr;
};

} // namespace zrtest
