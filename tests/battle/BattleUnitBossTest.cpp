// The boss unit: it hits a random front-row party unit or the king, casts
// its pattern magics on a timer, at HP steps and in reaction to the party's
// magic, ends the battle when the main boss falls, and takes bad pattern
// data without casting out of turn.

#include "BossBattleFixture.h"

#include "ZR_Random.h"
#include "battle/BattleUnitStatus.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using zrtest::BossBattleWorld;
using zrtest::CapturedLog;
using zrtest::Held;
using zrtest::MakeCard;

constexpr int kWater = 101; // DEWAT, one enemy

class BossUnits : public BossBattleWorld {
protected:
    // The image name is set before the boss is added, and cut-ins are recorded as image and magic
    // number, so "boss1:101" tells which boss cast what. Tests of timers and HP steps fill in the
    // patterns before calling this, because bad pattern data is reported as the boss is set up.
    BattleUnitBoss* Boss(BossData_v4* data, int index, int hp = 1000, float spd = 1000.0f) {
        MakeCard(data, hp, 100, spd);
        data->card_img = "boss" + std::to_string(index);
        return AddBoss(index, data);
    }
    // A boss has three patterns, 0 to 2. What the value means depends on the type: a period in
    // seconds for type 5, a step in percent of HP for types 1 to 4, a trap number for types 7 and
    // 8.
    static void Pattern(BossData_v4* data, int i, int type, int value, int magic = kWater) {
        data->m_nPatternType[i] = type;
        data->m_nPatternValue[i] = value;
        data->m_nPatternMagic[i] = magic;
    }
    BattleUnitAlly* Ally(ZRCardData* card, int slot, int hp = 1000000) {
        MakeCard(card, hp, 100, 1000.0f);
        return AddAlly(slot, card);
    }
    // Runs every cut-in that is showing, and those it leads to, for `seconds`.
    int CutInsOver(float seconds) {
        int shown = 0;
        for (int i = 0; i * zrtest::World::kFrame < seconds; ++i) {
            w.step();
            // A loop and not a single call, because the end of one cut-in can bring up the next at
            // once. Leaving one open would keep the battle paused and the timers still.
            while (battle->FinishCutIn())
                ++shown;
        }
        return shown;
    }
};

TEST_F(BossUnits, ItHitsOnlyFrontRowPartyUnitsAndTheKingWhenNoneStands) {
    // A fixed seed gives the random targets the same order on every run, and the flag marks the
    // generator as already set up.
    srand48(7);
    ZR_Random::s_bInit = true;
    Held<BossData_v4> data;
    Boss(data.get(), 1, 100000, 0.1f);
    Held<ZRCardData> cards[4];
    BattleUnitAlly* units[4];
    for (int i = 0; i < 4; ++i)
        units[i] = Ally(cards[i].get(), i);
    // Of the four units two remain as targets: slot 2 goes to the rear alive and slot 3 falls.
    units[2]->MoveToLowerPosition(false);
    cards[3]->battle_hp = 1;
    units[3]->MagicDamaged(10);
    // The starting HP is read after this frame, so the damage that felled slot 3 does not count as
    // a blow by the boss.
    w.step();
    int start[4];
    for (int i = 0; i < 4; ++i)
        start[i] = cards[i]->battle_hp;
    std::set<int> hit;
    int last[4];
    std::copy(start, start + 4, last);
    for (int f = 0; f < 600; ++f) {
        w.step();
        for (int i = 0; i < 4; ++i) {
            // Only a drop counts. Units in the rear row regain HP, so their values also rise, and
            // the last value is renewed every frame to catch a drop after a rise.
            if (cards[i]->battle_hp < last[i])
                hit.insert(i);
            last[i] = cards[i]->battle_hp;
        }
    }
    // Equality also demands that both front-row units were hit at some point, so a boss that keeps
    // striking the same one fails.
    EXPECT_EQ(hit, (std::set<int>{0, 1}));
    EXPECT_EQ(battle->kingHits, 0);

    // Everybody back: the king takes the blows.
    units[0]->MoveToLowerPosition(false);
    units[1]->MoveToLowerPosition(false);
    // Lets both moves end and blows on their way land before the counting starts afresh.
    w.advance(0.3f);
    int kingHits = battle->kingHits;
    hit.clear();
    for (int i = 0; i < 4; ++i)
        last[i] = cards[i]->battle_hp;
    for (int f = 0; f < 120; ++f) {
        w.step();
        for (int i = 0; i < 4; ++i) {
            if (cards[i]->battle_hp < last[i])
                hit.insert(i);
            last[i] = cards[i]->battle_hp;
        }
    }
    // A loose lower bound on the blows in 120 frames at a speed of 0.1, so the test does not hang
    // on exact timing.
    EXPECT_GE(battle->kingHits - kingHits, 10);
    EXPECT_TRUE(hit.empty());
}

// A confused boss may strike itself or the sub-boss, so only the sum of their HP is compared. The
// unhurt card and king show that none of the five attacks crossed over.
TEST_F(BossUnits, ConfusedItHitsABossInstead) {
    Held<BossData_v4> main, sub;
    BattleUnitBoss* boss = Boss(main.get(), 1, 100000);
    Boss(sub.get(), 0, 100000);
    Held<ZRCardData> card;
    Ally(card.get(), 0);
    boss->GetStatus()->setStatus(MAGICTYPE_CCCNF);
    for (int i = 0; i < 5; ++i)
        boss->MakeNormalAttack();
    EXPECT_EQ(card->battle_hp, card->GetBattleMaxHP());
    EXPECT_EQ(battle->kingHits, 0);
    EXPECT_LT(main->battle_hp + sub->battle_hp, 200000);
}

// The timer fires one second after the stated period: 9 gives 10 seconds and 0 gives 1. A negative
// period, a magic number of 0 and a number without a row turn the pattern off, and each of these
// must leave a message in the log.
TEST_F(BossUnits, ATimedPatternCastsEveryPeriodPlusOneSecond) {
    struct {
        const char* what;
        int value;
        int magic;
        float first; // < 0: never
    } cases[] = {
        {"period 9: after 10 s", 9, kWater, 10.0f},        {"period 0: every second", 0, kWater, 1.0f},
        {"a negative period never casts", -3, kWater, -1}, {"no magic to cast", 9, 0, -1},
        {"a magic missing from the table", 9, 999999, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        Held<BossData_v4> data;
        Pattern(data.get(), 2, 5, c.value, c.magic);
        BattleUnitBoss* boss = Boss(data.get(), 1);
        battle->cutIns.clear();
        battle->bossCasts.clear();
        float t = 0;
        bool cast = w.advanceUntil(
            [&] {
                // The condition runs once per frame, so this adds up the time until the first
                // cut-in.
                t += zrtest::World::kFrame;
                return !battle->cutIns.empty();
            },
            25.0f);
        EXPECT_EQ(cast, c.first > 0);
        if (!cast) {
            EXPECT_FALSE(log.lines().empty());
        } else {
            EXPECT_NEAR(t, c.first, 0.05f);
            EXPECT_EQ(battle->cutIns[0], "boss1:101");
            // The cut-in holds the battle, and the cast is recorded only when it ends.
            EXPECT_TRUE(battle->paused);
            ASSERT_TRUE(battle->FinishCutIn());
            ASSERT_EQ(battle->bossCasts.size(), 1u);
            EXPECT_EQ(battle->bossCasts[0].a, 1);
            // The record holds the boss's index, the pattern's index and the target. A timed cast
            // has no preset target, so the last is -1.
            EXPECT_EQ(battle->bossCasts[0].b, 2);
            EXPECT_EQ(battle->bossCasts[0].c, -1);
            // And again one period later, while it lives.
            EXPECT_EQ(CutInsOver(c.first + 0.1f), 1);
            // Setting the HP to 0 directly skips the steps that follow a fatal blow, so this shows
            // that the timer itself checks whether the boss is alive.
            data->battle_hp = 0;
            EXPECT_EQ(CutInsOver(c.first * 2 + 0.1f), 0);
        }
        boss->removeFromParent();
        battle->bosses[1] = nullptr;
    }
}

// A step is crossed when HP reaches or passes a multiple of it. With steps of 25 % of 1000, 750
// casts, 740 does not, and 500 casts again. A fall from 1000 to 200 passes three marks but casts
// once, and two patterns crossed by the same blow also give a single cast.
TEST_F(BossUnits, ItsOwnHPStepsCastOnceACrossing) {
    struct Hit {
        int hp;
        int casts;
    };
    struct {
        const char* what;
        int type[2];
        int value[2];
        std::vector<Hit> hits;
        // Marks the step values that cannot work, 0, below 0 and above 100, which are reported
        // when the boss is set up. A step of 100 is accepted and simply not reached while the boss
        // lives.
        bool logged = false;
    } cases[] = {
        {"every 25 %", {1, 0}, {25, 0}, {{800, 0}, {750, 1}, {740, 0}, {500, 1}, {200, 1}, {100, 0}, {1, 0}}},
        {"a hit over several steps casts once", {1, 0}, {25, 0}, {{200, 1}, {100, 0}}},
        {"steps of 50 and 25, larger first", {1, 1}, {50, 25}, {{740, 1}, {500, 1}, {490, 0}, {240, 1}}},
        {"steps of 25 and 50, smaller first", {1, 1}, {25, 50}, {{740, 1}, {500, 1}, {490, 0}, {240, 1}}},
        {"a step of 0 never casts", {1, 0}, {0, 0}, {{500, 0}, {1, 0}}, true},
        {"a negative step never casts", {1, 0}, {-20, 0}, {{500, 0}, {1, 0}}, true},
        {"a step over 100 never casts", {1, 0}, {150, 0}, {{500, 0}, {1, 0}}, true},
        {"a step of 100 is crossed only by death", {1, 0}, {100, 0}, {{1, 0}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        Held<BossData_v4> data;
        for (int i = 0; i < 2; ++i)
            Pattern(data.get(), i, c.type[i], c.value[i]);
        BattleUnitBoss* boss = Boss(data.get(), 1);
        EXPECT_EQ(log.contains("HP-step pattern"), c.logged);
        for (const Hit& h : c.hits) {
            SCOPED_TRACE(h.hp);
            battle->cutIns.clear();
            int before = data->battle_hp;
            // The damage is worked out from the current HP, so the hit leaves exactly the value in
            // the table.
            boss->MagicDamaged(before - h.hp);
            EXPECT_EQ(data->battle_hp, h.hp);
            // A crossing moves the mark to where the hit left it.
            EXPECT_EQ(boss->GetHPBefore(), h.casts ? h.hp : before);
            EXPECT_EQ(CutInsOver(0.1f), h.casts);
        }
        boss->removeFromParent();
        battle->bosses[1] = nullptr;
    }
}

// Types 2, 3 and 4 listen to the bosses at index 1, 0 and 2, and type 1 to its owner. The blow of
// 500 takes exactly half of 1000, and reaching the 50 % step is enough. Only the caster has a
// pattern, so a cut-in can come from no other boss.
TEST_F(BossUnits, OtherBossesCastAtTheStepsOfTheBossTheirPatternNames) {
    struct {
        const char* what;
        int type;
        int caster;
        int damaged;
        bool casts;
    } cases[] = {
        {"type 2 on a sub-boss: the main boss at half", 2, 0, 1, true},
        {"type 3: sub-boss 1", 3, 1, 0, true},
        {"type 4: sub-boss 2", 4, 0, 2, true},
        {"type 3 does not hear sub-boss 2", 3, 1, 2, false},
        {"type 1 hears only its own HP", 1, 0, 1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Held<BossData_v4> data[3];
        for (int i = 0; i < 3; ++i) {
            if (i == c.caster)
                Pattern(data[i].get(), 0, c.type, 50);
            Boss(data[i].get(), i);
        }
        battle->cutIns.clear();
        battle->bossCasts.clear();
        battle->bosses[c.damaged]->MagicDamaged(500);
        EXPECT_EQ(CutInsOver(0.1f), c.casts ? 1 : 0);
        if (c.casts) {
            ASSERT_EQ(battle->bossCasts.size(), 1u);
            EXPECT_EQ(battle->bossCasts[0].a, c.caster);
            EXPECT_EQ(battle->cutIns[0], "boss" + std::to_string(c.caster) + ":101");
        }
        for (int i = 0; i < 3; ++i) {
            battle->bosses[i]->removeFromParent();
            battle->bosses[i] = nullptr;
        }
    }
}

TEST_F(BossUnits, AStepOrTimerCastWaitsForItsChanceAndItsTarget) {
    Held<BossData_v4> data;
    Pattern(data.get(), 0, 1, 50);
    BattleUnitBoss* boss = Boss(data.get(), 1);
    // No target for it: nothing.
    battle->bossTargets = false;
    // 600 of 1000 HP crosses the 50 % step, so only the lack of a target holds the cast back.
    boss->MagicDamaged(600);
    EXPECT_EQ(CutInsOver(0.2f), 0);
    battle->bossTargets = true;
    // Silenced: nothing either.
    boss->GetStatus()->setStatus(MAGICTYPE_CCSLC);
    // The request is dropped and not kept for later. Had it been stored, it would turn up as an
    // extra cut-in after the resume below.
    boss->ReadyMagic(0, -1);
    EXPECT_EQ(CutInsOver(0.2f), 0);
    boss->GetStatus()->removeStatus(MAGICTYPE_CCSLC);
    // Asked while the battle is held, it waits for the resume.
    battle->PauseBattle();
    boss->ReadyMagic(0, 3);
    w.advance(0.5f);
    EXPECT_TRUE(battle->cutIns.empty());
    battle->ResumeBattle();
    w.step();
    ASSERT_EQ(battle->cutIns.size(), 1u);
    ASSERT_TRUE(battle->FinishCutIn());
    ASSERT_EQ(battle->bossCasts.size(), 1u);
    // The target given to ReadyMagic has survived the wait for the resume.
    EXPECT_EQ(battle->bossCasts[0].c, 3);
    EXPECT_FALSE(battle->paused);
    // Indices outside the patterns.
    boss->ReadyMagic(3, -1);
    boss->ReadyMagic(-1, -1);
    EXPECT_EQ(CutInsOver(0.2f), 0);
    // Pattern indices run from 0 to 2. One outside that range must give null here and be ignored
    // by ReadyMagic.
    EXPECT_EQ(boss->GetMagicData(3), nullptr);
    EXPECT_EQ(boss->GetMagicData(0)->magic_no, kWater);
}

// The limit lies just below zero: at 0 the damage still counts, at -1 it is discarded and the HP
// stays untouched.
TEST_F(BossUnits, ItsMagicDamageCountsOnlyWhileTheClockRuns) {
    Held<BossData_v4> data;
    BattleUnitBoss* boss = Boss(data.get(), 1);
    battle->clock = -1;
    boss->MagicDamaged(300);
    EXPECT_EQ(data->battle_hp, 1000);
    battle->clock = 0;
    boss->MagicDamaged(300);
    EXPECT_EQ(data->battle_hp, 700);
}

TEST_F(BossUnits, TheMainBossEndsTheBattleOnceASubBossShowsItsBreak) {
    Held<BossData_v4> main, sub;
    BattleUnitBoss* boss = Boss(main.get(), 1, 100);
    BattleUnitBoss* left = Boss(sub.get(), 0, 100);
    EXPECT_FALSE(left->GetBreakMark()->isVisible());
    Held<ZRCardData> attacker;
    // An attack of 100000 against 100 HP makes each single blow fatal.
    MakeCard(attacker.get(), 1000, 100000, 1.0f);
    left->UnderNormalAttack(attacker.get(), UnitType_Ally);
    EXPECT_FALSE(left->isAlive());
    EXPECT_TRUE(left->GetBreakMark()->isVisible());
    EXPECT_EQ(battle->targetUpdates, 1);
    // The fall of a sub-boss updates the target mark but leaves the buttons on. Only the main boss
    // switches them off.
    EXPECT_FALSE(battle->buttonsOff);

    boss->UnderNormalAttack(attacker.get(), UnitType_Ally);
    // A later tick reports the same death again.
    boss->ProcessAfterDamage();
    EXPECT_TRUE(battle->buttonsOff);
    // One update for each fallen boss. The repeated report adds none, and further down it must not
    // bring a second conclusion either.
    EXPECT_EQ(battle->targetUpdates, 2);
    // The conclusion follows the fall after a pause of between 1.1 and 1.3 seconds.
    w.advance(1.1f);
    EXPECT_EQ(battle->conclusions, 0);
    w.advance(0.2f);
    EXPECT_EQ(battle->conclusions, 1);
    w.advance(2.0f);
    EXPECT_EQ(battle->conclusions, 1);
    EXPECT_EQ(boss->GetBreakMark(), nullptr);
}

// Trap 0 catches any code, even an empty one, while numbers outside the known traps catch nothing.
// The near misses matter as much as the hits: trap 4 takes "DEHEL" and "DTHEL" but not the
// shortened "EHEL", and trap 16 takes "DTHEL" but not "DEHEL". A code can fall under several
// traps, as "DEDBF" does under 2 and 11.
TEST_F(BossUnits, TrapsCatchTheirCodes) {
    struct {
        int trap;
        const char* code;
        bool trapped;
    } cases[] = {
        {0, "DEWAT", true},   {0, "", true},        {1, "DEBUF", true},   {1, "DEDBF", false},
        {2, "DEDBF", true},   {3, "DEDSP", true},   {4, "DTHEL", true},   {4, "DEHEL", true},
        {4, "EHEL", false},   {4, "", false},       {5, "DEPSN", true},   {5, "DTPSN", false},
        {6, "DECUD", true},   {7, "DTWAT", true},   {8, "DTPHS", true},   {9, "CCSLP", true},
        {9, "CCSTU", false},  {10, "CSZMB", true},  {11, "DEDBF", true},  {12, "DERSR", true},
        {13, "DTFIR", true},  {13, "DESWD", false}, {14, "DTARC", true},  {15, "DEINS", true},
        {15, "DTFIR", false}, {16, "DTHEL", true},  {16, "DEHEL", false}, {17, "DTRID", true},
        {17, "DEROA", true},  {17, "DEHEL", false}, {18, "DEDSP", true},  {18, "CCBLD", false},
        {19, "CCFER", true},  {19, "DEWAT", false}, {20, "DEWAT", false}, {-1, "DEWAT", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trap) + " " + c.code);
        EXPECT_EQ(BattleUnitBoss::isMagicTrapped(c.trap, c.code), c.trapped);
    }
}

class BossReactions : public BossUnits {
protected:
    void SetUp() override {
        BossUnits::SetUp();
        // These are the counter magics that the tests expect to find. 6002 is left out on purpose,
        // for the case of a counter without a row.
        for (int no : {6001, 6007, 6012, 7644, 7872, 8040})
            AddMagic(no, "DBESE", "DEWAT");
        for (int i = 0; i < 3; ++i)
            Boss(bossData[i].get(), i, 100000);
        for (int i = 0; i < 3; ++i)
            Ally(allyCards[i].get(), i);
        // Slot 2 waits in the rear, so a reaction aimed at the front row must reach slots 0 and 1
        // only.
        battle->allies[2]->MoveToLowerPosition(false);
        w.advance(0.2f);
    }
    // Builds the party's magic by hand, without a row in the table. The type has to be derived
    // from the code here because no loading step does it.
    static MAGIC_DATA Party(int no, const char* code, const char* target) {
        MAGIC_DATA m;
        m.magic_no = no;
        m.magic_battle_no = no;
        m.magic_code = code;
        m.magic_target = target;
        m.MagicType = BattleUtil::GetMagicTypeNumber(code);
        return m;
    }
    // The slots of party units (0..5) and bosses (-1..-3) the effects went to.
    std::set<int> Targets() {
        std::set<int> out;
        for (auto& e : battle->effects) {
            EXPECT_FLOAT_EQ(e.delay, 0.4f);
            bool boss = e.unit->GetUnitType() != UnitType_Ally;
            // Bosses are shifted by one before the sign is turned, as index 0 would otherwise look
            // the same as party slot 0. Index 2 becomes -3. The set merges repeated hits on one
            // unit, so tests that care about the number look at the effects themselves.
            out.insert(boss ? -(e.unit->GetUnitIndex() + 1) : e.unit->GetUnitIndex());
            EXPECT_EQ(e.side, boss ? BossBattleHooks::EMAGIC_TAGET_OWN : BossBattleHooks::EMAGIC_TAGET_ALLY);
        }
        return out;
    }

    Held<BossData_v4> bossData[3];
    Held<ZRCardData> allyCards[3];
};

// The counter is picked from the trapped magic's kind and its target, not from the pattern, whose
// own magic is 0 here. One buffed ally is answered with 6007, all allies with 6012. A trapped code
// with a target that has no counter, such as a buff on a boss, gives none.
TEST_F(BossReactions, ATypeSevenPatternCountersWithItsFixedMagic) {
    struct {
        const char* what;
        int trap;
        const char* code;
        const char* target;
        int t;
        int counter; // 0: none
        // Empty for a case that has a counter means one random front-row unit, because the ally
        // aimed at stands in the rear.
        std::set<int> targets;
    } cases[] = {
        {"a buff on all allies: 6012 on the front row", 1, "DEBUF", "DBAAL", 0, 6012, {0, 1}},
        {"a buff on one ally: 6007 on it", 1, "DEBUF", "DBASE", 1, 6007, {1}},
        {"on a rear-row ally: a random front-row one", 1, "DEBUF", "DBASE", 2, 6007, {}},
        {"a debuff on one boss: 6001 on it", 2, "DEDBF", "DBESE", 2, 6001, {-3}},
        {"fire on three bosses: 7644 on every boss", 15, "DEFIR", "DBEST", 1, 7644, {-1, -2, -3}},
        {"a dispel on all bosses: 7872 on every boss", 3, "DEDSP", "DBEAL", 0, 7872, {-1, -2, -3}},
        {"a heal under trap 4: 8040 on the ally", 4, "DEHEL", "DBASE", 0, 8040, {0}},
        {"a buff on a boss: no counter", 1, "DEBUF", "DBESE", 0, 0, {}},
        {"not trapped: no counter", 5, "DEHEL", "DBASE", 0, 0, {}},
        {"a counter missing from the table", 2, "DEDBF", "DBEST", 0, 0, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        Pattern(bossData[1].get(), 0, 7, c.trap, 0);
        battle->cutIns.clear();
        battle->effects.clear();
        MAGIC_DATA party = Party(136, c.code, c.target);
        battle->bosses[1]->MagicPattern_7(&party, c.t, 0);
        // The reaction is queued within the call, so a refusal can already be seen before any time
        // has passed.
        EXPECT_EQ(battle->bosses[1]->GetPatternQueue().size(), c.counter ? 1u : 0u);
        // Nothing may show after 1.6 seconds, and the cut-in must be there after 1.8, so the
        // party's own magic has time to play out first.
        w.advance(1.6f);
        EXPECT_TRUE(battle->cutIns.empty());
        w.advance(0.2f);
        if (!c.counter) {
            EXPECT_TRUE(battle->cutIns.empty());
            continue;
        }
        ASSERT_EQ(battle->cutIns.size(), 1u);
        EXPECT_EQ(battle->cutIns[0], "boss1:" + std::to_string(c.counter));
        ASSERT_TRUE(battle->FinishCutIn());
        EXPECT_EQ(battle->GetCounter(), 1);
        EXPECT_TRUE(battle->bosses[1]->GetPatternQueue().empty());
        std::set<int> got = Targets();
        if (c.targets.empty()) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_TRUE(*got.begin() == 0 || *got.begin() == 1);
        } else {
            EXPECT_EQ(got, c.targets);
        }
        for (auto& e : battle->effects)
            EXPECT_EQ(e.magicNo, c.counter);
        int resumes = battle->resumes;
        w.step();
        w.step();
        // The battle resumes exactly once after the counter, even with several units hit. A second
        // resume in the extra frame would fail.
        EXPECT_EQ(battle->resumes, resumes + 1);
    }
    // The missing counter was logged.
    CapturedLog log;
    // Run again because each case above had a log of its own, which ended with it. A debuff on
    // this target asks for 6002, which has no row.
    MAGIC_DATA party = Party(136, "DEDBF", "DBEST");
    Pattern(bossData[1].get(), 0, 7, 2, 0);
    battle->bosses[1]->MagicPattern_7(&party, 0, 0);
    EXPECT_TRUE(log.contains("6002"));
}

// Type 8 casts the party's own magic, under its own number, at the other side: help meant for
// allies goes to bosses, harm meant for bosses goes to the front row. A single target stays single
// and "all" stays all, which means 3 bosses or the 2 units in front. Both the trap and the target
// must fit.
TEST_F(BossReactions, ATypeEightPatternTurnsThePartysMagicAround) {
    struct {
        const char* what;
        int trap;
        const char* code;
        const char* target;
        bool reacts;
        bool onBosses;
        size_t count;
    } cases[] = {
        {"a buff on the caster goes to a boss", 1, "DEBUF", "DBPLA", true, true, 1},
        {"a heal on all allies goes to every boss", 4, "DEHEL", "DBAAL", true, true, 3},
        {"a debuff on a boss goes to a front-row ally", 2, "DEDBF", "DBESE", true, false, 1},
        {"a status on all bosses goes to the front row", 9, "CCSLP", "DBEAL", true, false, 2},
        {"a trapped magic of another target: nothing", 2, "DEDBF", "DBEST", false, false, 0},
        {"not trapped: nothing", 1, "DEDBF", "DBESE", false, false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern(bossData[0].get(), 1, 8, c.trap, 0);
        battle->cutIns.clear();
        battle->effects.clear();
        MAGIC_DATA party = Party(kWater, c.code, c.target);
        battle->bosses[0]->MagicPattern_8(&party, 0, 1);
        w.advance(1.8f);
        ASSERT_EQ(battle->cutIns.size(), c.reacts ? 1u : 0u);
        if (!c.reacts)
            continue;
        EXPECT_EQ(battle->cutIns[0], "boss0:101");
        ASSERT_TRUE(battle->FinishCutIn());
        EXPECT_EQ(battle->effects.size(), c.count);
        for (int t : Targets())
            EXPECT_EQ(t < 0, c.onBosses) << t;
        // The unit in the rear row is spared whichever way the magic is turned.
        EXPECT_EQ(Targets().count(2), 0u);
    }
}

TEST_F(BossReactions, ATypeSixPatternCastsItsOwnMagicAtThePartysTarget) {
    Pattern(bossData[2].get(), 0, 6, 0, kWater);
    MAGIC_DATA party = Party(112, "DEHEL", "DBASE");
    battle->bosses[2]->MagicPattern_6(&party, 1, 0);
    EXPECT_EQ(CutInsOver(1.8f), 1);
    EXPECT_EQ(battle->cutIns[0], "boss2:101");
    // The pattern's own magic lands on the unit that the party had aimed at, slot 1, whatever
    // target that magic names for itself.
    EXPECT_EQ(Targets(), std::set<int>{1});

    // A reaction pattern without a magic reacts with nothing and says so.
    CapturedLog log;
    Pattern(bossData[2].get(), 0, 6, 0, 0);
    battle->bosses[2]->MagicPattern_6(&party, 1, 0);
    // Without a magic number nothing may enter the queue, as an entry there would later hold the
    // battle for a cut-in with nothing to cast.
    EXPECT_TRUE(battle->bosses[2]->GetPatternQueue().empty());
    EXPECT_FALSE(log.lines().empty());
}

// Both patterns trap the same buff, so one party magic queues two reactions: the fixed counter
// 6007 first, then the party's own magic 136 turned around. They share a single delay, and each
// waits for the cut-in before it to end.
TEST_F(BossReactions, QueuedReactionsCastInOrderAndADeadBossDropsItsOwn) {
    Pattern(bossData[1].get(), 0, 7, 1, 0);
    Pattern(bossData[1].get(), 1, 8, 1, 0);
    MAGIC_DATA buff = Party(136, "DEBUF", "DBASE");
    battle->bosses[1]->MagicPattern_7(&buff, 0, 0);
    battle->bosses[1]->MagicPattern_8(&buff, 0, 1);
    ASSERT_EQ(battle->bosses[1]->GetPatternQueue().size(), 2u);
    w.advance(1.75f);
    ASSERT_EQ(battle->cutIns.size(), 1u);
    EXPECT_EQ(battle->cutIns[0], "boss1:6007");
    // The second waits while the first is showing.
    w.advance(0.5f);
    EXPECT_EQ(battle->cutIns.size(), 1u);
    ASSERT_TRUE(battle->FinishCutIn());
    w.advance(0.1f);
    ASSERT_EQ(battle->cutIns.size(), 2u);
    EXPECT_EQ(battle->cutIns[1], "boss1:136");
    ASSERT_TRUE(battle->FinishCutIn());
    ASSERT_EQ(battle->effects.size(), 2u);
    EXPECT_EQ(battle->effects[0].magicNo, 6007);
    EXPECT_EQ(battle->effects[1].magicNo, 136);

    // A boss that falls before its cut-in casts nothing, and the next reaction is its own.
    battle->effects.clear();
    battle->cutIns.clear();
    battle->bosses[1]->MagicPattern_7(&buff, 0, 0);
    // The boss falls with a reaction still queued. The queue must be emptied without a cut-in, or
    // the stale entry would be cast by whatever comes next.
    bossData[1]->battle_hp = 0;
    w.advance(1.8f);
    EXPECT_TRUE(battle->cutIns.empty());
    EXPECT_TRUE(battle->bosses[1]->GetPatternQueue().empty());
    battle->bosses[1]->MagicPattern_7(&buff, 0, 0);
    // A boss already down does not queue anything new, so nothing is left over from this call.
    EXPECT_TRUE(battle->bosses[1]->GetPatternQueue().empty());
    // A cut-in end with nothing queued only resumes.
    battle->bosses[1]->SpellPatternMagic();
    EXPECT_TRUE(battle->effects.empty());
}

TEST_F(BossUnits, APatternMagicOfAnUnknownCodeIsLoggedAndCastsWithoutHarm) {
    AddMagic(9902, "DBESE", "ZZZZZ");
    CapturedLog log;
    Held<BossData_v4> data;
    Pattern(data.get(), 0, 5, 0, 9902);
    BattleUnitBoss* boss = Boss(data.get(), 1);
    EXPECT_TRUE(log.contains("unknown code"));
    EXPECT_EQ(boss->GetMagicData(0)->MagicType, MAGICTYPE_NONE);
    // A period of 0 fires every second, so 2.1 seconds give two casts. An unknown code is reported
    // but does not stop the pattern from running.
    EXPECT_EQ(CutInsOver(2.1f), 2);
    EXPECT_EQ(battle->bossCasts.size(), 2u);
}

TEST(BossUnitInit, OnlyTheThreePlacesAndARecordMakeABoss) {
    zrtest::DatabaseWorld w;
    w.runScene();
    Held<BossData_v4> data;
    MakeCard(data.get(), 1000, 100, 2.0f);
    for (int index : {-1, 3}) {
        BattleUnitBoss* u = BattleUnitBoss::create();
        // Indices just outside 0 to 2 are refused by the return value of Init, before the unit is
        // put into a battle.
        EXPECT_FALSE(u->Init(data.get(), index, nullptr, nullptr)) << index;
    }
    EXPECT_FALSE(BattleUnitBoss::create()->Init(nullptr, 1, nullptr, nullptr));
    struct {
        int index;
        UnitType type;
    } cases[] = {{0, UnitType_SubBossLeft}, {1, UnitType_Boss}, {2, UnitType_SubBossRight}};
    for (auto& c : cases) {
        BattleUnitBoss* u = BattleUnitBoss::create();
        ASSERT_TRUE(u->Init(data.get(), c.index, nullptr, nullptr));
        EXPECT_EQ(u->GetUnitType(), c.type);
        // Only the sub-bosses carry a break mark. Code that handles any boss has to expect null
        // for the main one.
        EXPECT_EQ(u->GetBreakMark() != nullptr, c.index != 1);
        EXPECT_FLOAT_EQ(u->GetScale(), 1.5f);
    }
}

} // namespace
