/*
 * Lets tests drive one unit through real frames and read back what happened to it. UnitWorld
 * starts a scene, puts a layer and a TestUnit on it and steps one frame; Cast then queues a magic
 * on the unit, schedules its landing on the layer and advances time just past it. TestUnit
 * replaces strikes and row moves with records in public members, while its timer, buffs and gauges
 * advance in update. Both sides work on the same reference-counted cards, so a test can set or
 * check a value directly on the card the unit is using.
 */
#pragma once
// A battle unit standing in a World: the least concrete unit (it builds the
// card node, gauges, blood overlay, debuff overlay and shaker the way a party
// unit does, runs the party unit's attack timer and advances its buffs every
// frame), its battle layer on the running scene, and cards and magics made
// to measure.

#include "SceneQuery.h"
#include "World.h"

#include "battle/BattleUnit.h"
#include "battle/BattleUnitStatus.h"
#include "battle/BattleUtil.h"
#include "battle/BuffIcon.h"
#include "battle/BuffObject.h"
#include "battle/DamageNumberEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/ShockShake.h"
#include "battle/ZRBattleLayer.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zrtest {

class TestUnit : public BattleUnit {
public:
    static TestUnit* create(ZRCard* card, ZRBattleLayer* layer, UnitType type = UnitType_Ally) {
        auto* unit = new TestUnit();
        unit->m_eUnitType = type;
        if (!unit->Init(card, 0, type == UnitType_Boss ? 1.5f : 1.0f, layer)) {
            // A failed Init drops the creation reference here, since autorelease has not been
            // reached yet.
            unit->release();
            return nullptr;
        }
        unit->autorelease();
        unit->BuildControls();
        return unit;
    }

    // A strike is only counted and hits nobody, so tests can time attacks without a second unit.
    void MakeNormalAttack() override { ++strikes; }
    // Adds a death only when the unit is no longer alive, so a hit it survives leaves the count
    // alone.
    void ProcessAfterDamage() override {
        if (!isAlive())
            ++deaths;
    }
    // The exclamation mark in the record tells a forced move from an ordinary one.
    void MoveToUpperPosition(bool forced) override {
        m_bFrontRow = true;
        moves.push_back(forced ? "up!" : "up");
    }
    void MoveToLowerPosition(bool forced) override {
        m_bFrontRow = false;
        moves.push_back(forced ? "down!" : "down");
    }

    // Updated while in the tree, as its battle layer would; a unit never
    // added is held by nothing but its creator.
    void onEnter() override {
        BattleUnit::onEnter();
        scheduleUpdate();
    }

    // The party unit's frame: the timer runs while attacks are possible.
    void update(float dt) override {
        if (!isAlive())
            return;
        // While attacks are barred the timer keeps its value instead of going back to zero, so it
        // resumes where it stood.
        if (isNormalAttackPossible()) {
            m_fAttackTimer += dt;
            // The comparison is strict and the reset drops any excess, so an interval of 2 s fires
            // on the first frame whose timer is above 2.
            if (m_fAttackTimer > m_pCard->battle_spd) {
                m_fAttackTimer = 0;
                AttachEffect_NormalAttack();
            }
        }
        // Buffs run down outside the attack check; inside it, a stun would stop its own countdown
        // and never end.
        UpdateBuffTimers(dt);
        UpdateSPDGauge();
    }

    void SetAttackTimer(float t) { m_fAttackTimer = t; }

    int strikes = 0;
    int deaths = 0;
    std::vector<std::string> moves;

private:
    // The picture, blood and debuff overlay hang under the card node, which the shaker moves,
    // while the label and both bars are children of the unit and stay still during a shake.
    void BuildControls() {
        gx::Node* cardNode = gx::Node::create();
        gx::Sprite* picture = gx::Sprite::create("p_card2_vtn/test_vtn.png");
        cardNode->addChild(picture);
        addChild(cardNode);
        SetCardNode(cardNode, picture);
        gx::Sprite* blood = gx::Sprite::create("p_battle/common/blood.png");
        blood->setVisible(false);
        cardNode->addChild(blood);
        SetBloodSprite(blood);
        gx::Label* label = gx::Label::create();
        gx::Sprite* hp = gx::Sprite::create("p_battle/boss/boss_007.png");
        gx::Sprite* spd = gx::Sprite::create("p_battle/boss/boss_034.png");
        addChild(label);
        addChild(hp);
        addChild(spd);
        SetHPGauge(label, hp, 100);
        SetSPDGauge(spd, 98);
        DebuffMagicEffect* debuff = DebuffMagicEffect::Create(3, gx::Point(), 0, nullptr);
        debuff->setVisible(false);
        cardNode->addChild(debuff, 3);
        SetDebuffEffect(debuff);
        SetShockShake(ShockShake::create(cardNode, 5, 0.03f));
        // Comes last because it writes to the label and bar attached above.
        UpdateHPGauge();
    }
};

// Owns a heap card (units and queue entries reference-count it).
struct CardRef {
    explicit CardRef(int hp = 1000, float str = 200, float intel = 100, float spd = 2.0f, int cls = 0) {
        card = new ZRCard();
        card->first_hp = hp;
        card->first_str = static_cast<int>(str);
        card->first_int = static_cast<int>(intel);
        card->first_spd = spd;
        card->card_class = cls == 0 ? "ZBRID" : cls == 1 ? "ZBARC" : "ZBLAN";
        card->card_affil = "ZAWEI";
        // The class and base values must be filled in before these calls, which prepare the card
        // for battle from them.
        card->SetCardClass();
        card->ResetActiveHP();
        card->ResetActiveSTR();
        card->ResetActiveINT();
        card->ResetActiveSPD();
    }
    ~CardRef() { card->release(); }
    // The destructor gives up exactly one reference, so a copied CardRef would release the same
    // card twice.
    CardRef(const CardRef&) = delete;
    CardRef& operator=(const CardRef&) = delete;
    ZRCard* operator->() const { return card; }
    ZRCard* get() const { return card; }
    ZRCard* card;
};

inline MAGIC_DATA Magic(int no, const char* code, const char* time = "", const char* dmg = "",
                        const char* hp = "", const char* target = "DBESE") {
    MAGIC_DATA m;
    m.magic_no = no;
    m.magic_battle_no = no;
    m.magic_code = code;
    // The type is derived from the code, so a test cannot pair a code with the wrong type.
    m.MagicType = BattleUtil::GetMagicTypeNumber(code);
    m.magic_time = time;
    m.magic_dmg = dmg;
    m.magic_hp = hp;
    m.magic_target = target;
    return m;
}

inline MAGIC_DATA StatMagic(int no, const char* code, const char* time, const char* atk, const char* intel,
                            const char* spd) {
    MAGIC_DATA m = Magic(no, code, time, "", "", "DBASE");
    m.magic_atk = atk;
    m.magic_int = intel;
    m.magic_spd = spd;
    return m;
}

class UnitWorld : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        layer = ZRBattleLayer::create();
        scene->addChild(layer);
        unit = TestUnit::create(target.get(), layer);
        layer->addChild(unit);
        w.step();
    }

    // Queues the magic and lands it as an effect would, after `seconds`.
    void Cast(const MAGIC_DATA& magic, ZRCard* caster, float seconds = 0.5f, BattleUnit* on = nullptr) {
        BattleUnit* u = on ? on : unit;
        ASSERT_TRUE(u->PrepareMagic(&magic, caster));
        layer->runAction(gx::Sequence::createWithTwoActions(
            gx::DelayTime::create(seconds), gx::CallFunc::create(u, GX_CALL(BattleUnit::ApplyMagic))));
        // The extra frame carries time past the delay, so the landing has happened on return even
        // when `seconds` is 0.
        w.advance(seconds + World::kFrame);
    }

    std::vector<DamageNumberEffect*> Numbers() { return findNodes<DamageNumberEffect>(layer); }
    DamageNumberEffect* LastNumber() {
        auto n = Numbers();
        return n.empty() ? nullptr : n.back();
    }
    BuffObject* Buff(int magicNo) {
        for (BuffObject* b : unit->GetBuffs())
            if (b->IsMagicNo(magicNo))
                return b;
        return nullptr;
    }

    // Before the World, so that they outlive the units.
    CardRef target{1000, 200, 100, 2.0f, 0};
    CardRef caster{1000, 300, 200, 2.0f, 1};
    World w;
    gx::Scene* scene = nullptr;
    ZRBattleLayer* layer = nullptr;
    // The node tree owns the scene, layer and unit; a test that removes the unit must stop using
    // this pointer.
    TestUnit* unit = nullptr;
};

} // namespace zrtest
