// Status flags and their rules on a unit: which statuses stop attacks, moves
// and casting, how two buffs of one status share the flag, fear's row swaps,
// knock-back, the damage-over-time counters and which magics leave a buff.

#include "BattleUnitFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::Magic;
using zrtest::UnitWorld;

class Status : public UnitWorld {};

// One magic number serves every case, so the buffs must be gone before the next case begins. The
// checks after RemoveAllBuffs prove that the flag is cleared and that all three abilities return.
TEST_F(Status, EachStatusStopsWhatItShould) {
    struct {
        const char* code;
        bool attack, move, cast;
    } cases[] = {
        {"CSZMB", true, true, true},    {"CCPRL", false, false, true}, {"CCSLC", true, true, false},
        {"CCSTU", false, false, false}, {"CCBLD", true, true, true},   {"CCSLP", false, false, false},
        {"CCWPB", false, true, true},   {"CCCNF", true, false, false}, {"CCFER", false, false, false},
        {"CCKNB", true, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        MAGIC_DATA m = Magic(960, c.code, "3");
        // With no delay the magic lands within a frame, leaving nearly all of its 3 s to run
        // during the checks.
        Cast(m, caster.get(), 0);
        EXPECT_TRUE(unit->GetStatus()->getStatus(m.MagicType));
        EXPECT_EQ(unit->isNormalAttackPossible(), c.attack);
        EXPECT_EQ(unit->isMovePositionPossible(), c.move);
        EXPECT_EQ(unit->isMagicCastingPossible(), c.cast);
        unit->RemoveAllBuffs();
        EXPECT_FALSE(unit->GetStatus()->getStatus(m.MagicType));
        EXPECT_TRUE(unit->isNormalAttackPossible());
        EXPECT_TRUE(unit->isMovePositionPossible());
        EXPECT_TRUE(unit->isMagicCastingPossible());
    }
}

TEST_F(Status, ADeadUnitCanAlwaysBeMoved) {
    Cast(Magic(961, "CCSTU", "10"), caster.get(), 0);
    ASSERT_FALSE(unit->isMovePositionPossible());
    // Writing the HP directly skips the clearing that Damaged does on death, so the stun is still
    // on the unit and only its being dead can allow the move.
    target->battle_hp = 0;
    EXPECT_TRUE(unit->isMovePositionPossible());
}

TEST_F(Status, TwoBuffsOfOneStatusShareItsFlag) {
    Cast(Magic(962, "CCPRL", "2"), caster.get(), 0);
    // A different magic number is needed for a second buff; the same number cast twice leaves one.
    Cast(Magic(963, "CCPRL", "4"), caster.get(), 0);
    ASSERT_EQ(unit->GetBuffs().size(), 2u);
    // The first one's end clears the flag; the recomputation in that frame sets it again.
    w.advance(2.1f);
    EXPECT_EQ(unit->GetBuffs().size(), 1u);
    EXPECT_TRUE(unit->GetStatus()->getStatus(MAGICTYPE_CCPRL));
    // About 4.1 s have now passed since the second cast, beyond its 4 s, so no buff is left to set
    // the flag again.
    w.advance(2.0f);
    EXPECT_TRUE(unit->GetBuffs().empty());
    EXPECT_FALSE(unit->GetStatus()->getStatus(MAGICTYPE_CCPRL));
}

TEST_F(Status, FearSwapsTheRowEverySecondWhileItLasts) {
    // A length of 2.5 s leaves room for swaps at 1 s and 2 s but not for a third at 3 s. The
    // checks fall at about 0.5, 1.1, 2.1 and 2.7 s, clear of each change.
    Cast(Magic(964, "CCFER", "2.5"), caster.get(), 0);
    ASSERT_TRUE(unit->IsAttackPosition());
    w.advance(0.5f);
    EXPECT_TRUE(unit->GetStatus()->isFearRunning());
    EXPECT_GT(unit->GetShockShake()->GetTimeLeft(), 0);
    w.advance(0.6f);
    EXPECT_FALSE(unit->IsAttackPosition());
    w.advance(1.0f);
    EXPECT_TRUE(unit->IsAttackPosition());
    EXPECT_EQ(unit->moves, (std::vector<std::string>{"down!", "up!"}));
    // After the end the routine stops and nothing moves any more.
    w.advance(0.6f);
    EXPECT_FALSE(unit->GetStatus()->isFearRunning());
    EXPECT_FLOAT_EQ(unit->GetStatus()->getFearTimer(), 0);
    // Two more seconds would show at least one further swap if the routine were still running.
    w.advance(2.0f);
    EXPECT_EQ(unit->moves.size(), 2u);
    // The shake must leave the card node where it found it, or the picture would stay shifted.
    EXPECT_EQ(unit->GetCardNode()->getPosition(), gx::Point(0, 0));
}

TEST_F(Status, KnockBackShakesAndSendsTheUnitBack) {
    Cast(Magic(965, "CCKNB", "3"), caster.get(), 0);
    EXPECT_FALSE(unit->IsAttackPosition());
    ASSERT_FALSE(unit->moves.empty());
    EXPECT_EQ(unit->moves[0], "down!");
    // The tolerance allows for the time that may already have run off the 0.3 s shake in the
    // landing frame.
    EXPECT_NEAR(unit->GetShockShake()->GetTimeLeft(), 0.3f, 0.02f);
    w.advance(0.1f);
    EXPECT_NE(unit->GetCardNode()->getPosition(), gx::Point(0, 0));
    // Half a second after the landing the shake is over and the offset must be undone.
    w.advance(0.4f);
    EXPECT_EQ(unit->GetCardNode()->getPosition(), gx::Point(0, 0));
}

TEST_F(Status, CountersNeverGoBelowZero) {
    BattleUnitStatus* s = unit->GetStatus();
    // Removing from an empty counter must leave 0; at -1 the next wound would only bring it back
    // to 0 and go uncounted.
    s->removeStatus(MAGICTYPE_DTFIR);
    EXPECT_EQ(s->getCounter(MAGICTYPE_DTFIR), 0);
    s->setStatus(MAGICTYPE_DTFIR);
    s->setStatus(MAGICTYPE_DTFIR);
    // The counter stacks: two sets and one removal leave 1.
    s->removeStatus(MAGICTYPE_DTFIR);
    EXPECT_EQ(s->getCounter(MAGICTYPE_DTFIR), 1);
    // Types outside the statuses change nothing.
    s->setStatus(MAGICTYPE_DEFIR);
    s->setStatus(99);
    s->removeStatus(-1);
    EXPECT_FALSE(s->getStatus(99));
    EXPECT_EQ(s->getCounter(99), 0);
}

TEST_F(Status, EachMagicKindReadsItsOwnCounter) {
    BattleUnitStatus* s = unit->GetStatus();
    // Counter n + 1 on each damage-over-time type, to tell them apart.
    for (int t = MAGICTYPE_DTFIR; t <= MAGICTYPE_DTHEL; ++t)
        for (int i = 0; i <= t - MAGICTYPE_DTFIR; ++i)
            s->setStatus(t);
    struct {
        int kind, counter;
    } cases[] = {
        {MAGICTYPE_DEWAT, MAGICTYPE_DTWAT}, {MAGICTYPE_DEFIR, MAGICTYPE_DTFIR},
        {MAGICTYPE_DETHU, MAGICTYPE_DTTHU}, {MAGICTYPE_DEPSN, MAGICTYPE_DTPSN},
        {MAGICTYPE_DESTN, MAGICTYPE_DTSTN}, {MAGICTYPE_DTRID, MAGICTYPE_DTRID},
        {MAGICTYPE_DTARC, MAGICTYPE_DTARC}, {MAGICTYPE_DTLAN, MAGICTYPE_DTLAN},
        {MAGICTYPE_DTPHS, MAGICTYPE_DTPHS}, {MAGICTYPE_DTHEL, MAGICTYPE_DTHEL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(s->getDotCount(c.kind), c.counter - MAGICTYPE_DTFIR + 1);
    }
    // DTFIR and DTPSN hold stacks of their own here yet read 0 as kinds: those stacks are read
    // through DEFIR and DEPSN. Kinds outside the range read 0 as well.
    for (int kind :
         {int(MAGICTYPE_DESWD), int(MAGICTYPE_DEBUF), int(MAGICTYPE_DTFIR), int(MAGICTYPE_DTPSN), -1, 40})
        EXPECT_EQ(s->getDotCount(kind), 0) << kind;
}

TEST_F(Status, OnlyTimedKindsLeaveABuff) {
    for (int type = 0; type < MAGICTYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        MAGIC_DATA m;
        m.magic_no = 970 + type;
        m.magic_battle_no = 970 + type;
        m.MagicType = type;
        BuffObject* buff = BuffObject::Create(&m, 3, unit);
        // Poison is the one kind below DEBUF that leaves a buff; from DEBUF upwards every type
        // does.
        bool timed = type == MAGICTYPE_DEPSN || type >= MAGICTYPE_DEBUF;
        EXPECT_EQ(buff != nullptr, timed);
        if (!buff)
            continue;
        EXPECT_EQ(buff->IsTicking(), type == MAGICTYPE_DEPSN || type >= MAGICTYPE_DTFIR);
        EXPECT_EQ(buff->IsStatusKind(), type != MAGICTYPE_DEBUF && type != MAGICTYPE_DEDBF);
        EXPECT_EQ(buff->IsHealOverTime(), type == MAGICTYPE_DTHEL);
        // This buff was made directly and not by a landing magic, so the test clears its icons
        // itself before the next type.
        buff->RemoveIcons();
    }
    // Stone is instant: its magic lands without leaving anything.
    Cast(Magic(999, "DESTN", "", "INT*1"), caster.get(), 0);
    EXPECT_TRUE(unit->GetBuffs().empty());
}

TEST_F(Status, AStatusMagicWithADurationLeavesItsBuffOnce) {
    // The duration is a formula on the caster: INT 200 / 100 gives 2 s.
    MAGIC_DATA silence = Magic(966, "CCSLC", "INT/100");
    Cast(silence, caster.get(), 0);
    // Casting the same magic number again must not add a second buff.
    Cast(silence, caster.get(), 0);
    ASSERT_EQ(unit->GetBuffs().size(), 1u);
    EXPECT_FLOAT_EQ(unit->GetBuffs()[0]->GetDuration(), 2);
}

TEST_F(Status, TheNewBuffSoundStageMovesOn) {
    layer->SetCounter(2);
    Cast(Magic(967, "CCBLD", "3"), caster.get(), 0);
    EXPECT_EQ(layer->GetCounter(), 3);
    // The second buff is new too, but the counter stays at 3 instead of moving on to 4.
    Cast(Magic(968, "CCCNF", "3"), caster.get(), 0);
    EXPECT_EQ(layer->GetCounter(), 3);
}

} // namespace
