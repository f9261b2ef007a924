#pragma once
// The arena battle's rules with nothing drawn: the data database open (for
// magic and skill rows), the veteran's player record and current deck, an
// opponent's start reply from the veteran scenario's arena part, a seeded
// random generator, and a loop that steps the battle as the 1.3-times
// speed-up does at 60 frames a second while a scripted player plays.

#include "DatabaseWorld.h"

#include "ZR_Random.h"
#include "arena/ArenaAI.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitRules.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "gx/core/RefVector.h"
#include "zrserver/Scenario.h"

#include <cjson/cJSON.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace zrtest {

// One frame of the battle: a 60th of a second at 1.3 times speed.
constexpr float kArenaFrame = 1.3f / 60;

// The veteran's arena part as a JSON tree (owned by the caller).
inline cJSON* ArenaPart() {
    return cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
}

// The start reply the stand-in server would give for an opponent, with a battle key.
inline std::string StartReply(const std::string& opponent, const std::string& key = "1767225600") {
    cJSON* root = ArenaPart();
    cJSON* opponents =
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "arena"), "opponents");
    cJSON* reply = cJSON_Duplicate(cJSON_GetObjectItemCaseSensitive(opponents, opponent.c_str()), true);
    cJSON_Delete(root);
    if (!reply) {
        ADD_FAILURE() << "no arena opponent " << opponent;
        return "{}";
    }
    cJSON_AddNumberToObject(reply, "result", 1);
    cJSON_AddStringToObject(reply, "battle_time", key.c_str());
    char* text = cJSON_PrintUnformatted(reply);
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(reply);
    return out;
}

class ArenaRulesWorld : public DatabaseWorld {
public:
    using Script = std::function<void(ArenaBattleRules&)>;

    ArenaRulesWorld() {
        ZRGameData::Release();
        ZRGameData* data = ZRGameData::GetInst();
        data->mem_lvl = 57;
        data->max_hp = 2650;
        data->m_UserLocal.user_affil = 2;
        data->m_UserLocal.user_nick = "Marshal Veyra";
        LoadDeck();
    }
    ~ArenaRulesWorld() { ZRGameData::Release(); }

    // The veteran's current deck (the second), from the scenario's card list.
    void LoadDeck() {
        cJSON* root =
            cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
        cJSON* endpoints = cJSON_GetObjectItemCaseSensitive(root, "endpoints");
        auto reply = [&](const char* path) {
            return cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(endpoints, path),
                                                    "reply");
        };
        const cJSON* cards =
            cJSON_GetObjectItemCaseSensitive(reply("/home/EditHero_Heroes.php"), "cards_data");
        const cJSON* slots = cJSON_GetObjectItemCaseSensitive(reply("/login/Login.php"), "card_slot");
        const cJSON* deck = cJSON_GetArrayItem(slots, 1);
        for (int slot = 0; slot < ArenaBattleRules::kSlots; ++slot) {
            const std::string key = "slot_" + std::to_string(slot + 1) + "_card_sq";
            const cJSON* mc = cJSON_GetObjectItemCaseSensitive(deck, key.c_str());
            m_pDeck[slot] = nullptr;
            const cJSON* card = nullptr;
            cJSON_ArrayForEach(card, cards) {
                const cJSON* sq = cJSON_GetObjectItemCaseSensitive(card, "mc_sq");
                if (cJSON_IsString(mc) && cJSON_IsString(sq) &&
                    std::string(sq->valuestring) == mc->valuestring) {
                    auto* c = new ZRCardData();
                    c->autorelease();
                    c->SetDataByJSON(card);
                    m_Cards.pushBack(c);
                    m_pDeck[slot] = c;
                }
            }
        }
        cJSON_Delete(root);
    }

    // Fills the battle data from an opponent's start reply, as the loading screen does.
    void LoadOpponent(const std::string& opponent, const std::string& level,
                      EARENA_BATTLE_KIND kind = EARENA_BATTLE_KIND_LIST,
                      const std::string& key = "1767225600") {
        g_ArenaBattleData.m_strOpponentLevel = "LV. " + level;
        cJSON* reply = cJSON_Parse(StartReply(opponent, key).c_str());
        g_ArenaBattleData.SetBattleData(ZRReply(reply), kind);
        cJSON_Delete(reply);
    }

    ZRCardData* const* Deck() const { return m_pDeck; }

    // Seeds the generator, builds the battle and plays it to its end (or
    // `limit` seconds), the script acting before every frame.
    void Play(ArenaBattleRules& rules, long seed, const Script& script, float limit = 130.0f) {
        srand48(seed);
        ZR_Random::s_bInit = true;
        rules.Setup(Deck());
        rules.Start();
        while (!rules.IsEnded() && rules.Now() < limit) {
            if (script)
                script(rules);
            rules.Step(kArenaFrame);
        }
    }

private:
    ZRCardData* m_pDeck[ArenaBattleRules::kSlots] = {};
    gx::RefVector<ZRCardData> m_Cards;
};

// Scripted players.
namespace ArenaScripts {

// Casts every ready magic at once: the first living pick of its kind.
inline void CastWhenReady(ArenaBattleRules& rules) {
    for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
        const EARENA_CAST_START start = rules.StartAllyMagic(i);
        if (start == EARENA_CAST_DONE)
            rules.AllyMagic(i, 0);
        if (start == EARENA_CAST_PICK_ALLY || start == EARENA_CAST_PICK_ENEMY) {
            const ArenaSide side = start == EARENA_CAST_PICK_ALLY ? ArenaSide::Player : ArenaSide::Enemy;
            int target = -1;
            for (int t = 0; t < ArenaBattleRules::kSlots && target < 0; ++t) {
                ArenaUnitRules* u = rules.GetUnit(side, t);
                if (u && u->isAlive() && (side == ArenaSide::Player || u->IsAttackPosition()))
                    target = t;
            }
            if (target >= 0)
                rules.AllyMagic(i, target);
            else
                rules.CancelAllyMagic(i);
        }
    }
}

// Saves morale for the costliest magic there is a target for, and casts it.
inline void CastTheStrongest(ArenaBattleRules& rules) {
    int best = -1;
    for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
        ArenaUnitRules* u = rules.GetAllyUnit(i);
        if (!u || !u->isAlive() || !u->IsAttackPosition() || !rules.AllyMagicCheck(i))
            continue;
        if (best < 0 || u->GetMagicData().magic_moral > rules.GetAllyUnit(best)->GetMagicData().magic_moral)
            best = i;
    }
    if (best < 0 || !rules.IsAllyMagicReady(best))
        return;
    const EARENA_CAST_START start = rules.StartAllyMagic(best);
    if (start == EARENA_CAST_DONE) {
        rules.AllyMagic(best, 0);
    } else if (start == EARENA_CAST_PICK_ALLY || start == EARENA_CAST_PICK_ENEMY) {
        const ArenaSide side = start == EARENA_CAST_PICK_ALLY ? ArenaSide::Player : ArenaSide::Enemy;
        for (int t = 0; t < ArenaBattleRules::kSlots; ++t) {
            ArenaUnitRules* u = rules.GetUnit(side, t);
            if (u && u->isAlive() && (side == ArenaSide::Player || u->IsAttackPosition())) {
                rules.AllyMagic(best, t);
                return;
            }
        }
        rules.CancelAllyMagic(best);
    }
}

// Pulls weak units back and sends healed ones forward.
inline void MindTheRows(ArenaBattleRules& rules) {
    for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
        ArenaUnitRules* u = rules.GetAllyUnit(i);
        if (!u || !u->isAlive())
            continue;
        if (u->IsAttackPosition() && u->GetHPFraction() < 0.3f)
            rules.MoveAllyDown(i);
        else if (!u->IsAttackPosition() && u->GetHPFraction() > 0.7f)
            rules.MoveAllyUp(i);
    }
}

// Marks the opponent's weakest front-row unit.
inline void MarkWeakest(ArenaBattleRules& rules) {
    int weakest = -1;
    for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
        ArenaUnitRules* u = rules.GetEnemyUnit(i);
        if (u && u->isAlive() && u->IsAttackPosition() &&
            (weakest < 0 || u->GetCard()->battle_hp < rules.GetEnemyUnit(weakest)->GetCard()->battle_hp))
            weakest = i;
    }
    if (weakest >= 0 && rules.GetPlayerTarget() != weakest)
        rules.TouchEnemy(weakest);
}

} // namespace ArenaScripts

} // namespace zrtest

namespace zrtest {

// A battle of plain cards: five a side (a magic number of 0 leaves a slot
// empty), the same stats everywhere unless changed after Setup.
class ArenaPlainBattle {
public:
    static std::string CardJson(int slot, int magic, const char* cls = "ZBRID", int rarity = 3) {
        return "{\"card_sq\": \"" + std::to_string(5000 + slot) +
               "\", \"card_affil\": \"ZAWEI\", \"card_class\": \"" + cls +
               "\", \"card_img\": \"card_1001\", \"first_hp\": \"2000\", \"first_str\": \"400\", " +
               "\"first_int\": \"400\", \"first_spd\": \"2.0\", \"card_rarity\": \"" +
               std::to_string(rarity) + "\", \"using_slot\": \"" + std::to_string(slot) +
               "\", \"magic_no\": \"" + std::to_string(magic) + "\", \"mc_sq\": \"" +
               std::to_string(6000 + slot) + "\"}";
    }

    ArenaPlainBattle(const int mine[5], const int theirs[5], const char* aiType = "ATK_A", int good = 100,
                     int evasion = 0) {
        std::string cards;
        int count = 0;
        for (int slot = 0; slot < 5; ++slot) {
            if (theirs[slot] <= 0)
                continue;
            cards += (count++ ? "," : "") + CardJson(slot, theirs[slot]);
        }
        const std::string reply =
            std::string("{\"result\": 1, \"battle_time\": \"42\", \"enemy_hp\": \"5000\", ") +
            "\"enemy_affil\": \"ZAWEI\", \"cards_data_count\": \"" + std::to_string(count) +
            "\", \"cards_data\": [" + cards + "], \"ai_data\": {\"ai_type\": \"" + aiType +
            "\", \"ai_level\": {\"good\": \"" + std::to_string(good / 100.0) + "\", \"evasion\": \"" +
            std::to_string(evasion / 100.0) +
            "\", \"atk_back\": \"0.3\", \"atk_forward\": \"0.7\", \"def_back\": \"0.3\", " +
            "\"def_forward\": \"0.7\"}, \"ai_speed\": {\"field\": \"1.0\", \"magic\": \"0.5\", " +
            "\"target\": \"0.5\"}}}";
        g_ArenaBattleData.m_strOpponentLevel = "LV. 10";
        cJSON* json = cJSON_Parse(reply.c_str());
        g_ArenaBattleData.SetBattleData(ZRReply(json), EARENA_BATTLE_KIND_LIST);
        cJSON_Delete(json);
        for (int slot = 0; slot < 5; ++slot) {
            m_pDeck[slot] = nullptr;
            if (mine[slot] <= 0)
                continue;
            auto* card = new ZRCardData();
            card->autorelease();
            cJSON* c = cJSON_Parse(CardJson(slot, mine[slot]).c_str());
            card->SetDataByJSON(c);
            cJSON_Delete(c);
            m_Cards.pushBack(card);
            m_pDeck[slot] = card;
        }
        srand48(99);
        ZR_Random::s_bInit = true;
        rules = std::make_unique<ArenaBattleRules>(g_ArenaBattleData);
        rules->Setup(m_pDeck);
    }

    ArenaUnitRules* Ally(int i) { return rules->GetAllyUnit(i); }
    ArenaUnitRules* Enemy(int i) { return rules->GetEnemyUnit(i); }
    // Steps whole frames covering the seconds.
    void Run(float seconds) {
        for (float t = 0; t < seconds && !rules->IsEnded(); t += kArenaFrame)
            rules->Step(kArenaFrame);
    }

    std::unique_ptr<ArenaBattleRules> rules;

private:
    ZRCardData* m_pDeck[5] = {};
    gx::RefVector<ZRCardData> m_Cards;
};

} // namespace zrtest
