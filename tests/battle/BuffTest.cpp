// Buffs on a unit: stats follow the buffs in order and come back when they
// end, a second cast restarts instead of stacking, icons blink in the last
// seconds, damage and healing over time tick once a second until the end,
// dispels take the right side's buffs, and a unit that leaves takes its
// buffs along.

#include "BattleUnitFixture.h"

#include "DatabaseWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::CardRef;
using zrtest::Magic;
using zrtest::StatMagic;
using zrtest::TestUnit;
using zrtest::UnitWorld;

class Buffs : public UnitWorld {};

TEST_F(Buffs, StatsFollowTheBuffAndComeBackAfterIt) {
    // Target: STR 200, INT 100, SPD 2.
    struct {
        const char* what;
        MAGIC_DATA magic;
        float str, intel, spd;
        bool buff, debuff;
    } cases[] = {
        {"attack up", StatMagic(920, "DEBUF", "4", "ATK*1.2", "", ""), 240, 100, 2, true, false},
        {"intelligence down", StatMagic(921, "DEDBF", "4", "", "INT*0.8", ""), 200, 80, 2, false, true},
        {"slower", StatMagic(922, "DEDBF", "4", "", "", "SPD*1.5"), 200, 100, 3, false, true},
        {"all three", StatMagic(923, "DEBUF", "4", "ATK+10", "INT+5", "SPD-0.5"), 210, 105, 1.5f, true,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cast(c.magic, caster.get(), 0);
        EXPECT_FLOAT_EQ(target->battle_str, c.str);
        EXPECT_FLOAT_EQ(target->battle_int, c.intel);
        EXPECT_FLOAT_EQ(target->battle_spd, c.spd);
        EXPECT_EQ(unit->isAppliedBuff(), c.buff);
        EXPECT_EQ(unit->isAppliedDebuff(), c.debuff);
        EXPECT_TRUE(unit->isAppliedMagic(c.magic.magic_battle_no));
        EXPECT_EQ(unit->GetDebuffEffect()->IsOverlayVisible(), c.debuff);
        w.advance(4.1f);
        EXPECT_FALSE(unit->isAppliedMagic(c.magic.magic_battle_no));
        EXPECT_FLOAT_EQ(target->battle_str, 200);
        EXPECT_FLOAT_EQ(target->battle_int, 100);
        EXPECT_FLOAT_EQ(target->battle_spd, 2);
        EXPECT_FALSE(unit->GetDebuffEffect()->IsOverlayVisible());
    }
}

TEST_F(Buffs, EachBuffWorksOnWhatTheEarlierOnesLeft) {
    Cast(StatMagic(924, "DEBUF", "10", "ATK*2", "", ""), caster.get(), 0);
    Cast(StatMagic(925, "DEBUF", "5", "ATK+10", "", ""), caster.get(), 0);
    EXPECT_FLOAT_EQ(target->battle_str, 410);
    w.advance(5.1f);
    EXPECT_FLOAT_EQ(target->battle_str, 400);
}

TEST_F(Buffs, DurationsComeFromTheCastersIntelligence) {
    // Caster INT 200: 200 / 50 = 4 s.
    Cast(StatMagic(926, "DEBUF", "INT/50", "ATK*2", "", ""), caster.get(), 0);
    ASSERT_NE(Buff(926), nullptr);
    EXPECT_FLOAT_EQ(Buff(926)->GetDuration(), 4);
}

TEST_F(Buffs, ASecondCastRestartsTheBuff) {
    MAGIC_DATA up = StatMagic(927, "DEBUF", "5", "ATK*1.5", "", "");
    Cast(up, caster.get(), 0);
    w.advance(3.0f);
    Cast(up, caster.get(), 0);
    EXPECT_EQ(unit->GetBuffs().size(), 1u);
    EXPECT_FLOAT_EQ(target->battle_str, 300);
    w.advance(3.0f);
    EXPECT_TRUE(unit->isAppliedMagic(927));
    w.advance(2.1f);
    EXPECT_FALSE(unit->isAppliedMagic(927));
}

TEST_F(Buffs, IconsBlinkInTheLastThreeSeconds) {
    Cast(StatMagic(928, "DEBUF", "5", "ATK*1.2", "", ""), caster.get(), 0);
    BuffObject* buff = Buff(928);
    ASSERT_NE(buff, nullptr);
    BuffIcon* icons = buff->GetIcons();
    ASSERT_EQ(icons->GetIconCount(), 1);
    gx::Sprite* icon = icons->GetStatIcons()[0];
    w.advance(1.9f);
    EXPECT_FALSE(icons->IsBlink());
    w.advance(0.2f);
    EXPECT_TRUE(icons->IsBlink());
    // Hidden and shown by turns, 0.15 s each.
    int hidden = 0, shown = 0;
    for (int i = 0; i < 36; ++i) {
        w.step();
        (icon->isVisible() ? shown : hidden) += 1;
    }
    EXPECT_GT(hidden, 12);
    EXPECT_GT(shown, 12);
    // A restart with more than three seconds stops the blinking.
    buff->ResetDuration(8);
    EXPECT_FALSE(icons->IsBlink());
    w.advance(0.5f);
    EXPECT_TRUE(icon->isVisible());
    w.advance(4.6f);
    EXPECT_TRUE(icons->IsBlink());
    // A restart within the last three seconds keeps it.
    buff->ResetDuration(2);
    EXPECT_TRUE(icons->IsBlink());
}

TEST_F(Buffs, IconsGoWithTheirBuff) {
    Cast(StatMagic(929, "DEBUF", "2", "ATK*1.2", "INT*1.2", ""), caster.get(), 0);
    Cast(Magic(930, "CCSLC", "2"), caster.get(), 0);
    gx::Node* card = unit->GetCardNode();
    size_t before = card->getChildrenCount();
    std::vector<gx::Sprite*> icons = Buff(929)->GetIcons()->GetStatIcons();
    icons.push_back(Buff(930)->GetIcons()->GetStatusIcons()[0]);
    for (gx::Sprite* icon : icons)
        EXPECT_EQ(icon->getParent(), card);
    w.advance(2.1f);
    EXPECT_TRUE(unit->GetBuffs().empty());
    EXPECT_EQ(card->getChildrenCount(), before - icons.size());
    EXPECT_EQ(unit->GetCardSprite()->getColor(), gx::Color3B(255, 255, 255));
}

class OverTime : public UnitWorld {};

TEST_F(OverTime, DamageTicksOnceASecondUntilTheEnd) {
    // Fire over 5 s by INT 200 on cavalry: 200 x 0.5 / 5 = 20 a tick.
    Cast(Magic(931, "DTFIR", "5", "INT*1"), caster.get(), 0);
    BuffObject* dot = Buff(931);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetTickAmount(), 20);
    EXPECT_EQ(dot->GetCasterCard(), caster.get());
    w.advance(0.9f);
    EXPECT_EQ(target->battle_hp, 1000);
    int expected = 1000;
    for (int second = 1; second <= 4; ++second) {
        SCOPED_TRACE(second);
        w.advance(1.02f);
        expected -= 20;
        EXPECT_EQ(target->battle_hp, expected);
        EXPECT_EQ(LastNumber()->GetNumberColour(), BattleUnit::kColourMagic);
    }
    // The fifth tick would fall after the end.
    w.advance(3.0f);
    EXPECT_EQ(target->battle_hp, 920);
    EXPECT_FALSE(unit->isAppliedMagic(931));
    // The caster's INT damage and the target's damage taken over time.
    EXPECT_EQ(caster->dmg_int_magic, 80);
    EXPECT_EQ(target->taken_int_magic, 80);
}

TEST_F(OverTime, ATickDueInTheLastFrameIsNotDealt) {
    struct {
        const char* duration;
        float frame;
        int hp;
    } cases[] = {
        {"1", 1.5f, 1000}, // due and expired in the same frame
        {"2", 1.5f, 980},  // due, still running
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.duration);
        target->battle_hp = 1000;
        Cast(Magic(932, "DTFIR", c.duration, "INT*0.2"), caster.get(), 0);
        ASSERT_NE(Buff(932), nullptr);
        Buff(932)->SetTickAmount(20);
        unit->UpdateBuffTimers(c.frame);
        EXPECT_EQ(target->battle_hp, c.hp);
        unit->RemoveAllBuffs();
    }
}

TEST_F(OverTime, HealingOverTimeHealsAndCountsForTheCaster) {
    // INT 200 x 2 over 4 s: 100 a tick.
    target->battle_hp = 500;
    Cast(Magic(933, "DTHEL", "4", "", "INT*2", "DBASE"), caster.get(), 0);
    ASSERT_NE(Buff(933), nullptr);
    EXPECT_EQ(Buff(933)->GetTickAmount(), 100);
    // Not healed at once: the heal comes by the tick.
    EXPECT_EQ(target->battle_hp, 500);
    w.advance(1.05f);
    EXPECT_EQ(target->battle_hp, 600);
    EXPECT_EQ(LastNumber()->GetNumberColour(), BattleUnit::kColourHeal);
    EXPECT_EQ(caster->heal_done, 100);
    w.advance(5.0f);
    EXPECT_EQ(target->battle_hp, 800);
}

TEST_F(OverTime, ADurationWithoutALeadingNumberDealsNothing) {
    zrtest::CapturedLog log;
    Cast(Magic(934, "DTFIR", "INT/40", "INT*1"), caster.get(), 0);
    ASSERT_NE(Buff(934), nullptr);
    EXPECT_EQ(Buff(934)->GetTickAmount(), 0);
    w.advance(2.1f);
    EXPECT_EQ(target->battle_hp, 1000);
    EXPECT_TRUE(log.contains("934"));
}

TEST_F(OverTime, TheDamageCounterCountsEveryRecomputation) {
    Cast(Magic(935, "DTWAT", "10", "INT*1"), caster.get(), 0);
    EXPECT_EQ(unit->GetStatus()->getCounter(MAGICTYPE_DTWAT), 1);
    EXPECT_EQ(unit->GetStatus()->getDotCount(MAGICTYPE_DEWAT), 1);
    Cast(StatMagic(936, "DEBUF", "3", "ATK*1.1", "", ""), caster.get(), 0);
    EXPECT_EQ(unit->GetStatus()->getCounter(MAGICTYPE_DTWAT), 2);
    // The stat buff's end recomputes once more; the water's end takes one off.
    w.advance(3.1f);
    EXPECT_EQ(unit->GetStatus()->getCounter(MAGICTYPE_DTWAT), 3);
    w.advance(7.0f);
    EXPECT_EQ(unit->GetStatus()->getCounter(MAGICTYPE_DTWAT), 2);
    unit->GetStatus()->initDotCounter();
    EXPECT_EQ(unit->GetStatus()->getCounter(MAGICTYPE_DTWAT), 0);
}

class Dispel : public UnitWorld {};

TEST_F(Dispel, EachSideTakesAwayWhatTheOtherLeft) {
    struct {
        const char* target;
        std::vector<int> left; // magic numbers still on the unit
    } cases[] = {
        {"DBASE", {940, 944}},      // own side: debuffs and wounds go
        {"DBEST", {941, 942, 943}}, // other side: buffs and healing go
        {"DBPLA", {940, 941, 942, 943, 944}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.target);
        unit->RemoveAllBuffs();
        Cast(StatMagic(940, "DEBUF", "30", "ATK*1.5", "", ""), caster.get(), 0);
        Cast(StatMagic(941, "DEDBF", "30", "ATK*0.5", "", ""), caster.get(), 0);
        Cast(Magic(942, "DTPSN", "30", "INT*0.01"), caster.get(), 0);
        Cast(Magic(943, "DTPHS", "30", "INT*0.01"), caster.get(), 0);
        Cast(Magic(944, "DTHEL", "30", "", "INT*0.01", "DBASE"), caster.get(), 0);
        Cast(Magic(945, "DEDSP", "", "", "", c.target), caster.get(), 0);
        std::vector<int> left;
        for (BuffObject* b : unit->GetBuffs())
            left.push_back(b->GetMagicData()->magic_battle_no);
        EXPECT_EQ(left, c.left);
    }
}

class UnitGone : public UnitWorld {};

TEST_F(UnitGone, AUnitRemovedMidBuffTicksNoMore) {
    Cast(Magic(950, "DTFIR", "5", "INT*1"), caster.get(), 0);
    Cast(Magic(951, "CCFER", "5"), caster.get(), 0);
    w.advance(1.05f);
    ASSERT_EQ(target->battle_hp, 980);
    unit->removeFromParent();
    unit = nullptr;
    w.advance(6.0f);
    EXPECT_EQ(target->battle_hp, 980);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(UnitGone, AUnitReleasedMidFearAndBlinkLeavesNothingRunning) {
    // Released without the tree's cleanup: the unit's own teardown stops its parts.
    CardRef card;
    auto* u = TestUnit::create(card.get(), layer);
    u->retain();
    MAGIC_DATA fear = Magic(952, "CCFER", "4");
    MAGIC_DATA fire = Magic(953, "DTFIR", "4", "INT*1");
    ASSERT_TRUE(u->PrepareMagic(&fear, caster.get()));
    u->ApplyMagic();
    ASSERT_TRUE(u->PrepareMagic(&fire, caster.get()));
    u->ApplyMagic();
    ASSERT_EQ(u->GetBuffs().size(), 2u);
    u->UpdateBuffTimers(1.5f);
    u->GetStatus()->updateFear(0.1f);
    ASSERT_TRUE(u->GetStatus()->isFearRunning());
    u->release();
    w.advance(5.0f);
    // One tick of 200 x 0.5 / 4 before the release, none after.
    EXPECT_EQ(card->battle_hp, 975);
}

TEST_F(UnitGone, HittingASleeperWakesItFirst) {
    Cast(Magic(954, "CCSLP", "10"), caster.get(), 0);
    ASSERT_TRUE(unit->GetStatus()->getStatus(MAGICTYPE_CCSLP));
    ASSERT_FALSE(unit->isNormalAttackPossible());
    gx::Sprite* icon = Buff(954)->GetIcons()->GetStatusIcons()[0];
    unit->Damaged(10);
    EXPECT_FALSE(unit->GetStatus()->getStatus(MAGICTYPE_CCSLP));
    EXPECT_FALSE(unit->isAppliedMagic(954));
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_TRUE(unit->isNormalAttackPossible());
    EXPECT_EQ(target->battle_hp, 990);
}

} // namespace
