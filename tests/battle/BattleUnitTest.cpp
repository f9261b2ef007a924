// The battle unit's HP, gauges, attack timer and magic queue: damage and
// healing clamp and colour their numbers, death clears the unit, queued
// magics land only when their effect does and only on a unit still there.

#include "BattleUnitFixture.h"

#include "battle/NormalAttackEffect.h"
#include "gx/text/LabelAtlas.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using zrtest::CardRef;
using zrtest::Magic;
using zrtest::TestUnit;
using zrtest::UnitWorld;

class BattleUnitHP : public UnitWorld {};

// Every case gets a fresh card and unit, since a killed unit refuses further hits and heals and
// would spoil the cases after it.
TEST_F(BattleUnitHP, DamageAndHealingStayBetweenZeroAndMaxHP) {
    enum Op { Hit, Heal };
    struct {
        const char* what;
        int startHP;
        Op op;
        int amount;
        int hp;
        bool dead;
    } cases[] = {
        {"a hit takes its amount", 1000, Hit, 300, 700, false},
        {"a hit of the whole HP kills", 1000, Hit, 1000, 0, true},
        {"an overkill stops at 0", 400, Hit, 5000, 0, true},
        {"the largest hit does not wrap", 1000, Hit, INT_MAX, 0, true},
        {"a negative hit does not heal", 600, Hit, -50, 600, false},
        {"a heal adds its amount", 500, Heal, 200, 700, false},
        {"a heal past the maximum stops there", 900, Heal, 500, 1000, false},
        {"the largest heal stops at the maximum", 900, Heal, INT_MAX, 1000, false},
        {"a negative heal does not hurt", 600, Heal, -50, 600, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardRef card;
        // Only the current HP is lowered; the maximum stays at 1000, which is what the heals are
        // clamped to.
        card->battle_hp = c.startHP;
        TestUnit* u = TestUnit::create(card.get(), layer);
        layer->addChild(u);
        if (c.op == Hit)
            u->Damaged(c.amount);
        else
            u->Recovered(c.amount);
        EXPECT_EQ(card->battle_hp, c.hp);
        EXPECT_EQ(u->isAlive(), !c.dead);
        EXPECT_EQ(u->GetState() == EBATTLE_UNIT_STATE_DEAD, c.dead);
        EXPECT_EQ(u->GetBloodSprite()->isVisible(), c.dead);
        // ProcessAfterDamage must see the death exactly once, even for an overkill.
        EXPECT_EQ(u->deaths, c.dead ? 1 : 0);
        // The bar is 100 wide at full HP, so 700 of 1000 gives a scale of 70.
        EXPECT_FLOAT_EQ(u->GetHPBar()->getScaleX(), c.hp / 1000.0f * 100);
        EXPECT_EQ(u->GetHPLabel()->getString(), std::to_string(c.hp));
        // The number shows what was asked, not what was applied.
        ASSERT_NE(LastNumber(), nullptr);
        EXPECT_EQ(LastNumber()->GetNumber(), c.amount);
        EXPECT_EQ(LastNumber()->GetNumberColour(),
                  c.op == Hit ? BattleUnit::kColourMagic : BattleUnit::kColourHeal);
        u->removeFromParent();
    }
}

// Colour follows the attacker's class and size the attacker's type: only the boss gets 1.3, while
// a sub-boss keeps 1.0.
TEST_F(BattleUnitHP, NormalAttackNumbersTakeTheAttackersColourAndBossSize) {
    struct {
        int cls;
        UnitType type;
        gx::Color3B colour;
        float scale;
    } cases[] = {
        {CARDCLASS_RIDER, UnitType_Ally, BattleUnit::kColourRider, 1.0f},
        {CARDCLASS_ARCHER, UnitType_Ally, BattleUnit::kColourArcher, 1.0f},
        {CARDCLASS_LANCER, UnitType_SubBossLeft, BattleUnit::kColourLancer, 1.0f},
        {CARDCLASS_RIDER, UnitType_Boss, BattleUnit::kColourRider, 1.3f},
    };
    for (auto& c : cases) {
        // Packs both keys into one number for the failure message, the class in the tens and the
        // type in the units.
        SCOPED_TRACE(c.cls * 10 + c.type);
        unit->Damaged(c.cls, c.type, 10, gx::Point(5, 7));
        DamageNumberEffect* n = LastNumber();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->GetNumberColour(), c.colour);
        EXPECT_FLOAT_EQ(n->GetNumberScale(), c.scale);
        EXPECT_EQ(n->getZOrder(), BattleUnit::kNumberZ);
        // Removed at once so that the next round's LastNumber cannot pick up this one.
        n->removeFromParent();
    }
    // Four hits of 10 came off 1000.
    EXPECT_EQ(target->battle_hp, 960);
}

// Checks the number halfway up and again after 1.1 s, when it must have removed itself; `n` must
// not be used after that second advance.
TEST_F(BattleUnitHP, NumbersRiseAndGo) {
    unit->Damaged(42);
    DamageNumberEffect* n = LastNumber();
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->GetLabel(), nullptr);
    EXPECT_EQ(n->GetLabel()->getString(), "42");
    float y = n->GetLabel()->getPositionY();
    w.advance(0.5f);
    EXPECT_GT(n->GetLabel()->getPositionY(), y + 40);
    w.advance(0.6f);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(BattleUnitHP, AZombieIsHurtByHealing) {
    MAGIC_DATA zombie = Magic(900, "CSZMB", "10");
    Cast(zombie, caster.get());
    ASSERT_TRUE(unit->GetStatus()->getStatus(MAGICTYPE_CSZMB));
    // Lowered so that an ordinary heal would show as 950 and not be hidden by the maximum.
    target->battle_hp = 800;
    unit->Recovered(150);
    EXPECT_EQ(target->battle_hp, 650);
    // The turned heal is booked as magic damage taken, and its number has the magic colour.
    EXPECT_EQ(target->taken_int_magic, 150);
    EXPECT_EQ(LastNumber()->GetNumberColour(), BattleUnit::kColourMagic);
}

// Sets up one of everything that a death has to clear: a running buff, a queued magic, a
// part-filled timer, the casting flag and an open target picker. A single lethal hit must then
// undo them all.
TEST_F(BattleUnitHP, DeathEmptiesTheUnit) {
    MAGIC_DATA buff = zrtest::StatMagic(901, "DEBUF", "10", "ATK*2", "", "");
    Cast(buff, caster.get());
    // ATK*2 doubles the unit's own strength of 200; after the death it must be back at 200.
    ASSERT_FLOAT_EQ(target->battle_str, 400);
    MAGIC_DATA later = Magic(902, "DEFIR", "", "INT*1");
    // Queued without scheduling a landing, so it is still waiting when the unit dies.
    ASSERT_TRUE(unit->PrepareMagic(&later, caster.get()));
    unit->SetAttackTimer(1.5f);
    unit->setMagicCasting(true);
    gx::Node* picker = gx::Node::create();
    // A plain node is enough here, because the picker is looked up by its tag.
    layer->addChild(picker, 14, ZRBattleLayer::kTargetPickerTag);

    unit->Damaged(5000);
    EXPECT_TRUE(unit->GetPendingMagics().empty());
    EXPECT_TRUE(unit->GetBuffs().empty());
    EXPECT_FLOAT_EQ(target->battle_str, 200);
    EXPECT_FLOAT_EQ(unit->GetAttackTimer(), 0);
    EXPECT_FLOAT_EQ(unit->GetSPDBar()->getScaleX(), 0);
    EXPECT_FALSE(unit->getMagicCasting());
    EXPECT_EQ(layer->getChildByTag(ZRBattleLayer::kTargetPickerTag), nullptr);
    // A dead unit takes no more damage and no healing.
    size_t numbers = Numbers().size();
    unit->Damaged(10);
    // Both forms of Damaged need the check for a dead unit, hence one call to each.
    unit->Damaged(CARDCLASS_RIDER, UnitType_Boss, 10, gx::Point());
    unit->Recovered(100);
    EXPECT_EQ(target->battle_hp, 0);
    EXPECT_EQ(unit->deaths, 1);
    EXPECT_EQ(Numbers().size(), numbers);
}

// With a maximum of 0 the HP ratio would be 0 / 0, so the gauge has to settle on an empty bar
// instead.
TEST_F(BattleUnitHP, GaugesSurviveAZeroMaximum) {
    CardRef empty(0);
    TestUnit* u = TestUnit::create(empty.get(), layer);
    layer->addChild(u);
    u->UpdateHPGauge();
    EXPECT_FLOAT_EQ(u->GetHPBar()->getScaleX(), 0);
    EXPECT_FALSE(u->isAlive());
}

class BattleUnitTimer : public UnitWorld {};

TEST_F(BattleUnitTimer, TheSpeedGaugeFillsWithTheAttackTimer) {
    // Attack interval 2 s; the bar is 98 points wide.
    w.advance(1.0f);
    // Half the interval gives half of 98. The tolerance of 1.5 points is worth about 0.03 s of
    // timer, which covers the frame already spent in SetUp.
    EXPECT_NEAR(unit->GetSPDBar()->getScaleX(), 49, 1.5);
    EXPECT_EQ(unit->strikes, 0);
    // Full but not beyond when the timer passes the interval.
    unit->SetAttackTimer(5.0f);
    // Called by hand, because a frame would see the timer past the interval, start an attack and
    // set it back to 0.
    unit->UpdateSPDGauge();
    EXPECT_FLOAT_EQ(unit->GetSPDBar()->getScaleX(), 98);
}

// An attack has two moments: the timer running out attaches the flash, and the flash calls the
// strike later. The timer restarts at the first of them, so the flash's length does not add to the
// interval.
TEST_F(BattleUnitTimer, AttacksStrikeAtTheFlashsStrikeFrame) {
    float strike = NormalAttackEffect::StrikeTime(CARDCLASS_RIDER, UnitType_Ally);
    w.advance(2.0f + zrtest::World::kFrame);
    // The flash is already on the layer at this point, but its strike frame has not come.
    EXPECT_EQ(unit->strikes, 0);
    EXPECT_EQ(zrtest::findNodes<NormalAttackEffect>(layer).size(), 1u);
    w.advance(strike + zrtest::World::kFrame);
    EXPECT_EQ(unit->strikes, 1);
    w.advance(NormalAttackEffect::TotalTime(CARDCLASS_RIDER, UnitType_Ally));
    EXPECT_TRUE(zrtest::findNodes<NormalAttackEffect>(layer).empty());
    // The next attack two seconds after the first.
    w.advance(1.5f);
    EXPECT_EQ(unit->strikes, 2);
}

TEST_F(BattleUnitTimer, AStunnedUnitsTimerStands) {
    MAGIC_DATA stun = Magic(903, "CCSTU", "3");
    Cast(stun, caster.get(), 0);
    // Read after the cast, since the timer may still have moved in the frames before the stun took
    // hold.
    float t = unit->GetAttackTimer();
    w.advance(2.5f);
    EXPECT_FLOAT_EQ(unit->GetAttackTimer(), t);
    EXPECT_EQ(unit->strikes, 0);
    // This makes about 3.5 s in all, past the stun's 3 s, and the timer goes on from `t` and not
    // from zero.
    w.advance(1.0f);
    EXPECT_FALSE(unit->GetStatus()->getStatus(MAGICTYPE_CCSTU));
    EXPECT_GT(unit->GetAttackTimer(), t);
}

// An interval of 0 cannot be divided by, so the gauge is either empty, with the timer at 0, or
// full, with anything above it.
TEST_F(BattleUnitTimer, AZeroIntervalFillsTheGaugeOnceTheTimerRuns) {
    target->battle_spd = 0;
    unit->SetAttackTimer(0);
    unit->UpdateSPDGauge();
    EXPECT_FLOAT_EQ(unit->GetSPDBar()->getScaleX(), 0);
    unit->SetAttackTimer(0.1f);
    unit->UpdateSPDGauge();
    EXPECT_FLOAT_EQ(unit->GetSPDBar()->getScaleX(), 98);
}

class BattleUnitMagic : public UnitWorld {};

// The unit's card is ZBRID and ZAWEI. An empty requirement accepts any card, and when both are
// given both must match, so ZBRID with ZASHU is refused.
TEST_F(BattleUnitMagic, OnlyCardsThatMeetTheRequirementsAcceptAMagic) {
    struct {
        const char* cls;
        const char* affil;
        bool accepted;
    } cases[] = {
        {"", "", true},       {"ZBRID", "", true},      {"ZBARC", "", false},      {"", "ZAWEI", true},
        {"", "ZASHU", false}, {"ZBRID", "ZAWEI", true}, {"ZBRID", "ZASHU", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "/" + c.affil);
        MAGIC_DATA m = Magic(904, "DEFIR", "", "INT*1");
        m.magic_class = c.cls;
        m.magic_affil = c.affil;
        // Accepted magics pile up in the queue from case to case, so each case compares with the
        // size just before it.
        size_t before = unit->GetPendingMagics().size();
        EXPECT_EQ(unit->PrepareMagic(&m, caster.get()), c.accepted);
        EXPECT_EQ(unit->GetPendingMagics().size(), before + (c.accepted ? 1 : 0));
    }
    EXPECT_FALSE(unit->PrepareMagic(nullptr, caster.get()));
}

TEST_F(BattleUnitMagic, AMagicLandsWhenItsEffectDoes) {
    // Fire on cavalry: INT 200 x 2 x 0.5.
    MAGIC_DATA fire = Magic(905, "DEFIR", "", "INT*2");
    ASSERT_TRUE(unit->PrepareMagic(&fire, caster.get()));
    layer->runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(1.0f), gx::CallFunc::create(unit, GX_CALL(BattleUnit::ApplyMagic))));
    // The two advances stop at 0.9 s and 1.1 s, on either side of the 1 s delay, to show that
    // queueing alone does no damage.
    w.advance(0.9f);
    EXPECT_EQ(target->battle_hp, 1000);
    w.advance(0.2f);
    EXPECT_EQ(target->battle_hp, 800);
    EXPECT_TRUE(unit->GetPendingMagics().empty());
    EXPECT_EQ(LastNumber()->GetNumber(), 200);
}

// The starting HP makes the order visible. Heal first goes from 900 to the cap of 1000, and fire
// then takes 200 to leave 800; fire first would give 700 at the first check.
TEST_F(BattleUnitMagic, MagicsLandInTheOrderTheyCame) {
    MAGIC_DATA fire = Magic(906, "DEFIR", "", "INT*2");
    MAGIC_DATA heal = Magic(907, "DEHEL", "", "", "INT*1", "DBASE");
    target->battle_hp = 900;
    ASSERT_TRUE(unit->PrepareMagic(&heal, caster.get()));
    ASSERT_TRUE(unit->PrepareMagic(&fire, caster.get()));
    unit->ApplyMagic();
    EXPECT_EQ(target->battle_hp, 1000);
    unit->ApplyMagic();
    EXPECT_EQ(target->battle_hp, 800);
    // Nothing left: another landing changes nothing.
    unit->ApplyMagic();
    EXPECT_EQ(target->battle_hp, 800);
}

TEST_F(BattleUnitMagic, SwordsCountTheWoundsOfTheCastersClass) {
    // Sword dance by an archer on cavalry; the archer wound counter adds 0.2 a stack.
    MAGIC_DATA sword = Magic(908, "DESWD", "", "INT*1");
    // The damage with no wounds at all, taken from the same formula the unit uses, so the test
    // depends only on what a stack adds.
    float plain = BattleUtil::ComputeMagicEffectDmg("INT*1", 200, 100, MAGICTYPE_DESWD, 0, CARDCLASS_ARCHER,
                                                    CARDCLASS_RIDER);
    struct {
        int wound;
        float damage;
    } cases[] = {
        {MAGICTYPE_DTRID, plain},
        {MAGICTYPE_DTARC, plain + 200 * 0.2f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.wound);
        // Clears the previous case's wound; otherwise both counters would be set in the second
        // round.
        unit->GetStatus()->initDotCounter();
        unit->GetStatus()->setStatus(c.wound);
        target->battle_hp = 1000;
        ASSERT_TRUE(unit->PrepareMagic(&sword, caster.get()));
        unit->ApplyMagic();
        // The damage loses its fraction before it is taken from the HP.
        EXPECT_EQ(target->battle_hp, 1000 - static_cast<int>(c.damage));
    }
}

TEST_F(BattleUnitMagic, AMagicOnADeadUnitIsDroppedUnapplied) {
    MAGIC_DATA buff = zrtest::StatMagic(909, "DEBUF", "10", "ATK*2", "", "");
    ASSERT_TRUE(unit->PrepareMagic(&buff, caster.get()));
    // Set directly because a death through Damaged would empty the queue itself, and ApplyMagic
    // would have nothing to drop.
    target->battle_hp = 0;
    unit->ApplyMagic();
    EXPECT_TRUE(unit->GetPendingMagics().empty());
    EXPECT_TRUE(unit->GetBuffs().empty());
}

TEST_F(BattleUnitMagic, AKillingMagicEndsItsOwnLanding) {
    // Damage and a duration's buff in one magic cannot both land on a unit it kills.
    MAGIC_DATA fire = Magic(910, "DEFIR", "", "INT*100");
    MAGIC_DATA next = Magic(911, "DEFIR", "", "INT*1");
    ASSERT_TRUE(unit->PrepareMagic(&fire, caster.get()));
    ASSERT_TRUE(unit->PrepareMagic(&next, caster.get()));
    // The death empties the queue while this landing is still in progress, so ApplyMagic must not
    // go on using its entry or remove a second one afterwards.
    unit->ApplyMagic();
    EXPECT_EQ(target->battle_hp, 0);
    EXPECT_TRUE(unit->GetPendingMagics().empty());
    // The effect of the second magic would still arrive in a battle; it finds an empty queue and
    // must not count another death.
    unit->ApplyMagic();
    EXPECT_EQ(unit->deaths, 1);
}

TEST_F(BattleUnitMagic, AUnitRemovedBeforeTheEffectLandsIsLeftAlone) {
    MAGIC_DATA fire = Magic(912, "DEFIR", "", "INT*2");
    ASSERT_TRUE(unit->PrepareMagic(&fire, caster.get()));
    // The sequence runs on the layer and not on the unit, so removing the unit does not cancel the
    // call.
    layer->runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(0.5f), gx::CallFunc::create(unit, GX_CALL(BattleUnit::ApplyMagic))));
    unit->removeFromParent();
    // Keeps the rest of the test from touching a unit that has left the tree; the card is still
    // readable because the fixture holds it.
    unit = nullptr;
    w.advance(1.0f);
    EXPECT_EQ(target->battle_hp, 1000);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(BattleUnitMagic, TheCasterMayLeaveBeforeItsMagicLands) {
    // The queue keeps its own record and card.
    MAGIC_DATA* fire = new MAGIC_DATA(Magic(913, "DEFIR", "", "INT*2"));
    // A separate card with the caster's values, so it can be released without disturbing the
    // fixture's own reference.
    auto* gone = new ZRCard(*caster.get());
    ASSERT_TRUE(unit->PrepareMagic(fire, gone));
    // Both the record and the caller's hold on the card are gone before the landing, which must
    // still find INT 200 and do 200 damage.
    delete fire;
    gone->release();
    unit->ApplyMagic();
    EXPECT_EQ(target->battle_hp, 800);
}

} // namespace
