#pragma once
// The one object holding the logged-in player's state for the whole run: the
// player record of the login reply, the local settings row, the owned cards
// and the three decks of five, treasures and materials, attendance rewards,
// badge counters, town events, the SNS friend lists and the server clock.
// Created on first use by GetInst() and kept in g_pGameData; destroyed by
// Release(). Screens read and write the public fields directly.
//
// Ownership: the object owns its engine arrays and the records in them, the
// tutorial flags and the popup record. The deck member table, the selected
// card, the multi-selection, the selected treasure and the team-bonus slots
// point into those arrays without retaining; a reload of a list points them
// at the new records of the same cards and treasures (or clears them), and a
// screen that removes a record itself must clear what points at it.
//
// The Receive_* operations, DoRegist and UpdateToken block the calling thread
// for the transfer. Main thread only.
//
// The operations live in files by topic: ZRGameData.cpp (the object and the
// player record), ZRGameDataLogin.cpp, ZRGameDataCards.cpp,
// ZRGameDataTeamBonus.cpp, ZRGameDataThings.cpp, ZRGameDataFriends.cpp,
// ZRGameDataClock.cpp, ZRGameDataErrors.cpp (the standard error boxes),
// ZRGameDataWaiting.cpp and ZRGameDataPayment.cpp (the purchase report).

#include "data/SEVENT_DATA.h"
#include "data/SPOPUP_INFO.h"
#include "data/SREWARD.h"
#include "data/STeamBonus.h"
#include "data/TEAMBONUS_DATA.h"
#include "data/USERLOCAL_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameDataTypes.h"
#include "data/ZRGlobalTimer.h"
#include "data/ZRMaterialData.h"
#include "data/ZRReply.h"
#include "data/ZRTreasureData.h"
#include "gx/core/RefVector.h"
#include "gx/core/Selectors.h"
#include "gx/scene/Node.h"
#include "social/SNSFRIEND_DATA.h"
#include "social/ST_AppKaKaoFriend.h"
#include "social/ST_KaKaoInvitationFriend.h"
#include "social/ZRFriendData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct cJSON;
struct ITEM_DATA;
class ZRNetwork;
class WaitingLayer;

class ZRGameData : public gx::Node {
public:
    static constexpr int kDeckCount = 3;
    static constexpr int kDeckSlots = 5;
    // using_slot of a card in no deck.
    static constexpr int kNoSlot = 99;
    static constexpr int kMaxBP = 3600;
    static constexpr double kClientVersion = 4.1;

    static ZRGameData* GetInst();
    static void Release();

    // ---- Player record (login "mem_data"; defaults until the first login) ----
    std::string mem_frd_code;
    int mem_lvl = 1;
    int mem_totalexp = 0;
    int mem_exp = 0;
    int mem_needexp = 24;
    // Hundredths of an AP; one more per second of server time up to max_ap.
    int mem_ap = 1800;
    // One more per second of server time up to kMaxBP.
    int mem_bp = 3600;
    int mem_friend_cnt = 0;
    std::string emp_end_dttm;
    // Server time at which free recruiting is possible again.
    long emp_end_time = 0;
    std::string ap_dttm;
    // Server time of the last AP update.
    long ap_time = 0;
    std::string bp_dttm;
    long bp_time = 0;
    // Paid gold, spent before the bonus gold.
    int mem_gold = 0;
    int mem_bonus_gold = 0;
    int mem_silv = 0;
    int mem_seal_cnt = 0;
    int mem_gt_cnt = 0;
    int mem_honor_cnt = 0;
    // Deck cost limit.
    int mem_cost = 32;
    // Levels of the embassy, commander, employ and manufacture buildings.
    int emb_lvl = 1;
    int comm_lvl = 1;
    int emp_lvl = 1;
    int mnfc_lvl = 1;
    int ld_slot_no = -1;
    std::string last_connect_dttm;
    std::string recomm_frd_code;
    int pvp_atk_win = 0;
    int pvp_atk_lose = 0;
    int pvp_def_win = 0;
    int pvp_def_lose = 0;
    std::string ins_dttm;
    // Arena record ("arenaInfo").
    int season = 0;
    int win = 0;
    int lose = 0;
    int score = 0;
    int card_limit_cnt = 50;
    int max_friends = 5;
    // HP limit of the player's cards.
    int max_hp = 550;
    // AP limit in hundredths.
    int max_ap = 1800;
    int mem_review = 0;
    // The recruit gauge the scout screen shows, and the one the server reached;
    // login sets both from "mem_gacha_gauge".
    int mem_gacha_gauge = 0;
    int mem_gacha_gauge_reached = 0;
    int trea_recipe_count = 0;
    // Minutes; the building upgrade overwrites it.
    int emp_full_time = 0;
    std::string mem_token;
    // "Y" when the account is blocked.
    std::string block_yn;
    bool event_story_new = false;
    std::string comment;

    // ---- The object's other state ----
    // Building pictures by ETOWN_VIEWTYPE.
    std::string m_strBuildingImg[5] = {"town00", "town10", "town20", "town30", "town40"};
    // The town the street shows or is about to show (the town select
    // carousel sets it whenever it settles).
    ETOWN_VIEWTYPE m_eCurTownView = ETOWN_VIEW_HOME;
    USERLOCAL_DATA m_UserLocal;
    // 1 when logged in with a guest key.
    int m_nGuest = 1;
    // Page tutorials shown: treasure making, PvP boss, silver robbery. Made by
    // the first login that carries "tutorial_data"; null before.
    std::unique_ptr<bool[]> m_pTutorialFlags;
    // Made by the first login that carries "pop_data"; null before.
    std::unique_ptr<SPOPUP_INFO> m_pPopupInfo;
    // The owned cards, in the order of the last sort. Never null.
    std::unique_ptr<gx::RefVector<ZRCardData>> m_pCardList;
    std::unique_ptr<gx::RefVector<ZRTreasureData>> m_pTreasureList;
    std::unique_ptr<gx::RefVector<ZRMaterialData>> m_pMaterialList;
    // Friend cards offered as allies (filled by the tutorial from its canned reply).
    std::unique_ptr<gx::RefVector<ZRFriendData>> m_pFriendCardList;
    // Cards that may join the deck being edited (filled by the party screen).
    std::unique_ptr<gx::RefVector<ZRCardData>> m_pCandidateList;
    // The attendance reward table and the rewards granted at the last login
    // that granted any.
    std::vector<SREWARD> m_vecRewardTable;
    std::vector<SREWARD> m_vecReward;
    int m_nRewardSum = 0;
    // Notices, gifts, friend requests, system messages.
    int m_nBadge[4] = {0, 0, 0, 0};
    // The news ticker's messages of the last successful fetch; kept between hubs.
    std::vector<std::string> m_vecTickerMsg;
    // Put before an SNS friend's user id to make its player key.
    std::string m_strFriendKeyPrefix = "guest.";
    ZRGlobalTimer m_GlobalTimer;
    // Text language: 0 Japanese, 1 Korean, 2 English, 3 Thai.
    int m_eLanguage = 1;
    // Language of the guide voice.
    int m_eVoiceLocal = 1;
    // SNS friends who can be invited, and those who also play.
    std::unique_ptr<gx::RefVector<ST_KaKaoInvitationFriend>> m_pZRKaKaoFriendList;
    std::unique_ptr<gx::RefVector<ST_AppKaKaoFriend>> m_pZRAppKaKaoFriendList;
    // The Java side has answered the friend-list request (with lists or without).
    bool m_bSNSFriendAnswered = false;
    std::string m_strItemSendMsg;
    std::string m_strInviteMsg;
    // The app friends of the friend cache.
    std::vector<SNSFRIEND_DATA> m_vecSNSFriend;
    // The waiting layer of the running request and its busy flag. The layer
    // is retained while held here, so one whose scene went away is still
    // safe to remove.
    bool m_bWaiting = false;
    WaitingLayer* m_pWaitingLayer = nullptr;

    // ---- Cards and decks ----
    int m_nDeckMemberCount = 0;
    ESORT_KIND m_eSortKind = ESORT_DECK;
    // Set by the party screens when a deck or the party changed.
    bool m_bDeckChanged = false;
    bool m_bPartyChanged = false;
    // The card being powered up.
    ZRCardData* m_pSelectCard = nullptr;
    ZRTreasureData* m_pSelectTreasure = nullptr;
    // The recipe the manufacture screens work on (its trea_sq; 0 none).
    int m_nMakeTreasureSq = 0;
    // mc_sq in each slot of each deck; 0 empty.
    int m_nDeckSlot[kDeckCount][kDeckSlots] = {};
    // The card in each slot, rebuilt by UpdateMembers; null empty.
    ZRCardData* m_pDeckMember[kDeckCount][kDeckSlots] = {};
    int m_nCurDeck = 0;
    // Sums over each deck's members, rebuilt by UpdateMembers.
    int m_nDeckHP[kDeckCount] = {};
    int m_nDeckSTR[kDeckCount] = {};
    int m_nDeckINT[kDeckCount] = {};
    float m_fDeckSPD[kDeckCount] = {};
    int m_nDeckCost[kDeckCount] = {};
    std::vector<ZRCardData*> m_vecMultiSelect;
    // The recruit result: a count (-1 empty) and the drawn cards, owned by
    // m_pCardList.
    static constexpr int kSelectCardSlots = 11;
    int m_nSelectCardCount = -1;
    ZRCardData* m_pSelectCardDatas[kSelectCardSlots] = {};
    STeamBonus m_TeamBonus[2];
    // Every team-bonus row, in bonus-number order.
    std::vector<TEAMBONUS_DATA> m_vecTeamBonusData;

    // ---- Items, treasures and town events ----
    // The battle items in use for the next battle, items 0..3: strength up,
    // HP up, speed-up, automatic battle. The party screen sets them; the
    // start request clears them and sets again what the server accepted.
    bool m_bBattleItem[4] = {false, false, false, false};
    std::map<ETOWN_EVENT_TYPE, SEVENT_DATA> m_mapTownEvent;
    ESORT_EQUIPMENT_KIND m_eEquipmentSort = ESORT_EQUIPMENT_RARITY_HIGH;

    // ---- The player record (ZRGameData.cpp) ----
    // "ZAWEI" 1, "ZASHU" 2, "ZAKUR" 3, "ZAETC" 4, anything else 0.
    void setAffil(const char* code);
    int getAffil() const { return m_UserLocal.user_affil; }
    // An empty name changes nothing, nor does a view outside 0..4.
    void ChangeBuildingImg(ETOWN_VIEWTYPE view, const std::string& name);
    void SetVoiceLocal(int local) { m_eVoiceLocal = local; }
    int GetVoiceLocal() const { return m_eVoiceLocal; }
    // True when the player key is not a guest key.
    bool IsKaKaoID() const;

    // ---- Login, registration and the push token (ZRGameDataLogin.cpp) ----
    // True when the record was filled; false after an error box.
    bool Receive_Login();
    // The server's "result" (1 registered), or -1 when there was no reply.
    int DoRegist(const std::string& key, const std::string& nick, int affil);
    bool UpdateToken(const std::string& token);

    // ---- Cards and decks (ZRGameDataCards.cpp) ----
    ZRCardData* GetCardDataByMcSq(int mcSq) const;
    // Empties the recruit result (count -1, every slot null).
    void ClearSelectCardDatas();
    // Null for an empty slot or one outside the tables.
    ZRCardData* GetCardDataBySlotNo(int deck, int slot) const;
    void UpdateMembers(int deck);
    bool IsPartyMember(int deck, const ZRCardData* card) const;
    // The card's mc_sq stands in a slot of the deck's slot table (0..2).
    bool IsInDeckSlots(int deck, const ZRCardData* card) const;
    // In a slot of any of the three decks: such a card may not be sold or
    // consumed, whatever its using_slot says (that names only the deck
    // rebuilt last).
    bool IsInAnyDeck(const ZRCardData* card) const;
    // Forms the current deck from the strongest cards: STR highest first,
    // each taken while the deck's cost stays within mem_cost (the first
    // one too), cards of the other two decks left where they are.
    void OptimaizeTeam();
    // Takes a card out of the owned list (the server sold or consumed it)
    // and out of everything that points at it: the selected card, the
    // multi-selection, the candidate list, the recruit result's slots (the
    // slot becomes null, the count stays) and the deck members. False when
    // the card is not owned.
    bool RemoveOwnedCard(ZRCardData* card);
    // The silver after a reply that sold or paid: the reply's balance when
    // it carries one (`hasBalance`), else the current silver plus `delta`
    // once, never below zero. Returns the new mem_silv.
    int SettleSilver(bool hasBalance, long long balance, long long delta);
    // Sorts the candidate or the owned list in place; equal cards keep their
    // order. A kind above 8 is stored and sorts nothing.
    void ChangeSortAllGeneral(bool candidates, ESORT_KIND kind);
    void AddMultiSelectCardData(ZRCardData* card);
    void RemoveMultiSelectCardData(ZRCardData* card);
    // Null outside the selection.
    ZRCardData* GetMultiSelectCardData(int i) const;
    bool IsMultiSelectCardData(const ZRCardData* card) const;
    void ClearMultiSelectCardData() { m_vecMultiSelect.clear(); }
    bool CheckRareMultiSelectCard() const;
    // HP that consuming the selection gives m_pSelectCard; 0 without one.
    int GetMultiSelectCardDataPlusHP() const;
    void SetSelectTreasureData(ZRTreasureData* treasure) { m_pSelectTreasure = treasure; }
    ZRTreasureData* GetSelectTreasureData() const { return m_pSelectTreasure; }
    // Icon pictures; "" for a rarity outside 1..6.
    static std::string GetCardRarityImgFileName(int rarity);
    static std::string GetAwakeGradeImgFileName(int grade);
    bool Receive_MyCards();
    bool Res_Mycards(ZRNetwork* request);

    // ---- Team bonus (ZRGameDataTeamBonus.cpp) ----
    void OpenTeamBonusDB();
    bool IsInitTeamBonusDB() const { return !m_vecTeamBonusData.empty(); }
    void CloseTeamBonusDB();
    void CalcTeamBonus();
    // Slot 0 or 1; null outside.
    const STeamBonus* GetTeamBonus(int i) const;
    // The row of slot i; null when the slot holds none.
    const TEAMBONUS_DATA* GetTeamBonusData(int i) const;

    // ---- Treasures, materials, town events (ZRGameDataThings.cpp) ----
    bool Receive_MyThings();
    void AddTreasureData(int trea_sq, int count);
    void ReplaceTreasureData(int trea_sq, int count);
    // True when the treasure left the list (its count reached 0); more than
    // its count is refused (false, count unchanged).
    bool RemoveTreasureData(ZRTreasureData* treasure, int count);
    void AddMaterialData(const ITEM_DATA& row, int count);
    void RemoveMaterial(int item_sq, int count);
    void SetEquipmentSort(ESORT_EQUIPMENT_KIND kind) { m_eEquipmentSort = kind; }
    // Text 7213 for kind 1, 7212 for any other.
    static int GetEquipmentSortTextNumber(int kind);
    const SEVENT_DATA* GetTownEvent(ETOWN_EVENT_TYPE type) const;

    // ---- SNS friends (ZRGameDataFriends.cpp) ----
    // The Java side's friend lists (JSON texts with an "item" array). A text
    // that does not parse changes neither the list nor the cache.
    void addKakaoFriend(const char* json);
    void addAppKakaoFriend(const char* json);
    // Marks which app friends the game server knows too (list: rows with an
    // SNSFRIEND_DATA `data`) and adds the ones only the game server knows.
    template <class Row> void SyncAppFriend(const gx::RefVector<Row>& list) {
        std::vector<SNSFRIEND_DATA*> rows;
        for (Row* row : list)
            rows.push_back(&row->data);
        SyncAppFriendData(rows);
    }
    void OpenDBSNSFriend();
    SNSFRIEND_DATA* GetSNSFriend(const std::string& key);

    // ---- The clock and gold (ZRGameDataClock.cpp) ----
    int GetAP();
    int GetBP();
    // Seconds until free recruiting; 0 when possible now.
    long GetEmployableTime() const;
    // 1 when paid (paid gold first, then bonus gold), 0 when too little.
    int SpendGold(int amount);

    // ---- The purchase report (ZRGameDataPayment.cpp) ----
    // Reports a store purchase (its record, JSON text with an "orderId", and
    // the store's signature) to the game server, blocking. The purchase is
    // kept (ZRPendingPayments) until the server answers, so a report without
    // a reply is sent again at the next start. "result" above 0 adds
    // "add_gold" to mem_gold and redraws the gold 1.0 s later. A record
    // without an order id cannot be checked by the server and is not sent.
    // Neither the record nor the signature is logged.
    void SendPayment_Android(const std::string& purchaseData, const std::string& signature);
    // One-shot timer handler: redraws the top bar's gold and unschedules itself.
    void timer_updateGold(float dt);
    // Sends the kept purchases again (start-up and after each login); each
    // stays kept until the server answers. Nothing is sent while g_strDomain
    // is still empty.
    void ResendPendingPayments();

    // ---- Error boxes (ZRGameDataErrors.cpp) ----
    // Request slot busy.
    void RequestRetryMsg();
    // No reply or a reply that did not parse; the selector goes on the button.
    void RequestErrorRetryMsg(gx::Ref* target = nullptr, gx::ControlFn selector = nullptr,
                              unsigned events = 1);
    void RequestErrorRetryMsgYN(gx::Ref* target, gx::ControlFn yesSelector, gx::ControlFn noSelector,
                                unsigned events = 1);
    // A text of the client's own.
    void RequestErrorData(const char* text);
    // The server refused: the text whose id is |code|.
    void RequestErrorData(int code, gx::Ref* target = nullptr, gx::ControlFn selector = nullptr,
                          unsigned events = 1);
    void RequestErrorDataYN(int code, gx::Ref* target, gx::ControlFn selector, unsigned events = 1);

    // ---- The waiting layer (ZRGameDataWaiting.cpp) ----
    // Sets the busy flag and, unless one is up already, puts a centred
    // WaitingLayer on the parent (null: the running scene) at z-order 200.
    void CreateWatingLayer(gx::Node* parent = nullptr);
    // With the busy flag set and a layer up: removes it and clears both.
    void RemoveWatingLayer();
    // Clears the busy flag, then removes the layer if there is one.
    void ForceRemoveWaitingLayer();

protected:
    ZRGameData();
    ~ZRGameData() override;

private:
    // Blocking POST (GET for an empty body) to g_strDomain + path; null, after
    // the retry box, when no reply came.
    ZRNetwork* PostBlocking(const char* path, const std::string& body);
    // A reply's "result"; false, after an error box, when it is missing.
    bool ReadResult(const cJSON* reply, const char* operation, int& result);
    void ReadPlayerRecord(const ZRReply& mem);
    void ReadDecks(const ZRReply::Rows& slots);
    void ReadRewards(const ZRReply& reply);
    void ReadLoginExtras(const ZRReply& reply);
    // Replaces the owned cards by `count` records of the array, and points the
    // deck members, the selected card and the multi-selection at the new
    // records of the same cards (dropping cards no longer owned).
    void ReplaceCards(const ZRReply::Rows& cards);
    void SyncAppFriendData(const std::vector<SNSFRIEND_DATA*>& rows);
    // The record of step one of both friend readers; false for an element that is not an object.
    bool FriendFromJSON(const cJSON* item, SNSFRIEND_DATA& out) const;
    // One blocking purchase report; true when the server answered it.
    bool ReportPayment(const std::string& orderId, const std::string& purchaseData,
                       const std::string& signature);
};

extern ZRGameData* g_pGameData;
