#pragma once
// A world for the request, reply and box mechanisms of the screens: the
// game data against a stand-in server (GameDataWorld), the font table, the
// ratio helper, a running scene and a request client of its own in
// g_pAPICall (the program's one is put back at the end). Main thread only.

#include "FontTable.h"
#include "GameDataWorld.h"
#include "ServerWorld.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRGameData.h"
#include "network/ZRRequestAPI.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"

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

    static std::string T(int id) { return ZRUI::DisplayText(id); }
    static std::string boxTitle() {
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        return box && box->GetTitleLabel() ? box->GetTitleLabel()->getString() : "";
    }
    static std::string boxText() {
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        return box && box->GetTextLabel() ? box->GetTextLabel()->getString() : "";
    }

private:
    GameFonts m_fonts;
    gx::Scene* m_scene = nullptr;
    ZRRequestAPI* m_savedAPI = nullptr;
};

} // namespace zrtest
