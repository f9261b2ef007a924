// The single-target magic effects: the pictures and frames each loads, its
// sounds and call-back at their times, its removal, and the choices each
// makes by size, side and grade.

#include "EffectFixture.h"

#include "battle/BuffMagicEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/DispelMagicEffect.h"
#include "battle/ExplosionMagicEffect.h"
#include "battle/Heal2MagicEffect.h"
#include "battle/LightningMagicEffect.h"
#include "battle/Poison2MagicEffect.h"
#include "battle/StoneMagicEffect.h"
#include "battle/SwordDancingMagicEffect.h"
#include "battle/SwordSequenceMagicEffect.h"
#include "battle/Water2MagicEffect.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <cmath>

#include <functional>

namespace {

using zrtest::EffectWorld;
using Make = std::function<MagicEffectLayer*(gx::FiniteTimeAction* done)>;

constexpr float kFrame = zrtest::World::kFrame;
// The due times are checked to within two and a half frames either way, because an effect can only
// act on a whole frame and its steps may each round up to one.
constexpr double kSlack = 2.5 * kFrame;

// The pattern is a bare pointer, so the string behind it must live as long as the table that holds
// it.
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
    double end = -1; // when it goes, if not with its call-back
};

// Gives the path without its resource root; the checks pass it through ZRUTIL::GetResDir before
// they look in the cache.
std::string Magic(const char* folder, const char* name) {
    return std::string("p_battle/effect_magic/") + folder + "/" + name;
}

class MagicPictures : public EffectWorld {};

TEST_F(MagicPictures, EachLoadsItsPicturesSoundsAndCallsBackOnceThenGoes) {
    // One picture of an animation that runs at 24 a second, so 18 pictures take 18 * h24 = 0.75 s.
    const double h24 = 1.0 / 24;
    // The paths are kept in named strings because the rows store only their c_str(). A temporary
    // here would leave the table with a dangling pointer.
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
    const std::string heal = Magic("magic_heal2", "dot2.png"), light = Magic("magic_heal2", "light.png"),
                      cross = Magic("magic_heal2", "cross2.png");
    // A delay is already counted in the times of its row: the water, delayed by 0.5 s, sounds at
    // 0.5. The dispel shows how a length is built: 12 pictures, one of them held for three frames
    // more, make 15 frames at 12 a second, or 1.25 s.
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
             // Three strikes 0.7 s apart sound at 0, 0.7 and 1.4. The reported total is 3 * 0.7 =
             // 2.1 s, while the call-back waits until 2.85 s.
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
        {"sword dance, two waves",
         [](gx::FiniteTimeAction* d) {
             // Two waves give two sounds, one for each wave and not one for each weapon. The
             // call-back comes after the 13 hit pictures: 1.2 + 13/24 = 1.742 s.
             return SwordDancingMagicEffect::Create(2, CARDCLASS_RIDER, 2, gx::Point(), 0, d);
         },
         {{SwordDancingMagicEffect::WeaponOf(CARDCLASS_RIDER), 0}, {SwordDancingMagicEffect::kHit, 13}},
         {{34, 0.6}, {34, 0.9}},
         1.2 + 13 * h24,
         0.5 + 13 * h24},
        {"sword sequence, one wave",
         [](gx::FiniteTimeAction* d) {
             // Here each of the six weapons in the wave sounds by itself, 0.1 s after the one
             // before, from 0.5 to 0.5 + 5 * 0.1 = 1.0 s.
             return SwordSequenceMagicEffect::Create(1, CARDCLASS_ARCHER, 1, EMAGIC_TAGET_BOSS,
                                                     ESWORD_SEQUENCE_DESSH, gx::Point(), 0, d);
         },
         {{SwordDancingMagicEffect::WeaponOf(CARDCLASS_ARCHER), 0}, {SwordDancingMagicEffect::kHit, 13}},
         {{37, 0.5}, {37, 0.6}, {37, 0.7}, {37, 0.8}, {37, 0.9}, {37, 1.0}},
         1.2 + 13 * h24,
         1.1 + 13 * h24},
        {"heal, with a delay",
         [](gx::FiniteTimeAction* d) { return Heal2MagicEffect::Create(2, 12, gx::Point(), 0.3f, d); },
         {{heal.c_str(), 0}, {light.c_str(), 0}, {cross.c_str(), 0}},
         {{38, 0.3}},
         1.35,
         2.4,
         2.4},
        {"dispel",
         [](gx::FiniteTimeAction* d) { return DispelMagicEffect::Create(gx::Point(), 0, d); },
         {{DispelMagicEffect::kPattern, 12}},
         {{42, 0}},
         15 / 12.0,
         15 / 12.0},
        {"speed buff, with a delay",
         [](gx::FiniteTimeAction* d) { return BuffMagicEffect::Create(1, 3, gx::Point(), 0.5f, d); },
         {{BuffMagicEffect::PatternOf(3), 9}},
         {},
         0.9,
         1.4},
        {"debuff on the boss",
         [](gx::FiniteTimeAction* d) { return DebuffMagicEffect::Create(2, gx::Point(), 0.2f, d); },
         {{DebuffMagicEffect::kBossPattern, 24}},
         {{41, 0.2}},
         2.2,
         2.2},
    };
    // Every row plays alone under its own parent, from creation to removal, in five stages: loaded
    // pictures, silence before the due time, the call-back, the removal, and a further second in
    // which nothing more may happen.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The recorder is shared by all rows, so the call-back of the row before must be dropped
        // or the emptiness check below would fail.
        calls->times.clear();
        gx::Node* parent = gx::Node::create();
        scene->addChild(parent);
        // Read before the effect is made, so that a delay counts from the same moment as the
        // sounds and the call-back.
        const double start = Now();
        MagicEffectLayer* effect = r.make(calls->Action());
        ASSERT_NE(effect, nullptr);
        // The effect takes itself out of the tree when it ends. The guard keeps the object alive
        // so that InTree can still be asked about it.
        gx::RefGuard keep(effect);
        parent->addChild(effect, 9);
        // Asked before any frame has run: the total is known from creation on.
        EXPECT_NEAR(effect->GetTotalFrameTime(), r.total, 1e-4);
        for (const Pictures& p : r.pictures) {
            if (p.last == 0) {
                EXPECT_TRUE(Cached(ZRUTIL::GetResDir(0, p.pattern))) << p.pattern;
                continue;
            }
            EXPECT_TRUE(Cached(Frame(0, p.pattern, 1))) << p.pattern;
            EXPECT_TRUE(Cached(Frame(0, p.pattern, p.last))) << p.pattern;
            // The picture after the last must be absent, which catches a loader that runs one too
            // far. Rows that share a pattern, such as the two sword rows, must therefore agree on
            // its last picture.
            EXPECT_FALSE(Cached(Frame(0, p.pattern, p.last + 1))) << p.pattern;
        }
        // Stops just short of the due time. The time already spent since the start is taken off,
        // so that work done while making the effect doesn't shift the window.
        w.advance(static_cast<float>(r.done - kSlack - (Now() - start)));
        EXPECT_TRUE(calls->times.empty());
        EXPECT_TRUE(InTree(effect));
        // Twice the slack carries the run from just before the due time to just after it, so the
        // call-back has to fall inside these five frames.
        w.advance(static_cast<float>(2 * kSlack));
        // This must stop the test on failure, since the next line reads the first entry.
        ASSERT_EQ(calls->times.size(), 1u);
        EXPECT_NEAR(calls->times[0] - start, r.done, kSlack);
        // Only the heal sets an end: it calls back at 1.35 s and plays on to 2.4 s. The others
        // have to be gone by the end of the window above.
        if (r.end > 0) {
            EXPECT_TRUE(InTree(effect)) << "plays on after its call-back";
            w.advance(static_cast<float>(r.end - (Now() - start)));
        }
        EXPECT_FALSE(InTree(effect)) << "goes at its end";
        // A further second would show a call-back that fires again after the effect has left.
        w.advance(1);
        EXPECT_EQ(calls->times.size(), 1u);
        // Collected only now, so that a sound too many, even a late one, breaks the count as
        // surely as a missing one.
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

// The size on screen is content size times scale, so the check holds whatever the size of the
// picture files. A size 2 effect must fill 246 x 346 and a size 1 effect 102 x 278.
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
            // The effect has not run yet, so both sheets are still transparent; one that started
            // visible would flash before its delay is over.
            EXPECT_EQ(s->getOpacity(), 0);
        }
        // This pair adds the source weighted by what the target still lacks, so overlaps brighten
        // without passing full white: 0.5 over 0.5 gives 0.5 * 0.5 + 0.5 = 0.75.
        EXPECT_EQ(e->GetWaterfall()->getBlendFunc().src, gx::BlendFunc::kOneMinusDstColor);
        EXPECT_EQ(e->GetWaterfall()->getBlendFunc().dst, gx::BlendFunc::kOne);
    }
}

// The count sets how many bolts fall together, not how often they strike. It is capped at three: a
// count of 7 gives 3 bolts in each of the three strikes.
TEST_F(MagicPictures, LightningStrikesThreeTimesWhateverItsBolts) {
    struct {
        int count;
        EMAGIC_TAGET side;
        size_t bolts; // per strike
        // How far the effect is moved down from the point it is given. For the boss a y of 400
        // becomes 200; for the other two sides it stays.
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
        // No strike has begun before the first frame, hence -1 and not 0, which is the index of
        // the first strike.
        EXPECT_EQ(e->GetStrike(), -1);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(e->GetHolder(r)->getChildrenCount(), c.bolts);
        // The strikes start at 0, 0.7 and 1.4 s, so 1.6 s is past the third, whose index is 2, and
        // before the end of the effect.
        w.advance(1.6f);
        EXPECT_EQ(e->GetStrike(), 2) << "three strike steps";
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(e->GetHolder(r)->getChildrenCount(), c.bolts + 5) << "each step adds its five flashes";
        // This brings the run to 3.1 s, beyond the lightning's end at 2.85 s. The guard above
        // keeps the pointer valid for the last check.
        w.advance(1.5f);
        EXPECT_FALSE(InTree(e));
    }
}

// On size 2 the way is fixed at 0, from above. On size 1 it is drawn at random from three, and the
// start position must match the way drawn.
TEST_F(MagicPictures, AStoneFallsOnTheBossAndComesAnyWayOnACard) {
    int ways[3] = {};
    // Sixty draws make it very unlikely that a working choice misses a way: an even draw gives
    // each about 20, and more than 5 are asked for.
    for (int i = 0; i < 60; ++i) {
        StoneMagicEffect* boss = StoneMagicEffect::Create(2, gx::Point(), 0, nullptr);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->GetWay(), 0);
        EXPECT_EQ(boss->GetStone()->getPosition(), gx::Point(0, 200));
        StoneMagicEffect* card = StoneMagicEffect::Create(1, gx::Point(), 0, nullptr);
        ASSERT_NE(card, nullptr);
        // The two bounds are asserted and not just expected, because the way is used as an index
        // into two arrays of three.
        ASSERT_GE(card->GetWay(), 0);
        ASSERT_LE(card->GetWay(), 2);
        ++ways[card->GetWay()];
        const gx::Point from[] = {{0, 200}, {600, -1000}, {-600, -1000}};
        EXPECT_EQ(card->GetStone()->getPosition(), from[card->GetWay()]);
    }
    for (int n : ways)
        EXPECT_GT(n, 5);
}

// The call-back action holds its owner, and the effect holds the action. Once the test has let go
// of the owner, the flag set at the owner's end shows whether the effect released that chain when
// it was removed.
TEST_F(MagicPictures, AnEffectGoneMidPlayCallsNothingBackAndLetsItsCallBackGo) {
    struct {
        const char* what;
        Make make;
        // Has to lie before the call-back of its row, so that the effect still holds it: 0.6 s for
        // the stone, whose call-back is due at 1.25 s.
        float midway;
    } rows[] = {
        // The lightning holds its call-back itself until the third strike.
        {"lightning",
         [](gx::FiniteTimeAction* d) {
             return LightningMagicEffect::Create(2, EMAGIC_TAGET_BOSS, 3, gx::Point(), 0, d);
         },
         1.0f},
        {"explosions",
         [](gx::FiniteTimeAction* d) { return ExplosionMagicEffect::Create(2, 3, gx::Point(), 0, d); }, 0.5f},
        {"poison", [](gx::FiniteTimeAction* d) { return Poison2MagicEffect::Create(2, gx::Point(), 0, d); },
         1.0f},
        {"stone", [](gx::FiniteTimeAction* d) { return StoneMagicEffect::Create(1, gx::Point(), 0, d); },
         0.6f},
        {"sword dance",
         [](gx::FiniteTimeAction* d) {
             return SwordDancingMagicEffect::Create(1, CARDCLASS_ARCHER, 2, gx::Point(), 0, d);
         },
         0.8f},
        {"sword sequence",
         [](gx::FiniteTimeAction* d) {
             return SwordSequenceMagicEffect::Create(2, CARDCLASS_LANCER, 2, EMAGIC_TAGET_PARTY,
                                                     ESWORD_SEQUENCE_DESSC, gx::Point(), 0, d);
         },
         1.0f},
        {"dispel", [](gx::FiniteTimeAction* d) { return DispelMagicEffect::Create(gx::Point(), 0, d); },
         0.6f},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Shared with the owner and not a member of it, so that it can still be read after the
        // owner is destroyed.
        auto gone = std::make_shared<bool>(false);
        zrtest::Calls* owner = zrtest::Calls::create(gone);
        // Keeps the owner alive while the test reads its times; without it the owner would hang on
        // the effect alone.
        owner->retain();
        gx::Node* parent = gx::Node::create();
        scene->addChild(parent);
        MagicEffectLayer* effect = r.make(owner->Action());
        ASSERT_NE(effect, nullptr);
        // No guard is put on the effect here, unlike in the other tests: a guard would keep the
        // effect and its call-back alive after the removal and the flag would stay false.
        parent->addChild(effect, 9);
        w.advance(r.midway);
        ASSERT_TRUE(owner->times.empty());
        // From here on only the call-back keeps the owner alive, so its times must not be read any
        // more.
        owner->release();
        parent->removeFromParent();
        // Long enough to pass the time at which the call-back would have come, so anything left
        // scheduled would show itself.
        w.advance(4);
        EXPECT_TRUE(*gone) << "the call-back went with the effect, and its caller with it";
    }
}

TEST_F(MagicPictures, SwordWavesComeHalfASecondApartAndFadeInWhileWaiting) {
    SwordDancingMagicEffect* e =
        SwordDancingMagicEffect::Create(1, CARDCLASS_LANCER, 2, gx::Point(), 0, nullptr);
    ASSERT_NE(e, nullptr);
    gx::RefGuard keep(e);
    scene->addChild(e);
    std::vector<gx::Sprite*> weapons;
    const std::string lance = ZRUTIL::GetResDir(0, SwordDancingMagicEffect::WeaponOf(CARDCLASS_LANCER));
    // The effect may hold other sprites, so the weapons are picked out by texture name. They come
    // in tree order: with two waves of nine, 0 to 8 are the first wave and 9 to 17 the second.
    for (gx::Sprite* s : zrtest::findNodes<gx::Sprite>(e))
        if (s->getTexture() && s->getTexture()->getName() == lance)
            weapons.push_back(s);
    ASSERT_EQ(weapons.size(), 18u);
    // Copied before any frame runs, as the reference for what has moved and what still waits. Each
    // weapon starts 480 from the target.
    const gx::Point start0 = weapons[0]->getPosition(), start9 = weapons[9]->getPosition();
    EXPECT_NEAR(std::hypot(start0.x, start0.y), 480, 1e-2f);
    // Pointing at the target.
    EXPECT_NEAR(weapons[0]->getRotation(), 90 - std::atan2(-start0.y, -start0.x) * 180 / 3.14159265f, 1e-3f);
    // One frame more than the fade, so that its last step has surely been taken.
    w.advance(0.16f + kFrame);
    EXPECT_EQ(weapons[0]->getOpacity(), 255) << "the first wave fades in over 0.16 s";
    EXPECT_LT(weapons[9]->getOpacity(), 255);
    EXPECT_EQ(weapons[9]->getPosition(), start9) << "the second wave still waits";
    // Now a little over 0.56 s in: the first wave has come to rest 100 from the target, and the
    // second, due at 0.5 s, has left its start.
    w.advance(0.4f);
    EXPECT_NEAR(std::hypot(weapons[0]->getPosition().x, weapons[0]->getPosition().y), 100, 1e-2f);
    EXPECT_NE(weapons[9]->getPosition(), start9);
}

TEST_F(MagicPictures, ASwordSequenceOnThePartySweepsTheOtherWay) {
    // Gives the start angle of each weapon in order. The effect is never run, so the positions are
    // still those set at creation, all 450 from the target.
    auto angles = [](EMAGIC_TAGET side, ESWORD_SEQUENCE_TYPE type) {
        SwordSequenceMagicEffect* e =
            SwordSequenceMagicEffect::Create(2, CARDCLASS_RIDER, 1, side, type, gx::Point(), 0, nullptr);
        std::vector<float> out;
        for (gx::Sprite* s : e->GetWeapons()) {
            EXPECT_NEAR(std::hypot(s->getPosition().x, s->getPosition().y), 450, 1e-2f);
            out.push_back(std::atan2(s->getPosition().y, s->getPosition().x));
        }
        return out;
    };
    auto step = [](const std::vector<float>& a, size_t i) {
        // Wraps the difference into the range from -pi to pi, since atan2 jumps at half a turn.
        // From 170 to -130 degrees the plain difference is -300, which becomes the true step of
        // 60.
        return std::remainder(a[i + 1] - a[i], 2 * 3.14159265f);
    };
    // The argument decides the direction: EMAGIC_TAGET_BOSS gives rising angles and
    // EMAGIC_TAGET_PARTY falling ones, whatever the variable is called.
    std::vector<float> party = angles(EMAGIC_TAGET_BOSS, ESWORD_SEQUENCE_DESSC);
    std::vector<float> boss = angles(EMAGIC_TAGET_PARTY, ESWORD_SEQUENCE_DESSC);
    std::vector<float> half = angles(EMAGIC_TAGET_BOSS, ESWORD_SEQUENCE_DESSH);
    ASSERT_EQ(party.size(), 6u);
    // Six weapons have five steps between them. Over the whole circle a step is 360 / 6 = 60
    // degrees, over half of it 180 / 6 = 30.
    for (size_t i = 0; i + 1 < 6; ++i) {
        EXPECT_NEAR(step(party, i), 3.14159265f / 3, 1e-3f) << "the whole circle";
        EXPECT_NEAR(step(boss, i), -3.14159265f / 3, 1e-3f) << "the other way";
        EXPECT_NEAR(step(half, i), 3.14159265f / 6, 1e-3f) << "half of it";
    }
}

// The crosses are capped at twelve, so a count of 20 gives 12. Size 3 has no glow, and its pillar
// takes the same 102 x 278 as size 1.
TEST_F(MagicPictures, HealCrossesAndGlowBySize) {
    struct {
        int size, count;
        size_t crosses;
        bool glow;
        float width, height;
    } cases[] = {{2, 12, 12, true, 246, 346}, {1, 8, 8, true, 102, 278}, {3, 20, 12, false, 102, 278}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.size);
        Heal2MagicEffect* e = Heal2MagicEffect::Create(c.size, c.count, gx::Point(), 0, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetCrosses().size(), c.crosses);
        EXPECT_EQ(e->GetGlow() != nullptr, c.glow);
        gx::Sprite* pillar = e->GetPillar();
        EXPECT_NEAR(pillar->getContentSize().width * pillar->getScaleX(), c.width, 1e-3f);
        EXPECT_NEAR(pillar->getContentSize().height * pillar->getScaleY(), c.height, 1e-3f);
        EXPECT_EQ(pillar->getColor(), gx::Color3B(90, 255, 91));
        // Nothing has run yet, so the crosses still wait unseen at their common start height.
        for (gx::Sprite* cross : e->GetCrosses()) {
            EXPECT_EQ(cross->getPosition().y, -200);
            EXPECT_EQ(cross->getOpacity(), 0);
        }
    }
}

TEST_F(MagicPictures, ADispelHoldsItsFifthFrameForFourFrames) {
    DispelMagicEffect* e = DispelMagicEffect::Create(gx::Point(), 0, nullptr);
    ASSERT_NE(e, nullptr);
    // The effect is over after 1.25 s, before the 80 steps below are done, yet its sprite is read
    // until the last of them.
    gx::RefGuard keep(e);
    scene->addChild(e);
    EXPECT_EQ(e->GetSprite()->getPosition(), gx::Point(0, 10));
    const std::string five = Frame(0, DispelMagicEffect::kPattern, 5);
    int shown = 0;
    for (int i = 0; i < 80; ++i) {
        w.step();
        gx::Texture2D* t = e->GetSprite()->getTexture();
        // Adds one for each step in which the fifth picture is on show; a sprite without a texture
        // adds nothing.
        shown += t && t->getName() == five;
    }
    // Four frames at 12 a second are 0.333 s, or 20 steps of a sixtieth; 18 to 22 are accepted.
    EXPECT_NEAR(shown / 60.0, 4 / 12.0, 2.0 / 60);
}

// A caller waiting for the call-back must not hang on a type that has no pictures. The effect then
// skips its 0.5 s delay as well: it calls back and leaves within two frames.
TEST_F(MagicPictures, ABuffOfAnUnknownTypeShowsNothingButLandsAndGoes) {
    BuffMagicEffect* e = BuffMagicEffect::Create(2, 9, gx::Point(), 0.5f, calls->Action());
    ASSERT_NE(e, nullptr);
    gx::RefGuard keep(e);
    EXPECT_EQ(e->GetSprite(), nullptr);
    EXPECT_EQ(e->GetTotalFrameTime(), 0);
    scene->addChild(e);
    w.advance(2 * kFrame);
    EXPECT_EQ(calls->times.size(), 1u);
    EXPECT_FALSE(InTree(e));
    BuffMagicEffect* big = BuffMagicEffect::Create(2, 1, gx::Point(), 0, nullptr);
    // The picture is stretched from the 102 x 278 of size 1 to the 246 x 346 of size 2, each axis
    // by its own factor: about 2.41 across and 1.24 up.
    EXPECT_NEAR(big->GetSprite()->getScaleX(), 246.0f / 102, 1e-4f);
    EXPECT_NEAR(big->GetSprite()->getScaleY(), 346.0f / 278, 1e-4f);
}

// Types 3 and 4 stay in the tree until their owner removes them, and are switched with Hide and
// Show.
TEST_F(MagicPictures, AKeptDebuffOverlayKeepsItsLastFrameAndShowsOnDemand) {
    struct {
        int type;
        const char* pattern;
        // Type 4 stops at picture 23 of the boss pattern, while the effect of type 2 loads 24 from
        // the same one. The absence check below therefore needs a cache in which type 2 has not
        // played.
        int last;
    } cases[] = {{3, DebuffMagicEffect::kPattern, 24}, {4, DebuffMagicEffect::kBossPattern, 23}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        const double start = Now();
        DebuffMagicEffect* overlay = DebuffMagicEffect::Create(c.type, gx::Point(), 0, calls->Action());
        ASSERT_NE(overlay, nullptr);
        scene->addChild(overlay, 3);
        EXPECT_TRUE(Cached(Frame(0, c.pattern, c.last)));
        EXPECT_FALSE(Cached(Frame(0, c.pattern, c.last + 1)));
        overlay->Hide();
        EXPECT_FALSE(overlay->IsOverlayVisible());
        // Long enough for all the pictures to pass while hidden, so that Show finds the overlay at
        // its last one.
        w.advance(3);
        // A value that Show has to overwrite, so that the reset to 255 can be told from an opacity
        // that was never touched.
        overlay->GetSprite()->setOpacity(40);
        overlay->Show();
        EXPECT_TRUE(overlay->IsOverlayVisible());
        EXPECT_EQ(overlay->GetSprite()->getOpacity(), 255);
        w.step();
        EXPECT_EQ(overlay->GetSprite()->getTexture()->getName(), Frame(0, c.pattern, c.last));
        // Showing what shows does nothing.
        overlay->GetSprite()->setOpacity(40);
        overlay->Show();
        EXPECT_EQ(overlay->GetSprite()->getOpacity(), 40);
        // An overlay is silent and never uses the call-back it was given, though more than three
        // seconds have passed.
        EXPECT_TRUE(SoundsSince(start).empty());
        EXPECT_TRUE(calls->times.empty());
        EXPECT_TRUE(InTree(overlay));
        overlay->removeFromParent();
    }
}

} // namespace
