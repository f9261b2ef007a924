// The arena battle record filled from start replies: cards, bonuses, kings,
// the AI's parameters and the battle points.

#include "ArenaRulesFixture.h"

#include "battle/BattleUtil.h"

#include <cjson/cJSON.h>

#include <climits>
#include <string>
#include <utility>

using namespace zrtest;

namespace {

// Parses the text, fills the global record from it and frees the tree at once. The tests read the
// record only afterwards, so its values must not depend on the parsed reply.
void Fill(const std::string& json, EARENA_BATTLE_KIND kind = EARENA_BATTLE_KIND_LIST) {
    cJSON* reply = cJSON_Parse(json.c_str());
    g_ArenaBattleData.SetBattleData(ZRReply(reply), kind);
    cJSON_Delete(reply);
}

} // namespace

TEST(ArenaBattleData, TheStartReplyFillsCardsBonusesKingsAndKey) {
    ArenaRulesWorld w;
    w.LoadOpponent("9101", "42");
    ArenaBattleData& d = g_ArenaBattleData;
    EXPECT_EQ(d.m_strBattleKey, "1767225600");
    EXPECT_EQ(d.m_strEnemyComment, "The fords are mine.");
    ASSERT_EQ(d.m_EnemyCards.size(), 5u);
    // Slots count from 0, so five cards fill slots 0 to 4, and asking for slot 5 gives null
    // instead of reading past the cards.
    EXPECT_EQ(d.GetCardDataBySlotNo(0)->card_sq, 1001);
    EXPECT_EQ(d.GetCardDataBySlotNo(4)->card_sq, 1006);
    EXPECT_EQ(d.GetCardDataBySlotNo(5), nullptr);
    ASSERT_EQ(d.m_TeamBonuses.size(), 1u);
    ASSERT_EQ(d.m_EnemyTeamBonuses.size(), 1u);
    // The veteran's affiliation 2 and the reply's ZAWEI.
    EXPECT_EQ(d.m_PlayerKing.card_affil, "ZASHU");
    EXPECT_EQ(d.m_PlayerKing.card_class_type, CARDCLASS_LANCER);
    EXPECT_EQ(d.m_PlayerKing.battle_hp, 2650);
    EXPECT_FLOAT_EQ(d.m_PlayerKing.battle_str, 1000);
    EXPECT_EQ(d.m_EnemyKing.card_affil, "ZAWEI");
    EXPECT_EQ(d.m_EnemyKing.card_class_type, CARDCLASS_RIDER);
    EXPECT_EQ(d.m_EnemyKing.battle_hp, 3000);
    EXPECT_FLOAT_EQ(d.m_EnemyKing.def_ratio, 1.0f);
    EXPECT_EQ(d.GetOpponentLevel(), 42);
    EXPECT_EQ(ArenaAI::s_n_ai_type, "ATK_A");
    EXPECT_EQ(ArenaAI::ai_level.good, 60);
    EXPECT_EQ(ArenaAI::ai_level.evasion, 20);
    EXPECT_FLOAT_EQ(ArenaAI::ai_speed.magic, 1.5f);
}

// The loading screen keeps the opponent's level as its label ("LV. " and the
// reply's text); the number behind the dot is read through the checked conversion.
TEST(ArenaBattleData, TheOpponentsLevelComesFromItsLabelHeldToTheIntRange) {
    // The number is read only behind the dot, so a bare "42" gives 0, as does a label with nothing
    // or no number there.
    const std::pair<const char*, int> cases[] = {
        {"LV. 42", 42}, {"LV. ", 0}, {"LV. -3", -3}, {"LV. 99999999999", INT_MAX}, {"42", 0}, {"LV. x7", 0},
    };
    ArenaBattleData& d = g_ArenaBattleData;
    // The record is global, so the label is put back at the end; otherwise later tests would start
    // with the last row's text.
    const std::string kept = d.m_strOpponentLevel;
    for (auto [label, level] : cases) {
        SCOPED_TRACE(label);
        d.m_strOpponentLevel = label;
        EXPECT_EQ(d.GetOpponentLevel(), level);
    }
    d.m_strOpponentLevel = kept;
}

TEST(ArenaBattleData, BrokenCardsAreDroppedAndCountsBeyondTheArrayReadNothing) {
    ArenaRulesWorld w;
    // The capture has to exist before Fill, because the message checked below is logged while the
    // reply is read.
    CapturedLog log;
    // Nine cards and four bonuses are announced, but the arrays hold three and one. The second
    // card has no "card_affil" and is dropped, which leaves the cards in slots 0 and 3.
    Fill(R"({"result": 1, "battle_time": "7", "cards_data_count": "9", "team_bonus_count": "4",
             "team_bonus_data": [{"bonus_type": "ATK", "bonus_value": "100"}],
             "cards_data": [{"card_sq": "1001", "card_affil": "ZAWEI", "using_slot": "0"},
                            {"card_sq": "1002", "using_slot": "1"},
                            {"card_sq": "1003", "card_affil": "ZAWEI", "using_slot": "3"}]})");
    EXPECT_EQ(g_ArenaBattleData.m_EnemyCards.size(), 2u);
    EXPECT_EQ(g_ArenaBattleData.GetCardDataBySlotNo(1), nullptr);
    EXPECT_EQ(g_ArenaBattleData.m_TeamBonuses.size(), 1u);
    EXPECT_TRUE(log.contains("SetBattleData : invalid data found."));
    ArenaBattleRules rules(g_ArenaBattleData);
    EXPECT_EQ(rules.Setup(w.Deck()), 2) << "a slot without a card stays empty";
}

TEST(ArenaBattleData, ASecondBattleKeepsNothingOfTheFirst) {
    ArenaRulesWorld w;
    w.LoadOpponent("9101", "42");
    // An ASSERT, because the later checks only mean something if the first battle really changed
    // the AI's parameters.
    ASSERT_EQ(ArenaAI::s_n_ai_type, "ATK_A");
    w.LoadOpponent("9102", "57");
    EXPECT_EQ(g_ArenaBattleData.m_TeamBonuses.size(), 0u);
    EXPECT_EQ(g_ArenaBattleData.m_EnemyTeamBonuses.size(), 1u);
    EXPECT_EQ(g_ArenaBattleData.m_EnemyCards.size(), 5u);
    EXPECT_EQ(ArenaAI::s_n_ai_type, "DEF_A");
    EXPECT_EQ(ArenaAI::ai_level.good, 85);
    // Without "ai_data" the defaults, not the last battle's opponent.
    w.LoadOpponent("9103", "12");
    EXPECT_EQ(ArenaAI::s_n_ai_type, "ATK");
    // The battle before left 85 here, so 60 shows that the value was set back and not merely kept.
    EXPECT_EQ(ArenaAI::ai_level.good, 60);
    EXPECT_FLOAT_EQ(ArenaAI::ai_speed.field, 2.0f);
    EXPECT_EQ(g_ArenaBattleData.m_EnemyCards.size(), 3u);
    EXPECT_EQ(g_ArenaBattleData.m_nMagicUseCount, 0);
}

TEST(ArenaBattleData, KingsTakeTheirAffiliationOnlyFromAKnownCode) {
    ArenaRulesWorld w;
    // The rows build on each other and their order matters: the last two give no known code, so
    // they expect what the second row left, ZAKUR and ZASHU. The second row also shows that a code
    // is found inside a longer text.
    struct {
        int playerAffil;
        const char* enemyAffil;
        const char* player;
        const char* enemy;
    } cases[] = {
        {1, "ZAKUR", "ZAWEI", "ZAKUR"},
        {3, "xxZASHUyy", "ZAKUR", "ZASHU"},
        {4, "ZAETC", "ZAKUR", "ZASHU"}, // unknown on both sides: as they were
        {0, "", "ZAKUR", "ZASHU"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.playerAffil);
        ZRGameData::GetInst()->m_UserLocal.user_affil = c.playerAffil;
        Fill(std::string(R"({"result": 1, "enemy_hp": "500", "enemy_affil": ")") + c.enemyAffil + "\"}");
        EXPECT_EQ(g_ArenaBattleData.m_PlayerKing.card_affil, c.player);
        EXPECT_EQ(g_ArenaBattleData.m_EnemyKing.card_affil, c.enemy);
        // The hit points are taken from the reply even in the rows whose affiliation is unknown.
        EXPECT_EQ(g_ArenaBattleData.m_EnemyKing.battle_hp, 500);
    }
}

TEST(ArenaBattleData, ABonusTypeCountsForOneStatAndEveryBonusForEveryCard) {
    // "ATK_INT" raises strength alone, and a type that is not known changes none of the three
    // rates.
    struct {
        const char* type;
        int str, intl, hp;
    } cases[] = {{"ATK", 300, 0, 0},     {"INT", 0, 300, 0}, {"HP", 0, 0, 300},
                 {"ATK_INT", 300, 0, 0}, {"SPD", 0, 0, 0},   {"", 0, 0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        ZRCard card;
        ArenaBattleData::SetTeamBonusByParty(c.type, &card, 300);
        EXPECT_EQ(card.str_rate, c.str);
        EXPECT_EQ(card.int_rate, c.intl);
        EXPECT_EQ(card.hp_rate, c.hp);
    }
    ArenaRulesWorld w;
    w.LoadOpponent("9101", "42");
    ArenaBattleRules rules(g_ArenaBattleData);
    rules.Setup(w.Deck());
    // The player's ATK +500 at half rate, the opponent's HP +800 at full rate and INT +300 at half.
    const ZRCard* mine = rules.GetAllyUnit(0)->GetCard();
    // Rates count in ten-thousandths: 500 at half rate is 250 / 10000 = 0.025, hence the factor
    // 1.025. In the same way the opponent's 800 at full rate gives 1.08 for hit points, and 300 at
    // half rate gives 0.015 for INT.
    EXPECT_EQ(mine->str_rate, 500);
    EXPECT_FLOAT_EQ(mine->battle_str, mine->GetSTR() * 1.025f);
    const ZRCard* theirs = rules.GetEnemyUnit(2)->GetCard();
    // Hit points are whole numbers, so the raised value is cut down to an int, while strength and
    // INT stay floats.
    EXPECT_EQ(theirs->battle_hp, static_cast<int>(theirs->GetHP() * 1.08));
    EXPECT_FLOAT_EQ(theirs->battle_int, static_cast<float>(theirs->GetINT() + theirs->GetINT() * 0.015));
    // The player's own cards are not touched by the battle.
    EXPECT_EQ(w.Deck()[0]->str_rate, 0);
}

TEST(ArenaBattleData, AListStartTakesTheServersBattlePointsARankingStartNone) {
    ArenaRulesWorld w;
    ZRGameData* data = ZRGameData::GetInst();
    // A value above the limit is held at kMaxBP. A list reply without "mem_bp" leaves the points
    // alone, and a ranking start ignores them even when the reply carries them.
    struct {
        EARENA_BATTLE_KIND kind;
        const char* extra;
        int bp;
        bool fromServer;
    } cases[] = {
        {EARENA_BATTLE_KIND_LIST, R"(, "mem_bp": "1200", "bp_time": "1767225000")", 1200, true},
        {EARENA_BATTLE_KIND_LIST, R"(, "mem_bp": "99999", "bp_time": "1767225000")", ZRGameData::kMaxBP,
         true},
        {EARENA_BATTLE_KIND_LIST, "", 3000, false},
        {EARENA_BATTLE_KIND_RANKING, R"(, "mem_bp": "1200", "bp_time": "1767225000")", 3000, false},
    };
    for (auto& c : cases) {
        // Every row starts from 3000, which no reply sends, so an unchanged value can be told from
        // one that was taken over.
        data->mem_bp = 3000;
        Fill(std::string(R"({"result": 1)") + c.extra + "}", c.kind);
        EXPECT_EQ(data->mem_bp, c.bp);
        // The third row follows two that set the flag, so it also shows that a new battle clears
        // it.
        EXPECT_EQ(g_ArenaBattleData.m_bBPFromServer, c.fromServer);
    }
}
