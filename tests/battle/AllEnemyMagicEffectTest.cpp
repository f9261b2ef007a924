// The effects of the magics that strike every enemy at once, and the status
// effect: the pictures each loads, its sounds at their times, the one
// call-back at its point and the removal, where its pieces land around the
// first target, and the status icons cut from their sheets.

#include "World.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "battle/CutDownMagicEffect.h"
#include "battle/DotMagicEffect.h"
#include "battle/InfinitySwordMagicEffect.h"
#include "battle/RainOfArrowsMagicEffect.h"
#include "data/ZRGameData.h"

#include "gx/actions/CallFunc.h"
#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/SpriteBatchNode.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the effects of the all-enemy magics and the status effect on a stepped clock and checks
// what shows from outside: cached pictures, recorded sounds, the call-back count and whether the
// effect still hangs under the scene. The fixture supplies the scene, a layer for the effects and
// a counter that outlives them. A test notes the time, creates an effect, adds it to the layer and
// advances to just before and just after its expected end. Sounds are read back relative to the
// noted time. Table rows share the audio records and the counter, so the loops that use them reset
// both.
constexpr float kFrame = zrtest::World::kFrame;

// A node, so that a call-back action can take it as its target. It hangs under the scene and not
// under an effect, so its count can still be read after the effect has gone.
class Counter : public gx::Node {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->init();
        c->autorelease();
        return c;
    }
    void Done() { ++done; }
    int done = 0;
};

// Null when the installed backend is not the recording one. The callers use the result unchecked,
// so the recording backend must be in place before any of them runs.
gx::RecordingAudioBackend* Audio() {
    return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
}

// Seconds after `start` at which sound effect `n` was played.
std::vector<double> SoundTimes(int n, double start) {
    std::vector<double> times;
    // Records carry the file played and not its number, so the number is turned into its path
    // first. The times come in the order of the records, and a play from before the start would
    // show as a negative time.
    for (const gx::AudioRecord& r : Audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect))
        if (r.name == SoundEffect::EffectPath(n))
            times.push_back(r.time - start);
    return times;
}

// The cache is asked under the full path from GetResDir, the same form in which the loaders file
// their textures; a bare picture name would not match.
bool Cached(const std::string& picture) {
    return gx::TextureCache::getInstance()->textureForKey(ZRUTIL::GetResDir(0, picture)) != nullptr;
}

// The pattern must hold exactly one integer conversion: "archer_%02d.png" with 1 gives
// "archer_01.png". A result over 159 characters is cut short by snprintf.
std::string Numbered(const char* pattern, int n) {
    char name[160];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// GoogleTest builds a new fixture for each test, so the world, the sounds and the counter start
// fresh. The world is declared first and is therefore destroyed last, after the members that
// depend on it.
class AllEnemyEffects : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        g_pSoundEffect = sounds;
        layer = gx::Node::create();
        scene->addChild(layer);
        counter = Counter::create();
        scene->addChild(counter);
        // A fixed seed makes the random placing of pieces the same on each run. The generator is
        // marked as initialised along with it.
        srand48(11);
        ZR_Random::s_bInit = true;
        w.step();
        // Cleared after the first step, so that whatever the scene start played is not counted for
        // an effect.
        Audio()->clear();
    }
    void TearDown() override {
        // The global is emptied before the object is released, so nothing torn down later can
        // reach the sounds through a stale pointer.
        g_pSoundEffect = nullptr;
        sounds->release();
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
    }
    // Makes a new action at each call, since every effect takes its own, while the target is the
    // one shared counter.
    gx::FiniteTimeAction* Done() { return gx::CallFunc::create(counter, GX_CALL(Counter::Done)); }
    // Climbs the parents up to the scene. An effect whose ancestor was detached therefore counts
    // as gone too, and so does a null node.
    bool InTree(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }
    // Director time, which must be the clock the audio records are stamped with, because
    // SoundTimes subtracts one from the other.
    double Now() const { return gx::Director::getInstance()->getTotalTime(); }

    zrtest::World w;
    SoundEffect* sounds = new SoundEffect();
    gx::Scene* scene = nullptr;
    gx::Node* layer = nullptr;
    Counter* counter = nullptr;
};

// Each row is stopped three frames before its due time and again one frame after it, which pins
// the call-back and the removal to the same narrow window.
TEST_F(AllEnemyEffects, EachPlaysItsPicturesAndSoundsAndCallsBackOnceAtItsEnd) {
    using Make = std::function<MagicEffectLayer*(gx::FiniteTimeAction*)>;
    struct Sound {
        int effect;
        std::vector<float> at; // seconds after the start, in order
    };
    // Seven frames at 48 a second are about 0.146 s and three at 24 a second are 0.125 s. The
    // first sound 32 is thus due at about 0.271 s and the fifth at about 0.854 s.
    const float loop = 7.0f / 48, aim = 3.0f / 24;
    struct Row {
        const char* what;
        Make make;
        std::vector<std::string> pictures;
        std::vector<Sound> sounds;
        // The first is the length the effect reports, the second the moment it calls back and
        // leaves. They are kept apart because they need not agree.
        float total, done;
    } rows[] = {
        {"cut-down",
         [](gx::FiniteTimeAction* cb) { return CutDownMagicEffect::Create(2, gx::Point(300, 600), 0, cb); },
         {"p_battle/animation/cardkilled/2.png",
          Numbered("p_battle/effect/damage/cavalry/cavalry_damage_%02d.png", 1),
          Numbered("p_battle/effect/damage/cavalry/cavalry_damage_%02d.png", 14)},
         {{34, {0, 0.2f, 0.4f, 0.7f, 0.9f, 1.1f, 1.4f, 1.6f}}},
         2.0f,
         2.0f},
        {"arrow rain on the bosses",
         [](gx::FiniteTimeAction* cb) {
             // This effect reports a total of 0 yet plays on: 0.125 + 0.9 + 20 frames at 24 a
             // second put its end at about 1.86 s. Code that waits for the reported time would go
             // on too early.
             return RainOfArrowsMagicEffect::Create(2, EMAGIC_TAGET_BOSS, gx::Point(300, 600), 0, cb);
         },
         {"p_battle/effect/damage/archer/arrow.png",
          Numbered("p_battle/effect/attack/archer/archer_%02d.png", 1),
          Numbered("p_battle/effect/attack/archer/archer_%02d.png", 15),
          Numbered("p_battle/effect/damage/archer/archer_damage_%02d.png", 20)},
         // The last archer after each loop; the first archer's arrows as they fly.
         {{32, {aim + loop, aim + 2 * loop, aim + 3 * loop, aim + 4 * loop, aim + 5 * loop}},
          {35, {aim, aim + 0.2f, aim + 0.4f, aim + 0.6f, aim + 0.8f}}},
         0,
         aim + 0.9f + 20.0f / 24},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Without this the sounds of the row before would be counted again, at negative times.
        Audio()->clear();
        const double start = Now();
        MagicEffectLayer* effect = r.make(Done());
        ASSERT_NE(effect, nullptr);
        // The effect removes itself when it ends. The guard keeps the object alive so that it can
        // still be asked whether it is in the tree.
        gx::RefGuard keep(effect);
        for (const std::string& p : r.pictures)
            EXPECT_TRUE(Cached(p)) << p;
        EXPECT_NEAR(effect->GetTotalFrameTime(), r.total, 1e-4f);
        layer->addChild(effect, 12);
        w.advance(r.done - 3 * kFrame);
        EXPECT_EQ(counter->done, 0) << "too early";
        EXPECT_TRUE(InTree(effect));
        w.advance(4 * kFrame);
        EXPECT_EQ(counter->done, 1);
        EXPECT_FALSE(InTree(effect));
        // Two idle seconds give a repeated call-back the chance to show itself.
        w.advance(2);
        EXPECT_EQ(counter->done, 1) << "once";
        for (const Sound& s : r.sounds) {
            SCOPED_TRACE(s.effect);
            std::vector<double> times = SoundTimes(s.effect, start);
            ASSERT_EQ(times.size(), s.at.size());
            // The expected times are in rising order, and several pieces play the same sound, so
            // the recorded ones are sorted before they are compared pair by pair.
            std::sort(times.begin(), times.end());
            for (size_t i = 0; i < times.size(); ++i)
                EXPECT_NEAR(times[i], s.at[i], 2.5 * kFrame) << i;
        }
        counter->done = 0;
    }
}

// The reported time leaves out the 0.98 s between a sword and its hit, so the call-back has to be
// timed from the pieces and not from GetTotalFrameTime.
TEST_F(AllEnemyEffects, TheInfinitySwordLandsWithItsLastSwordLongAfterItsReportedTime) {
    const double start = Now();
    auto* effect = InfinitySwordMagicEffect::Create(2, EMAGIC_TAGET_BOSS, 2, gx::Point(300, 600), 0, Done());
    ASSERT_NE(effect, nullptr);
    gx::RefGuard keep(effect);
    for (const char* p :
         {"p_battle/effect/attack/cavalry/cavalry_07.png", "p_battle/effect/attack/lancer/lancer_06.png",
          "p_battle/effect/damage/archer/arrow.png"})
        EXPECT_TRUE(Cached(p)) << p;
    gx::Texture2D* hit = gx::TextureCache::getInstance()->textureForKey(
        ZRUTIL::GetResDir(0, "p_battle/effect/damage/lancer/lancer_damage_13.png"));
    ASSERT_NE(hit, nullptr);
    // The default format is shared by the whole cache. Left changed, it would apply to pictures
    // loaded afterwards by unrelated code.
    EXPECT_EQ(gx::TextureCache::getInstance()->getDefaultPixelFormat(), gx::PixelFormat::RGBA8888)
        << "back to 32-bit after the hit set";
    // Thirteen frames at 24 a second, about 0.54 s, so the reported time is about 1.84 s.
    const float hitFrames = 13.0f / 24;
    EXPECT_NEAR(effect->GetTotalFrameTime(), 1.3f + hitFrames, 1e-4f);
    layer->addChild(effect, 12);
    // The last sword starts at 1.3 s, its hit follows at 2.28 s and the hit's frames end at about
    // 2.82 s.
    const float done = 1.3f + 0.98f + hitFrames;
    w.advance(done - 3 * kFrame);
    EXPECT_EQ(counter->done, 0);
    w.advance(4 * kFrame);
    EXPECT_EQ(counter->done, 1);
    EXPECT_FALSE(InTree(effect));

    // 36 swords, each with its sound and then its hit's sound 0.98 s later;
    // the last sword of the second wave starts at 1.3 s.
    std::vector<double> swords = SoundTimes(34, start), hits = SoundTimes(35, start);
    // These stop the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(swords.size(), 36u);
    ASSERT_EQ(hits.size(), 36u);
    // Sorting pairs each sword with its own hit only because the delay between them is the same
    // for all; with varying delays the pairs could cross.
    std::sort(swords.begin(), swords.end());
    std::sort(hits.begin(), hits.end());
    EXPECT_NEAR(swords.back(), 1.3, 2.5 * kFrame);
    EXPECT_GE(swords.front(), -kFrame);
    for (size_t i = 0; i < swords.size(); ++i)
        EXPECT_NEAR(hits[i] - swords[i], 0.98, 2.5 * kFrame) << i;
}

// The effects are created at the origin, so the first target is the zero point of their own frame
// and the bounds can be read as distances from it.
TEST_F(AllEnemyEffects, PiecesLandAroundTheFirstTargetOnTheRightSide) {
    struct Row {
        const char* what;
        std::function<MagicEffectLayer*()> make;
        // Swords against the boss may land from 0.5 below to 100 above the target, those against
        // the party from 100 below to 0.5 above. The half unit is only a margin on the closed
        // side.
        float across, below, above; // bounds of the hits, in the effect's frame
    } rows[] = {
        {"rising swords",
         [] { return InfinitySwordMagicEffect::Create(2, EMAGIC_TAGET_BOSS, 2, gx::Point(), 0, nullptr); },
         250, 0.5f, 100},
        {"falling swords",
         [] { return InfinitySwordMagicEffect::Create(2, EMAGIC_TAGET_PARTY, 2, gx::Point(), 0, nullptr); },
         250, 100, 0.5f},
        {"arrows",
         [] { return RainOfArrowsMagicEffect::Create(2, EMAGIC_TAGET_BOSS, gx::Point(), 0, nullptr); }, 200,
         100, 100},
        {"slashes", [] { return CutDownMagicEffect::Create(2, gx::Point(), 0, nullptr); }, 300.5f, 320, 320},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        MagicEffectLayer* effect = r.make();
        ASSERT_NE(effect, nullptr);
        // No time is advanced after this. Once the frames ran, the hit sprites would have textures
        // and the search below would miss them.
        layer->addChild(effect);
        // The hit sprites are the ones without a picture of their own until their frames run.
        int hits = 0;
        // Held in a std::function so that the lambda can call itself through its captured name.
        std::function<void(gx::Node*)> visit = [&](gx::Node* n) {
            for (gx::Node* child : n->getChildren()) {
                auto* s = dynamic_cast<gx::Sprite*>(child);
                if (s && !s->getTexture() && s->getChildren().empty()) {
                    // A sprite's position is in its parent's space, so it goes through world space
                    // into the effect's, whatever holders lie between.
                    gx::Point at = effect->convertToNodeSpace(n->convertToWorldSpace(s->getPosition()));
                    EXPECT_LE(std::fabs(at.x), r.across) << at.x;
                    EXPECT_GE(at.y, -r.below) << at.y;
                    EXPECT_LE(at.y, r.above) << at.y;
                    ++hits;
                }
                visit(child);
            }
        };
        visit(effect);
        // Without this a search that found no hit sprite would pass with nothing checked.
        EXPECT_GT(hits, 0);
        effect->removeFromParent();
    }
}

// The delay moves the slashes and the end, 2.0 s becoming 2.5 s, while the hits keep their own
// times.
TEST_F(AllEnemyEffects, TheCutDownsHitsDoNotWaitTheStartDelay) {
    auto* effect = CutDownMagicEffect::Create(2, gx::Point(), 0.5f, Done());
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->GetTotalFrameTime(), 2.5f, 1e-4f);
    layer->addChild(effect);
    const double start = Now();
    // The first hit runs its frames at 0.1 s although its slash waits 0.5 s.
    w.advance(0.1f + 2 * kFrame);
    // Hits are told from the other sprites by their horizontal scale of 4, two levels below the
    // effect, and a hit counts as showing once its frames have given it a texture.
    int showing = 0;
    for (gx::Node* holder : effect->getChildren())
        for (gx::Node* child : holder->getChildren())
            if (auto* s = dynamic_cast<gx::Sprite*>(child); s && s->getScaleX() == 4.0f && s->getTexture())
                ++showing;
    EXPECT_EQ(showing, 1);
    EXPECT_TRUE(SoundTimes(34, start).empty());
    // Now a little past 0.6 s: the first slash sounded at 0.5 s and the second is not due until
    // 0.7 s, hence exactly one.
    w.advance(0.5f);
    EXPECT_EQ(SoundTimes(34, start).size(), 1u);
    // Measured from the clock and not from the sum of the steps above, so their rounding does not
    // shift the window.
    w.advance(2.5f - static_cast<float>(Now() - start) - 3 * kFrame);
    EXPECT_EQ(counter->done, 0);
    w.advance(4 * kFrame);
    EXPECT_EQ(counter->done, 1);
}

TEST_F(AllEnemyEffects, TheStatusIconIsCutFromItsSheetAndSoundsAsItsTypeSays) {
    struct Row {
        MagicType type;
        const char* sheet; // null: the heal picture or nothing
        // Cells across the sheet and cells played. Three columns with twelve frames make four rows
        // of cells.
        int columns, frames;
        // Zero is a real sound number here, so silence needs a value of its own.
        int sound; // -1 none
    } rows[] = {
        {MAGICTYPE_CSZMB, "cs_zombie.png", 4, 4, 0}, {MAGICTYPE_CCSLC, "cc_silence.png", 5, 5, 0},
        {MAGICTYPE_CCSTU, "cc_stu.png", 5, 5, 50},   {MAGICTYPE_CCBLD, "cc_blind.png", 3, 12, 0},
        {MAGICTYPE_CCFER, "cc_fear.png", 4, 4, 50},  {MAGICTYPE_DTFIR, "dt_fire.png", 4, 4, 50},
        {MAGICTYPE_DTPSN, "dt_poison.png", 4, 7, 0}, {MAGICTYPE_DTRID, "dt_blood.png", 3, 6, 0},
        {MAGICTYPE_DTPHS, "dt_blood.png", 3, 6, 0},  {MAGICTYPE_DTHEL, nullptr, 0, 0, -1},
        {MAGICTYPE_DEDBF, nullptr, 0, 0, -1},        {static_cast<MagicType>(35), nullptr, 0, 0, -1},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.type);
        Audio()->clear();
        const double start = Now();
        // Size and delay change nothing.
        DotMagicEffect* effect =
            DotMagicEffect::create(r.type, 1 + r.type % 2, gx::Point(50, 60), 0.7f, Done());
        ASSERT_NE(effect, nullptr);
        gx::RefGuard keep(effect);
        // The status effect reports no length at all, although it lasts 3.2 s.
        EXPECT_EQ(effect->GetTotalFrameTime(), 0);
        layer->addChild(effect, 9);
        if (r.sheet) {
            ASSERT_NE(effect->GetBatch(), nullptr);
            EXPECT_EQ(effect->GetBatch()->getTexture()->getName(),
                      ZRUTIL::GetResDir(0, std::string("p_battle/effect_magic/magic_dot/") + r.sheet));
            ASSERT_NE(effect->GetIcon(), nullptr);
            EXPECT_EQ(effect->GetIcon()->getTextureRect(), DotMagicEffect::CellRect(0, r.columns));
            // The icon starts invisible and comes in during the pop-in.
            EXPECT_EQ(effect->GetIcon()->getOpacity(), 0);
            EXPECT_TRUE(Cached("p_battle/effect_magic/magic_dot/back_white.png"));
            // After the 0.2 s pop-in the frames run in half a second: midway
            // through the first run's last frame.
            const float frame = 0.5f / static_cast<float>(r.frames);
            // With four frames each lasts 0.125 s, so this stops at 0.6375 s, inside the fourth
            // frame, which is cell 3.
            w.advance(0.2f + 0.5f - frame / 2);
            EXPECT_EQ(effect->GetIcon()->getTextureRect(), DotMagicEffect::CellRect(r.frames - 1, r.columns));
        } else if (r.type == MAGICTYPE_DTHEL) {
            ASSERT_NE(effect->GetIcon(), nullptr);
            EXPECT_EQ(effect->GetIcon()->getAnchorPoint(), gx::Point(0.5f, 0));
            // It blinks: faded out at 0.9 s, back by 1.2 s.
            w.advance(0.9f);
            // The limits stay 20 away from 0 and 255 because a step seldom falls on the exact
            // turning point of the fade.
            EXPECT_LT(effect->GetIcon()->getOpacity(), 20);
            w.advance(0.3f);
            EXPECT_GT(effect->GetIcon()->getOpacity(), 235);
        } else {
            // Types without a picture, even the number 35 cast to the type, still yield an effect
            // that runs its time and calls back.
            EXPECT_EQ(effect->GetIcon(), nullptr);
            EXPECT_TRUE(effect->getChildren().empty()) << "shows nothing";
        }
        // The branches above have used up different amounts of time, about 0.64 s, 1.2 s or none,
        // so only the rest up to 3.2 s is advanced.
        w.advance(3.2f - static_cast<float>(Now() - start) - 3 * kFrame);
        EXPECT_EQ(counter->done, 0);
        EXPECT_TRUE(InTree(effect));
        w.advance(4 * kFrame);
        EXPECT_EQ(counter->done, 1) << "3.2 s whatever the type";
        EXPECT_FALSE(InTree(effect));
        // The getter gives 0 both for sound 0 and for no sound; the records checked next tell the
        // two apart.
        EXPECT_EQ(effect->GetSoundNo(), r.sound < 0 ? 0 : r.sound);
        // Both numbers are checked in each row, so a type that plays the other one's sound fails.
        for (int n : {0, 50}) {
            std::vector<double> times = SoundTimes(n, start);
            if (n == r.sound) {
                ASSERT_EQ(times.size(), 1u) << n;
                EXPECT_NEAR(times[0], 0.2, 2.5 * kFrame);
            } else {
                EXPECT_TRUE(times.empty()) << n;
            }
        }
        counter->done = 0;
    }
}

// Cells are 100 wide and high with 2 between them and at the edge, so x is 2 + 102 * (cell %
// columns) and y is 2 + 102 * (cell / columns). Cell 11 of 3 columns lies in column 2, row 3, at
// 206, 308.
TEST_F(AllEnemyEffects, SheetCellsSkipTheGutters) {
    struct {
        int cell, columns;
        gx::Rect rect;
    } cases[] = {
        {0, 4, {2, 2, 100, 100}},
        {3, 4, {308, 2, 100, 100}},
        {4, 4, {2, 104, 100, 100}},
        {11, 3, {206, 308, 100, 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(DotMagicEffect::CellRect(c.cell, c.columns), c.rect);
    }
}

// The removal at 3.2 s must not hang on the call-back being there.
TEST_F(AllEnemyEffects, AStatusWithoutACallBackStillGoes) {
    DotMagicEffect* effect = DotMagicEffect::create(MAGICTYPE_CCSLP, 2, gx::Point(), 0, nullptr);
    ASSERT_NE(effect, nullptr);
    gx::RefGuard keep(effect);
    layer->addChild(effect);
    w.advance(3.2f + 2 * kFrame);
    EXPECT_FALSE(InTree(effect));
}

} // namespace
