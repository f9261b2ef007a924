// The effects a unit plays on its battle layer, and its shaker: the hit
// volley calls back when its blow lands, on the main boss at size 2; the
// shaker cycles its eight offsets and a second start only lengthens it.

#include "BattleUnitFixture.h"

#include "battle/NormalDamageEffect.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using zrtest::CardRef;
using zrtest::TestUnit;
using zrtest::UnitWorld;

// Counts the call-backs of the effects it is given to.
class Hits : public gx::Node {
public:
    static Hits* create() {
        auto* h = new Hits();
        h->init();
        h->autorelease();
        return h;
    }
    void Hit() { ++count; }
    int count = 0;
};

class UnitEffects : public UnitWorld {};

TEST_F(UnitEffects, TheHitVolleyCallsBackWhenItsBlowLands) {
    struct {
        UnitType unitType, attackerType;
        int size;
    } cases[] = {
        {UnitType_Ally, UnitType_Boss, 1},
        {UnitType_Boss, UnitType_Ally, 2},
        {UnitType_SubBossRight, UnitType_ArenaEnemy, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.unitType * 10 + c.attackerType);
        CardRef card;
        TestUnit* u = TestUnit::create(card.get(), layer, c.unitType);
        u->setPosition(100, 200);
        layer->addChild(u);
        Hits* hits = Hits::create();
        layer->addChild(hits);
        u->AttachEffect_NormalDamage(CARDCLASS_ARCHER, c.attackerType, gx::Point(3, 4),
                                     gx::CallFunc::create(hits, GX_CALL(Hits::Hit)));
        auto effects = zrtest::findNodes<NormalDamageEffect>(layer);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->GetSize(), c.size);
        EXPECT_EQ(effects[0]->getPosition(), gx::Point(100, 200));
        EXPECT_EQ(effects[0]->getZOrder(), BattleUnit::kAttackEffectZ);
        float t = NormalDamageEffect::HitTime(CARDCLASS_ARCHER, c.attackerType);
        w.advance(t - 0.05f);
        EXPECT_EQ(hits->count, 0);
        w.advance(0.1f);
        EXPECT_EQ(hits->count, 1);
        EXPECT_TRUE(zrtest::findNodes<NormalDamageEffect>(layer).empty());
        u->removeFromParent();
        hits->removeFromParent();
    }
}

TEST_F(UnitEffects, AnAttackOfARemovedUnitStrikesNothing) {
    gx::RefGuard keep(unit);
    unit->AttachEffect_NormalAttack();
    unit->removeFromParent();
    w.advance(1.5f);
    EXPECT_EQ(unit->strikes, 0);
}

TEST_F(UnitEffects, TheShakerCyclesAndARestartLengthensIt) {
    ShockShake* shake = unit->GetShockShake();
    gx::Node* card = unit->GetCardNode();
    shake->Start(0.2f);
    std::set<std::pair<float, float>> seen;
    w.advance(0.1f);
    seen.insert({card->getPositionX(), card->getPositionY()});
    // Started again within the shake: the time left starts over.
    shake->Start(0.2f);
    for (int i = 0; i < 10; ++i) {
        w.step();
        seen.insert({card->getPositionX(), card->getPositionY()});
    }
    EXPECT_NE(card->getPosition(), gx::Point(0, 0));
    EXPECT_GT(seen.size(), 3u);
    for (auto& p : seen)
        EXPECT_TRUE((std::abs(p.first) == 5 || std::abs(p.first) == 2.5f) &&
                    (std::abs(p.second) == 5 || std::abs(p.second) == 2.5f))
            << p.first << "," << p.second;
    w.advance(0.2f);
    EXPECT_EQ(card->getPosition(), gx::Point(0, 0));
    EXPECT_LE(shake->GetTimeLeft(), 0);
}

} // namespace
