#pragma once
// A hub world for the friend screens against the veteran scenario (its
// friends, requests, players and Facebook friends in
// server/scenarios/veteran.d/friends.json, its Graph users and pictures):
// the veteran logged in with a player key of the test's choice, the hub
// quiet, the Facebook settings of the package with the Graph base URL on
// the server, the user access token and Facebook id of the veteran's Graph
// user, the two friend-picture folders in the world's folder, and the
// desktop host's plug-in (it records the login and invitation calls and
// answers the invitation dialogs: sent, unless a test says otherwise). Helpers open the two screens
// and wait for their requests, the Graph ones and the picture downloads
// (real transfers and threads; the clock stands while they run). CellOf
// finds the cell a list's table shows for a row.
// Main thread only.

#include "../town/EtcScreenWorld.h"

#include "HostPlatform.h"
#include "PatchWorld.h"

#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"
#include "social/layerFriendInfoFacebook.h"
#include "social/layerGameFriend.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"

#include "gx/net/HttpClient.h"
#include "gx/ui/TableViewCell.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zrtest {

// The cell in use that shows a row of a list's table, as a Cell; null when
// there is none or it is of another kind.
template <class Cell = gx::TableViewCell, class List> Cell* CellOf(List* list, size_t row) {
    GdTableView* table = list ? list->GetTableView() : nullptr;
    if (!table)
        return nullptr;
    for (gx::TableViewCell* cell : table->getCellsInUse())
        if (cell->getIdx() == row)
            return dynamic_cast<Cell*>(cell);
    return nullptr;
}

class SocialWorld : public EtcScreenWorld {
public:
    static constexpr const char* kFacebookKey = "fbook.100200400";
    static constexpr const char* kGuestKey = "guest.veteran-0001";
    static constexpr const char* kUserToken = "veteran-user-token";
    static constexpr const char* kFacebookID = "100200400";

    layerCountryStreet* street = nullptr;
    bool ready = false;

    explicit SocialWorld(const std::string& key = kFacebookKey) : m_platform(writableDir()) {
        // The rows' time texts read the server clock and the text table, as at start-up.
        ZRUTIL::SetTimeSources([] { return ZRGameData::GetInst()->m_GlobalTimer.NowTime(); },
                               [](int id) { return ZRUI::DisplayText(id); });
        m_saved = g_FacebookSettings;
        g_FacebookSettings = ZRFacebookSettings();
        g_FacebookSettings.Load(std::string(ZR_SOURCE_DIR) + "/data/resources/etc/facebook.ini");
        FacebookInterface::Reset();
        ZRUTIL::g_sSNSPicDir = writableDir() + "sns_pic/";
        ZRUTIL::g_sSNSAppPicDir = writableDir() + "sns_app/";
        ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSPicDir);
        ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSAppPicDir);
        // Its invitation dialogs send unless a test says otherwise.
        m_platform.setFacebookInvites({FacebookInterface::kInviteSent});
        ZRPlatform::Set(&m_platform);
        ready = loadScenario("veteran");
        g_FacebookSettings.m_strGraphURL = server().baseUrl() + "/graph/";
        ready = ready && login(key);
        FacebookInterface::s_accessToken = kUserToken;
        FacebookInterface::s_facebookID = kFacebookID;
        gsSelectOffice* hub = openQuietHub();
        street = hub ? hub->GetCountryStreet() : nullptr;
        ready = ready && street;
        server().clearRecord();
    }
    ~SocialWorld() {
        if (street)
            street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        settle();
        FacebookInterface::Reset();
        ZRUTIL::SetTimeSources(nullptr, nullptr);
        g_FacebookSettings = m_saved;
        ZRUTIL::g_sSNSAppPicDir.clear();
    }

    bool login(const std::string& key) {
        data()->m_UserLocal.user_udid = key;
        if (!data()->Receive_Login() || !data()->Receive_MyCards())
            return false;
        data()->m_vecRewardTable.clear();
        data()->m_pPopupInfo.reset();
        return true;
    }

    HostPlatform& platform() { return m_platform; }

    // Something is still on its way: a request, a Graph request, a picture
    // download, a delay between two steps of the Facebook screen.
    static bool Busy() {
        auto* facebook =
            dynamic_cast<layerFriendInfoFacebook*>(g_pSelectOffice && g_pSelectOffice->GetCountryStreet()
                                                       ? g_pSelectOffice->GetCountryStreet()->GetPage()
                                                       : nullptr);
        return ZRNetwork::workerCount() > 0 || (g_pAPICall && g_pAPICall->IsBusy()) ||
               gx::HttpClient::getInstance()->getPendingCount() > 0 || ZRImageDown::WorkerCount() > 0 ||
               ZRGameData::GetInst()->m_bWaiting || (facebook && facebook->IsSyncing());
    }
    // Frames until nothing is on its way (real time waited while transfers
    // run, the clock standing); false after `realSeconds`.
    // Quiet for a few frames: what a frame hands on (a plug-in's answer on
    // the main thread) is on its way too.
    bool settle(double realSeconds = 30) {
        int quiet = 0;
        return stepUntilQuiet([&] { return Busy() ? (quiet = 0, false) : ++quiet > 3; }, realSeconds);
    }
    template <class Pred> bool stepUntilQuiet(Pred pred, double realSeconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Transfers take real time: the clock stands meanwhile.
            if (ZRNetwork::workerCount() > 0 || ZRImageDown::WorkerCount() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                continue;
            }
            if (gx::HttpClient::getInstance()->getPendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            step();
        }
        return true;
    }

    layerGameFriend* openGameFriend() {
        street->NewLayer(ELAYER_NAME_STREET_GAME_FRIEND);
        settle();
        return dynamic_cast<layerGameFriend*>(street->GetPage());
    }
    layerFriendInfoFacebook* openFacebook() {
        street->NewLayer(ELAYER_NAME_STREET_FACEBOOK_FRIEND);
        settle();
        return dynamic_cast<layerFriendInfoFacebook*>(street->GetPage());
    }

    // The request paths since the record was cleared, and the decoded form of the last to a path.
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const zrserver::Request& r : server().requests())
            out.push_back(r.path);
        return out;
    }
    std::string body(const std::string& path) {
        const auto sent = server().requestsTo(path);
        if (sent.empty())
            return "(none)";
        std::string out;
        for (const auto& [name, value] : sent.back().form)
            out += (out.empty() ? "" : "&") + name + "=" + value;
        return out;
    }
    size_t sent(const std::string& path) { return server().requestsTo(path).size(); }

    // The rows of a friend cache table.
    static std::vector<SNSFRIEND_DATA> cache(ZRSQLite::KAKAO_FRD_TYPE table) {
        std::vector<SNSFRIEND_DATA> rows;
        g_pDataDB->Kakao_GetFriend(table, rows);
        return rows;
    }

    // The live box's first button, and the box let go.
    void pressBox1() {
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            tapNode(box->GetButton1());
        advance(0.5f);
    }
    void pressBox2() {
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            tapNode(box->GetButton2());
        advance(0.5f);
    }

private:
    HostPlatform m_platform;
    ZRFacebookSettings m_saved;
};

} // namespace zrtest
