// The effects of the battle under their common contract: the class the
// table picks for every magic type, its parent, z-order and size; the done
// call-back exactly once at the class's point, then the effect gone; the
// play time the battle waits for; the kept debuff overlays; and effects torn
// down with their parent mid-play, which never call back and let their
// caller go.

#include "SceneQuery.h"
#include "World.h"

#include "battle/BuffMagicEffect.h"
#include "battle/CutDownMagicEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/DispelMagicEffect.h"
#include "battle/DotMagicEffect.h"
#include "battle/ExplosionMagicEffect.h"
#include "battle/Heal2MagicEffect.h"
#include "battle/InfinitySwordMagicEffect.h"
#include "battle/LightningMagicEffect.h"
#include "battle/MagicEffectTable.h"
#include "battle/NormalAttackEffect.h"
#include "battle/NormalDamageEffect.h"
#include "battle/Poison2MagicEffect.h"
#include "battle/RainOfArrowsMagicEffect.h"
#include "battle/StoneMagicEffect.h"
#include "battle/SwordDancingMagicEffect.h"
#include "battle/SwordSequenceMagicEffect.h"
#include "battle/Water2MagicEffect.h"
#include "battle/ZRBattleLayer.h"

#include "gx/actions/CallFunc.h"
#include "gx/scene/Director.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The timing checks use this as their tolerance: they look a few steps before and after a due
// moment, never at the exact instant, because an effect can only act on a whole step.
constexpr float kFrame = zrtest::World::kFrame;

// The class an effect plays: a built one by its type, else what its
// stand-in stands for.
MagicEffectClass ClassOf(MagicEffectLayer* e) {
    // A null pointer fails every cast and comes out as None. The three all-target classes are not
    // in this chain, so they would read as None too; the table test checks them with casts of its
    // own.
    if (dynamic_cast<Water2MagicEffect*>(e))
        return MagicEffectClass_Water2;
    if (dynamic_cast<ExplosionMagicEffect*>(e))
        return MagicEffectClass_Explosion;
    if (dynamic_cast<LightningMagicEffect*>(e))
        return MagicEffectClass_Lightning;
    if (dynamic_cast<Poison2MagicEffect*>(e))
        return MagicEffectClass_Poison2;
    if (dynamic_cast<StoneMagicEffect*>(e))
        return MagicEffectClass_Stone;
    if (dynamic_cast<SwordDancingMagicEffect*>(e))
        return MagicEffectClass_SwordDancing;
    if (dynamic_cast<SwordSequenceMagicEffect*>(e))
        return MagicEffectClass_SwordSequence;
    if (dynamic_cast<Heal2MagicEffect*>(e))
        return MagicEffectClass_Heal2;
    if (dynamic_cast<DispelMagicEffect*>(e))
        return MagicEffectClass_Dispel;
    if (dynamic_cast<BuffMagicEffect*>(e))
        return MagicEffectClass_Buff;
    if (dynamic_cast<DebuffMagicEffect*>(e))
        return MagicEffectClass_Debuff;
    if (dynamic_cast<DotMagicEffect*>(e))
        return MagicEffectClass_Dot;
    return MagicEffectClass_None;
}

// The size kind an effect was made for; 0 for a class without one.
int SizeOf(MagicEffectLayer* e) {
    // The dispel and dot classes are not in this chain and give 0, so a caller must treat 0 as "no
    // size to compare" and not as a wrong size.
    if (auto* x = dynamic_cast<Water2MagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<ExplosionMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<LightningMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<Poison2MagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<StoneMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<SwordDancingMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<SwordSequenceMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<Heal2MagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<BuffMagicEffect*>(e))
        return x->GetSize();
    if (auto* x = dynamic_cast<DebuffMagicEffect*>(e))
        return x->GetSize();
    return 0;
}

// The grade or cross count an effect was made with.
int CountOf(MagicEffectLayer* e) {
    // Only these five classes carry a count. What the number means differs by class, so compare it
    // only with a value expected for the same magic type.
    if (auto* x = dynamic_cast<ExplosionMagicEffect*>(e))
        return x->GetCount();
    if (auto* x = dynamic_cast<LightningMagicEffect*>(e))
        return x->GetCount();
    if (auto* x = dynamic_cast<SwordDancingMagicEffect*>(e))
        return x->GetCount();
    if (auto* x = dynamic_cast<SwordSequenceMagicEffect*>(e))
        return x->GetCount();
    if (auto* x = dynamic_cast<Heal2MagicEffect*>(e))
        return x->GetCount();
    // No row expects -1, so an effect of the wrong class fails the count check instead of matching
    // by chance.
    return -1;
}

// Counts its call-backs; says when it is destroyed.
class Caller : public gx::Node {
public:
    // The node comes back autoreleased. A parent, a retain or a call-back must take a reference
    // before the pool drains, or the pointer goes stale.
    static Caller* create(std::shared_ptr<bool> gone = nullptr) {
        auto* c = new Caller();
        c->init();
        c->m_gone = std::move(gone);
        c->autorelease();
        return c;
    }
    // The flag is written from the destructor, so a test can learn that the node was freed without
    // touching the node itself.
    ~Caller() override {
        if (m_gone)
            *m_gone = true;
    }
    // Bound through GX_CALL as the target of the done action; it only counts, so a second call
    // shows up as 2 and is not hidden by a flag.
    void Done() { ++done; }
    int done = 0;

private:
    // Shared with the test, so the flag outlives the caller. It stays null when nobody asks about
    // destruction, and the destructor then writes nothing.
    std::shared_ptr<bool> m_gone;
};

class MagicEffects : public ::testing::Test {
protected:
    // The caller hangs under the scene and not under the battle layer, so removing an effect or
    // its parent cannot take the caller away. The unit's place (200, 300) is what the position
    // rows are worked out from.
    void SetUp() override {
        scene = w.runScene();
        layer = ZRBattleLayer::create();
        scene->addChild(layer);
        unit = gx::Node::create();
        unit->setPosition(200, 300);
        layer->addChild(unit);
        card = gx::Node::create();
        unit->addChild(card);
        caller = Caller::create();
        scene->addChild(caller);
        w.step();
    }
    // Builds a complete order aimed at the fixture's unit. The height of 160 gives the sword
    // effects their offset: 160 / 8 = 20, so they are expected at y 280 instead of 300. Each call
    // makes a fresh call-back action on the shared caller.
    MagicEffectOrder Order(MagicType type, UnitType on = UnitType_Ally) {
        MagicEffectOrder o;
        o.type = type;
        o.targetType = on;
        o.side = EMAGIC_TAGET_BOSS;
        o.position = unit->getPosition();
        o.targetHeight = 160;
        o.buffType = 1;
        o.callBack = gx::CallFunc::create(caller, GX_CALL(Caller::Done));
        return o;
    }
    // Walks up the parents until it meets the scene. A removed node has a chain that ends early
    // and gives false, but the node must still be alive, so callers hold a reference across the
    // removal.
    bool InTree(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }

    // The pointers below own nothing: the nodes belong to the scene tree that SetUp builds, and
    // gtest makes a new fixture for each test.
    zrtest::World w;
    gx::Scene* scene = nullptr;
    ZRBattleLayer* layer = nullptr;
    gx::Node* unit = nullptr;
    gx::Node* card = nullptr;
    Caller* caller = nullptr;
};

// The expected classes are spelled out again here by number, independent of the table, so a
// changed entry in the table fails for exactly the types it affects.
TEST_F(MagicEffects, TheTablePicksTheClassForEveryMagicType) {
    // Types 8, 9 and 10 have no case and lie outside 15 to 34, so they fall through to None: they
    // have no single-target effect and belong to the lambda below.
    auto single = [](int t) {
        switch (t) {
        case 0:
            return MagicEffectClass_Water2;
        case 1:
            return MagicEffectClass_Explosion;
        case 2:
            return MagicEffectClass_Lightning;
        case 3:
            return MagicEffectClass_Poison2;
        case 4:
            return MagicEffectClass_Stone;
        case 5:
            return MagicEffectClass_SwordDancing;
        case 6:
        case 7:
            return MagicEffectClass_SwordSequence;
        case 11:
            return MagicEffectClass_Heal2;
        case 12:
            return MagicEffectClass_Dispel;
        case 13:
            return MagicEffectClass_Buff;
        case 14:
            return MagicEffectClass_Debuff;
        default:
            return t >= 15 && t <= 34 ? MagicEffectClass_Dot : MagicEffectClass_None;
        }
    };
    // The mirror of the one above: only 8, 9 and 10 give a class, so no type has both a
    // single-target and an all-target effect.
    auto all = [](int t) {
        return t == 8    ? MagicEffectClass_RainOfArrows
               : t == 9  ? MagicEffectClass_InfinitySword
               : t == 10 ? MagicEffectClass_CutDown
                         : MagicEffectClass_None;
    };
    // Runs past both ends of the known types, so negative and too large values must also give None
    // and a null effect.
    for (int t = -2; t <= 40; ++t) {
        SCOPED_TRACE(t);
        MagicType type = static_cast<MagicType>(t);
        EXPECT_EQ(MagicEffectTable::ClassFor(type), single(t));
        EXPECT_EQ(MagicEffectTable::ClassForAll(type), all(t));
        // The order targets an ally, which is why an effect with a size must report 1 below. These
        // effects are never attached; only what the table returns is examined.
        MagicEffectPlay play = MagicEffectTable::Create(Order(type));
        EXPECT_EQ(play.effectClass, single(t));
        EXPECT_EQ(play.effect != nullptr, single(t) != MagicEffectClass_None);
        if (play.effect) {
            EXPECT_EQ(ClassOf(play.effect), single(t));
            const int size = SizeOf(play.effect);
            if (size != 0) {
                EXPECT_EQ(size, 1);
            }
        }
        // Built without a call-back, so creation has to accept a null action.
        MagicEffectPlay wide = MagicEffectTable::CreateAll(type, EMAGIC_TAGET_BOSS, gx::Point(5, 6), nullptr);
        EXPECT_EQ(wide.effectClass, all(t));
        EXPECT_EQ(wide.effect != nullptr, all(t) != MagicEffectClass_None);
        // Looks at the object itself and not just at the class the table reports. A cast of a null
        // effect gives null, so the same line also holds for types without one.
        EXPECT_EQ(dynamic_cast<RainOfArrowsMagicEffect*>(wide.effect) != nullptr, t == MAGICTYPE_DEROA);
        EXPECT_EQ(dynamic_cast<InfinitySwordMagicEffect*>(wide.effect) != nullptr, t == MAGICTYPE_DEINS);
        EXPECT_EQ(dynamic_cast<CutDownMagicEffect*>(wide.effect) != nullptr, t == MAGICTYPE_DECUD);
        if (!wide.effect) {
            EXPECT_EQ(wide.totalTime, 0);
        }
        if (!play.effect) {
            EXPECT_EQ(play.totalTime, 0) << "nothing plays for 0 s";
        }
    }
}

TEST_F(MagicEffects, ParentZOrderSizeAndPlaceByType) {
    // Size 2 is expected on the main boss only; allies and both sub-bosses get 1. The place is
    // local to the parent: an effect on the card or the unit sits at (0, 0), while one on the
    // battle layer carries the unit's own position.
    struct {
        MagicType type;
        UnitType on;
        MagicEffectParent parent;
        int z, size;
        gx::Point at;
    } cases[] = {
        {MAGICTYPE_DEWAT, UnitType_Ally, MagicEffectParent_BattleLayer, 9, 1, {200, 300}},
        {MAGICTYPE_DEWAT, UnitType_Boss, MagicEffectParent_BattleLayer, 10, 2, {200, 300}},
        {MAGICTYPE_DEPSN, UnitType_Boss, MagicEffectParent_BattleLayer, 9, 2, {200, 300}},
        {MAGICTYPE_DESTN, UnitType_SubBossLeft, MagicEffectParent_BattleLayer, 9, 1, {200, 300}},
        // Sword pictures sit an eighth of the unit lower.
        {MAGICTYPE_DESWD, UnitType_Boss, MagicEffectParent_BattleLayer, 10, 2, {200, 280}},
        {MAGICTYPE_DESSH, UnitType_Ally, MagicEffectParent_BattleLayer, 9, 1, {200, 280}},
        {MAGICTYPE_DEHEL, UnitType_Boss, MagicEffectParent_BattleLayer, 9, 2, {200, 300}},
        {MAGICTYPE_DEDSP, UnitType_Boss, MagicEffectParent_BattleLayer, 9, 2, {200, 300}},
        {MAGICTYPE_DEBUF, UnitType_Boss, MagicEffectParent_CardNode, 3, 2, {0, 0}},
        {MAGICTYPE_DEDBF, UnitType_Boss, MagicEffectParent_BattleLayer, 3, 2, {200, 300}},
        {MAGICTYPE_DEDBF, UnitType_SubBossRight, MagicEffectParent_Unit, 3, 1, {0, 0}},
        {MAGICTYPE_CCFER, UnitType_Boss, MagicEffectParent_BattleLayer, 9, 2, {200, 300}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " on " + std::to_string(c.on));
        MagicEffectPlay play = MagicEffectTable::Create(Order(c.type, c.on));
        ASSERT_NE(play.effect, nullptr);
        EXPECT_EQ(play.parent, c.parent);
        EXPECT_EQ(play.z, c.z);
        // Checked before attaching, so the place must already be set by the table when it creates
        // the effect.
        EXPECT_EQ(play.effect->getPosition(), c.at);
        // A class without a size skips this check, whatever size its row lists.
        if (SizeOf(play.effect) != 0) {
            EXPECT_EQ(SizeOf(play.effect), c.size);
        }
        ASSERT_TRUE(MagicEffectTable::Attach(play, layer, unit, card));
        // Attach is handed all three candidates and must choose by the play's own parent kind.
        // They are three different nodes, so a wrong choice cannot pass.
        gx::Node* parent = c.parent == MagicEffectParent_CardNode ? card
                           : c.parent == MagicEffectParent_Unit   ? unit
                                                                  : static_cast<gx::Node*>(layer);
        EXPECT_EQ(play.effect->getParent(), parent);
        EXPECT_EQ(play.effect->getZOrder(), c.z);
        // Takes the effect off again before it can play, so rows do not pile up on the shared
        // nodes or reach their call-backs.
        play.effect->removeFromParent();
    }
    // No parent to go on: nothing is added.
    MagicEffectPlay buff = MagicEffectTable::Create(Order(MAGICTYPE_DEBUF));
    // A buff wants the card node. With that one null, Attach must refuse and not fall back to the
    // layer or the unit, which are both given.
    EXPECT_FALSE(MagicEffectTable::Attach(buff, layer, unit, nullptr));
    EXPECT_EQ(buff.effect->getParent(), nullptr);
    // A default play has no effect in it, so Attach refuses although every parent is there.
    EXPECT_FALSE(MagicEffectTable::Attach(MagicEffectPlay(), layer, unit, card));
}

TEST_F(MagicEffects, GradeAndCrossCountsFollowTheRightCard) {
    // Caster and target get different rarities in every row, so reading the wrong card changes the
    // result. For the heal, 1/5 gives 12 and 6/2 gives 8: the count follows the second number.
    struct {
        MagicType type;
        int casterRarity, targetRarity, count;
    } cases[] = {
        // The heal's crosses go by the target, the lightning's bolts and
        // the explosions by the caster, the sword sequence by the target.
        {MAGICTYPE_DEHEL, 1, 5, 12}, {MAGICTYPE_DEHEL, 6, 2, 8}, {MAGICTYPE_DETHU, 5, 1, 3},
        {MAGICTYPE_DETHU, 4, 6, 1},  {MAGICTYPE_DEFIR, 5, 1, 3}, {MAGICTYPE_DESWD, 5, 1, 2},
        {MAGICTYPE_DESWD, 1, 5, 1},  {MAGICTYPE_DESSC, 5, 1, 1}, {MAGICTYPE_DESSC, 1, 5, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ": " + std::to_string(c.casterRarity) + "/" +
                     std::to_string(c.targetRarity));
        // Both rarities are set on the order before Create, because the count is fixed when the
        // effect is made.
        MagicEffectOrder o = Order(c.type);
        o.casterRarity = c.casterRarity;
        o.targetRarity = c.targetRarity;
        MagicEffectLayer* e = MagicEffectTable::Create(o).effect;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(CountOf(e), c.count);
    }
}

TEST_F(MagicEffects, EachEffectCallsBackOnceAtItsPointThenGoes) {
    // The reported total and the moment of the call-back are separate. The single explosion
    // reports 0 yet calls back at 1.075 s. Raising the caster's rarity from 1 to 5 moves the
    // sword's call-back from 0.7 + 13/24 to 1.2 + 13/24 s, while its total stays at 0.5 + 13/24.
    struct Row {
        MagicType type;
        bool all;
        int casterRarity;
        float total, done;
        float end = -1; // when it goes, if not with its call-back
    } rows[] = {
        {MAGICTYPE_DEWAT, false, 1, 2.3f, 2.3f},
        {MAGICTYPE_DEFIR, false, 1, 0, 1.075f},
        // Three blasts: the left one starts 0.2 s late and calls back.
        {MAGICTYPE_DEFIR, false, 5, 0, 1.275f},
        // Reports 2.1 s but lands with the third strike's spark.
        {MAGICTYPE_DETHU, false, 1, 2.1f, 2.85f},
        {MAGICTYPE_DEPSN, false, 1, 0, 2.3f},
        {MAGICTYPE_DESTN, false, 1, 0.5f + 16 / 24.0f, 0.5f + 18 / 24.0f},
        {MAGICTYPE_DESWD, false, 1, 0.5f + 13 / 24.0f, 0.7f + 13 / 24.0f},
        {MAGICTYPE_DESWD, false, 5, 0.5f + 13 / 24.0f, 1.2f + 13 / 24.0f},
        {MAGICTYPE_DESSC, false, 1, 1.1f + 13 / 24.0f, 1.2f + 13 / 24.0f},
        // Halfway through its play, while the pillar still shows.
        {MAGICTYPE_DEHEL, false, 1, 2.1f, 1.05f, 2.1f},
        {MAGICTYPE_DEDSP, false, 1, 1.25f, 1.25f},
        {MAGICTYPE_DEBUF, false, 1, 0.9f, 0.9f},
        {MAGICTYPE_DEDBF, false, 1, 2.0f, 2.0f},
        {MAGICTYPE_CSZMB, false, 1, 0, 3.2f},
        {MAGICTYPE_DTHEL, false, 1, 0, 3.2f},
        {MAGICTYPE_DEROA, true, 1, 0, 3 / 24.0f + 0.9f + 20 / 24.0f},
        {MAGICTYPE_DEINS, true, 1, 1.3f + 13 / 24.0f, 2.28f + 13 / 24.0f},
        {MAGICTYPE_DECUD, true, 1, 2.0f, 2.0f},
    };
    // The rows share one caller and run one after the other, so each must end with its effect gone
    // and the count back at 0.
    for (auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + (r.all ? " on all" : "") + " rarity " +
                     std::to_string(r.casterRarity));
        MagicEffectOrder o = Order(r.type);
        o.casterRarity = r.casterRarity;
        // The all-target path takes no rarity, so the value in those rows has no influence on the
        // effect.
        MagicEffectPlay play = r.all ? MagicEffectTable::CreateAll(r.type, o.side, o.position, o.callBack)
                                     : MagicEffectTable::Create(o);
        ASSERT_NE(play.effect, nullptr);
        // The total is read twice, from the play and from the effect, because the two must not
        // drift apart.
        EXPECT_NEAR(play.totalTime, r.total, 1e-4f);
        EXPECT_NEAR(play.effect->GetTotalFrameTime(), r.total, 1e-4f);
        if (r.all) {
            EXPECT_EQ(play.z, MagicEffectTable::kAllTargetZ);
        }
        ASSERT_TRUE(MagicEffectTable::Attach(play, layer, unit, card));
        // The effect drops out of the tree by itself during the row. This reference keeps it alive
        // so that its parents can still be asked for afterwards.
        gx::RefGuard keep(play.effect);
        // Stops three steps before the due time, and the next advance goes four steps on, so the
        // call-back must fall in a window from three steps early to one step late. For the water
        // that is around 2.3 s.
        w.advance(r.done - 3 * kFrame);
        EXPECT_EQ(caller->done, 0) << "too early";
        EXPECT_TRUE(InTree(play.effect));
        w.advance(4 * kFrame);
        EXPECT_EQ(caller->done, 1);
        // Only the heal goes this way: called back at 1.05 s, it must still be in the tree.
        // Advancing 2.1 - 1.05 s more, on top of the one step already past, lands one step after
        // its end.
        if (r.end > 0) {
            EXPECT_TRUE(InTree(play.effect)) << "plays on after its call-back";
            w.advance(r.end - r.done);
        }
        EXPECT_FALSE(InTree(play.effect)) << "removes itself at its end";
        // One more second gives a repeated call-back the time to show itself.
        w.advance(1);
        EXPECT_EQ(caller->done, 1) << "once";
        caller->done = 0;
    }
}

// The battle waits for the call-back, so a buff with nothing to show must still deliver it, and at
// once, instead of never finishing.
TEST_F(MagicEffects, ABuffOfAnUnknownTypeStillLandsAndGoes) {
    MagicEffectOrder o = Order(MAGICTYPE_DEBUF);
    o.buffType = 7;
    MagicEffectPlay play = MagicEffectTable::Create(o);
    EXPECT_EQ(play.totalTime, 0);
    ASSERT_TRUE(MagicEffectTable::Attach(play, layer, unit, card));
    w.advance(2 * kFrame);
    EXPECT_EQ(caller->done, 1);
    // Searches the whole scene, since the effect may already be freed and its pointer must not be
    // used.
    EXPECT_TRUE(zrtest::findNodes<BuffMagicEffect>(scene).empty());
}

TEST_F(MagicEffects, KeptDebuffOverlaysStayAndNeverCallBack) {
    // Sizes 3 and 4 make an overlay that is kept. It still reports a play time, 23/12 being about
    // 1.92 s, but that time does not end it.
    struct {
        int size;
        float total;
    } cases[] = {{3, 2.0f}, {4, 23 / 12.0f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A real call-back is passed in on purpose, so the count staying at 0 shows that the
        // overlay ignores it and not that there was none.
        DebuffMagicEffect* overlay = DebuffMagicEffect::Create(
            c.size, gx::Point(), 0, gx::CallFunc::create(caller, GX_CALL(Caller::Done)));
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->IsKept());
        EXPECT_NEAR(overlay->GetTotalFrameTime(), c.total, 1e-4f);
        card->addChild(overlay, 3);
        // Five seconds is more than twice either play time, so an overlay that removed itself at
        // the end of its play would be caught.
        w.advance(5);
        EXPECT_EQ(caller->done, 0);
        EXPECT_EQ(overlay->getParent(), card);
        // Hiding and showing the node must carry through to what IsOverlayVisible reports, in both
        // directions.
        overlay->setVisible(false);
        EXPECT_FALSE(overlay->IsOverlayVisible());
        overlay->setVisible(true);
        EXPECT_TRUE(overlay->IsOverlayVisible());
        overlay->removeFromParent();
    }
    // Asking for the time of no effect gives 0, so callers need no null check of their own.
    EXPECT_EQ(MagicEffectLayer::TotalTimeOf(nullptr), 0);
}

TEST_F(MagicEffects, AnEffectTornDownWithItsParentNeverCallsBackAndLetsItsCallerGo) {
    using Make = std::function<gx::Node*(gx::FiniteTimeAction * done)>;
    // Wraps a magic type as a maker, so table effects and the attack and hit effects, which have
    // their own Create, can share one list of rows.
    auto magic = [](MagicType t) {
        return Make([t](gx::FiniteTimeAction* done) {
            MagicEffectOrder o;
            o.type = t;
            o.buffType = 2;
            o.callBack = done;
            return MagicEffectTable::Create(o).effect;
        });
    };
    auto wide = [](MagicType t) {
        return Make([t](gx::FiniteTimeAction* done) {
            return MagicEffectTable::CreateAll(t, EMAGIC_TAGET_PARTY, gx::Point(), done).effect;
        });
    };
    // The moment of teardown lies before the effect's call-back: the water goes at 1 s of 2.3, the
    // lightning at 2 of 2.85, the heal at 0.5 of 1.05.
    struct {
        const char* what;
        Make make;
        float midway;
    } rows[] = {
        {"water", magic(MAGICTYPE_DEWAT), 1},
        {"lightning", magic(MAGICTYPE_DETHU), 2},
        {"heal", magic(MAGICTYPE_DEHEL), 0.5f},
        {"buff", magic(MAGICTYPE_DEBUF), 0.5f},
        {"debuff", magic(MAGICTYPE_DEDBF), 1},
        {"status", magic(MAGICTYPE_DTFIR), 2},
        {"arrow rain", wide(MAGICTYPE_DEROA), 1},
        {"infinity sword", wide(MAGICTYPE_DEINS), 1},
        {"cut-down", wide(MAGICTYPE_DECUD), 1},
        {"attack", Make([](gx::FiniteTimeAction* done) {
             return NormalAttackEffect::Create(CARDCLASS_ARCHER, UnitType_Ally, done, false);
         }),
         0.1f},
        {"hit", Make([](gx::FiniteTimeAction* done) {
             return NormalDamageEffect::Create(2, CARDCLASS_LANCER, UnitType_Boss, gx::Point(), done);
         }),
         0.3f},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto gone = std::make_shared<bool>(false);
        // Held by nothing but the effect's call-back.
        Caller* owner = Caller::create(gone);
        // Keeps the caller alive while the row is set up and played. It is given back just before
        // the teardown, which leaves the call-back as the only holder.
        owner->retain();
        // Each row gets a battle layer of its own, because it is destroyed with the effect inside
        // it and the fixture's layer must survive.
        ZRBattleLayer* battle = ZRBattleLayer::create();
        scene->addChild(battle);
        gx::Node* effect = r.make(gx::CallFunc::create(owner, GX_CALL(Caller::Done)));
        ASSERT_NE(effect, nullptr);
        battle->addChild(effect, 9);
        w.advance(r.midway);
        // If the call-back had already run, the teardown would prove nothing, so the row stops
        // here.
        ASSERT_EQ(owner->done, 0);
        // From here on the caller may be freed at any moment, so only the shared flag is read and
        // not the node.
        owner->release();
        // The whole battle goes, mid-play.
        battle->removeFromParent();
        // Long enough for whatever was left of the play, so an action still running after the
        // teardown would come due in this time.
        w.advance(4);
        EXPECT_TRUE(*gone) << "the call-back went with the effect, and its caller with it";
    }
}

} // namespace
