#pragma once
// A world for the request, reply and box mechanisms of the screens: the
// game data against a stand-in server (GameDataWorld), the font table, the
// ratio helper, a running scene and a request client of its own in
// g_pAPICall (the program's one is put back at the end). Main thread only.

#include "FontTable.h"
#include "GameDataWorld.h"
#include "MsgBoxText.h"
#include "ServerWorld.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRGameData.h"
#include "network/ZRRequestAPI.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zrtest {

class RequestWorld : public GameDataWorld {
public:
    RequestWorld() {
        RVP::SetRatio();
        m_scene = runScene();
        m_savedAPI = g_pAPICall;
        g_pAPICall = new ZRRequestAPI();
    }
    ~RequestWorld() {
        server().releaseDelays();
        ServerWorld::waitForWorkers();
        advance(0.3f);
        g_pAPICall->release();
        g_pAPICall = m_savedAPI;
    }

    gx::Scene* scene() const { return m_scene; }
    // Lets every transfer end, then the poll hand its reply over.
    void settle() {
        ServerWorld::waitForWorkers();
        advance(0.3f);
    }
    // Waits (real time, up to 30 s) until the server has seen a request to the path.
    bool sentTo(const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (server().requestsTo(path).empty()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool waiting() { return data()->m_pWaitingLayer != nullptr; }

    // Takes the request slot with a request to "/slow.php" for `target`
    // (no handler); false when it could not.
    bool takeTheSlot(gx::Ref* target) {
        server().addJson("/slow.php", R"({"result":1})");
        return g_pAPICall->Call(target, nullptr, g_strDomain + "/slow.php", "") == 0;
    }
    // The standard box of the display texts is up, or (title 0) no box is.
    static void expectBox(int title, int text) {
        EXPECT_EQ(layerMsgBox::IsActive(), title != 0);
        if (title) {
            EXPECT_EQ(boxTitle(), ZRUI::DisplayText(title));
            EXPECT_EQ(boxText(), ZRUI::DisplayText(text));
        }
    }

private:
    GameFonts m_fonts;
    gx::Scene* m_scene = nullptr;
    ZRRequestAPI* m_savedAPI = nullptr;
};

} // namespace zrtest
