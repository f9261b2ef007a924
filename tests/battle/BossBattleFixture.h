/*
 * Lets the unit classes be tested without the full battle layer. BossBattleWorld puts one
 * TestBossBattle into a scene; a test fills cards with MakeCard and turns them into units with
 * AddAlly or AddBoss, which enter them in the battle's slots. The units call back into the battle
 * through its hooks, and the test reads the recorded calls or changes the answers. Morale and the
 * battle items are global, so they are set and cleared around a test.
 */
#pragma once
// Party and boss units in a boss battle that is only what the units call
// into: it holds the units by slot, answers the magic checks as the test
// sets them, pauses the whole tree like the battle layer, and records the
// casts, king hits, pickers, cut-ins and effects it is asked for. The
// random picks and the units are the real ones.

#include "DatabaseWorld.h"
#include "SceneQuery.h"

#include "battle/BattleUnitAlly.h"
#include "battle/BattleUnitBoss.h"
#include "battle/BattleUtil.h"
#include "battle/BossBattleHooks.h"
#include "battle/BossData_v4.h"
#include "battle/StoryBattleData.h"
#include "battle/ZRBattleLayer.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"

#include "battle/ShockShake.h"
#include "gx/actions/CallFunc.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zrtest {

class TestBossBattle : public ZRBattleLayer, public BossBattleHooks {
public:
    static TestBossBattle* create() {
        auto* b = new TestBossBattle();
        b->init();
        b->autorelease();
        return b;
    }
    ~TestBossBattle() override {
        // Cut-ins that the test did not finish still hold the reference taken in
        // ShowMagicStartAnim.
        for (gx::FiniteTimeAction* done : cutInDone)
            done->release();
    }

    // An empty slot and one out of range both give null, so callers need a single check.
    BattleUnitAlly* GetAllyUnit(int slot) override { return slot >= 0 && slot < 6 ? allies[slot] : nullptr; }
    BattleUnitBoss* GetBossUnit(int index) override {
        return index >= 0 && index < 3 ? bosses[index] : nullptr;
    }
    int GetTargetBossIndex() override { return target; }

    void AllyMagic(int caster, int t) override { allyCasts.push_back({caster, t, 0}); }
    bool AllyMagicCheck(int) override { return allyTargets; }
    void BossMagic(int boss, int magic, int t) override { bossCasts.push_back({boss, magic, t}); }
    bool BossMagicCheck(int, int) override { return bossTargets; }
    float AttachMagicEffect(int side, BattleUnit* unit, ZRCard*, const MAGIC_DATA* magic,
                            float delay) override {
        effects.push_back({side, unit, magic->magic_no, delay});
        return 1.0f;
    }

    void KingUnderAttack(ZRCard*) override { ++kingHits; }
    int GetBattleTime() override { return clock; }
    void UpdateTargetBoss() override { ++targetUpdates; }
    void DisableAllButtons() override { buttonsOff = true; }
    void Conclusion() override { ++conclusions; }

    bool IsBattlePaused() override { return paused; }
    void PauseBattle() override {
        paused = true;
        BattleUtil::RecursivelyPauseAllChildren(this);
    }
    void ResumeBattle() override {
        paused = false;
        ++resumes;
        BattleUtil::RecursivelyResumeAllChildren(this);
    }

    void AddRearRowCount(int delta) override { rearCount += delta; }
    int GetRearRowCount() override { return rearCount; }

    void OpenTargetPicker(int caster, bool bossSide, int t) override {
        pickers.push_back({caster, bossSide ? 1 : 0, t});
        // An empty node under the picker's tag, so that code looking the picker up by tag finds
        // one open.
        addChild(gx::Node::create(), 14, kTargetPickerTag);
    }
    void ShowMagicStartAnim(const std::string& picture, const MAGIC_DATA& magic,
                            gx::FiniteTimeAction* done) override {
        cutIns.push_back(picture + ":" + std::to_string(magic.magic_no));
        // The action is kept for FinishCutIn instead of being run, so the test decides when the
        // magic goes on; without the retain it could be gone by then.
        done->retain();
        cutInDone.push_back(done);
    }
    // The oldest cut-in ends.
    bool FinishCutIn() {
        if (cutInDone.empty())
            return false;
        gx::FiniteTimeAction* done = cutInDone.front();
        // Taken off the list before it runs, because the callback may start another cut-in and
        // append to the vector. The cast below needs the action to be a CallFunc.
        cutInDone.erase(cutInDone.begin());
        static_cast<gx::CallFunc*>(done)->execute();
        done->release();
        return true;
    }

    // The meaning depends on the list: caster, target and 0 for party casts; boss, magic and
    // target for boss casts; caster, side and target for pickers, where side 1 is the boss side.
    struct Cast {
        int a, b, c;
    };
    struct Effect {
        int side;
        BattleUnit* unit;
        int magicNo;
        float delay;
    };

    BattleUnitAlly* allies[6] = {};
    BattleUnitBoss* bosses[3] = {};
    int target = -1;
    bool allyTargets = true;
    bool bossTargets = true;
    bool paused = false;
    int resumes = 0;
    int clock = 60;
    int rearCount = 0;
    int kingHits = 0;
    int targetUpdates = 0;
    int conclusions = 0;
    bool buttonsOff = false;
    std::vector<Cast> allyCasts, bossCasts, pickers;
    std::vector<Effect> effects;
    std::vector<std::string> cutIns;
    std::vector<gx::FiniteTimeAction*> cutInDone; // retained

private:
    TestBossBattle() = default;
};

// A heap card (units and queues reference-count it).
template <class T> struct Held {
    Held() : p(new T()) {}
    ~Held() { p->release(); }
    // A copy would release the same card twice.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return p; }
    T* get() const { return p; }
    T* p;
};

inline void MakeCard(ZRCard* c, int hp, int str, float spd, int cls = 2) {
    c->card_sq = 1;
    c->first_hp = hp;
    c->first_str = str;
    c->first_int = 100;
    c->first_spd = spd;
    c->card_class = cls == 0 ? "ZBRID" : cls == 1 ? "ZBARC" : "ZBLAN";
    c->card_affil = "ZAWEI";
    c->card_img = "test";
    // Works from card_class, as the resets work from the first_ values, so these calls have to
    // stay behind the assignments.
    c->SetCardClass();
    c->ResetActiveHP();
    c->ResetActiveSTR();
    c->ResetActiveINT();
    c->ResetActiveSPD();
}

class BossBattleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        battle = TestBossBattle::create();
        scene->addChild(battle);
        g_StoryBattleData.m_nMoral = 12;
        ZRGameData::GetInst()->m_bBattleItem[3] = false;
        w.step();
    }
    void TearDown() override {
        g_StoryBattleData.m_nMoral = 0;
        ZRGameData::Release();
    }

    // A party unit in slot i, at the boss battle's place for it.
    BattleUnitAlly* AddAlly(int slot, ZRCardData* card) {
        BattleUnitAlly* u = BattleUnitAlly::create();
        // A failed Init gives null and leaves the slot empty, so the caller has to check the
        // result. Slot 2 stands at x = 105 * 2 + 100 = 310.
        if (!u->Init(card, 2.0f, slot, gx::Point(105.0f * slot + 100, 300), gx::Size(102, 263), battle,
                     battle))
            return nullptr;
        battle->addChild(u, 4);
        u->scheduleUpdate();
        battle->allies[slot] = u;
        return u;
    }
    BattleUnitBoss* AddBoss(int index, BossData_v4* data) {
        BattleUnitBoss* u = BattleUnitBoss::create();
        if (!u->Init(data, index, battle, battle))
            return nullptr;
        // Index 1 gives x = 190 + 130 = 320.
        u->SetHomePosition(gx::Point(190.0f * index + 130, 700));
        battle->addChild(u, 3);
        u->scheduleUpdate();
        battle->bosses[index] = u;
        return u;
    }

    void SetAutoBattle(bool on) { ZRGameData::GetInst()->m_bBattleItem[3] = on; }
    // Adds a magic row to the installed data table.
    void AddMagic(int no, const char* target, const char* code) {
        // The morale cost is 0 and the damage formula INT*1.0. An ASSERT in a helper ends just the
        // helper, so the test itself runs on after a failed insert.
        ASSERT_TRUE(DatabaseWorld::runSQL(w.installedPath("zr_data.db2"),
                                          "INSERT INTO tbq8_magic VALUES (" + std::to_string(no) + ", " +
                                              std::to_string(no) + ", 0, 0, 0, 'mg', '" + target +
                                              "', '', '', '" + code +
                                              "', '0', '', '', '', '', 'INT*1.0', 'se')"));
    }

    DatabaseWorld w;
    gx::Scene* scene = nullptr;
    TestBossBattle* battle = nullptr;
};

} // namespace zrtest
