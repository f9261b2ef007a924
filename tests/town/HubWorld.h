#pragma once
// A world for the hub: the databases, the stand-in server (answering the
// ticker, the town events, the ETC menu's counters and its system messages,
// all 0, the workshop's recipes and the story chapters, none, the friend
// list, empty, the shop's
// packs and the scout's offers and ticker lines, none, the upgrade pages'
// information, every building at its top, and the arena's standing, top
// lists and opponents, none,
// unless a test
// says otherwise), the font table,
// the ratio helper, a request client of the test's own in g_pAPICall, an
// effect player, a platform that records folder deletions, and every
// class-wide value of the hub and its bars back at its program-start value.
// The player's record starts plain: no attendance rewards, no popup record,
// AP full. Main thread only.

#include "../ui/FontTable.h"
#include "GameDataWorld.h"
#include "SceneQuery.h"
#include "ServerWorld.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGlobalTimer.h"
#include "network/ZRRequestAPI.h"
#include "platform/ZRPlatform.h"
#include "town/ListView.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerEventOneTimePopup.h"
#include "town/layerTopNotification.h"
#include "town/layerTownSelect.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/ZRSLayer.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zrtest {

// The Java side's folder deletion, done here and recorded.
class FolderPlatform : public ZRPlatform {
public:
    std::vector<std::string> deleted;
    bool cppDeleteDirectory(const std::string& path) override {
        deleted.push_back(path);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        return true;
    }
};

constexpr const char* kTickerReply =
    R"({"result":1,"ticker_count":"3","ticker_data":[{"tick_msg":"first"},{"tick_msg":"second"},)"
    R"({"tick_msg":"third"}]})";
constexpr const char* kTownEventReply = R"({"result":1,"event_count":"0","event_data":[]})";
constexpr const char* kEtcUpdateReply =
    R"({"result":1,"frdreq_count":"0","gift_count":"0","system_count":"0"})";
constexpr const char* kHomeEventReply = R"({"result":1,"buttonInfo":[]})";
constexpr const char* kSysMsgReply = R"({"result":1,"sysmsg_count":"0","sysmsg_data":[]})";
constexpr const char* kCardBookReply = R"({"result":1,"card_data":[]})";
// The story chapter screen's lists, empty.
constexpr const char* kStoryChapterPaths[] = {"/story/Story.php", "/story/StoryNormal.php",
                                              "/story/StoryHard.php", "/story/StoryEvt.php"};
constexpr const char* kChapterListReply = R"({"result":1,"chap_data":[]})";
// The workshop's recipe list, empty.
constexpr const char* kRecipeListReply = R"({"result":1,"trea_count":"0","trea_data":[]})";
// The game friend screen's friend list, empty.
constexpr const char* kFriendListReply = R"({"result":1,"frd_count":0,"frd_data":[]})";
// The shop's four tabs and the scout's offers and rank ticker, all empty.
constexpr const char* kShopReplies[][2] = {
    {"/store/Gold_Info.php", R"({"result":1,"gold_data":[]})"},
    {"/store/Silver_Info.php", R"({"result":1,"silver_data":[]})"},
    {"/store/Portion_StoreInfo.php", R"({"result":1,"portion_data":[]})"},
    {"/store/Seal_Info.php", R"({"result":1,"seal_data":[]})"},
    {"/employ/GachaList.php", R"({"result":1,"banner_data":[],"gacha_count":"0","gacha_data":[]})"},
    {"/etc/Etc_GachaRank.php", R"({"result":1,"rank_data_count":"0","rank_data":[]})"},
};
// The arena lobby's standing (a season running, nothing won yet) and its
// lists, empty.
constexpr const char* kArenaReplies[][2] = {
    {"/arena/ARENA_Main.php",
     R"({"result":1,"arena_info":{"season":"1","gap_mktime":"3600","status_type":"1","score_val":"0",)"
     R"("score_ranking":"0","score_per":"0","win_val":"0","win_ranking":"0","win_per":"0","battle_total":"0",)"
     R"("battle_win":"0","battle_lose":"0","mission_level":"1","mission_per":"0"}})"},
    {"/arena/ARENA_ScoreTotalRanking.php", R"({"result":1,"ranking_data":[]})"},
    {"/arena/ARENA_WinTotalRanking.php", R"({"result":1,"ranking_data":[]})"},
    {"/arena/ARENA_UserList.php", R"({"result":1,"user_count":"0","user_data":[]})"},
};
// The upgrade pages' information: each building at its top level, with the
// picture the game data starts with.
constexpr const char* kUpgradeInfoReplies[][2] = {
    {"/embassy/Emb_Upgrade.php",
     R"({"result":1,"emb_data":{"emb_lvl":"1","mem_silv":"0","next_lvl":"0","building_img":"town10"}})"},
    {"/employ/Emp_Upgrade.php",
     R"({"result":1,"emp_data":{"emp_lvl":"1","mem_silv":"0","next_lvl":"0","building_img":"town20"}})"},
    {"/commander/Comm_Upgrade.php",
     R"({"result":1,"comm_lvl":1,"mem_gold":0,"next_lvl":"0","building_img":"town30"})"},
    {"/manufacture/Mf_Upgrade.php",
     R"({"result":1,"mnfc_data":{"mnfc_lvl":"1","mem_silv":"0","next_lvl":"0","building_img":"town40"}})"},
};

// Plays of a sound effect recorded so far.
inline size_t effectPlays(int effect) {
    auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    size_t n = 0;
    if (rec) {
        for (const auto& r : rec->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            n += r.name == SoundEffect::EffectPath(effect);
    }
    return n;
}

class HubWorld : public GameDataWorld {
public:
    HubWorld() {
        RVP::SetRatio();
        m_savedAPI = g_pAPICall;
        g_pAPICall = new ZRRequestAPI();
        m_effects = new SoundEffect();
        g_pSoundEffect = m_effects;
        ZRPlatform::Set(&m_platform);
        ResetStatics();
        server().addJson("/etc/Etc_Ticker.php", kTickerReply);
        server().addJson("/event/Event_TownList.php", kTownEventReply);
        server().addJson("/etc/Etc_Update.php", kEtcUpdateReply);
        server().addJson("/home/HomeEventButton.php", kHomeEventReply);
        server().addJson("/etc/Etc_SysMsg.php", kSysMsgReply);
        server().addJson("/etc/Etc_CardBook.php", kCardBookReply);
        server().addJson("/manufacture/Mf_MakeTreasure.php", kRecipeListReply);
        server().addJson("/home/Embassy_Friend.php", kFriendListReply);
        for (const char* path : kStoryChapterPaths)
            server().addJson(path, kChapterListReply);
        for (const auto& [path, reply] : kUpgradeInfoReplies)
            server().addJson(path, reply);
        for (const auto& [path, reply] : kShopReplies)
            server().addJson(path, reply);
        for (const auto& [path, reply] : kArenaReplies)
            server().addJson(path, reply);
        ZRUTIL::g_sSNSPicDir = writableDir() + "sns_pic/";
        ZRGameData* d = data();
        d->m_UserLocal = USERLOCAL_DATA();
        d->m_UserLocal.user_nick = "Marshal Veyra";
        d->m_vecRewardTable.clear();
        d->m_vecReward.clear();
        d->m_pPopupInfo.reset();
        d->m_GlobalTimer.SaveTime(kServerTime);
        d->ap_time = d->m_GlobalTimer.NowTime();
        runScene();
    }
    ~HubWorld() {
        server().releaseDelays();
        ServerWorld::waitForWorkers();
        advance(0.3f);
        gx::Director::getInstance()->reset();
        ZRPlatform::Set(nullptr);
        g_pSoundEffect = nullptr;
        m_effects->release();
        g_pAPICall->release();
        g_pAPICall = m_savedAPI;
        ResetStatics();
        ZRUTIL::g_sSNSPicDir.clear();
    }

    static constexpr long kServerTime = 1767225600;

    // Program start, as far as the hub's statics go.
    static void ResetStatics() {
        gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_STREET;
        gsSelectOffice::s_bOpenTopNotice = false;
        layerEventOneTimePopup::m_bIsLobbyOpened = false;
        layerEventOneTimePopup::m_bIsShopOpened = false;
        layerTopNotification::s_NotiText.clear();
        objMainButton5::s_nSendCnt = 0;
        layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_START;
        layerCountryStreet::s_eLayerName = ELAYER_NAME_STREET_START;
        layerCountryStreet::s_ePervLayerName = ELAYER_NAME_STREET_START;
        layerTownSelect::s_nPageIndex = -1;
        ListView::g_StreetCur = 1;
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        g_pTutorialMgr = nullptr;
        ZRSLayer::gBeforeBgmOn = false;
    }

    // A hub that arrives with nothing to show: the top-notice step already
    // taken in this run and no banner wanted, and the town select page's
    // home-event request answered, so the bars are free at once.
    gsSelectOffice* openQuietHub(int startLayer = ESELECT_OFFICE_LAYER_STREET) {
        gsSelectOffice::s_bOpenTopNotice = true;
        gsSelectOffice* hub = openHub(startLayer);
        settleRequests();
        return hub;
    }
    // Steps until the shared request client is free and no waiting layer is
    // up (the town select page asks for its home-event buttons when built).
    void settleRequests() {
        ZRGameData* d = data();
        // Other transfers (the ticker) may stay in flight meanwhile.
        stepUntil([&] { return !g_pAPICall->IsBusy() && !d->m_bWaiting; });
    }
    // A hub scene run as the title's fade would (the fade left out).
    gsSelectOffice* openHub(int startLayer = ESELECT_OFFICE_LAYER_STREET) {
        gsSelectOffice::s_eStartLayerName = startLayer;
        gx::Scene* scene = gsSelectOffice::scene();
        gx::Director::getInstance()->replaceScene(scene);
        step();
        return g_pSelectOffice;
    }
    // Steps until the ticker's first fetch was answered and handed over.
    bool tickerAnswered(size_t fetches = 1) {
        return ServerWorld::waitForWorkers() && advanceUntilReplies([&] {
                   return server().requestsTo("/etc/Etc_Ticker.php").size() >= fetches;
               });
    }
    // Steps frames (the clock standing while a worker runs) until pred holds.
    template <class Pred> bool advanceUntilReplies(Pred pred, float virtualSeconds = 3.0f) {
        float stepped = 0;
        while (!pred()) {
            if (ZRNetwork::workerCount() > 0) {
                if (!ServerWorld::waitForWorkers())
                    return false;
                continue;
            }
            if (stepped > virtualSeconds)
                return false;
            step();
            stepped += kFrame;
        }
        // One more poll hands over a reply that just came in.
        ServerWorld::waitForWorkers();
        advance(0.2f);
        return true;
    }
    // Steps frames, letting real time pass between them, until pred holds
    // (other transfers may stay in flight meanwhile); false after realSeconds.
    template <class Pred> bool stepUntil(Pred pred, double realSeconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
        return true;
    }
    // Steps until no worker runs and every finished request was handed over.
    void settle() {
        ServerWorld::waitForWorkers();
        advance(0.2f);
    }

    FolderPlatform& platform() { return m_platform; }

private:
    GameFonts m_fonts;
    FolderPlatform m_platform;
    SoundEffect* m_effects = nullptr;
    ZRRequestAPI* m_savedAPI = nullptr;
};

} // namespace zrtest
