// The arena battle's rules case by case: the clock, morale and kings, the
// marks, the rows, the casts and their hits, and the opponent AI's choices.

#include "ArenaRulesFixture.h"

#include "arena/ArenaAI_ATK_A.h"
#include "arena/ArenaAI_DEF_A.h"
#include "battle/BattleUtil.h"

#include <map>

using namespace zrtest;

namespace {

constexpr int kWater = 101;     // DEWAT, one opponent
constexpr int kFire3 = 102;     // DEFIR, three opponents
constexpr int kCutDown = 111;   // DECUD, every opponent at once
constexpr int kHeal = 112;      // DEHEL, one of the own side
constexpr int kDispel = 113;    // DEDSP, one opponent's buffs
constexpr int kSelfBuff = 114;  // DEBUF on the caster
constexpr int kParalysis = 117; // CCPRL, a status the arena does not show
// A side with no cards at all, since a magic number of 0 leaves its slot empty. Attacks against it
// have only the king left to hit.
const int kNone[5] = {0, 0, 0, 0, 0};

// Records what the rules report, in the order it comes, so a test can compare whole sequences and
// counts after the battle has run.
struct Events : ArenaBattleListener {
    std::vector<std::pair<int, std::vector<int>>> casts; // magic, target indexes
    // Keyed by whether the unit is the opponent's and by its index, so {false, 0} is the player's
    // unit in slot 0.
    std::map<std::pair<bool, int>, int> attacks;
    std::vector<std::pair<int, int>> marks; // side, index
    std::vector<int> ticks;
    int ends = 0;
    void OnMagicCast(const ArenaUnitRules&, const MAGIC_DATA& m, const std::vector<const ArenaUnitRules*>& t,
                     bool) override {
        // The units are reduced to their indexes while the call lasts, so a cast compares with a
        // plain list such as {0, 1} and no unit pointer is kept.
        std::vector<int> indexes;
        for (auto* u : t)
            indexes.push_back(u->GetUnitIndex());
        casts.emplace_back(m.magic_no, indexes);
    }
    void OnAttackStarted(const ArenaUnitRules& u) override { ++attacks[{u.IsEnemy(), u.GetUnitIndex()}]; }
    void OnMark(ArenaSide s, int i) override { marks.emplace_back(static_cast<int>(s), i); }
    void OnClockTick(int c) override { ticks.push_back(c); }
    void OnBattleEnd(bool) override { ++ends; }
};

// A pair of sides that cannot hurt each other: every attack interval is long.
void Calm(ArenaPlainBattle& b) {
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 5; ++i)
            if (ArenaUnitRules* u = b.rules->GetUnit(side ? ArenaSide::Enemy : ArenaSide::Player, i)) {
                // Speed is the number of seconds between two attacks, so 1000 lies far beyond the
                // 121 seconds a battle can last. The active value has to be reset afterwards to
                // take up the new base. Empty slots give no unit and are passed over.
                u->GetCard()->first_spd = 1000;
                u->GetCard()->ResetActiveSPD();
            }
}

} // namespace

TEST(ArenaRules, TheClockRunsOutAfterShowingZeroAndMoraleStopsAtTwelve) {
    // The database has to be open before the battle is built, because the cards need their magic
    // rows from it. That is why each test here declares it first.
    DatabaseWorld w;
    // A heal the AI keeps for when it is needed.
    const int one[5] = {kHeal, 0, 0, 0, 0};
    ArenaPlainBattle b(one, one);
    Calm(b);
    Events e;
    b.rules->SetListener(&e);
    b.rules->Start();
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Player), 3);
    // Morale starts at 3 and grows by one a second, so four seconds give 7. The extra 0.05 keeps
    // the check clear of the exact second, as the steps are fractions of it.
    b.Run(4.05f);
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Player), 7);
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Enemy), 7);
    // Growth alone would bring 7 to 27 in these twenty seconds; the cap holds it at 12.
    b.Run(20);
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Player), 12);
    // About 120.5 seconds have now passed. The clock already shows 0, but the battle goes on until
    // that last second is over, at 121.
    b.Run(96.4f);
    ASSERT_FALSE(b.rules->IsEnded());
    EXPECT_EQ(b.rules->GetClock(), 0);
    EXPECT_EQ(e.ticks.back(), 0);
    b.Run(0.6f);
    ASSERT_TRUE(b.rules->IsEnded());
    // Running out of time is a defeat for the player even though neither king was hurt.
    EXPECT_FALSE(b.rules->IsVictory());
    EXPECT_EQ(g_ArenaBattleData.m_nRemainTime, 0);
    EXPECT_NEAR(b.rules->GetEndTime(), 121.0f, kArenaFrame);
    // The start value of 120 is not reported as a tick. The ticks run from 119 down to 0, which
    // makes 120 of them, and entry 109 is 119 - 109 = 10.
    ASSERT_EQ(e.ticks.size(), 120u);
    EXPECT_EQ(e.ticks[109], 10) << "the red alert begins at 10";
}

TEST(ArenaRules, AKingHitToExactlyZeroEndsTheBattleOnceWithTheClockLeft) {
    DatabaseWorld w;
    for (bool playerKing : {true, false}) {
        SCOPED_TRACE(playerKing);
        const int one[5] = {kSelfBuff, 0, 0, 0, 0};
        ArenaPlainBattle b(one, one);
        Calm(b);
        Events e;
        b.rules->SetListener(&e);
        b.rules->Start();
        // Five whole seconds leave 120 - 5 = 115 on the clock, the value that has to stay frozen
        // from the end of the battle onwards.
        b.Run(5.1f);
        ZRCard& king = b.rules->GetKing(playerKing ? ArenaSide::Player : ArenaSide::Enemy);
        king.battle_hp = 1;
        // The two damage calls are named after the king that is hit, so the attacker passed in
        // comes from the other side.
        ZRCard* attacker = (playerKing ? b.Enemy(0) : b.Ally(0))->GetCard();
        if (playerKing)
            b.rules->AllyKingDamaged(attacker);
        else
            b.rules->EnemyKingDamaged(attacker);
        // The hit is larger than the single HP left, and the king's HP stops at 0 instead of going
        // negative.
        EXPECT_EQ(king.battle_hp, 0);
        ASSERT_TRUE(b.rules->IsEnded());
        EXPECT_EQ(b.rules->IsVictory(), !playerKing);
        EXPECT_EQ(g_ArenaBattleData.m_nRemainTime, 115);
        // Later hits and frames change nothing.
        b.rules->AllyKingDamaged(attacker);
        b.rules->EnemyKingDamaged(attacker);
        b.Run(200);
        // The listener's count and the rules' own count must both stay at one, or a screen that
        // listens would handle the same result twice.
        EXPECT_EQ(e.ends, 1);
        EXPECT_EQ(b.rules->GetEndCount(), 1);
        EXPECT_EQ(g_ArenaBattleData.m_nRemainTime, 115);
        EXPECT_EQ(b.rules->GetClock(), 115);
    }
}

TEST(ArenaRules, ATouchMarksAFrontRowOpponentAndASecondTouchUnmarksIt) {
    DatabaseWorld w;
    const int five[5] = {kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff};
    ArenaPlainBattle b(five, five);
    Calm(b);
    Events e;
    b.rules->SetListener(&e);
    b.rules->Start();
    // One opponent is dead and another is sent to the back row, which gives the two kinds of unit
    // that a touch must refuse. The two seconds that follow let the move finish.
    b.Enemy(3)->GetCard()->battle_hp = 0;
    b.Enemy(1)->evasionTarget();
    b.Run(2);
    ASSERT_FALSE(b.Enemy(1)->IsAttackPosition());
    EXPECT_FALSE(b.rules->TouchEnemy(3)) << "a dead unit";
    EXPECT_FALSE(b.rules->TouchEnemy(1)) << "a back-row unit";
    EXPECT_FALSE(b.rules->TouchEnemy(7));
    // The battle is built with an evasion of 0, so the AI does not pull the touched unit back and
    // the mark can be checked undisturbed.
    EXPECT_TRUE(b.rules->TouchEnemy(2));
    EXPECT_EQ(b.rules->GetPlayerTarget(), 2);
    EXPECT_EQ(b.rules->GetEnemy_Targeted(), b.Enemy(2));
    // Taking the mark off also counts as an accepted touch, so the result is true both times. Only
    // the target index tells the two apart, with -1 for no mark.
    EXPECT_TRUE(b.rules->TouchEnemy(2));
    EXPECT_EQ(b.rules->GetPlayerTarget(), -1);
    // A mark goes with its unit into the back row.
    b.rules->TouchEnemy(4);
    b.Enemy(4)->evasionTarget();
    b.Run(2);
    EXPECT_EQ(b.rules->GetPlayerTarget(), -1);
}

TEST(ArenaRules, PlayerRowsFollowHPButOnlyThePlayerMovesTheUnits) {
    DatabaseWorld w;
    const int one[5] = {kSelfBuff, kSelfBuff, 0, 0, 0};
    ArenaPlainBattle b(one, one);
    Calm(b);
    b.rules->Start();
    // The story's automatic-battle item does not reach the arena.
    ZRGameData::GetInst()->m_bBattleItem[3] = true;
    ArenaUnitRules* low = b.Ally(0);
    // 29 percent lies just under the 30 percent at which a unit counts as weak. The guide and the
    // state react to that, while the row stays as it was.
    low->GetCard()->battle_hp = static_cast<int>(low->GetCard()->GetBattleMaxHP() * 0.29);
    b.Run(2);
    EXPECT_TRUE(low->IsAttackPosition());
    EXPECT_TRUE(low->m_bRecoverGuide);
    EXPECT_EQ(low->GetState(), 3);
    ASSERT_TRUE(b.rules->MoveAllyDown(0));
    // The unit counts as out of the front row from the moment of the order, before its move is
    // over.
    EXPECT_FALSE(low->IsAttackPosition());
    EXPECT_FALSE(b.rules->MoveAllyUp(0)) << "a move under way ignores orders";
    const int before = low->GetCard()->battle_hp;
    const int max = low->GetCard()->GetBattleMaxHP();
    // Healing comes once a second, a twentieth of the maximum each time and rounded down to whole
    // HP. A maximum of 2000 would give 3 * 100 = 300 here. From 29 percent this reaches about 44,
    // still too low for the attack guide.
    b.Run(3.05f);
    EXPECT_EQ(low->GetCard()->battle_hp, before + 3 * (max / 20));
    EXPECT_EQ(low->GetCard()->heal_done, 3 * (max / 20));
    EXPECT_FALSE(low->m_bAttackGuide);
    // Ten more heals add about 50 percent, from 44 to 94, which passes the 70 percent mark. The
    // guide only advises, so the unit stays in the back row.
    b.Run(10);
    EXPECT_TRUE(low->m_bAttackGuide) << "above 70 percent";
    EXPECT_FALSE(low->IsAttackPosition());
    // A full unit in the back row heals nothing.
    ArenaUnitRules* full = b.Ally(1);
    b.rules->MoveAllyDown(1);
    b.Run(3);
    // Heals that would go over the maximum must not enter the card's healing total.
    EXPECT_EQ(full->GetCard()->heal_done, 0);
    // The game data is one shared instance, so the item is switched off again for whatever uses it
    // next.
    ZRGameData::GetInst()->m_bBattleItem[3] = false;
}

TEST(ArenaRules, AttacksComeAtTheCardsRateWhateverTheFrameRate) {
    DatabaseWorld w;
    int counts[2] = {};
    const float frames[2] = {1.3f / 30, 1.3f / 144};
    for (int f = 0; f < 2; ++f) {
        const int one[5] = {kSelfBuff, 0, 0, 0, 0};
        ArenaPlainBattle b(one, kNone);
        Events e;
        b.rules->SetListener(&e);
        b.Ally(0)->GetCard()->battle_spd = 0.7f;
        // With no opposing units the king takes the attacks, and this much HP keeps the battle
        // from ending before all of them are counted.
        b.rules->GetKing(ArenaSide::Enemy).battle_hp = 1000000;
        b.rules->Start();
        // Steps the rules directly, because Run has a fixed frame length and the length is what
        // varies here.
        for (float t = 0; t < 14.0f; t += frames[f])
            b.rules->Step(frames[f]);
        counts[f] = e.attacks[{false, 0}];
    }
    EXPECT_EQ(counts[0], 20);
    EXPECT_EQ(counts[1], 20);
}

TEST(ArenaRules, EachTargetCodeReachesItsUnits) {
    DatabaseWorld w;
    struct {
        const char* what;
        int magic;
        int target;
        bool backRow;
        // The indexes the cast must report, in ascending order. Neighbours beyond either end are
        // left out without wrapping round, and so are those in the back row for the three-target
        // magic. An empty list still means a cast that is paid for and counted.
        std::vector<int> reached;
    } cases[] = {
        {"three around index 0", kFire3, 0, false, {0, 1}},
        {"three around index 4", kFire3, 4, false, {3, 4}},
        {"three around index 2 with 1 in the back", kFire3, 2, true, {2, 3}},
        {"one at a unit that left the front", kWater, 1, true, {}},
        {"the player's sweep reaches the back row", kCutDown, 0, true, {0, 1, 2, 3, 4}},
        {"one of the own side", kHeal, 3, false, {3}},
        {"a status: cast and paid, nothing lands", kParalysis, 2, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 0 carries the magic under test; the other units only fill the side so that there is
        // something to reach.
        const int mine[5] = {c.magic, kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff};
        const int five[5] = {kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff};
        ArenaPlainBattle b(mine, five);
        Calm(b);
        Events e;
        b.rules->SetListener(&e);
        b.rules->Start();
        if (c.backRow) {
            b.Enemy(1)->evasionTarget();
            b.Run(1.5f);
            ASSERT_FALSE(b.Enemy(1)->IsAttackPosition());
        }
        // Full morale covers the cost and makes the expected rest exactly 12 minus that cost. No
        // frame is stepped between here and the checks, so nothing grows back.
        b.rules->SetMorale(ArenaSide::Player, 12);
        const int cost = b.Ally(0)->GetMagicData().magic_moral;
        // The count is compared as a difference, so casts made during the run above do not disturb
        // it.
        const int used = b.rules->GetMagicUseCount();
        b.rules->AllyMagic(0, c.target);
        ASSERT_FALSE(e.casts.empty());
        EXPECT_EQ(e.casts.back().second, c.reached);
        EXPECT_EQ(b.rules->GetMorale(ArenaSide::Player), 12 - cost);
        EXPECT_EQ(b.rules->GetMagicUseCount(), used + 1);
    }
}

TEST(ArenaRules, TheOpponentsSweepReachesOnlyTheFrontRow) {
    DatabaseWorld w;
    const int five[5] = {kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff};
    const int theirs[5] = {kCutDown, 0, 0, 0, 0};
    ArenaPlainBattle b(five, theirs);
    Calm(b);
    Events e;
    b.rules->SetListener(&e);
    b.rules->Start();
    // No frame runs between this order and the opponent's cast. Unit 2 is therefore spared as soon
    // as its retreat begins, not when it arrives.
    b.rules->MoveAllyDown(2);
    b.rules->EnemyMagic(0, 0);
    ASSERT_EQ(e.casts.size(), 1u);
    EXPECT_EQ(e.casts[0].second, (std::vector<int>{0, 1, 3, 4}));
}

TEST(ArenaRules, EveryHitLandsItsOwnMagicWhateverTheOrderTheyArrive) {
    DatabaseWorld w;
    // Water is cast first but lands after the heal cast after it.
    const int mine[5] = {kWater, kHeal, 0, 0, 0};
    const int theirs[5] = {kHeal, 0, 0, 0, 0};
    ArenaPlainBattle b(mine, theirs);
    Calm(b);
    b.rules->Start();
    // Both casts are paid from one store of morale with no time for it to grow in between, so it
    // is filled first.
    b.rules->SetMorale(ArenaSide::Player, 12);
    ZRCard* target = b.Enemy(0)->GetCard();
    target->battle_hp = target->GetBattleMaxHP() - 100;
    b.rules->AllyMagic(0, 0);
    b.rules->AllyMagic(1, 1);
    // A paralysis of the opponent's on the same unit would have left a stale entry.
    b.Run(3);
    EXPECT_GT(b.Ally(0)->GetCard()->dmg_int_magic, 0) << "the water hurt";
    // The damage is booked on both cards, dealt on one and taken on the other. The two sums agree
    // only if the hit was worked out with the water's own data.
    EXPECT_EQ(target->taken_int_magic, b.Ally(0)->GetCard()->dmg_int_magic);
    EXPECT_GT(b.Ally(1)->GetCard()->heal_done, 0) << "the heal healed its own unit";
    EXPECT_EQ(b.Ally(1)->GetCard()->battle_hp, b.Ally(1)->GetCard()->GetBattleMaxHP());
}

TEST(ArenaRules, AnOpponentCasterThatFallsDuringItsCastNeitherCastsNorPays) {
    DatabaseWorld w;
    const int mine[5] = {kSelfBuff, 0, 0, 0, 0};
    const int theirs[5] = {kWater, kSelfBuff, 0, 0, 0};
    ArenaPlainBattle b(mine, theirs);
    Calm(b);
    Events e;
    b.rules->SetListener(&e);
    b.rules->Start();
    b.rules->SetMorale(ArenaSide::Enemy, 12);
    ArenaUnitRules* caster = b.Enemy(0);
    caster->SettingMagic(0);
    // The opponent's cost is taken when the order is given, while the cast itself is still under
    // way.
    EXPECT_TRUE(caster->getMagicCasting());
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Enemy), 12 - caster->GetMagicData().magic_moral);
    // A second order while the first runs is ignored.
    caster->SettingMagic(0);
    // The morale is unchanged from the first check, so the ignored order took no second payment.
    EXPECT_EQ(b.rules->GetMorale(ArenaSide::Enemy), 12 - caster->GetMagicData().magic_moral);
    // Far more damage than a card has HP, so the caster is dead before any frame can complete its
    // cast.
    caster->ReduceHP(1000000);
    b.Run(1);
    EXPECT_TRUE(e.casts.empty());
    EXPECT_EQ(b.rules->GetMagicUseCount(), 0);
    // The dead unit's pending AI order does not fire either.
    ArenaUnitRules* other = b.Enemy(1);
    // An order through the AI first waits as a pending cast, a different stage from the running
    // cast above. It needs its own check that death clears it.
    b.rules->GetAI()->UseMagic(other, 0);
    EXPECT_TRUE(other->IsCastPending());
    other->ReduceHP(1000000);
    b.Run(2);
    EXPECT_TRUE(e.casts.empty());
}

// A draw has 101 outcomes, 0 to 100, so even a quality of 100 percent leaves one that misplays. In
// 2020 draws that makes about 2020 / 101 = 20, and the limits of 1 and 40 leave room for chance. A
// quality of 0 misplays every time.
TEST(ArenaRules, TheAIsDrawsMisplayAndEvadeByItsPercentsWithOneInAHundredAndOneLeft) {
    DatabaseWorld w;
    struct {
        int good, evasion;
        int slipsLow, slipsHigh, evadesLow, evadesHigh;
    } cases[] = {
        {100, 0, 1, 40, 0, 0}, // 1 in 101 of 2020 misplays; never evades
        {0, 100, 2020, 2020, 1, 2020},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.good);
        const int five[5] = {kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff, kSelfBuff};
        ArenaPlainBattle b(five, five, "ATK_A", c.good, c.evasion);
        Calm(b);
        b.rules->Start();
        int slips = 0;
        for (int i = 0; i < 2020; ++i)
            slips += b.rules->GetAI()->MagicSlip() ? 1 : 0;
        EXPECT_GE(slips, c.slipsLow);
        EXPECT_LE(slips, c.slipsHigh);
        int evades = 0;
        for (int i = 0; i < 2020; ++i) {
            b.rules->TouchEnemy(2);
            // Read straight after the touch, because the AI decides on evading within that call
            // and no frame is stepped in this loop.
            const bool moving = b.Enemy(2)->IsMoving();
            evades += moving ? 1 : 0;
            // A mark that stays would turn the next touch into an unmarking. It is removed so that
            // each round starts with a fresh mark.
            if (b.rules->GetPlayerTarget() == 2)
                b.rules->TouchEnemy(2);
            if (moving)
                break;
        }
        // The loop stops at the first evasion, since a unit on its way back can no longer be
        // marked.
        EXPECT_GE(evades, c.evadesLow);
        EXPECT_LE(evades, c.evadesHigh);
    }
}

TEST(ArenaRules, WhenTheWholeSideRetreatedTheLeastDamagingComesForward) {
    DatabaseWorld w;
    for (const char* type : {"ATK_A", "DEF_A"}) {
        SCOPED_TRACE(type);
        // Magics neither side's AI casts here: nothing else moves the units.
        const int mine[5] = {kHeal, 0, 0, 0, 0};
        const int theirs[5] = {kDispel, kDispel, 0, 0, 0};
        ArenaPlainBattle b(mine, theirs, type);
        Calm(b);
        b.rules->Start();
        // Half their HP: neither retreating nor coming back by themselves.
        for (int i : {0, 1})
            b.Enemy(i)->GetCard()->battle_hp = b.Enemy(i)->GetCard()->GetBattleMaxHP() / 2;
        // Unit 0 now has 500 damage to its name and unit 1 none, so unit 1 is the one to be sent
        // forward. The calmed units do not attack, so this order cannot change during the test.
        b.Enemy(0)->GetCard()->dmg_attack = 500;
        b.Enemy(0)->evasionTarget();
        b.Enemy(1)->evasionTarget();
        b.Run(1.5f);
        // Checked after 1.5 seconds, when both retreats are done but the AI has not yet sent
        // anyone forward.
        ASSERT_EQ(b.rules->GetAI()->GetBackRowCount(), 2);
        b.Run(2.0f);
        EXPECT_FALSE(b.Enemy(0)->IsAttackPosition());
        EXPECT_TRUE(b.Enemy(1)->IsAttackPosition());
        EXPECT_EQ(b.Enemy(1)->GetState(), 5);
        EXPECT_EQ(b.rules->GetAI()->GetBackRowCount(), 1);
        if (std::string(type) == "DEF_A") {
            // Held until another unit stands in front, then free to retreat.
            b.Enemy(0)->MoveToUpperPosition();
            b.Run(2.0f);
            EXPECT_EQ(b.Enemy(1)->GetState(), 4);
        }
    }
}

TEST(ArenaRules, TheDefensiveAIDispelsOneOrThreeBuffedUnitsButNotTwo) {
    DatabaseWorld w;
    for (int buffed : {1, 2, 3}) {
        SCOPED_TRACE(buffed);
        const int mine[5] = {kSelfBuff, kSelfBuff, kSelfBuff, 0, 0};
        const int theirs[5] = {kDispel, 0, 0, 0, 0};
        ArenaPlainBattle b(mine, theirs, "DEF_A");
        Calm(b);
        Events e;
        b.rules->SetListener(&e);
        b.rules->Start();
        // Up to three buffs are cast in a row without a frame between them, so the player's morale
        // is filled beforehand.
        b.rules->SetMorale(ArenaSide::Player, 12);
        for (int i = 0; i < buffed; ++i)
            b.rules->AllyMagic(i, 0);
        // The AI notices the buffs while the battle is stepped, so a few frames must pass before
        // its watch can be on.
        b.Run(0.1f);
        // The cast is valid only because the battle was built with the type DEF_A.
        auto* ai = static_cast<ArenaAI_DEF_A*>(b.rules->GetAI());
        ASSERT_TRUE(ai->IsBuffDispelWatch());
        // With full morale, a missing cast in the case of two buffed units comes from the AI's
        // choice and not from the price.
        b.rules->SetMorale(ArenaSide::Enemy, 12);
        ai->CheckAllyBuff();
        EXPECT_EQ(b.Enemy(0)->IsCastPending(), buffed != 2);
    }
}
