/*
 * Turns the start reply of an arena battle into the global record the battle reads, and prepares
 * single cards from it. SetBattleData empties the per-battle fields, reads the counts before the
 * lists they limit, then builds both kings, sets the AI's static parameters and, for a list
 * battle, takes over the battle points. ResetCard adds up the bonus lists filled there, so it has
 * to run after SetBattleData.
 */
#include "arena/ArenaBattleData.h"

#include "arena/ArenaAI.h"
#include "arena/ArenaBattleUtil.h"
#include "battle/BattleUtil.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"

#include "gx/core/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

ArenaBattleData g_ArenaBattleData;

namespace {

// A real sent as text (or a number); false when missing or not finite.
bool Real(const ZRReply& object, const char* key, double& out) {
    // Read into a local first, so a missing or non-finite value leaves out as it was and the
    // caller keeps its default.
    float value = 0;
    if (!object.Read(key, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// The first `count` records of the list (an element that is no record gives
// an empty bonus, as it takes its place).
void ReadTeamBonuses(const ZRReply& reply, const char* key, int count, gx::RefVector<TeamBonusData>& into) {
    const ZRReply::Rows list = reply.List(key).First(count);
    for (size_t i = 0; i < list.Count(); ++i) {
        TeamBonusData* bonus = TeamBonusData::create();
        bonus->SetData(list.At(i));
        into.pushBack(bonus);
    }
}

void SetKingAffiliation(ZRCard& king, const char* affil, const char* cls) {
    king.card_affil = affil;
    king.card_class = cls;
    king.SetCardClass();
}

// A fresh king; its affiliation and class stay as they were until set.
void MakeKing(ZRCard& king, int hp) {
    // Saved because the assignment of a blank card below wipes the whole record, counters and
    // rates included; these three are put back afterwards.
    const std::string affil = king.card_affil;
    const std::string cls = king.card_class;
    const int type = king.card_class_type;
    king = ZRCard();
    king.card_affil = affil;
    king.card_class = cls;
    king.card_class_type = type;
    king.first_hp = hp;
    king.first_str = 1000;
    king.first_int = 1000;
    // The resets follow the base values, so that the battle values start from this king's figures
    // and not from the blank card's.
    king.ResetActiveHP();
    king.ResetArenaActiveSTR();
}

void ReadAiData(const ZRReply& ai) {
    // Each battle starts from the defaults; the reply overrides what it gives.
    ArenaAI::ResetParameters();
    if (!ai)
        return;
    double v = 0;
    if (const ZRReply speed = ai.Object("ai_speed")) {
        speed.Read("seq", ArenaAI::ai_speed.seq);
        // Zero is accepted and a negative delay is refused, so -1 leaves the default in place.
        if (Real(speed, "field", v) && v >= 0)
            ArenaAI::ai_speed.field = static_cast<float>(v);
        if (Real(speed, "magic", v) && v >= 0)
            ArenaAI::ai_speed.magic = static_cast<float>(v);
        if (Real(speed, "target", v) && v >= 0)
            ArenaAI::ai_speed.target = static_cast<float>(v);
    }
    if (const ZRReply level = ai.Object("ai_level")) {
        level.Read("seq", ArenaAI::ai_level.seq);
        auto percent = [&](const char* key, int& out) {
            // Kept as whole percent: 0.25 in the reply becomes 25. The fractions further down stay
            // as they are sent.
            if (Real(level, key, v))
                out = BattleUtil::TruncToInt(v * 100);
        };
        percent("good", ArenaAI::ai_level.good);
        percent("bad", ArenaAI::ai_level.bad);
        percent("evasion", ArenaAI::ai_level.evasion);
        auto fraction = [&](const char* key, float& out) {
            if (Real(level, key, v))
                out = static_cast<float>(v);
        };
        fraction("atk_back", ArenaAI::ai_level.atk_back);
        fraction("def_back", ArenaAI::ai_level.def_back);
        fraction("atk_forward", ArenaAI::ai_level.atk_forward);
        fraction("def_forward", ArenaAI::ai_level.def_forward);
    }
    ai.Read("ai_type", ArenaAI::s_n_ai_type);
}

} // namespace

void ArenaBattleData::SetBattleData(const ZRReply& reply, EARENA_BATTLE_KIND kind) {
    // Emptied before anything is read, so a key absent from this reply cannot carry over the last
    // battle's value. The opponent, its labels, the score and the wins are not touched, since they
    // do not come from this reply.
    m_EnemyCards.clear();
    m_TeamBonuses.clear();
    m_EnemyTeamBonuses.clear();
    m_nMagicUseCount = 0;
    m_nRemainTime = 0;
    m_eBattleKind = kind;
    m_strEnemyComment.clear();
    m_nTeamBonusCount = 0;
    m_nEnemyTeamBonusCount = 0;
    m_nEnemyCardCount = 0;
    m_strBattleKey.clear();

    reply.Read("enemy_comment", m_strEnemyComment);
    reply.Read("team_bonus_count", m_nTeamBonusCount);
    reply.Read("enemy_team_bonus_count", m_nEnemyTeamBonusCount);
    reply.Read("cards_data_count", m_nEnemyCardCount);
    reply.Read("battle_time", m_strBattleKey);
    const int enemyHP = reply.Int("enemy_hp");
    const std::string enemyAffil = reply.Text("enemy_affil");

    ReadTeamBonuses(reply, "team_bonus_data", m_nTeamBonusCount, m_TeamBonuses);
    ReadTeamBonuses(reply, "enemy_team_bonus_data", m_nEnemyTeamBonusCount, m_EnemyTeamBonuses);

    // An element that is no record holds no card.
    const ZRReply::Rows cards = reply.List("cards_data").First(m_nEnemyCardCount);
    for (size_t i = 0; i < cards.Count(); ++i) {
        auto* card = new ZRCardData();
        // Autoreleased at once: a card that is not added to the list goes with the pool, while an
        // added one lives on through the list's hold.
        card->autorelease();
        card->SetDataByJSON(cards.At(i));
        if (card->IsData()) {
            gx::log("%s : invalid data found.", "SetBattleData");
            continue;
        }
        m_EnemyCards.pushBack(card);
    }

    ZRGameData* data = ZRGameData::GetInst();
    MakeKing(m_PlayerKing, data->max_hp);
    // The player's side comes as a number and the opponent's as text, but both end in the same
    // pairing: Wei with rider, Shu with lancer, Kur with archer.
    switch (data->getAffil()) {
    case 1:
        SetKingAffiliation(m_PlayerKing, BattleUtil::kAffilWei, BattleUtil::kClassRider);
        break;
    case 2:
        SetKingAffiliation(m_PlayerKing, BattleUtil::kAffilShu, BattleUtil::kClassLancer);
        break;
    case 3:
        SetKingAffiliation(m_PlayerKing, BattleUtil::kAffilKur, BattleUtil::kClassArcher);
        break;
    default:
        break;
    }
    MakeKing(m_EnemyKing, enemyHP);
    // A search inside the text, not an exact match; when several names occur, the first one tested
    // here wins.
    if (enemyAffil.find(BattleUtil::kAffilWei) != std::string::npos)
        SetKingAffiliation(m_EnemyKing, BattleUtil::kAffilWei, BattleUtil::kClassRider);
    else if (enemyAffil.find(BattleUtil::kAffilShu) != std::string::npos)
        SetKingAffiliation(m_EnemyKing, BattleUtil::kAffilShu, BattleUtil::kClassLancer);
    else if (enemyAffil.find(BattleUtil::kAffilKur) != std::string::npos)
        SetKingAffiliation(m_EnemyKing, BattleUtil::kAffilKur, BattleUtil::kClassArcher);

    ReadAiData(reply.Object("ai_data"));

    // The server keeps the battle points: what it charged for this start is
    // the player's count now.
    m_bBPFromServer = false;
    if (kind == EARENA_BATTLE_KIND_LIST) {
        int bp = 0;
        long bpTime = 0;
        // Both values have to be present, or neither is taken and the flag stays false. The count
        // is clamped, so -1 from the server is stored as 0.
        if (reply.Read("mem_bp", bp) && reply.Read("bp_time", bpTime)) {
            data->mem_bp = std::clamp(bp, 0, ZRGameData::kMaxBP);
            data->bp_time = bpTime;
            m_bBPFromServer = true;
        }
    }
}

ZRCardData* ArenaBattleData::GetCardDataBySlotNo(int slot) const {
    for (ZRCardData* card : m_EnemyCards)
        if (card->using_slot == slot)
            return card;
    return nullptr;
}

void ArenaBattleData::SetTeamBonusByParty(const std::string& bonusType, ZRCard* card, int value) {
    if (!card)
        return;
    // Values are added, so bonuses of one kind stack: two ATK entries of 10 and 5 raise str_rate
    // by 15.
    if (bonusType.find("ATK") != std::string::npos)
        card->str_rate += value;
    else if (bonusType.find("INT") != std::string::npos)
        card->int_rate += value;
    else if (bonusType.find("HP") != std::string::npos)
        card->hp_rate += value;
}

void ArenaBattleData::ResetCard(ZRCard* card, bool playerSide) {
    if (!card)
        return;
    card->dmg_atk_magic = card->dmg_int_magic = card->dmg_attack = 0;
    card->taken_atk_magic = card->taken_int_magic = card->taken_attack = 0;
    card->heal_done = 0;
    // Zeroed before the loop adds to them, so resetting the same card again does not double its
    // bonuses: a single ATK bonus of 10 gives str_rate 10 every time.
    card->str_rate = card->int_rate = card->hp_rate = 0;
    for (TeamBonusData* bonus : playerSide ? m_TeamBonuses : m_EnemyTeamBonuses) {
        SetTeamBonusByParty(bonus->bonus_type, card, bonus->bonus_value);
        SetTeamBonusByParty(bonus->bonus_type2, card, bonus->bonus_value2);
        SetTeamBonusByParty(bonus->bonus_type3, card, bonus->bonus_value3);
    }
    // Rates and skill ratios are complete before the battle values are reset; a reset placed above
    // the loop would run without this battle's bonuses.
    ArenaBattleUtil::SetSkillRatio(card);
    card->ResetActiveHP();
    card->ResetArenaActiveSTR();
    card->ResetArenaActiveINT();
    card->ResetActiveSPD();
    card->SetCardClass();
}

int ArenaBattleData::GetOpponentLevel() const {
    // For "LV. 37" the dot is at index 2 and the text handed on is " 37". With the dot as last
    // character, dot + 1 is the string's end, so an empty text is read.
    size_t dot = m_strOpponentLevel.find('.');
    if (dot == std::string::npos)
        return 0;
    return static_cast<int>(
        ZRReply::NumberOfText(m_strOpponentLevel.c_str() + dot + 1, "user_lvl", INT_MIN, INT_MAX));
}
