// The attack, hit and battle-event effects: the pictures and frames each
// loads, its sounds and call-backs at their times, its removal, the banners
// that take every touch, and effects whose parent goes mid-play.

#include "EffectFixture.h"
#include "TouchInput.h"

#include "battle/BattleStartEffect.h"
#include "battle/BossAppearEffect.h"
#include "battle/ChestOpenEffect.h"
#include "battle/CoinDropEffect.h"
#include "battle/DamageNumberEffect.h"
#include "battle/DownwardArrowEffect.h"
#include "battle/LevelUpEffect.h"
#include "battle/MoralFireEffect.h"
#include "battle/NormalAttackEffect.h"
#include "battle/NormalDamageEffect.h"
#include "battle/ZakoSlashEffect.h"

#include "gx/scene/Layer.h"
#include "gx/scene/Sprite.h"
#include "gx/text/LabelAtlas.h"
#include "gx/texture/Texture2D.h"

#include <cmath>
#include <functional>

namespace {

using zrtest::EffectWorld;
using Make = std::function<gx::Node*(gx::FiniteTimeAction* done)>;

// Plays the attack, hit and event effects on a stepped clock and compares them with tables of
// expected pictures, sounds, call-back times and ends. The fixture's call recorder notes when each
// call-back comes, and the sounds are read back relative to a start time taken before the effect
// is made. Most rows of the large table run through one test that creates, plays and removes them
// alike. The others check placing, number labels, the blocking of touches and the freeing of
// pictures and call-back owners. Where a test looks at an effect after its end, it holds a guard
// on it.
constexpr float kFrame = zrtest::World::kFrame;
// Clock and effects move in whole frames, so a due time is met only to within a frame or two.
constexpr double kSlack = 2.5 * kFrame;

// The kind is handed to GetResDir and selects the folder. A last frame of 0 means a single
// picture, whose pattern is then used as a plain path.
struct Pictures {
    int kind;
    const char* pattern;
    int last; // frames 01..last are loaded, last + 1 is not
};

// One effect and all that is expected of it, with times in seconds from its creation. Sounds are
// pairs of number and time, listed in the order played, since they are compared without sorting.
struct Row {
    const char* what;
    Make make;
    std::vector<Pictures> pictures;
    std::vector<std::pair<int, double>> sounds;
    std::vector<double> done;
    double end; // < 0: stays
};

class BattleEffects : public EffectWorld {};

// The rows hold makers and not finished effects, so each effect is created only when its row is
// reached and its clock starts there.
std::vector<Row> Rows() {
    const double h24 = 1.0 / 24;
    return {
        {"boss attack",
         [](gx::FiniteTimeAction* d) {
             // The unit type outranks the card class: an archer card on a boss still gets the boss
             // pictures. Sixteen frames at 14 a second end at about 1.14 s, and the call-back
             // comes after seven of them, at 0.5 s.
             return NormalAttackEffect::Create(CARDCLASS_ARCHER, UnitType_Boss, d, false);
         },
         {{0, "p_battle/effect/attack/boss/boss_%02d.png", 16}},
         {{46, 0}},
         {7 / 14.0},
         16 / 14.0},
        {"sub-boss attack",
         [](gx::FiniteTimeAction* d) {
             // Again the unit decides and the rider class has no effect on the pictures. The
             // call-back comes after 5 of 12 frames, at about 0.36 s.
             return NormalAttackEffect::Create(CARDCLASS_RIDER, UnitType_SubBossRight, d, false);
         },
         {{0, "p_battle/effect/attack/subboss/subboss_%02d.png", 12}},
         {{46, 0}},
         {5 / 14.0},
         12 / 14.0},
        {"cavalry attack",
         [](gx::FiniteTimeAction* d) {
             // Ordinary units take their set from the card class and run at 18 frames a second, so
             // the strike after five frames falls at about 0.28 s.
             return NormalAttackEffect::Create(CARDCLASS_RIDER, UnitType_Ally, d, false);
         },
         {{0, "p_battle/effect/attack/cavalry/cavalry_%02d.png", 16}},
         {{34, 0}},
         {5 / 18.0},
         16 / 18.0},
        {"archer attack",
         [](gx::FiniteTimeAction* d) {
             // The last argument mirrors the flash and changes neither its frames nor its times.
             return NormalAttackEffect::Create(CARDCLASS_ARCHER, UnitType_ArenaEnemy, d, true);
         },
         {{0, "p_battle/effect/attack/archer/archer_%02d.png", 15}},
         {{32, 0}},
         {5 / 18.0},
         15 / 18.0},
        {"lancer attack",
         [](gx::FiniteTimeAction* d) {
             return NormalAttackEffect::Create(CARDCLASS_LANCER, UnitType_Ally, d, false);
         },
         {{0, "p_battle/effect/attack/lancer/lancer_%02d.png", 14}},
         {{33, 0}},
         {5 / 18.0},
         14 / 18.0},
        {"boss hit",
         [](gx::FiniteTimeAction* d) {
             // A boss hit is silent and calls back once, with its removal, after 20 frames at 24 a
             // second, about 0.83 s.
             return NormalDamageEffect::Create(1, CARDCLASS_LANCER, UnitType_Boss, gx::Point(5, 5), d);
         },
         {{0, "p_battle/effect/damage/boss/boss_damage_%02d.png", 20}},
         {},
         {20 * h24},
         20 * h24},
        {"sub-boss hit",
         [](gx::FiniteTimeAction* d) {
             return NormalDamageEffect::Create(1, CARDCLASS_LANCER, UnitType_SubBossLeft, gx::Point(), d);
         },
         {{0, "p_battle/effect/damage/subboss/subboss_damage_%02d.png", 20}},
         {},
         {20 * h24},
         20 * h24},
        {"cavalry hit",
         [](gx::FiniteTimeAction* d) {
             // Two blows 0.2 s apart, each with its own sound and its own call-back, at about 0.58
             // s and 0.78 s. A caller gets called twice for one effect.
             return NormalDamageEffect::Create(2, CARDCLASS_RIDER, UnitType_Ally, gx::Point(), d);
         },
         {{0, "p_battle/effect/damage/cavalry/cavalry_damage_%02d.png", 14}},
         {{37, 0}, {37, 0.2}},
         {14 * h24, 0.2 + 14 * h24},
         0.2 + 14 * h24},
        {"archer hit",
         [](gx::FiniteTimeAction* d) {
             // Three arrows sound 0.1 s apart, but there is one call-back for them together, at
             // about 1.13 s when the effect ends.
             return NormalDamageEffect::Create(1, CARDCLASS_ARCHER, UnitType_ArenaEnemy, gx::Point(), d);
         },
         {{0, "p_battle/effect/damage/archer/archer_damage_%02d.png", 20},
          {0, "p_battle/effect/damage/archer/arrow.png", 0}},
         {{35, 0}, {35, 0.1}, {35, 0.2}},
         {0.3 + 20 * h24},
         0.3 + 20 * h24},
        {"lancer hit",
         [](gx::FiniteTimeAction* d) {
             // Both blows call back, at about 0.64 s and 0.84 s, which is 0.1 s plus 13 frames
             // after each one's sound.
             return NormalDamageEffect::Create(1, CARDCLASS_LANCER, UnitType_Ally, gx::Point(), d, true);
         },
         {{0, "p_battle/effect/damage/lancer/lancer_damage_%02d.png", 13},
          {0, "p_battle/effect/damage/lancer/spear.png", 0}},
         {{36, 0}, {36, 0.2}},
         {0.1 + 13 * h24, 0.3 + 13 * h24},
         0.3 + 13 * h24},
        {"slash",
         [](gx::FiniteTimeAction*) { return ZakoSlashEffect::Create(1.5f); },
         {{0, ZakoSlashEffect::kPattern, 6}},
         {},
         {},
         0.5},
        {"morale flame",
         [](gx::FiniteTimeAction*) { return MoralFireEffect::create(); },
         {{0, MoralFireEffect::kPattern, 9}},
         {{43, 0}},
         {},
         0.75},
        {"level up",
         [](gx::FiniteTimeAction*) { return LevelUpEffect::create(); },
         {{0, LevelUpEffect::kPattern, 19}},
         {{8, 0}},
         {},
         19 / 12.0},
        {"coin drop",
         [](gx::FiniteTimeAction*) { return CoinDropEffect::Create(true); },
         {{0, CoinDropEffect::kPattern, 41}, {0, CoinDropEffect::kShadow, 0}},
         {{26, 0}},
         {},
         41 * h24},
        {"boss appears, with a call-back",
         [](gx::FiniteTimeAction* d) { return BossAppearEffect::Create(d); },
         {{12, BossAppearEffect::kPattern, 21}},
         {{25, 0}},
         {1.75},
         -1},
        {"boss appears, alone",
         [](gx::FiniteTimeAction*) { return BossAppearEffect::Create(nullptr); },
         {{12, BossAppearEffect::kPattern, 21}},
         {{25, 0}},
         {},
         1.75},
        {"battle start",
         [](gx::FiniteTimeAction* d) { return BattleStartEffect::Create(d); },
         {{12, BattleStartEffect::kPattern, 27}},
         {{58, 0}},
         {1.35},
         1.35},
        {"silver chest",
         [](gx::FiniteTimeAction*) { return ChestOpenEffect::CreateWithType(false, 0.5f); },
         {{0, ChestOpenEffect::PatternOf(false), 4}},
         {{9, 0.5}},
         {},
         -1},
        {"arrow",
         [](gx::FiniteTimeAction*) { return DownwardArrowEffect::Create(false); },
         {{0, DownwardArrowEffect::kPattern, 9}},
         {},
         {},
         -1},
    };
}

// The effect is looked at once just before its end and once just after, and sounds and call-backs
// are compared a second later, so that late or extra ones are caught as well.
TEST_F(BattleEffects, EachLoadsItsFramesSoundsAndCallsBackOnTimeThenGoes) {
    for (const Row& r : Rows()) {
        SCOPED_TRACE(r.what);
        // The recorder is shared by the rows, so the times of the row before have to go.
        calls->times.clear();
        gx::Node* parent = gx::Node::create();
        scene->addChild(parent);
        const double start = Now();
        gx::Node* effect = r.make(calls->Action());
        ASSERT_NE(effect, nullptr);
        // Keeps the effect alive past its own removal, since it is searched for in the tree
        // afterwards.
        gx::RefGuard keep(effect);
        parent->addChild(effect, 7);
        for (const Pictures& p : r.pictures) {
            // A single picture has no numbered neighbours to check, so the frame tests are
            // skipped.
            if (p.last == 0) {
                EXPECT_TRUE(Cached(ZRUTIL::GetResDir(p.kind, p.pattern))) << p.pattern;
                continue;
            }
            EXPECT_TRUE(Cached(Frame(p.kind, p.pattern, 1))) << p.pattern;
            EXPECT_TRUE(Cached(Frame(p.kind, p.pattern, p.last))) << p.pattern;
            // Finding the next number absent shows that the loader stops at its count. The cache
            // is shared by the rows, so those using one picture set must agree on its last frame.
            EXPECT_FALSE(Cached(Frame(p.kind, p.pattern, p.last + 1))) << p.pattern;
        }
        // Effects that stay are watched for 3.5 s, longer than any of their sounds or call-backs
        // takes.
        const double until = r.end < 0 ? 3.5 : r.end - kSlack;
        w.advance(static_cast<float>(until - (Now() - start)));
        if (r.end >= 0) {
            EXPECT_TRUE(InTree(effect)) << "still playing just before its end";
            // From one slack before the end to one slack after it.
            w.advance(static_cast<float>(2 * kSlack));
        }
        EXPECT_EQ(InTree(effect), r.end < 0) << "removes itself at its end, or stays";
        w.advance(1);
        auto played = SoundsSince(start);
        // Stops on a wrong count, because the loop indexes the expected list by the played one.
        ASSERT_EQ(played.size(), r.sounds.size());
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].first, r.sounds[i].first);
            EXPECT_NEAR(played[i].second, r.sounds[i].second, kSlack) << "sound " << i;
        }
        ASSERT_EQ(calls->times.size(), r.done.size()) << "each call-back exactly when due";
        for (size_t i = 0; i < r.done.size(); ++i)
            EXPECT_NEAR(calls->times[i] - start, r.done[i], kSlack) << "call-back " << i;
        // Takes away the effects that stay, such as the banner with a call-back or the chest,
        // before the next row begins.
        parent->removeFromParent();
    }
}

// Blow points are drawn when the effect is created, so nothing has to be added to the scene or
// played.
TEST_F(BattleEffects, BlowsLandOnTheHitPointOrCloseBesideIt) {
    struct {
        CardClass cls;
        int size;
        size_t blows;
        // The largest offset along either axis. It grows with the size for the archer, from 80 to
        // 100, and is 0 for the rider, whose two blows both hit the point.
        float reach; // 0: every blow on the point itself
    } cases[] = {
        {CARDCLASS_RIDER, 2, 2, 0},
        {CARDCLASS_ARCHER, 1, 3, 80},
        {CARDCLASS_ARCHER, 2, 3, 100},
        {CARDCLASS_LANCER, 1, 2, 80},
    };
    const gx::Point hit(30, -20);
    for (auto& c : cases) {
        SCOPED_TRACE(c.cls * 10 + c.size);
        bool moved = false;
        float widest = 0;
        // The offsets are random, so one effect proves little. Forty lancer hits give forty free
        // second blows, and at least one of them must lie more than 40 away for the range to count
        // as used.
        for (int k = 0; k < 40; ++k) {
            NormalDamageEffect* e = NormalDamageEffect::Create(c.size, c.cls, UnitType_Ally, hit, nullptr);
            ASSERT_NE(e, nullptr);
            const auto& blows = e->GetBlowPoints();
            ASSERT_EQ(blows.size(), c.blows);
            EXPECT_EQ(blows[0], hit) << "the first blow lands on the point";
            for (const gx::Point& b : blows) {
                // The larger of the two axis distances, so the allowed area is a square around the
                // point and not a circle.
                float d = std::max(std::fabs(b.x - hit.x), std::fabs(b.y - hit.y));
                EXPECT_LE(d, c.reach);
                widest = std::max(widest, d);
                moved = moved || d > 0;
            }
        }
        // Works both ways: a rider's blow that moves fails as much as an archer's blows that never
        // do.
        EXPECT_EQ(moved, c.reach > 0);
        if (c.reach > 0) {
            EXPECT_GT(widest, c.reach / 2) << "the offsets use their range";
        }
    }
}

// Position, scale and mirroring are set on creation and can be read before the effect is in any
// scene.
TEST_F(BattleEffects, AttackFlashesSitScaleAndMirrorByAttacker) {
    struct {
        CardClass cls;
        UnitType type;
        bool flip;
        gx::Point at;
        float scale;
        // The right sub-boss is the left one mirrored: x goes from 20 to -20 and the picture is
        // flipped sideways. The caller's flip turns the picture upside down instead and leaves its
        // place alone.
        bool mirrorX, mirrorY;
    } cases[] = {
        {CARDCLASS_RIDER, UnitType_Boss, false, {0, -90}, 2.0f, false, false},
        {CARDCLASS_RIDER, UnitType_SubBossLeft, false, {20, -70}, 1.5f, false, false},
        {CARDCLASS_RIDER, UnitType_SubBossRight, false, {-20, -70}, 1.5f, true, false},
        {CARDCLASS_LANCER, UnitType_Ally, true, {0, 0}, 1.0f, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        NormalAttackEffect* e = NormalAttackEffect::Create(c.cls, c.type, nullptr, c.flip);
        ASSERT_NE(e, nullptr);
        gx::Sprite* s = e->GetSprite();
        EXPECT_EQ(s->getPosition(), c.at);
        EXPECT_FLOAT_EQ(s->getScale(), c.scale);
        EXPECT_EQ(s->isFlipX(), c.mirrorX);
        EXPECT_EQ(s->isFlipY(), c.mirrorY);
    }
    // Without a strike the two halves run back to back.
    NormalAttackEffect* e = NormalAttackEffect::Create(CARDCLASS_ARCHER, UnitType_Ally, nullptr, false);
    gx::RefGuard keep(e);
    scene->addChild(e);
    // The length comes from TotalTime, so this checks that the reported time and the real removal
    // agree when no call-back is given.
    w.advance(NormalAttackEffect::TotalTime(CARDCLASS_ARCHER, UnitType_Ally) + 2 * kFrame);
    EXPECT_FALSE(InTree(e));
}

// The creators switch the cache's default pixel format for their own pictures. That setting is
// shared, so one left at 16 bits would lower the quality of whatever is loaded next.
TEST_F(BattleEffects, SixteenBitLoadsGiveTheDefaultFormatBack) {
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    ASSERT_NE(NormalDamageEffect::Create(1, CARDCLASS_RIDER, UnitType_Ally, gx::Point(), nullptr), nullptr);
    EXPECT_EQ(cache->getDefaultPixelFormat(), gx::PixelFormat::RGBA8888);
    ASSERT_NE(CoinDropEffect::Create(false), nullptr);
    EXPECT_EQ(cache->getDefaultPixelFormat(), gx::PixelFormat::RGBA8888);
}

// The cases vary scale and rise separately: a larger number must stay centred, and a rise of 0
// must fade in place.
TEST_F(BattleEffects, ANumberRisesCentredOnItsPointWhileFading) {
    struct {
        float scale, rise;
    } cases[] = {{1.0f, 1.0f}, {2.5f, 1.0f}, {1.5f, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.scale * 10 + c.rise);
        DamageNumberEffect* n = DamageNumberEffect::create();
        ASSERT_NE(n, nullptr);
        gx::RefGuard keep(n);
        scene->addChild(n, 13);
        // Sets text, colour, size and path in one call and starts the movement.
        n->SetNumber(1234, gx::Color3B(255, 0, 0), c.scale, c.rise, gx::Point(100, 50));
        gx::LabelAtlas* label = n->GetLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "1234");
        // The label is placed by its left edge, so its centre is found from the scaled width. An
        // unscaled width of 40 at scale 2.5 takes up 100, and the left edge then belongs at 50 for
        // a centre of 100.
        const float width = label->getContentSize().width * c.scale;
        EXPECT_GT(width, 0);
        EXPECT_NEAR(label->getPosition().x + width / 2, 100, 1e-3f) << "centred whatever the scale";
        w.advance(1.0f - 3 * kFrame);
        EXPECT_NEAR(label->getPosition().x + width / 2, 100, 1e-3f);
        // A rise of 1 stands for 80 units, so the number ends near 130, and with 0 it stays at 50.
        // The margin of 2 covers the few frames still to go.
        EXPECT_NEAR(label->getPosition().y, 50 + 80 * c.rise, 2.0f);
        EXPECT_LT(label->getOpacity(), 128);
        EXPECT_TRUE(InTree(n));
        // Carries the clock one frame past a full second, when the number has to be gone.
        w.advance(4 * kFrame);
        EXPECT_FALSE(InTree(n));
    }
}

// Counts the touches that reach it, at the default priority.
class Under : public gx::Layer {
public:
    static Under* create() {
        auto* u = new Under();
        u->init();
        u->setTouchEnabled(true);
        u->autorelease();
        return u;
    }
    // Claims the touch by returning true, and counts each tap once, when it begins.
    bool onTouchBegan(gx::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// The layer underneath counts what gets through. It must stay at zero while a banner exists,
// whether it is playing or merely kept.
TEST_F(BattleEffects, BannersTakeEveryTouchWhileTheyExist) {
    struct {
        const char* what;
        std::function<gx::Layer*(gx::FiniteTimeAction*)> make;
        // The boss banner behaves differently by this: without a call-back it removes itself at
        // 1.75 s, with one it waits for its owner.
        bool withCallBack;
        float plays;
    } cases[] = {
        {"battle start", [](gx::FiniteTimeAction* d) { return BattleStartEffect::Create(d); }, true, 1.35f},
        {"boss appears", [](gx::FiniteTimeAction* d) { return BossAppearEffect::Create(d); }, false, 1.75f},
        // With a call-back the banner stays, still taking touches, until its owner removes it.
        {"boss appears, kept", [](gx::FiniteTimeAction* d) { return BossAppearEffect::Create(d); }, true, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new layer for each case, so its count starts at zero.
        Under* under = Under::create();
        scene->addChild(under);
        w.step();
        gx::Layer* banner = c.make(c.withCallBack ? calls->Action() : nullptr);
        ASSERT_NE(banner, nullptr);
        gx::RefGuard keep(banner);
        scene->addChild(banner, 20);
        w.step();
        zrtest::tap(gx::Point(320, 480));
        // A second tap near the corner shows that the whole screen is covered and not just the
        // picture in the middle.
        zrtest::tap(gx::Point(10, 10));
        EXPECT_EQ(under->touches, 0);
        // For the start banner this is 1.15 s, still within its 1.35 s; the 0.3 s added below
        // takes it past the end. The kept banner is left for 4 s, well beyond its frames.
        w.advance(c.plays < 0 ? 4.0f : c.plays - 0.2f);
        zrtest::tap(gx::Point(320, 480));
        EXPECT_EQ(under->touches, 0);
        if (c.plays >= 0) {
            w.advance(0.3f);
        } else {
            EXPECT_TRUE(InTree(banner));
            banner->removeFromParent();
            w.step();
        }
        EXPECT_FALSE(InTree(banner));
        zrtest::tap(gx::Point(320, 480));
        // Exactly one, which also rules out that the three earlier taps were held back and
        // delivered late.
        EXPECT_EQ(under->touches, 1) << "touches reach what is under once it is gone";
        under->removeFromParent();
    }
}

// The pictures belong to the banner's lifetime: destroying it takes them out of the cache, so
// another user of the same frames could not count on finding them there.
TEST_F(BattleEffects, TheStartBannerDropsItsPicturesWhenDestroyed) {
    const std::string first = Frame(12, BattleStartEffect::kPattern, 1);
    const std::string last = Frame(12, BattleStartEffect::kPattern, 27);
    {
        // No guard here, unlike in the other tests, because holding the banner would keep its
        // pictures. Once it has played for 1.5 s the pointer is dead, and the block keeps it from
        // being used later.
        BattleStartEffect* banner = BattleStartEffect::Create(nullptr);
        ASSERT_NE(banner, nullptr);
        scene->addChild(banner);
        EXPECT_TRUE(Cached(first));
        EXPECT_TRUE(Cached(last));
        w.advance(1.5f);
    }
    w.step();
    EXPECT_FALSE(Cached(first));
    EXPECT_FALSE(Cached(last));
    // The next banner loads them again.
    BattleStartEffect* again = BattleStartEffect::Create(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Cached(first));
}

// With a delay of 0 the sound comes at the start, where the 0.5 s row of the large table has it
// half a second later.
TEST_F(BattleEffects, AChestWithoutDelayOpensAtOnceAndKeepsItsLastFrame) {
    const double start = Now();
    ChestOpenEffect* chest = ChestOpenEffect::CreateWithType(true, 0);
    ASSERT_NE(chest, nullptr);
    scene->addChild(chest);
    EXPECT_EQ(chest->GetSprite()->getPosition(), gx::Point(-2, 7));
    // The first frame is already on the sprite before any time passes, so a closed chest can be
    // seen during a delay.
    EXPECT_EQ(chest->GetSprite()->getTexture()->getName(), Frame(0, ChestOpenEffect::PatternOf(true), 1));
    w.advance(2);
    auto played = SoundsSince(start);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, ChestOpenEffect::kSound);
    EXPECT_NEAR(played[0].second, 0, kSlack);
    EXPECT_TRUE(InTree(chest));
    // After two seconds the fourth and last frame is still showing. The chest does not remove
    // itself, so its owner has to.
    EXPECT_EQ(chest->GetSprite()->getTexture()->getName(), Frame(0, ChestOpenEffect::PatternOf(true), 4));
}

// Two things are checked: no call-back comes after the parent is removed, and the effect lets go
// of the call-back's target. A leaked action would keep the target alive and leave the flag false.
TEST_F(BattleEffects, AnEffectWhoseParentGoesMidPlayCallsNothingBack) {
    struct {
        const char* what;
        Make make;
        // Earlier than the first call-back of its row: 0.1 s against about 0.58 s for the cavalry
        // hit, 0.2 s against 0.5 s for the boss attack.
        float midway;
    } rows[] = {
        {"cavalry hit between its strikes",
         [](gx::FiniteTimeAction* d) {
             return NormalDamageEffect::Create(1, CARDCLASS_RIDER, UnitType_Ally, gx::Point(), d);
         },
         0.1f},
        {"archer hit",
         [](gx::FiniteTimeAction* d) {
             return NormalDamageEffect::Create(1, CARDCLASS_ARCHER, UnitType_Ally, gx::Point(), d);
         },
         0.5f},
        {"boss attack",
         [](gx::FiniteTimeAction* d) {
             return NormalAttackEffect::Create(CARDCLASS_RIDER, UnitType_Boss, d, false);
         },
         0.2f},
        {"battle start", [](gx::FiniteTimeAction* d) { return BattleStartEffect::Create(d); }, 0.5f},
        {"boss appears", [](gx::FiniteTimeAction* d) { return BossAppearEffect::Create(d); }, 0.5f},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto gone = std::make_shared<bool>(false);
        zrtest::Calls* owner = zrtest::Calls::create(gone);
        // The test's own hold, needed while it still reads the recorded times.
        owner->retain();
        gx::Node* parent = gx::Node::create();
        scene->addChild(parent);
        gx::Node* effect = r.make(owner->Action());
        ASSERT_NE(effect, nullptr);
        // The effect gets no guard, since one would keep it and its action alive after the parent
        // has gone.
        parent->addChild(effect, 7);
        w.advance(r.midway);
        ASSERT_TRUE(owner->times.empty());
        // From here the effect's action alone keeps the owner alive. The pointer must not be used
        // again, which is why the result is read from the shared flag.
        owner->release();
        parent->removeFromParent();
        // Longer than any of the rows plays, so an action still running would have fired by now.
        w.advance(3);
        EXPECT_TRUE(*gone) << "the call-back went with the effect, and its caller with it";
    }
}

} // namespace
