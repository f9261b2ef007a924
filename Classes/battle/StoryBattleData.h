#pragma once
// The one record that carries a story, story-event or PvP boss battle from
// the chapter and party screens through the field and boss battles to the
// result screens. One instance, g_StoryBattleData, for the whole run; never
// copied.
//
// The story screens write the player's choices (kind, chapter, section,
// difficulty, the borrowed ally, the PvP boss); the two blocking start
// requests fill the rest from the server's reply and prepare the battle
// cards; the battle layers read the units and write the running totals.
// A failed start request leaves the record and the game data's battle-item
// flags as they were; a successful one leaves on exactly the items the
// reply says were used.
//
// Ownership: the record owns its three arrays and, through them, their
// records. The battle-card slots do not own: slots 0..4 point into the
// player's card list of the game data (a reload of that list invalidates
// them until the next start request), slots 5..8 into this record.
// Main thread only; the start requests block it for the transfer.

#include "battle/BossData_v4.h"
#include "battle/BossDropData.h"
#include "battle/TeamBonusData.h"
#include "battle/ZakoData.h"
#include "data/ZRCardData.h"
#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"
#include "social/ZRFriendData.h"
#include "story/ChapterData.h"
#include "story/SectionData.h"
#include "story/UserResultData.h"

#include <memory>
#include <string>

struct cJSON;

enum ESTORY_BATTLE_KIND : int {
    ESTORY_BATTLE_KIND_STORY = 0,
    ESTORY_BATTLE_KIND_STORY_EVENT = 1,
    ESTORY_BATTLE_KIND_PVP_BOSS = 2,
};

enum EBTN_BATTLE_LEVEL : int {
    EBTN_BATTLE_LEVEL_NONE = -1,
    EBTN_BATTLE_LEVEL_PLAIN = 0,
    EBTN_BATTLE_LEVEL_NORMAL = 1,
    EBTN_BATTLE_LEVEL_HARD = 2,
};

enum EBATTLE_CARD_SLOT : int {
    // 0..4 the current deck's slots, 5 the borrowed ally.
    EBATTLE_CARD_ALLY = 5,
    EBATTLE_CARD_SUBBOSS1 = 6,
    EBATTLE_CARD_BOSS = 7,
    EBATTLE_CARD_SUBBOSS2 = 8,
    EBATTLE_CARD_COUNT = 9,
};

class StoryBattleData : public gx::Ref {
public:
    // The PvP boss battle starts with this much morale (it has no field battle).
    static constexpr int kPvPStartMoral = 10;
    // Bonus rate of the strength-up and HP-up items, in 1/10000.
    static constexpr int kItemBonusRate = 500;

    StoryBattleData();
    ~StoryBattleData() override;
    StoryBattleData(const StoryBattleData&) = delete;
    StoryBattleData& operator=(const StoryBattleData&) = delete;

    // ---- The start requests ----
    // Story or story-event battle: true when the record was filled and the
    // cards prepared; false after an error box (or, in the tutorial at a
    // step without a canned reply, at once).
    bool Receive_StoryBattleData();
    // PvP boss battle; sets the kind to 2 first.
    bool Receive_PvPBattleData();
    // Empties the encounters and team bonuses, clears both sub-bosses' card
    // numbers and zeroes morale, the magic-used flag, the magic count, the
    // remaining time and the continue count.
    void ResetBattleData();
    void SetStoryBattleData(const cJSON* reply);
    void SetPvPBattleData(const cJSON* reply);
    void SetBattleCardData();
    void ResetCard(ZRCard* card);
    void SetTeamBonusByParty(const std::string& type, ZRCard* card, int value);
    // The battle-item field of the story start body: "fm_item=1|3" for
    // items 1 and 3 (numbers 1..4), the bare "fm_item" for none.
    static std::string BattleItemField();
    // The game data's battle-item flags become the items whose number
    // occurs in the reply's "use_item" (none when it has none).
    static void TakeUsedItems(const cJSON* reply);

    // The battle card of a slot; null for an empty slot or one outside 0..8.
    ZRCard* GetBattleCard(int slot) const;

    // ---- The record ----
    ESTORY_BATTLE_KIND m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    ChapterData m_ChapterData;
    SectionData m_SectionData;
    UserResultData m_UserResultData;
    // Generals captured in this battle (the victory screen fills it).
    std::unique_ptr<gx::RefVector<ZRCardData>> m_pCaptureCardList;
    int m_eBattleLevel = EBTN_BATTLE_LEVEL_NONE;
    // "bat_sq": sent by the continue request.
    int m_nBattleSQ = 0;
    std::string m_strStoryType;
    std::string m_strStoryAffil;
    int m_nChapNo = 0;
    int m_nSectNo = 0;
    // "bat_cnt": the field encounters before the boss; always the size of
    // m_pZakoList after a start.
    int m_nBattleCount = 0;
    // "zr_group": the talk script before the field battle.
    std::string m_strTalkGroup;
    std::string m_strBgImg;
    int m_nPvPBattleNo = 0;
    int m_nPvPSealCost = 0;
    std::unique_ptr<gx::RefVector<ZakoData>> m_pZakoList;
    std::unique_ptr<gx::RefVector<TeamBonusData>> m_pTeamBonusList;
    // The player's king: HP the player's king HP, STR and INT 1000.
    ZRCard m_KingCard;
    BossData_v4 m_BossData;
    BossData_v4 m_SubBoss1;
    BossData_v4 m_SubBoss2;
    ZRFriendData m_FriendData;
    BossDropData m_BossDropData;
    ZRCard* m_pBattleCard[EBATTLE_CARD_COUNT] = {};
    // "battle_time" of the start reply, for the result request.
    std::string m_strBattleKey;
    int m_nMoral = 0;
    bool m_bMagicUsed = false;
    // 1 lost in the field battle, 2 in the boss battle.
    int m_eDefeatKind = 0;
    int m_nMagicCount = 0;
    int m_nRemainTime = 0;
    int m_nContinueCount = 0;
    bool m_bSectionClear = false;
    bool m_bBackToPvPList = false;
    bool m_bResultShown = false;

private:
    // The endpoint of the story start, "" when the difficulty has none.
    std::string StoryStartPath() const;
    // Shows the error box of a refused reply (result) or of no reply.
    static void ShowErrorBox(int result);
    static void ShowNetworkErrorBox();
    // The reply's "result", with no reply or no result counted as a missing
    // reply (false).
    static bool ReadResult(const cJSON* reply, int& result);
};

// A static instance: never retained or released.
extern StoryBattleData g_StoryBattleData;
