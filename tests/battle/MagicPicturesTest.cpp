// The single-target magic effects: the pictures and frames each loads, its
// sounds and call-back at their times, its removal, and the choices each
// makes by size, side and grade.

#include "EffectFixture.h"

#include "battle/ExplosionMagicEffect.h"
#include "battle/LightningMagicEffect.h"
#include "battle/Poison2MagicEffect.h"
#include "battle/StoneMagicEffect.h"
#include "battle/Water2MagicEffect.h"

#include "gx/scene/Sprite.h"

#include <functional>

namespace {

using zrtest::EffectWorld;
using Make = std::function<MagicEffectLayer*(gx::FiniteTimeAction* done)>;

constexpr float kFrame = zrtest::World::kFrame;
constexpr double kSlack = 2.5 * kFrame;

struct Pictures {
    const char* pattern;
    int last; // frames 01..last are loaded, last + 1 is not; 0: a single picture
};

struct Row {
    const char* what;
    Make make;
    std::vector<Pictures> pictures;
    std::vector<std::pair<int, double>> sounds;
    double done;
    double total;
};

std::string Magic(const char* folder, const char* name) {
    return std::string("p_battle/effect_magic/") + folder + "/" + name;
}

class MagicPictures : public EffectWorld {};

TEST_F(MagicPictures, EachLoadsItsPicturesSoundsAndCallsBackOnceThenGoes) {
    const double h24 = 1.0 / 24;
    const std::string water = Magic("magic_water2", "water.png"),
                      fall = Magic("magic_water2", "waterfall2.png");
    const std::string fire = Magic("magic_explosion", "fireparticle.png");
    const std::string bolt1 = Magic("magic_lightning", "thunder01.png"),
                      bolt3 = Magic("magic_lightning", "thunder03.png"),
                      spark = Magic("magic_lightning", "spark.png"),
                      ext = Magic("magic_lightning", "thunderext02.png"),
                      bottom = Magic("magic_lightning", "thunderbottom.png"),
                      glow = Magic("magic_lightning", "thunderparticle2.png");
    const std::string disc = Magic("magic_poison2", "backspin_00024.png"),
                      dots = Magic("magic_poison2", "dots_00044.png"),
                      bubble = Magic("magic_poison2", "Comp 3_00013.png"),
                      skull = Magic("magic_poison2", "skull_00044.png");
    std::vector<Row> rows = {
        {"water, with a delay",
         [](gx::FiniteTimeAction* d) { return Water2MagicEffect::Create(2, gx::Point(), 0.5f, d); },
         {{water.c_str(), 0}, {fall.c_str(), 0}},
         {{49, 0.5}},
         2.8,
         2.8},
        {"three explosions",
         [](gx::FiniteTimeAction* d) { return ExplosionMagicEffect::Create(1, 5, gx::Point(), 0, d); },
         {{ExplosionMagicEffect::kPattern, 7}, {fire.c_str(), 0}},
         {{50, 0}},
         0.2 + 21 * h24 + 0.2,
         0},
        {"lightning, three bolts",
         [](gx::FiniteTimeAction* d) {
             return LightningMagicEffect::Create(2, EMAGIC_TAGET_PARTY, 3, gx::Point(), 0, d);
         },
         {{bolt1.c_str(), 0}, {bolt3.c_str(), 0}},
         {{51, 0}, {51, 0.7}, {51, 1.4}},
         2.85,
         2.1},
        {"poison, with a delay",
         [](gx::FiniteTimeAction* d) { return Poison2MagicEffect::Create(1, gx::Point(), 0.4f, d); },
         {{disc.c_str(), 0}, {dots.c_str(), 0}, {bubble.c_str(), 0}, {skull.c_str(), 0}},
         {{53, 0}, {53, 0.4}},
         2.7,
         0},
        {"stone",
         [](gx::FiniteTimeAction* d) { return StoneMagicEffect::Create(1, gx::Point(), 0, d); },
         {{StoneMagicEffect::kStone, 16}, {StoneMagicEffect::kImpact, 18}},
         {{52, 0}},
         0.5 + 18 * h24,
         0.5 + 16 * h24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        calls->times.clear();
        gx::Node* parent = gx::Node::create();
        scene->addChild(parent);
        const double start = Now();
        MagicEffectLayer* effect = r.make(calls->Action());
        ASSERT_NE(effect, nullptr);
        gx::RefGuard keep(effect);
        parent->addChild(effect, 9);
        EXPECT_NEAR(effect->GetTotalFrameTime(), r.total, 1e-4);
        for (const Pictures& p : r.pictures) {
            if (p.last == 0) {
                EXPECT_TRUE(Cached(ZRUTIL::GetResDir(0, p.pattern))) << p.pattern;
                continue;
            }
            EXPECT_TRUE(Cached(Frame(0, p.pattern, 1))) << p.pattern;
            EXPECT_TRUE(Cached(Frame(0, p.pattern, p.last))) << p.pattern;
            EXPECT_FALSE(Cached(Frame(0, p.pattern, p.last + 1))) << p.pattern;
        }
        w.advance(static_cast<float>(r.done - kSlack - (Now() - start)));
        EXPECT_TRUE(calls->times.empty());
        EXPECT_TRUE(InTree(effect));
        w.advance(static_cast<float>(2 * kSlack));
        ASSERT_EQ(calls->times.size(), 1u);
        EXPECT_NEAR(calls->times[0] - start, r.done, kSlack);
        EXPECT_FALSE(InTree(effect)) << "goes with its call-back";
        w.advance(1);
        EXPECT_EQ(calls->times.size(), 1u);
        auto played = SoundsSince(start);
        ASSERT_EQ(played.size(), r.sounds.size());
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].first, r.sounds[i].first);
            EXPECT_NEAR(played[i].second, r.sounds[i].second, kSlack) << "sound " << i;
        }
        parent->removeFromParent();
    }
    // Built by the strike steps as they run.
    for (const std::string& p : {spark, ext, bottom, glow})
        EXPECT_TRUE(Cached(ZRUTIL::GetResDir(0, p))) << p;
}

TEST_F(MagicPictures, WaterSheetsAreBroughtToTheirSize) {
    struct {
        int size;
        float width, height;
    } cases[] = {{2, 246, 346}, {1, 102, 278}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.size);
        Water2MagicEffect* e = Water2MagicEffect::Create(c.size, gx::Point(), 0, nullptr);
        ASSERT_NE(e, nullptr);
        for (gx::Sprite* s : {e->GetWater(), e->GetWaterfall()}) {
            EXPECT_NEAR(s->getContentSize().width * s->getScaleX(), c.width, 1e-3f);
            EXPECT_NEAR(s->getContentSize().height * s->getScaleY(), c.height, 1e-3f);
            EXPECT_EQ(s->getOpacity(), 0);
        }
        EXPECT_EQ(e->GetWaterfall()->getBlendFunc().src, gx::BlendFunc::kOneMinusDstColor);
        EXPECT_EQ(e->GetWaterfall()->getBlendFunc().dst, gx::BlendFunc::kOne);
    }
}

TEST_F(MagicPictures, LightningStrikesThreeTimesWhateverItsBolts) {
    struct {
        int count;
        EMAGIC_TAGET side;
        size_t bolts; // per strike
        float lowered;
    } cases[] = {{1, EMAGIC_TAGET_BOSS, 1, 200}, {3, EMAGIC_TAGET_PARTY, 3, 0}, {7, EMAGIC_TAGET_OWN, 3, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.count);
        LightningMagicEffect* e =
            LightningMagicEffect::Create(1, c.side, c.count, gx::Point(50, 400), 0, nullptr);
        ASSERT_NE(e, nullptr);
        gx::RefGuard keep(e);
        scene->addChild(e);
        EXPECT_EQ(e->getPosition(), gx::Point(50, 400 - c.lowered));
        EXPECT_EQ(e->GetStrike(), -1);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(e->GetHolder(r)->getChildrenCount(), c.bolts);
        w.advance(1.6f);
        EXPECT_EQ(e->GetStrike(), 2) << "three strike steps";
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(e->GetHolder(r)->getChildrenCount(), c.bolts + 5) << "each step adds its five flashes";
        w.advance(1.5f);
        EXPECT_FALSE(InTree(e));
    }
}

TEST_F(MagicPictures, AStoneFallsOnTheBossAndComesAnyWayOnACard) {
    int ways[3] = {};
    for (int i = 0; i < 60; ++i) {
        StoneMagicEffect* boss = StoneMagicEffect::Create(2, gx::Point(), 0, nullptr);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->GetWay(), 0);
        EXPECT_EQ(boss->GetStone()->getPosition(), gx::Point(0, 200));
        StoneMagicEffect* card = StoneMagicEffect::Create(1, gx::Point(), 0, nullptr);
        ASSERT_NE(card, nullptr);
        ASSERT_GE(card->GetWay(), 0);
        ASSERT_LE(card->GetWay(), 2);
        ++ways[card->GetWay()];
        const gx::Point from[] = {{0, 200}, {600, -1000}, {-600, -1000}};
        EXPECT_EQ(card->GetStone()->getPosition(), from[card->GetWay()]);
    }
    for (int n : ways)
        EXPECT_GT(n, 5);
}

TEST_F(MagicPictures, ALightningGoneBeforeItsThirdStrikeLetsItsCallBackGo) {
    auto gone = std::make_shared<bool>(false);
    zrtest::Calls* owner = zrtest::Calls::create(gone);
    owner->retain();
    gx::Node* parent = gx::Node::create();
    scene->addChild(parent);
    parent->addChild(LightningMagicEffect::Create(2, EMAGIC_TAGET_BOSS, 3, gx::Point(), 0, owner->Action()));
    w.advance(1.0f);
    owner->release();
    parent->removeFromParent();
    w.advance(3);
    EXPECT_TRUE(*gone);
}

} // namespace
