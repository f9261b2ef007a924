#pragma once
// Everything one arena battle is set up from and what it leaves for the
// result: the opponent and the kind of battle (written by the party
// confirmation or a ranking row), the player's score and wins (the lobby),
// and from the start reply the battle key, both sides' team bonuses, the
// opponent's cards, the two kings and the AI's parameters; during the
// battle the magic use count and the seconds left when it ended.
//
// One instance, g_ArenaBattleData, for the whole run; only arena code
// touches it. It owns its three arrays (their records are retained by the
// arrays) and the two king cards. Nothing is cleared when a battle ends.
// Main thread only.

#include "arena/BattleUser.h"
#include "battle/TeamBonusData.h"
#include "data/ZRCard.h"
#include "data/ZRCardData.h"
#include "gx/core/RefVector.h"

#include <string>

class ZRReply;

enum EARENA_BATTLE_KIND : int {
    EARENA_BATTLE_KIND_LIST = 0,    // the opponent list: one battle point
    EARENA_BATTLE_KIND_RANKING = 1, // a ranking row: the friend endpoints
};

class ArenaBattleData {
public:
    ArenaBattleData() = default;
    ArenaBattleData(const ArenaBattleData&) = delete;
    ArenaBattleData& operator=(const ArenaBattleData&) = delete;

    // Fills the record from a start reply (result 1). The AI's parameters
    // are those of the reply's "ai_data", each value missing from it the
    // default one, so no battle plays with the last battle's opponent.
    void SetBattleData(const ZRReply& reply, EARENA_BATTLE_KIND kind);
    // The first opponent card standing in that deck slot; null for none.
    ZRCardData* GetCardDataBySlotNo(int slot) const;
    // Counters and bonus rates zeroed, the side's team bonuses, the arena
    // skill ratios, then the battle values.
    void ResetCard(ZRCard* card, bool playerSide);
    // "ATK" (tested first) to the STR rate, else "INT" to the INT rate, else
    // "HP" to the HP rate; any other text changes nothing.
    static void SetTeamBonusByParty(const std::string& bonusType, ZRCard* card, int value);

    // The level the opponent's damage rolls with: the number after the
    // first "." of the opponent level label; 0 without one.
    int GetOpponentLevel() const;

    BattleUser m_Opponent;
    std::string m_strOpponentNick;
    // "LV. %s" with the opponent's level text.
    std::string m_strOpponentLevel;
    std::string m_strBattleKey;
    int m_nTeamBonusCount = 0;
    gx::RefVector<TeamBonusData> m_TeamBonuses;
    int m_nEnemyTeamBonusCount = 0;
    gx::RefVector<TeamBonusData> m_EnemyTeamBonuses;
    int m_nEnemyCardCount = 0;
    gx::RefVector<ZRCardData> m_EnemyCards;
    ZRCard m_PlayerKing;
    ZRCard m_EnemyKing;
    int m_nScore = 0;
    int m_nWins = 0;
    int m_nMagicUseCount = 0;
    int m_nRemainTime = 0;
    EARENA_BATTLE_KIND m_eBattleKind = EARENA_BATTLE_KIND_LIST;
    std::string m_strEnemyComment;
    // The start reply gave the battle points ("mem_bp", "bp_time") and they
    // were taken over; otherwise the loading screen charges one locally.
    bool m_bBPFromServer = false;
};

extern ArenaBattleData g_ArenaBattleData;
