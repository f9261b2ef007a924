// The party unit: it attacks on its speed timer only in the front row, is
// dragged between the rows, regains HP in the rear row, casts by a drag up
// when its magic is ready, waits in the rear row to revive when it falls,
// and with the auto-battle item changes rows by itself.

#include "BossBattleFixture.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "battle/BattleUnitStatus.h"
#include "battle/DamageNumberEffect.h"
#include "battle/DownwardArrowEffect.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using zrtest::BossBattleWorld;
using zrtest::Held;
using zrtest::MakeCard;

constexpr int kWater = 101;   // DEWAT on one enemy, morale 3
constexpr int kHeal = 112;    // DEHEL on one ally, morale 3
constexpr int kSelfBuf = 114; // DEBUF on the caster, morale 3

class AllyUnits : public BossBattleWorld {
protected:
    // The main boss stands at index 1 with 100000 HP, enough to outlast the blows of a test. Its
    // speed of 1000 puts repeated attacks far beyond the few seconds that the tests run.
    void SetUp() override {
        BossBattleWorld::SetUp();
        MakeCard(bossCard.get(), 100000, 100, 1000.0f);
        boss = AddBoss(1, bossCard.get());
        ASSERT_NE(boss, nullptr);
    }
    // The magic number has to be on the card before AddAlly, since the unit looks its magic up
    // while it is being set up. The default speed of 1000 keeps the unit from attacking again and
    // again in tests about something else.
    BattleUnitAlly* Ally(ZRCardData* card, int slot = 0, int hp = 1000, float spd = 1000.0f, int magic = 0) {
        MakeCard(card, hp, 300, spd);
        card->magic_no = magic;
        card->ResetActiveHP();
        return AddAlly(slot, card);
    }
    // The whole gesture happens between two frames. The start point is read once, so the move and
    // the release land on the same spot even if the unit has begun to follow the finger. A
    // positive y drags up, towards the front row.
    void Drag(BattleUnitAlly* u, gx::Point by) {
        gx::Point at = u->getPosition();
        zrtest::touchDown(at);
        zrtest::touchMove(at + by);
        zrtest::touchUp(at + by);
    }

    Held<BossData_v4> bossCard;
    BattleUnitBoss* boss = nullptr;
};

TEST_F(AllyUnits, AttacksTheBossOnItsSpeedTimerOnlyFromTheFrontRow) {
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000, 0.5f);
    ASSERT_NE(u, nullptr);
    // Counts the frames in which the boss's HP changed, so two blows landing in one frame would
    // count once. An attack fires on the first frame past its interval, which is why the expected
    // rate below adds one frame to the 0.5 seconds: slightly under 6 blows in 3 seconds.
    auto hitsOver = [&](float seconds) {
        int hits = 0;
        int hp = bossCard->battle_hp;
        for (int i = 0; i * zrtest::World::kFrame < seconds; ++i) {
            w.step();
            if (bossCard->battle_hp != hp)
                ++hits;
            hp = bossCard->battle_hp;
        }
        return hits;
    };
    // One attack per interval (the timer starts past it, so the first comes at once).
    EXPECT_NEAR(hitsOver(3.0f), 3.0f / (0.5f + zrtest::World::kFrame), 1.0f);
    EXPECT_LT(bossCard->battle_hp, bossCard->GetBattleMaxHP());

    u->MoveToLowerPosition(false);
    // Half a second lets the move end and any blow already under way land before the timer is
    // read. From then on the timer must stand still, not merely run without attacking.
    w.advance(0.5f);
    float timer = u->GetAttackTimer();
    EXPECT_EQ(hitsOver(3.0f), 0);
    EXPECT_FLOAT_EQ(u->GetAttackTimer(), timer);
    // The timer goes on from where it stopped, so with an interval of 0.5 seconds at least one
    // blow falls within the 1.5 seconds.
    u->MoveToUpperPosition(false);
    w.advance(0.2f);
    EXPECT_GT(hitsOver(1.5f), 0);
}

TEST_F(AllyUnits, NormalAttackPicksItsTargetByStatus) {
    Held<BossData_v4> sub;
    MakeCard(sub.get(), 100000, 100, 1000.0f);
    AddBoss(2, sub.get());
    Held<ZRCardData> a, b;
    BattleUnitAlly* u = Ally(a.get(), 0);
    Ally(b.get(), 1);
    // Marks the sub-boss at index 2, so that a blow on the main boss would show that the mark was
    // ignored.
    battle->target = 2;
    struct {
        const char* what;
        // A status of -1 sets none, and a null hit means that the blow must land on the party.
        int status;
        ZRCard* hit;
    } cases[] = {
        {"the marked boss", -1, sub.get()},
        {"confused: its own side", MAGICTYPE_CCCNF, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The party's HP is kept as one sum because a confused unit may strike either ally, itself
        // included.
        int before[3] = {bossCard->battle_hp, sub->battle_hp, a->battle_hp + b->battle_hp};
        if (c.status >= 0)
            u->GetStatus()->setStatus(c.status);
        u->MakeNormalAttack();
        if (c.hit) {
            EXPECT_LT(c.hit->battle_hp, c.hit == sub.get() ? before[1] : before[0]);
            EXPECT_EQ(bossCard->battle_hp, before[0]);
        } else {
            EXPECT_LT(a->battle_hp + b->battle_hp, before[2]);
            EXPECT_EQ(bossCard->battle_hp + sub->battle_hp, before[0] + before[1]);
        }
    }
    // Blind, it hits a random living boss; with none alive, nobody.
    u->GetStatus()->removeStatus(MAGICTYPE_CCCNF);
    // Confusion was taken off first, so blindness alone picks the target. It may pick either boss,
    // hence the sum of both.
    u->GetStatus()->setStatus(MAGICTYPE_CCBLD);
    int total = bossCard->battle_hp + sub->battle_hp;
    u->MakeNormalAttack();
    EXPECT_LT(bossCard->battle_hp + sub->battle_hp, total);
    // Both bosses are emptied directly, without a blow. The party's sum must then stay the same,
    // which shows that a blind unit without a living boss does not turn on its own side.
    bossCard->battle_hp = 0;
    sub->battle_hp = 0;
    int party = a->battle_hp + b->battle_hp;
    u->MakeNormalAttack();
    EXPECT_EQ(a->battle_hp + b->battle_hp, party);
}

TEST_F(AllyUnits, DragsMoveItBetweenTheRows) {
    // The cases put the drag threshold somewhere between 20 and 40 points and require the drag to
    // point towards the other row. A long sideways drag or one away from the other row changes
    // nothing.
    struct {
        const char* what;
        bool startFront;
        gx::Point drag;
        bool endFront;
    } cases[] = {
        {"front, down 40: to the rear", true, {0, -40}, false},
        {"front, down 20: stays", true, {0, -20}, true},
        {"front, sideways: stays", true, {80, 0}, true},
        {"rear, up 40: to the front", false, {0, 40}, true},
        {"rear, down: stays", false, {0, -60}, false},
        {"rear, sideways: stays", false, {-80, 5}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Held<ZRCardData> card;
        BattleUnitAlly* u = Ally(card.get(), 0);
        // Between 30 and 70 %: no guide and no call back.
        card->battle_hp = 500;
        gx::Point front = u->getPosition();
        if (!c.startFront) {
            u->MoveToLowerPosition(false);
            w.advance(0.2f);
        }
        // Taken after a rear-row case has made its opening move, so the later check sees only what
        // the drag did. From the rear up 40 the count goes from 1 to 0, a difference of -1; from
        // the front down 40 it goes from 0 to 1.
        int rear = battle->rearCount;
        Drag(u, c.drag);
        w.advance(0.2f);
        EXPECT_FALSE(u->IsDragging());
        EXPECT_EQ(u->IsAttackPosition(), c.endFront);
        // The rear row lies 130 points below the front one.
        EXPECT_EQ(u->getPosition().y, c.endFront ? front.y : front.y - 130);
        EXPECT_EQ(u->GetVisibleRearBadge(), !c.endFront);
        EXPECT_EQ(battle->rearCount - rear, c.startFront == c.endFront ? 0 : (c.endFront ? -1 : 1));
        EXPECT_EQ(u->GetState(), c.endFront ? EBATTLE_UNIT_STATE_FRONT : EBATTLE_UNIT_STATE_REAR);
        // The next case puts a new unit into slot 0, so the old unit, its slot and its share of
        // the rear count have to go first.
        u->removeFromParent();
        battle->allies[0] = nullptr;
        battle->rearCount = 0;
    }
}

TEST_F(AllyUnits, ATouchOutsideItOrAHeldUnitDoesNotMove) {
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0);
    // The touch begins 200 points above the unit and then moves far enough down to count as a
    // retreat, so only its starting point can be the reason that nothing happens.
    gx::Point at = u->getPosition() + gx::Point(0, 200);
    zrtest::touchDown(at);
    zrtest::touchMove(at + gx::Point(0, -60));
    zrtest::touchUp(at + gx::Point(0, -60));
    w.advance(0.2f);
    EXPECT_TRUE(u->IsAttackPosition());

    for (int status : {MAGICTYPE_CCSTU, MAGICTYPE_CCSLP}) {
        SCOPED_TRACE(status);
        u->GetStatus()->setStatus(status);
        Drag(u, {0, -60});
        w.advance(0.2f);
        EXPECT_TRUE(u->IsAttackPosition());
        // Taken off again so that the second status is tried by itself.
        u->GetStatus()->removeStatus(status);
    }
}

TEST_F(AllyUnits, TheRearRowRegainsFivePercentASecondAndCallsTheUnitBack) {
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000);
    card->battle_hp = 500;
    u->MoveToLowerPosition(false);
    w.advance(1.0f);
    // One second after the order to move nothing has been regained yet; the first tick comes
    // within the next two frames. It adds 5 % of 1000, so 500 becomes 550.
    EXPECT_EQ(card->battle_hp, 500);
    w.advance(2 * zrtest::World::kFrame);
    EXPECT_EQ(card->battle_hp, 550);
    EXPECT_FALSE(u->GetVisibleAttackGuide());
    EXPECT_TRUE(w.advanceUntil([&] { return card->battle_hp > 700; }, 10.0f));
    // Ticks of 50 lead through 600, 650 and 700, and 700 does not satisfy the wait above. The
    // first value over it is 750.
    EXPECT_EQ(card->battle_hp, 750);
    // The guide follows on the frame after the heal, so one more step is needed before it is
    // checked.
    w.step();
    EXPECT_TRUE(u->GetVisibleAttackGuide());
    EXPECT_EQ(zrtest::findNodes<DownwardArrowEffect>(u).size(), 2u) << "each guide has its arrow";
    EXPECT_FALSE(u->GetVisibleRearBadge());
    EXPECT_EQ(u->GetState(), EBATTLE_UNIT_STATE_REAR_READY);
    // Without the auto-battle item it waits for the player; the heal stops at the maximum.
    w.advance(8.0f);
    EXPECT_FALSE(u->IsAttackPosition());
    // From 750 five ticks reach 1000, and the ticks left in the 8 seconds must not go past it.
    EXPECT_EQ(card->battle_hp, 1000);
}

// The limit is strict: 30 % of 1000 is 300, so 299 shows the guide and 300 does not. The guide is
// only advice, and the unit stays in front in all four cases.
TEST_F(AllyUnits, BelowThirtyPercentInFrontItShowsTheRecoveryGuide) {
    struct {
        int hp;
        bool guide;
    } cases[] = {{290, true}, {299, true}, {300, false}, {900, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.hp);
        Held<ZRCardData> card;
        BattleUnitAlly* u = Ally(card.get(), 0, 1000);
        card->battle_hp = c.hp;
        w.advance(0.5f);
        EXPECT_EQ(u->GetVisibleRecoverGuide(), c.guide);
        EXPECT_TRUE(u->IsAttackPosition());
        EXPECT_EQ(u->GetState(), c.guide ? EBATTLE_UNIT_STATE_FRONT_LOW : EBATTLE_UNIT_STATE_FRONT);
        u->removeFromParent();
    }
}

TEST_F(AllyUnits, ADragUpStartsTheMagicByItsTarget) {
    enum Outcome { AllyPicker, BossPicker, Direct, Nothing };
    struct {
        const char* what;
        int magic;
        int morale;
        // False makes the battle report that nobody can be hit, which must block the cast even
        // with enough morale.
        bool targets;
        Outcome outcome;
    } cases[] = {
        {"one ally: the party picker", kHeal, 3, true, AllyPicker},
        {"one enemy: the boss picker", kWater, 12, true, BossPicker},
        {"the caster: cast at once", kSelfBuf, 3, true, Direct},
        {"morale short of the cost", kWater, 2, true, Nothing},
        {"no target for it", kWater, 12, false, Nothing},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_StoryBattleData.m_nMoral = c.morale;
        battle->allyTargets = c.targets;
        // The recorded calls pile up over the cases, so they are emptied before each one is
        // counted.
        battle->pickers.clear();
        battle->allyCasts.clear();
        Held<ZRCardData> card;
        BattleUnitAlly* u = Ally(card.get(), 3, 1000, 1000.0f, c.magic);
        // Readiness is worked out during a frame, so the unit needs one step after the morale was
        // set and before the drag.
        w.step();
        EXPECT_EQ(u->IsMagicReady(), c.outcome != Nothing);
        Drag(u, {0, 40});
        // An anchor moved to (0, 0) right after the drag is the sign that the casting jump began.
        // A refused cast leaves the unit anchored at its centre.
        EXPECT_EQ(u->getAnchorPoint(), c.outcome == Nothing ? gx::Point(0.5f, 0.5f) : gx::Point(0, 0));
        EXPECT_EQ(battle->pickers.size(), c.outcome == AllyPicker || c.outcome == BossPicker ? 1u : 0u);
        if (!battle->pickers.empty()) {
            // The record holds the caster's slot, then 0 for the party or 1 for the bosses, then
            // the preset target. A drag by the player presets none, which is -1.
            EXPECT_EQ(battle->pickers[0].a, 3);
            EXPECT_EQ(battle->pickers[0].b, c.outcome == BossPicker ? 1 : 0);
            EXPECT_EQ(battle->pickers[0].c, -1);
            EXPECT_TRUE(u->getMagicCasting());
        }
        w.advance(0.3f);
        EXPECT_FALSE(battle->paused);
        // With a picker open no cast is recorded yet, because nobody has chosen a target. Only the
        // magic on the caster itself goes straight through.
        ASSERT_EQ(battle->allyCasts.size(), c.outcome == Direct ? 1u : 0u);
        if (c.outcome == Direct) {
            EXPECT_EQ(battle->allyCasts[0].a, 3);
        }
        // The jump lands back in the front row, anchored at the centre.
        EXPECT_TRUE(u->IsAttackPosition());
        EXPECT_EQ(u->getAnchorPoint(), gx::Point(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(u->getScale(), 1.0f);
        u->removeFromParent();
        // An open picker is a child of the battle, not of the unit, so it would otherwise stay for
        // the next case.
        battle->removeChildByTag(ZRBattleLayer::kTargetPickerTag);
        battle->allies[3] = nullptr;
    }
}

TEST_F(AllyUnits, NoMagicStartsWhileTheBattleIsPausedOrTheUnitIsSilenced) {
    g_StoryBattleData.m_nMoral = 40;
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000, 1000.0f, kSelfBuf);
    w.step();
    // Being ready at this point proves that morale and target are fine, so what follows is refused
    // only because of the pause or the silence.
    ASSERT_TRUE(u->IsMagicReady());
    // No frame runs while the flag is set, so this tries StartMagic's own check. The empty cast
    // list at the end covers both this call and the later drag.
    battle->paused = true;
    u->StartMagic();
    battle->paused = false;
    u->GetStatus()->setStatus(MAGICTYPE_CCSLC);
    w.step();
    EXPECT_FALSE(u->IsMagicReady());
    Drag(u, {0, 40});
    w.advance(0.2f);
    EXPECT_TRUE(battle->allyCasts.empty());
    EXPECT_EQ(u->getAnchorPoint(), gx::Point(0.5f, 0.5f));
}

// The wait is 10 seconds times the card's revival ratio and does not go below 0, so 0.8 gives 8
// and -0.4 gives 0. Unlike a blow from the boss, magic damage sends the unit to the rear within
// the call, before a frame has run.
TEST_F(AllyUnits, AFallenUnitWaitsInTheRearRowAndRevivesWithATenth) {
    struct {
        const char* what;
        float ratio;
        float wait;
    } cases[] = {
        {"ratio 0.8: 8 seconds", 0.8f, 8.0f},
        {"ratio 1: 10 seconds", 1.0f, 10.0f},
        {"every second taken off: at once", 0.0f, 0.0f},
        {"a ratio below 0: at once", -0.4f, 0.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Held<ZRCardData> card;
        BattleUnitAlly* u = Ally(card.get(), 1, 1000);
        card->revival_ratio = c.ratio;
        // Cleared for every case so that this one fallen unit makes the count exactly 1.
        battle->rearCount = 0;
        u->MagicDamaged(5000);
        EXPECT_FALSE(u->isAlive());
        EXPECT_FALSE(u->IsAttackPosition());
        EXPECT_EQ(battle->rearCount, 1);
        EXPECT_NEAR(u->GetRevivalTime(), c.wait, 1e-4);
        EXPECT_TRUE(u->GetVisibleRevivalDisplay());
        EXPECT_FALSE(u->GetVisibleRearBadge());
        if (c.wait > 1) {
            // Stops 0.6 seconds before the end. The display rounds up, so it still reads "1". The
            // cases without a wait skip this part.
            w.advance(c.wait - 0.6f);
            EXPECT_FALSE(u->isAlive());
            EXPECT_EQ(u->GetRevivalText(), "1");
            // Dragging a dead unit does nothing.
            Drag(u, {0, 60});
            EXPECT_FALSE(u->IsAttackPosition());
        }
        EXPECT_TRUE(w.advanceUntil([&] { return u->isAlive(); }, 1.0f));
        // A tenth of the maximum of 1000.
        EXPECT_EQ(card->battle_hp, 100);
        EXPECT_FALSE(u->IsAttackPosition());
        EXPECT_FALSE(u->GetVisibleRevivalDisplay());
        EXPECT_FALSE(u->GetBloodSprite()->isVisible());
        // isAlive is already true here while the state still reads as dead, so the two must not be
        // treated as the same thing.
        EXPECT_EQ(u->GetState(), EBATTLE_UNIT_STATE_DEAD);
        // Back in the rear row it heals like any other.
        w.advance(1.1f);
        // One heal tick of 50 on top of the 100 it revived with.
        EXPECT_EQ(card->battle_hp, 150);
        EXPECT_EQ(u->getPosition().y, 300 - 130);
        u->removeFromParent();
    }
}

TEST_F(AllyUnits, AUnitFallenOnTheWayOrBeforeTheBattleStillWaitsInTheRear) {
    Held<ZRCardData> moving;
    BattleUnitAlly* u = Ally(moving.get(), 0, 1000);
    u->MoveToLowerPosition(false);
    w.advance(0.2f);
    // Half-way back to the front.
    u->MoveToUpperPosition(false);
    w.advance(0.05f);
    u->MagicDamaged(5000);
    w.advance(0.3f);
    EXPECT_FALSE(u->IsAttackPosition());
    EXPECT_EQ(u->getPosition().y, 300 - 130);
    // The way down, the turn back up and the fall each touch the rear count, and the unit must
    // still be counted just once.
    EXPECT_EQ(battle->rearCount, 1);

    // A card whose HP was spent before and one too weak for a tenth.
    Held<ZRCardData> spent;
    // A tenth of 5 HP is less than one whole point, so revival has to give at least 1. The ratio
    // of 0.1 makes the wait one second.
    MakeCard(spent.get(), 5, 100, 1000.0f);
    spent->battle_hp = 0;
    spent->revival_ratio = 0.1f;
    BattleUnitAlly* v = AddAlly(2, spent.get());
    ASSERT_NE(v, nullptr);
    // Checked without running a frame: a card that arrives with 0 HP is put into the rear row,
    // already waiting, as it is added.
    EXPECT_FALSE(v->IsAttackPosition());
    EXPECT_TRUE(v->GetVisibleRevivalDisplay());
    EXPECT_TRUE(w.advanceUntil([&] { return v->isAlive(); }, 1.5f));
    EXPECT_EQ(spent->battle_hp, 1);
}

TEST_F(AllyUnits, AHitFromTheBossWoundsShakesAndAtZeroStartsTheRevivalWait) {
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000);
    u->UnderNormalAttack(bossCard.get(), UnitType_Boss);
    EXPECT_LT(card->battle_hp, 1000);
    EXPECT_GT(u->GetShockShake()->GetTimeLeft(), 0.0f);
    // With 1 HP left the second blow is certain to bring the unit down.
    card->battle_hp = 1;
    u->UnderNormalAttack(bossCard.get(), UnitType_Boss);
    EXPECT_FALSE(u->isAlive());
    // The wait starts when the hit's volley ends.
    EXPECT_TRUE(u->IsAttackPosition());
    w.advance(1.0f);
    EXPECT_FALSE(u->IsAttackPosition());
    EXPECT_TRUE(u->GetVisibleRevivalDisplay());
}

class AutoAllyUnits : public AllyUnits {
protected:
    // The item is switched on after the base set-up but before a test adds its units, because a
    // unit's touch setting depends on it.
    void SetUp() override {
        AllyUnits::SetUp();
        SetAutoBattle(true);
    }
};

TEST_F(AutoAllyUnits, UnitsTakeNoTouchesAndChangeRowsByThemselves) {
    Held<ZRCardData> card, other;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000);
    // The second unit stays in front. Without it the whole party would be in the rear, and that
    // alone calls units back early.
    Ally(other.get(), 1, 1000);
    EXPECT_FALSE(u->isTouchEnabled());
    card->battle_hp = 250;
    w.advance(0.3f);
    EXPECT_FALSE(u->IsAttackPosition());
    // From 250 it takes ten ticks of 50 to get past 700, about ten seconds, so the limit of 12
    // leaves some room.
    EXPECT_TRUE(w.advanceUntil([&] { return u->IsAttackPosition(); }, 12.0f));
    EXPECT_GT(card->battle_hp, 700);
    EXPECT_EQ(battle->rearCount, 0);
}

// Three things end the rear-row rest: a clock of 10 or less, a main boss under 20 % of its 100000
// HP, or a party with nobody left in front. The clock at 11 is the counter-case, where the wounded
// unit stays back.
TEST_F(AutoAllyUnits, NearTheEndEveryRearUnitReturnsAndStays) {
    struct {
        const char* what;
        int clock;
        int bossHP;
        bool otherInFront;
        bool returns;
    } cases[] = {
        {"the clock at 10", 10, 100000, true, true},
        {"the clock at 11", 11, 100000, true, false},
        {"the main boss below a fifth", 30, 19999, true, true},
        {"every unit in the rear", 30, 100000, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle->clock = c.clock;
        bossCard->battle_hp = c.bossHP;
        Held<ZRCardData> a, b;
        BattleUnitAlly* u = Ally(a.get(), 0, 1000);
        BattleUnitAlly* other = Ally(b.get(), 1, 1000);
        // 25 % is under the 30 % limit, so without the end rule the unit would retreat and stay in
        // the rear.
        a->battle_hp = 250;
        w.advance(0.3f);
        if (!c.otherInFront) {
            b->battle_hp = 250;
            w.advance(0.3f);
        }
        // It went back for its low HP, or came straight back at the end.
        w.advance(0.5f);
        EXPECT_EQ(u->IsAttackPosition(), c.returns);
        EXPECT_EQ(u->GetState() == EBATTLE_UNIT_STATE_FRONT_TO_END, c.returns);
        if (c.returns) {
            w.advance(1.0f);
            EXPECT_TRUE(u->IsAttackPosition());
            // A single heal tick would make 300, so less than that proves it came back because of
            // the end rule and not because it had recovered. It also stays in front despite its
            // low HP.
            EXPECT_LT(a->battle_hp, 300);
        }
        u->removeFromParent();
        other->removeFromParent();
        battle->allies[0] = battle->allies[1] = nullptr;
    }
}

TEST_F(AutoAllyUnits, AnAutomaticCastAimsThePickerAndReturnsTheUnitToTheFront) {
    g_StoryBattleData.m_nMoral = 40;
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 2, 1000, 1000.0f, kHeal);
    u->MoveToLowerPosition(true);
    w.advance(0.2f);
    ASSERT_TRUE(u->IsMagicReady());
    // The target chosen for the automatic cast is handed on to the picker as its preset target,
    // where a drag passes -1.
    u->StartAutoMagic(4);
    ASSERT_EQ(battle->pickers.size(), 1u);
    EXPECT_EQ(battle->pickers[0].a, 2);
    EXPECT_EQ(battle->pickers[0].c, 4);
    w.advance(0.3f);
    // The unit began in the rear row, so the casting jump itself must carry it forward.
    EXPECT_TRUE(u->IsAttackPosition());
}

} // namespace

namespace {

TEST_F(AllyUnits, ItsGaugesStayOnTheFrontRowAndLeaveWithIt) {
    Held<ZRCardData> card;
    BattleUnitAlly* u = Ally(card.get(), 0, 1000);
    u->MagicDamaged(600);
    u->MoveToLowerPosition(false);
    w.advance(0.2f);
    gx::Node* hp = u->GetHPBar()->getParent();
    gx::Node* spd = u->GetSPDBar()->getParent();
    // The gauges are children of the battle, not of the unit. That is why they do not move with
    // it, and why removing the unit has to take them away explicitly.
    ASSERT_EQ(hp->getParent(), battle);
    ASSERT_EQ(spd->getParent(), battle);
    // The unit now stands at 170, yet both gauges are placed from the front row's 300.
    EXPECT_EQ(hp->getPosition(), gx::Point(100, 300 - 153));
    EXPECT_EQ(spd->getPosition(), gx::Point(100, 300 - 174));
    // 600 of 1000 HP are gone, and the bar's scale is the percentage left: 40.
    EXPECT_FLOAT_EQ(u->GetHPBar()->getScaleX(), 40.0f);
    u->removeFromParent();
    EXPECT_EQ(hp->getParent(), nullptr);
    EXPECT_EQ(spd->getParent(), nullptr);
}

TEST_F(AllyUnits, AMagicTheTableDoesNotKnowIsLoggedAndNeverReady) {
    AddMagic(9901, "DBESE", "ZZZZZ");
    g_StoryBattleData.m_nMoral = 40;
    struct {
        int magic;
        const char* logged;
        // A row with an unknown code can still become ready, while a number without a row cannot.
        // Both are logged as the unit is added, and both end up with the type MAGICTYPE_NONE.
        bool ready;
    } cases[] = {{9901, "unknown code", true}, {999999, "not in the table", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.magic);
        // Opened before the unit is made, since the message is written during its set-up.
        zrtest::CapturedLog log;
        Held<ZRCardData> card;
        BattleUnitAlly* u = Ally(card.get(), 0, 1000, 1000.0f, c.magic);
        EXPECT_TRUE(log.contains(c.logged));
        w.step();
        EXPECT_EQ(u->IsMagicReady(), c.ready);
        EXPECT_EQ(u->GetMagicData()->MagicType, MAGICTYPE_NONE);
        u->removeFromParent();
    }
}

} // namespace
