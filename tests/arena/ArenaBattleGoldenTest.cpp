// Whole arena battles on the rules alone: three fixed battles pinned to
// their outcome, counters and report, and a run of seeded battles against
// both opponent strategies that must each end once, in time, with sane
// counters.

#include "ArenaRulesFixture.h"

#include "arena/ArenaResultLayer.h"
#include "zrserver/ArenaRoute.h"

#include <cmath>
#include <cstdio>
#include <sstream>

using namespace zrtest;

namespace {

// Every number the battle leaves: outcome, kings and each unit's counters.
std::string Summary(ArenaBattleRules& rules) {
    // Builds one text for the whole battle, so a single string comparison in the golden test
    // covers every number. The wording, spacing and order here are part of the pinned literals:
    // changing any of them means re-pinning all three summaries.
    std::ostringstream out;
    out << (rules.IsVictory() ? "victory" : "defeat") << " remain=" << g_ArenaBattleData.m_nRemainTime
        << " magic=" << g_ArenaBattleData.m_nMagicUseCount
        << " kings=" << rules.GetKing(ArenaSide::Player).battle_hp << "/"
        << rules.GetKing(ArenaSide::Enemy).battle_hp;
    for (ArenaSide side : {ArenaSide::Player, ArenaSide::Enemy})
        for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
            ArenaUnitRules* u = rules.GetUnit(side, i);
            // An empty slot leaves no line, which is why the third pinned battle goes from E1
            // straight to E3.
            if (!u)
                continue;
            const ZRCard* c = u->GetCard();
            // The line break comes before the unit, so the text ends without one, as the pinned
            // literals do.
            out << "\n"
                << (side == ArenaSide::Player ? "P" : "E") << i << " " << c->card_sq << " hp=" << c->battle_hp
                << " dealt=" << c->dmg_atk_magic << "/" << c->dmg_int_magic << "/" << c->dmg_attack
                << " taken=" << c->taken_atk_magic << "/" << c->taken_int_magic << "/" << c->taken_attack
                << " heal=" << c->heal_done;
        }
    return out.str();
}

// Counts the end as a listener sees it, separately from the rules' own GetEndCount; the seeded
// test wants both to be 1.
struct EndCounter : ArenaBattleListener {
    int ends = 0;
    void OnBattleEnd(bool) override { ++ends; }
};

// Serves both as a battle script and, in the seeded test, as input thrown at a battle that has
// already ended.
void CastAndMark(ArenaBattleRules& rules) {
    ArenaScripts::CastWhenReady(rules);
    ArenaScripts::MarkWeakest(rules);
}

void CastAndMind(ArenaBattleRules& rules) {
    ArenaScripts::CastWhenReady(rules);
    ArenaScripts::MindTheRows(rules);
}

} // namespace

// Replays three battles with a fixed key, seed and script and compares the complete result. A
// change to the draws, the order of actions or the arithmetic is likely to show up here first.
TEST(ArenaBattleGolden, ThreeFixedBattlesEndAsPinned) {
    struct Case {
        const char* what;
        const char* opponent;
        EARENA_BATTLE_KIND kind;
        const char* key;
        long seed;
        // nullptr stands for a player who gives no input at all.
        ArenaRulesWorld::Script script;
        // A useful check when re-pinning: what one side dealt equals what the other side's units
        // took. In the first battle E0's 25317 is 3399 + 4623 + 3806 + 6728 + 6761, and the
        // enemy's attacks, 778 + 656 + 484 + 499 + 290 = 2707, equal 798 + 1683 + 169 + 0 + 57.
        const char* summary;
        // Its last two fields repeat the summary's magic and remain values, so the two literals of
        // a case must be changed together.
        const char* body;
    } cases[] = {
        {"the aggressive opponent against a player who only watches", "9101", EARENA_BATTLE_KIND_LIST,
         "1767225600", 11, nullptr,
         "defeat remain=37 magic=11 kings=0/3000\n"
         "P0 1003 hp=0 dealt=0/0/662 taken=642/3399/798 heal=0\n"
         "P1 1012 hp=0 dealt=0/0/552 taken=0/4623/1683 heal=0\n"
         "P2 1023 hp=0 dealt=0/0/259 taken=0/3806/169 heal=0\n"
         "P3 1026 hp=0 dealt=0/0/132 taken=0/6728/0 heal=0\n"
         "P4 1008 hp=0 dealt=0/0/8 taken=0/6761/57 heal=0\n"
         "E0 1001 hp=2314 dealt=0/25317/778 taken=0/0/407 heal=0\n"
         "E1 1011 hp=2553 dealt=0/0/656 taken=0/0/103 heal=0\n"
         "E2 1002 hp=2289 dealt=0/0/484 taken=0/0/455 heal=0\n"
         "E3 1012 hp=2034 dealt=0/0/499 taken=0/0/320 heal=1192\n"
         "E4 1006 hp=1400 dealt=642/0/290 taken=0/0/328 heal=0",
         "fm_retno=e9bd0fc7137892039d1c818b8e00f97bcd7d2a1e&fm_magic_use_cnt=11&fm_battle_remain_time=37"},
        {"the defensive opponent against one who casts and marks", "9102", EARENA_BATTLE_KIND_LIST,
         "1767225601", 23, CastAndMark,
         "defeat remain=37 magic=17 kings=0/3400\n"
         "P0 1003 hp=0 dealt=0/0/458 taken=0/3580/150 heal=0\n"
         "P1 1012 hp=0 dealt=0/0/519 taken=0/1924/264 heal=4696\n"
         "P2 1023 hp=0 dealt=0/0/319 taken=0/2067/60 heal=0\n"
         "P3 1026 hp=0 dealt=0/0/142 taken=0/2889/311 heal=0\n"
         "P4 1008 hp=0 dealt=0/0/147 taken=0/0/1218 heal=0\n"
         "E0 1014 hp=2010 dealt=0/0/400 taken=0/0/102 heal=0\n"
         "E1 1015 hp=1710 dealt=0/0/410 taken=0/0/270 heal=0\n"
         "E2 1013 hp=2357 dealt=0/0/469 taken=0/0/63 heal=0\n"
         "E3 1037 hp=1601 dealt=0/0/284 taken=0/0/1150 heal=1079\n"
         "E4 1003 hp=2354 dealt=0/10460/440 taken=0/0/0 heal=0",
         "fm_retno=924813c951f45b7355f26c53fa2428b09b1b862c&fm_magic_use_cnt=17&fm_battle_remain_time=37"},
        {"an opponent without AI data in a ranking battle, against one who casts and minds the rows", "9103",
         EARENA_BATTLE_KIND_RANKING, "1767225602", 22, CastAndMind,
         "victory remain=30 magic=18 kings=2650/0\n"
         "P0 1003 hp=1723 dealt=0/0/403 taken=0/2410/15 heal=1708\n"
         "P1 1012 hp=0 dealt=0/0/129 taken=0/2187/433 heal=1870\n"
         "P2 1023 hp=2035 dealt=0/0/629 taken=0/0/85 heal=0\n"
         "P3 1026 hp=1255 dealt=0/4784/485 taken=0/0/325 heal=0\n"
         "P4 1008 hp=0 dealt=0/0/270 taken=0/975/456 heal=0\n"
         "E0 1021 hp=0 dealt=0/0/780 taken=0/2600/435 heal=504\n"
         "E1 1025 hp=0 dealt=0/5572/250 taken=0/1628/346 heal=0\n"
         "E3 1028 hp=0 dealt=0/0/284 taken=0/556/1135 heal=132",
         "fm_retno=df9cd3d56941226073f5c610fd40332635032e85&fm_magic_use_cnt=18&fm_battle_remain_time=30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so no battle starts from what the one before it left.
        ArenaRulesWorld w;
        w.LoadOpponent(c.opponent, "42", c.kind, c.key);
        // The rules work on the global battle data, so the opponent has to be loaded before they
        // are built and played.
        ArenaBattleRules rules(g_ArenaBattleData);
        w.Play(rules, c.seed, c.script);
        // An unfinished battle has no outcome to compare, and the assertion leaves the whole test,
        // so the cases after it do not run either.
        ASSERT_TRUE(rules.IsEnded());
        EXPECT_EQ(Summary(rules), c.summary);
        EXPECT_EQ(ArenaResultLayer::MakeReportBody(g_ArenaBattleData, rules.IsVictory()).str(), c.body);
        // The stand-in server computes the same token on its own.
        EXPECT_EQ(ArenaResultLayer::MakeToken(g_ArenaBattleData, rules.IsVictory()),
                  zrserver::arenaResultToken(c.key, rules.IsVictory()));
        // The outcome must be part of the token: the same battle data gives different tokens for a
        // win and a loss.
        EXPECT_NE(ArenaResultLayer::MakeToken(g_ArenaBattleData, true),
                  ArenaResultLayer::MakeToken(g_ArenaBattleData, false));
    }
}

// Checks rules that must hold whatever the seed, where the test above checks exact values. The
// numbers of a battle may change freely here as long as they stay within these bounds.
TEST(ArenaBattleGolden, SeededBattlesAgainstBothStrategiesEachEndOnceInTimeWithSaneCounters) {
    constexpr int kBattles = 50;
    // The clock shows 000 for one second before the time-out: 121 s at most.
    constexpr float kLongest = ArenaBattleRules::kClockStart + 1.0f + kArenaFrame;
    for (const char* opponent : {"9101", "9102"}) {
        int wins = 0;
        std::string type;
        // One world serves all seeds of an opponent, so every battle depends on LoadOpponent to
        // replace the data of the last one.
        ArenaRulesWorld w;
        for (long seed = 1; seed <= kBattles; ++seed) {
            SCOPED_TRACE(std::string(opponent) + " seed " + std::to_string(seed));
            w.LoadOpponent(opponent, "42");
            type = ArenaAI::s_n_ai_type;
            ArenaBattleRules rules(g_ArenaBattleData);
            EndCounter ends;
            // Set before the battle is played, or an end during Play would go uncounted.
            rules.SetListener(&ends);
            w.Play(rules, seed, [](ArenaBattleRules& r) {
                ArenaScripts::CastTheStrongest(r);
                ArenaScripts::MarkWeakest(r);
                ArenaScripts::MindTheRows(r);
            });
            ASSERT_TRUE(rules.IsEnded());
            // The bound is the full clock, the second at 000 and one frame of slack for the step
            // in which the end is noticed.
            EXPECT_LE(rules.GetEndTime(), kLongest);
            // Nothing ends it again: more frames, more inputs.
            for (int i = 0; i < 120; ++i) {
                // The later checks read the state after these 120 frames, so they also cover what
                // input after the end might have changed.
                CastAndMark(rules);
                rules.Step(kArenaFrame);
            }
            // A late hit on a king is the other way to an end. It goes to the player's king if
            // that still has HP and otherwise to the enemy's.
            rules.EnemyKingDamaged(rules.GetKing(ArenaSide::Player).battle_hp > 0
                                       ? &rules.GetKing(ArenaSide::Player)
                                       : &rules.GetKing(ArenaSide::Enemy));
            EXPECT_EQ(rules.GetEndCount(), 1);
            EXPECT_EQ(ends.ends, 1);
            EXPECT_GE(g_ArenaBattleData.m_nRemainTime, 0);
            EXPECT_LE(g_ArenaBattleData.m_nRemainTime, ArenaBattleRules::kClockStart);
            EXPECT_GE(g_ArenaBattleData.m_nMagicUseCount, 0);
            EXPECT_GE(rules.GetKing(ArenaSide::Player).battle_hp, 0);
            EXPECT_GE(rules.GetKing(ArenaSide::Enemy).battle_hp, 0);
            // A victory needs the enemy king at 0. A defeat needs the player's king at 0 or the
            // clock run out, so a time-out with both kings standing counts as lost.
            EXPECT_TRUE(rules.IsVictory() ? rules.GetKing(ArenaSide::Enemy).battle_hp == 0
                                          : rules.GetKing(ArenaSide::Player).battle_hp == 0 ||
                                                g_ArenaBattleData.m_nRemainTime == 0);
            for (ArenaSide side : {ArenaSide::Player, ArenaSide::Enemy})
                for (int i = 0; i < ArenaBattleRules::kSlots; ++i) {
                    ArenaUnitRules* u = rules.GetUnit(side, i);
                    if (!u)
                        continue;
                    const ZRCard* c = u->GetCard();
                    for (int counter : {c->dmg_atk_magic, c->dmg_int_magic, c->dmg_attack, c->taken_atk_magic,
                                        c->taken_int_magic, c->taken_attack, c->heal_done, c->battle_hp})
                        EXPECT_GE(counter, 0);
                    // One division by zero in a buff would leave an infinity or a NaN here and
                    // spread to every later hit.
                    for (float value : {c->battle_str, c->battle_int, c->battle_spd})
                        EXPECT_TRUE(std::isfinite(value));
                    // Healing and revival must stop at the unit's maximum.
                    EXPECT_LE(c->battle_hp, c->GetBattleMaxHP());
                }
            wins += rules.IsVictory() ? 1 : 0;
        }
        // The win rate is printed for balancing and not asserted: 30 wins would print as 60%.
        std::printf("arena AI %s (opponent %s): the scripted player won %d of %d (%.0f%%)\n", type.c_str(),
                    opponent, wins, kBattles, 100.0 * wins / kBattles);
    }
}
