// The battle cut-ins: the pictures each shows by file name, the key moments
// of each timeline on the virtual clock, the caller's call-back exactly once
// at the end and the layer gone after it, the touches the blocking ones keep
// from the screen below, and cut-ins torn down with their parent mid-play,
// which call nothing back.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/BattleUtil.h"
#include "battle/CaptureCardAnim.h"
#include "battle/CardKilledAnim.h"
#include "battle/ChestDropAnim.h"
#include "battle/CloseDoorsAnim.h"
#include "battle/MagicStartAnim.h"
#include "battle/StoryBattleData.h"
#include "battle/TeamBonusAnim.h"
#include "battle/TeamBonusData.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "ui/ShadowLabel.h"

#include "gx/actions/CallFunc.h"
#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/render/GLProgram.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The timing checks allow a few frames of slack around a key moment, because a state can be read
// only between whole frames.
constexpr float kFrame = zrtest::World::kFrame;
// Most cut-ins are placed here by hand. The doors can find the point themselves with SetCenter,
// which is checked against it.
const gx::Point kCentre(320, 480);

// The screen below: counts the touches that reach it and the call-backs.
class Below : public gx::Layer {
public:
    // Returned autoreleased, so it lives on only because the fixture adds it to the scene; the
    // fixture's own pointer holds no reference.
    static Below* create() {
        auto* b = new Below();
        b->init();
        b->autorelease();
        return b;
    }
    // Counts instead of setting a flag, so that a second call shows up as 2 and fails the checks
    // for exactly one.
    void Done() { ++done; }
    // A touch arrives here only if nothing in front kept it, so an unchanged count after a tap
    // means that a cut-in blocked it.
    bool onTouchBegan(gx::Touch*) override {
        ++touches;
        return true;
    }
    int done = 0;
    int touches = 0;
};

// Needs the recording backend to be installed; the cast gives null with another kind, and the
// helpers below use the result directly.
gx::RecordingAudioBackend* Audio() {
    return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
}

// A null sprite or one without a texture gives an empty name, which then fails the comparison with
// an expected file instead of crashing the test.
std::string PictureOf(const gx::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
}

// The length check must come first: with a name shorter than the tail the unsigned subtraction
// would wrap round. An empty tail matches every name.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every picture shown under the node, by file name.
std::vector<std::string> Pictures(gx::Node* root) {
    std::vector<std::string> out;
    // Text labels can turn up among the sprites and are left out, because their textures are not
    // picture files.
    for (gx::Sprite* s : zrtest::findNodes<gx::Sprite>(root))
        if (!dynamic_cast<gx::Label*>(s))
            out.push_back(PictureOf(s));
    return out;
}

// Compares the ends of the names, so callers may leave out the leading folders: "catch.png" finds
// the picture in whichever folder it lies.
bool HasPicture(gx::Node* root, const std::string& tail) {
    for (const std::string& p : Pictures(root))
        if (EndsWith(p, tail))
            return true;
    return false;
}

// Uses EXPECT, since ASSERT cannot be used in a function that returns a value. A missing row marks
// the test as failed, but the default record is still returned.
MAGIC_DATA Magic(int no) {
    MAGIC_DATA m;
    EXPECT_TRUE(g_pDataDB->GetMagicData(no, m)) << no;
    return m;
}

// Builds the world the cut-ins play in: a running scene with the touch counter in it, a recorded
// sound output and a party of six. The members are public because the lambdas in Rows() reach the
// fixture from outside.
class CutIns : public ::testing::Test {
public:
    void SetUp() override {
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        // The global borrows the fixture's object. TearDown clears it again before the object is
        // released.
        g_pSoundEffect = effects;
        scene = w.runScene();
        below = Below::create();
        below->setTouchEnabled(true);
        // This places the layer behind the blocking cut-ins, which must be offered a touch first
        // to keep it from coming here.
        below->setTouchPriority(10);
        scene->addChild(below);
        // Slot i gets card 1001 + i, class 11 + i and the matching image, so card 1003 and class
        // 13 both lead to slot 2 and "card_1003". The team bonus tests count on this pattern.
        for (int i = 0; i < 6; ++i) {
            party[i].card_sq = 1001 + i;
            party[i].card_class_no = 11 + i;
            party[i].card_img = "card_" + std::to_string(1001 + i);
            g_StoryBattleData.m_pBattleCard[i] = &party[i];
        }
        w.step();
    }
    void TearDown() override {
        // The global battle data points into this fixture's party array, which is destroyed with
        // the fixture, so the pointers must not outlive the test.
        for (int i = 0; i < 6; ++i)
            g_StoryBattleData.m_pBattleCard[i] = nullptr;
        // Reset while the sound object and the game data still exist, for whatever the teardown of
        // the scene may call on them.
        gx::Director::getInstance()->reset();
        g_pSoundEffect = nullptr;
        // Gives up the reference that came with new. The global is already null at this point, so
        // it does not point to a released object.
        effects->release();
        ZRGameData::Release();
    }

    // Makes a new action on every call, so that no two cut-ins share one. It is bound to the layer
    // below, which outlives the cut-ins in these tests.
    gx::FiniteTimeAction* Done() { return gx::CallFunc::create(below, GX_CALL(Below::Done)); }
    double Now() const { return gx::Director::getInstance()->getTotalTime(); }
    // Frames until `seconds` after `start`.
    void AdvanceTo(double start, double seconds) {
        // Steps whole frames, so it may stop up to a frame late, and it does nothing when the time
        // has already passed. The small allowance keeps a rounding error in the summed frame times
        // from costing one frame more.
        while (Now() - start < seconds - 1e-6)
            w.step();
    }
    // Walks up the parents, so a layer whose holder was detached counts as gone too. It reads the
    // node itself, so a test asking after a removal must hold a reference to it.
    bool InScene(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }
    // Looks through the records since the last clear(). Tests that play several cut-ins clear them
    // first, or a sound from an earlier one would count.
    bool Played(int sound) {
        for (const gx::AudioRecord& r : Audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            if (r.name == SoundEffect::EffectPath(sound))
                return true;
        return false;
    }
    // Gives the time of the first matching record, to be compared with Now(), or -1 if the sound
    // was not played.
    double PlayedAt(int sound) {
        for (const gx::AudioRecord& r : Audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            if (r.name == SoundEffect::EffectPath(sound))
                return r.time;
        return -1;
    }
    // Only the check type and the three values vary. The name number 2700005 is the text that the
    // title is later compared with.
    TeamBonusData* Bonus(const char* checkType, int v1, int v2, int v3) {
        TeamBonusData* bonus = TeamBonusData::create();
        bonus->bonus_sq = 5;
        bonus->bonus_nm_sq = 2700005;
        bonus->bonus_checktype = checkType;
        bonus->value1 = v1;
        bonus->value2 = v2;
        bonus->value3 = v3;
        return bonus;
    }

    // Declared first, so it is built before the sound object and the party below and destroyed
    // after them.
    zrtest::DatabaseWorld w;
    SoundEffect* effects = new SoundEffect();
    gx::Scene* scene = nullptr;
    Below* below = nullptr;
    // Held by value; the global battle data keeps bare pointers to these cards between SetUp and
    // TearDown.
    ZRCard party[6];
};

// One cut-in with what is expected of it. The two table tests below run the same steps on every
// row, so a new cut-in needs just a row here.
struct CutInRow {
    const char* what;
    // A maker rather than a finished layer, because each test needs a fresh one. Cut-ins without a
    // call-back ignore the action they are handed.
    std::function<gx::Layer*(CutIns&, gx::FiniteTimeAction* done)> make;
    std::vector<std::string> pictures;
    float end; // the call-back, or the removal without one
    bool callsBack;
    // True if a tap during play must not reach the layer below.
    bool blocks;
    int sound;
};

std::vector<CutInRow> Rows() {
    return {
        {"closing doors",
         [](CutIns&, gx::FiniteTimeAction* d) { return CloseDoorsAnim::Create(d); },
         {"all/door1.png", "all/door2.png"},
         CloseDoorsAnim::kCallBackTime,
         true,
         true,
         21},
        {"gold chest",
         [](CutIns&, gx::FiniteTimeAction*) {
             // The last field chooses the chest: true gives the gold pictures and sound 28, false
             // the silver ones and sound 29.
             return ChestDropAnim::Create(DropItem{"I", 1000001, 2, true});
         },
         {"gold/gold_chest_drop_01.png", "p_material/item_1000001.png"},
         ChestDropAnim::kLifeTime,
         false,
         false,
         28},
        {"card capture",
         [](CutIns&, gx::FiniteTimeAction*) { return CaptureCardAnim::Create(); },
         {"capture_card/capture_card_01.png", "capture_card/capture_01.png", "capture_card/capture_02.png"},
         CaptureCardAnim::kLifeTime,
         false,
         false,
         30},
        {"magic cut-in",
         [](CutIns&, gx::FiniteTimeAction* d) {
             // This record is gone as soon as the lambda returns, which works because the cut-in
             // keeps a copy of it.
             MAGIC_DATA sword = Magic(106);
             return MagicStartAnim::Create("card_1021", &sword, d);
         },
         {"all/32x32_b.png", "p_card2/card_1021.dat", "magic_start_back/magic_start_back_06.png",
          "animation/magic_start_front/magic_start_front_01.png"},
         MagicStartAnim::kIntroTime,
         true,
         true,
         44},
        {"boss killed",
         [](CutIns&, gx::FiniteTimeAction* d) { return CardKilledAnim::Create("card_1021", d); },
         {"all/black.png", "p_card2/card_1021.dat", "battle/conclusion.png", "cardkilled/red_line.png",
          "all/white.png"},
         CardKilledAnim::kCallBackTime,
         true,
         true,
         48},
        {"team bonus",
         [](CutIns& t, gx::FiniteTimeAction* d) {
             // The cards are asked for in an order that differs from the party's, and each one
             // sits in the first five slots, the ones that are searched.
             return TeamBonusAnim::Create(t.Bonus("CARD", 1003, 1001, 1005), d);
         },
         {"all/black.png", "p_battle/common/brush_04.png", "p_card2_vtn/card_1003_vtn.dat",
          "p_card2_vtn/card_1001_vtn.dat", "p_card2_vtn/card_1005_vtn.dat", "all/white.png"},
         TeamBonusAnim::kCallBackTime,
         true,
         false,
         24},
    };
}

// Runs each row through its life: pictures after one frame, a tap in mid-play, the state just
// before and just after the end, a further second, and a last tap.
TEST_F(CutIns, EachShowsItsPicturesCallsBackOnceAtItsEndAndGoes) {
    for (const CutInRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        below->done = 0;
        below->touches = 0;
        // Must come before the cut-in is made, since some sounds start at once; the chest's is
        // already recorded when it has just been added.
        Audio()->clear();
        gx::Layer* layer = row.make(*this, Done());
        ASSERT_NE(layer, nullptr);
        // The cut-in removes itself from the scene at its end. This reference keeps the pointer
        // valid for the InScene checks after that.
        gx::RefGuard keep(layer);
        layer->setPosition(kCentre);
        scene->addChild(layer, 5);
        const double start = Now();
        w.step();
        for (const std::string& p : row.pictures)
            EXPECT_TRUE(HasPicture(layer, p)) << p << "\n" << zrtest::dumpTree(layer);

        zrtest::tap(gx::Point(100, 100));
        EXPECT_EQ(below->touches, row.blocks ? 0 : 1);

        // Two frames before the end nothing may have happened yet; three frames after it
        // everything must have. This pins the end down without depending on the exact frame.
        AdvanceTo(start, row.end - 2 * kFrame);
        EXPECT_TRUE(InScene(layer));
        EXPECT_EQ(below->done, 0);
        AdvanceTo(start, row.end + 3 * kFrame);
        EXPECT_FALSE(InScene(layer));
        EXPECT_EQ(below->done, row.callsBack ? 1 : 0);
        EXPECT_TRUE(Played(row.sound));
        // Another second would bring out a second call-back from an action or timer that was left
        // running.
        w.advance(1);
        EXPECT_EQ(below->done, row.callsBack ? 1 : 0);

        // Compared with the count so far, because a cut-in that does not block has already let the
        // first tap through.
        const int before = below->touches;
        zrtest::tap(gx::Point(100, 100));
        EXPECT_EQ(below->touches, before + 1) << "the screen below is free again";
    }
}

TEST_F(CutIns, ACutInWhoseParentGoesMidPlayCallsNothingBack) {
    for (const CutInRow& row : Rows()) {
        if (!row.callsBack)
            continue;
        SCOPED_TRACE(row.what);
        below->done = 0;
        gx::Node* holder = gx::Node::create();
        scene->addChild(holder);
        // No guard this time: the test keeps no reference of its own, so the layer may be
        // destroyed together with its holder.
        gx::Layer* layer = row.make(*this, Done());
        holder->addChild(layer);
        const double start = Now();
        // Half way through, the call-back is still to come. The wait then goes on to a second past
        // the planned end, where a leftover action would have fired.
        AdvanceTo(start, row.end / 2);
        holder->removeFromParentAndCleanup(true);
        AdvanceTo(start, row.end + 1);
        EXPECT_EQ(below->done, 0);
    }
}

TEST_F(CutIns, DoorsCloseBounceAndSoundOnTime) {
    CloseDoorsAnim* doors = CloseDoorsAnim::Create(Done());
    doors->SetCenter();
    EXPECT_EQ(doors->getPosition(), kCentre);
    // The sound is loaded when the doors are made, 0.3 s of play before it is needed.
    EXPECT_TRUE(Audio()->isPreloaded(SoundEffect::EffectPath(21)));
    scene->addChild(doors);
    const double start = Now();
    EXPECT_FLOAT_EQ(doors->GetLeftDoor()->getPositionX(), -495);
    EXPECT_FLOAT_EQ(doors->GetRightDoor()->getPositionX(), 495);
    EXPECT_FLOAT_EQ(doors->GetLeftDoor()->getScaleY(), 1.01f);
    struct {
        // Distances from the centre: the doors meet at 175, spring 20 apart to 195 and are shut
        // again at 175. The left door has the same value with a minus sign.
        float at, x;
    } moments[] = {{0.5f, 175}, {0.6f, 195}, {0.7f, 175}};
    for (auto& m : moments) {
        AdvanceTo(start, m.at);
        EXPECT_NEAR(doors->GetLeftDoor()->getPositionX(), -m.x, 1) << m.at;
        EXPECT_NEAR(doors->GetRightDoor()->getPositionX(), m.x, 1) << m.at;
    }
    // The sound starts 0.2 s before the doors meet. It is recorded on a frame, hence the slack of
    // two.
    EXPECT_NEAR(PlayedAt(21) - start, 0.3, 2 * kFrame);

    // Without a call-back the doors stay shut and the screen stays covered.
    CloseDoorsAnim* shut = CloseDoorsAnim::Create(nullptr);
    shut->setPosition(kCentre);
    scene->addChild(shut);
    w.advance(3);
    EXPECT_TRUE(InScene(shut));
    EXPECT_FLOAT_EQ(shut->GetLeftDoor()->getPositionX(), -175);
    below->touches = 0;
    zrtest::tap(kCentre);
    EXPECT_EQ(below->touches, 0);
}

// Checks pictures, caption and count for each kind of reward, including kinds and numbers that are
// not known, which must still give a chest that plays and goes.
TEST_F(CutIns, AChestShowsItsRewardByKind) {
    const std::string text0 = g_pDataDB->GetTextFromID(0);
    struct {
        const char* what;
        DropItem item;
        std::vector<std::string> pictures; // in drawing order
        // The number of the expected text, not the text itself. Empty means no caption label at
        // all, and "0" the fallback text of an unknown item. Material 1000001, for example, is
        // captioned with text 2500001.
        std::string caption;
        // Empty means that there is no count label, as for a reward with count 0.
        std::string count;
    } rows[] = {
        {"material", {"I", 1000001, 2, true}, {"p_material/item_1000001.png"}, "2500001", "X 2"},
        {"piece under its grade frame, silver, no count",
         {"I", 1000011, 0, false},
         {"p_equipment/frame1.png", "p_equipment/item_1000011.png"},
         "2500011",
         ""},
        {"seal", {"I", 1000031, 1, false}, {"p_gift/icon_gift_05.png"}, "2500031", "X 1"},
        {"category code of the start reply",
         {"HAMAT", 1000003, 1, false},
         {"p_material/item_1000003.png"},
         "2500003",
         "X 1"},
        {"treasure", {"T", 1, 3, true}, {"p_equipment/trea_001.png"}, "2600001", "X 3"},
        {"unknown item", {"I", 999, 1, false}, {}, "0", "X 1"},
        {"unknown kind", {"Z", 1000001, 4, false}, {}, "", "X 4"},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        ChestDropAnim* chest = ChestDropAnim::Create(r.item);
        gx::RefGuard keep(chest);
        chest->setPosition(kCentre);
        scene->addChild(chest);
        const double start = Now();
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(chest->GetPictures().size(), r.pictures.size());
        for (size_t i = 0; i < r.pictures.size(); ++i)
            EXPECT_TRUE(EndsWith(PictureOf(chest->GetPictures()[i]), r.pictures[i]))
                << PictureOf(chest->GetPictures()[i]);
        const std::string caption = r.caption.empty()  ? ""
                                    : r.caption == "0" ? text0
                                                       : g_pDataDB->GetTextFromID(std::stoi(r.caption));
        if (caption.empty()) {
            EXPECT_EQ(chest->GetCaption(), nullptr);
        } else {
            ASSERT_NE(chest->GetCaption(), nullptr);
            EXPECT_EQ(chest->GetCaption()->getString(), caption);
        }
        if (r.count.empty()) {
            EXPECT_EQ(chest->GetCountLabel(), nullptr);
        } else {
            ASSERT_NE(chest->GetCountLabel(), nullptr);
            EXPECT_EQ(chest->GetCountLabel()->getString(), r.count);
        }
        for (gx::Sprite* p : chest->GetPictures())
            EXPECT_EQ(p->getOpacity(), 0);
        // Risen and shown at full size.
        AdvanceTo(start, 1.25);
        EXPECT_NEAR(chest->GetItemNode()->getPositionY(), 70, 0.01);
        for (gx::Sprite* p : chest->GetPictures()) {
            // Pictures of different sizes are all brought to a width of 125: one 250 wide would
            // need a scale of 0.5.
            EXPECT_NEAR(p->getScale() * p->getContentSize().width, 125, 0.01);
            EXPECT_EQ(p->getOpacity(), 255);
        }
        AdvanceTo(start, 2.0 + 2 * kFrame);
        EXPECT_FALSE(InScene(chest));
    }
}

TEST_F(CutIns, TheChestOpensGoldOrSilver) {
    struct {
        bool rare;
        int sound;
        const char* last;
        // Seven picture steps of 0.0625 s, a hold of 0.2 s, then 11 more steps for gold or 2 for
        // silver. That makes 1.325 s for gold and 0.7625 s for silver.
        float lastAt;
    } rows[] = {
        {true, 28, "gold/gold_chest_drop_18.png", 7 * 0.0625f + 0.2f + 11 * 0.0625f},
        {false, 29, "silver/silver_chest_drop_09.png", 7 * 0.0625f + 0.2f + 2 * 0.0625f},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.rare);
        Audio()->clear();
        ChestDropAnim* chest = ChestDropAnim::Create(DropItem{"I", 1000001, 1, r.rare});
        scene->addChild(chest);
        const double start = Now();
        EXPECT_TRUE(Played(r.sound));
        EXPECT_FALSE(Played(r.rare ? 29 : 28));
        AdvanceTo(start, r.lastAt + kFrame);
        EXPECT_TRUE(EndsWith(PictureOf(chest->GetChest()), r.last)) << PictureOf(chest->GetChest());
        EXPECT_FLOAT_EQ(chest->GetChest()->getScale(), 1.5f);
        // Lets this chest run past its two seconds before the next row starts.
        AdvanceTo(start, 2.1);
    }
}

TEST_F(CutIns, TheCaptureCaptionHasTwoPartsOnlyOnLocaleOne) {
    for (int locale : {0, 1, 2, 3}) {
        SCOPED_TRACE(locale);
        // Must be set before Create, which already picks the caption pictures by it.
        ZRGameData::GetInst()->m_eLanguage = locale;
        CaptureCardAnim* capture = CaptureCardAnim::Create();
        gx::RefGuard keep(capture);
        scene->addChild(capture);
        const double start = Now();
        const bool twoParts = locale == 1;
        EXPECT_EQ(capture->GetFirstCaption() != nullptr, twoParts);
        EXPECT_TRUE(EndsWith(PictureOf(capture->GetCaption()), twoParts ? "capture_02.png" : "catch.png"));
        EXPECT_EQ(HasPicture(capture, "catch.png"), !twoParts);
        // The caption starts unseen at four times its size and lands at full opacity and normal
        // size by 0.95 s.
        EXPECT_EQ(capture->GetCaption()->getOpacity(), 0);
        EXPECT_FLOAT_EQ(capture->GetCaption()->getScale(), 4);
        if (twoParts) {
            // Between the two moments the first part stands alone: it is fully shown while the
            // second is still hidden.
            AdvanceTo(start, 0.75);
            EXPECT_EQ(capture->GetFirstCaption()->getOpacity(), 255);
            EXPECT_EQ(capture->GetCaption()->getOpacity(), 0);
        }
        AdvanceTo(start, 0.95);
        EXPECT_EQ(capture->GetCaption()->getOpacity(), 255);
        EXPECT_FLOAT_EQ(capture->GetCaption()->getScale(), 1);
        EXPECT_FLOAT_EQ(capture->GetFlash()->getScaleY(), 2.116f);
        AdvanceTo(start, CaptureCardAnim::kLifeTime + 2 * kFrame);
        EXPECT_FALSE(InScene(capture));
    }
}

// The list depends on the type, and for DEBUF on the buff number too: 2 gives nine pictures, 0
// gives none. Types without effect pictures must give an empty list, not a failure.
TEST_F(CutIns, TheMagicCutInQueuesTheEffectPicturesOfItsType) {
    struct {
        int type, buff;
        size_t count;
        const char* first;
    } rows[] = {
        {MAGICTYPE_DEWAT, 0, 3, "magic_water2/water.png"},
        {MAGICTYPE_DEFIR, 0, 8, "magic_explosion/firemagic_01.png"},
        {MAGICTYPE_DETHU, 0, 9, "magic_lightning/thunder01.png"},
        {MAGICTYPE_DEPSN, 0, 4, "magic_poison2/backspin_00024.png"},
        {MAGICTYPE_DESTN, 0, 16, "magic_stone/stone_01.png"},
        {MAGICTYPE_DESWD, 0, 0, ""},
        {MAGICTYPE_DECUD, 0, 0, ""},
        {MAGICTYPE_DEHEL, 0, 46, "magic_heal/healing_01.png"},
        {MAGICTYPE_DEDSP, 0, 12, "magic_dispel/dispel_01.png"},
        {MAGICTYPE_DEBUF, 2, 9, "magic_buff/int/buff_green_01.png"},
        {MAGICTYPE_DEBUF, 0, 0, ""},
        {MAGICTYPE_DEDBF, 0, 48, "magic_debuff/debuff_01.png"},
        {MAGICTYPE_CSZMB, 0, 1, "magic_dot/cs_zombie.png"},
        {MAGICTYPE_CCWPB, 0, 1, "magic_dot/dt_weaponbreak.png"},
        {MAGICTYPE_DTLAN, 0, 1, "magic_dot/dt_blood.png"},
        {MAGICTYPE_DTHEL, 0, 1, "magic_dot/dt_heal.png"},
        {MAGICTYPE_NONE, 0, 0, ""},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.type);
        std::vector<std::string> files = MagicStartAnim::EffectFiles(r.type, r.buff);
        ASSERT_EQ(files.size(), r.count);
        // An empty list has no front element to look at.
        if (r.count) {
            EXPECT_EQ(files.front(), std::string("p_battle/effect_magic/") + r.first);
        }
    }
    // The 48 debuff files run on from the ordinary pictures into the boss ones, so the end of the
    // list is checked as well as its start.
    EXPECT_EQ(MagicStartAnim::EffectFiles(MAGICTYPE_DEDBF, 0).back(),
              "p_battle/effect_magic/magic_debuff_boss/debuff_boss_24.png");
}

// The end needs two things, the front flash over and every picture loaded, and whichever comes
// second must trigger it. Both orders are played here.
TEST_F(CutIns, AHealCutInEndsOnlyWhenAllItsPicturesAreCachedWhicheverComesLast) {
    // Loads first: the call-back waits for the front flash.
    MAGIC_DATA heal = Magic(112);
    MagicStartAnim* cutIn = MagicStartAnim::Create("card_1021", &heal, Done());
    gx::RefGuard keep(cutIn);
    // The same 46 files that EffectFiles lists for DEHEL.
    ASSERT_EQ(cutIn->GetFiles().size(), 46u);
    EXPECT_FALSE(cutIn->IsCachingDone());
    scene->addChild(cutIn);
    const double start = Now();
    // The waiting alone is not enough: the frame stepped after it lets the finished loads be
    // counted.
    ASSERT_TRUE(gx::TextureCache::getInstance()->waitForLoader(30));
    w.step();
    EXPECT_TRUE(cutIn->IsCachingDone());
    EXPECT_EQ(cutIn->GetLoadedCount(), 46);
    AdvanceTo(start, MagicStartAnim::kIntroTime - 2 * kFrame);
    EXPECT_EQ(below->done, 0);
    AdvanceTo(start, MagicStartAnim::kIntroTime + 3 * kFrame);
    EXPECT_EQ(below->done, 1);
    EXPECT_FALSE(InScene(cutIn));

    // The flash first: nothing until the last of the 46 has come.
    below->done = 0;
    MagicStartAnim* slow = MagicStartAnim::Create("card_1021", &heal, Done());
    gx::RefGuard keepSlow(slow);
    scene->addChild(slow);
    // The flash is over before a single load has come back.
    slow->IntroDone();
    // No frame has been stepped since this cut-in was made, so no load is counted yet, although
    // the first half already asked for the same files.
    EXPECT_EQ(slow->GetLoadedCount(), 0);
    EXPECT_EQ(below->done, 0);
    EXPECT_TRUE(InScene(slow));
    ASSERT_TRUE(gx::TextureCache::getInstance()->waitForLoader(30));
    w.advance(2 * kFrame);
    EXPECT_EQ(slow->GetLoadedCount(), 46);
    EXPECT_EQ(below->done, 1);
    EXPECT_FALSE(InScene(slow));
    // The cut-in's own flash would still have been due after the IntroDone called by hand; it must
    // not end the cut-in again.
    w.advance(1);
    EXPECT_EQ(below->done, 1) << "the late loads and the flash end nothing twice";
}

TEST_F(CutIns, TheMagicCutInShowsTheMagicAndKeepsItsOwnCopyOfIt) {
    MagicStartAnim* cutIn = nullptr;
    {
        MAGIC_DATA shown = Magic(112);
        cutIn = MagicStartAnim::Create("card_1021", &shown, Done());
        // Changes the caller's record, which then goes out of scope as well. Only a copy can still
        // answer 112 below.
        shown.magic_no = -1;
    }
    gx::RefGuard keep(cutIn);
    EXPECT_EQ(cutIn->GetMagic().magic_no, 112);
    EXPECT_EQ(cutIn->GetCardImage(), "card_1021");
    // The text numbers follow from the magic number: 2200000 + 112 for the name and 2300000 + 112
    // for the description.
    EXPECT_EQ(cutIn->GetNameLabel()->getString(), g_pDataDB->GetTextFromID(2200112));
    EXPECT_EQ(cutIn->GetDescriptionLabel()->getString(),
              std::string(g_pDataDB->GetTextFromIDCharLF(2300112)));
    EXPECT_NEAR(cutIn->GetCard()->getScale(), 2.0f / 3, 1e-6);
    EXPECT_EQ(cutIn->GetCard()->getPosition(), gx::Point(-150, 10));
    // Without a magic there is nothing to show, so no cut-in is made and callers must expect null.
    EXPECT_EQ(MagicStartAnim::Create("card_1021", nullptr, Done()), nullptr);

    // Torn down before its loads come back: the loads still end, nothing calls back.
    gx::Node* holder = gx::Node::create();
    scene->addChild(holder);
    holder->addChild(cutIn);
    // With the flash marked as over, the loads are all that is missing. The last of them would end
    // the cut-in if the removal had not called that off.
    cutIn->IntroDone();
    holder->removeFromParentAndCleanup(true);
    ASSERT_TRUE(gx::TextureCache::getInstance()->waitForLoader(30));
    w.advance(2);
    // The guard keeps the cut-in alive, so the count can still be read: it reaches 46 even outside
    // the scene.
    EXPECT_EQ(cutIn->GetLoadedCount(), 46);
    EXPECT_EQ(below->done, 0);
}

// Samples each phase just after it begins and just before the next one, so a moved phase time or a
// step in the wrong phase shows up.
TEST_F(CutIns, TheBossFallsInThreePhases) {
    CardKilledAnim* killed = CardKilledAnim::Create("card_1021", Done());
    gx::RefGuard keep(killed);
    killed->setPosition(kCentre);
    scene->addChild(killed);
    const double start = Now();
    EXPECT_FALSE(killed->GetConclusion()->isVisible());
    EXPECT_FALSE(killed->GetRedLine()->isVisible());
    EXPECT_FALSE(killed->GetWhiteFlash()->isVisible());
    EXPECT_NEAR(killed->GetCard()->getScale(), 7.0f / 6, 1e-5);

    AdvanceTo(start, 0.55);
    EXPECT_TRUE(HasPicture(killed, "slash_pow/slash_pow_01.png"));
    AdvanceTo(start, 0.665);
    // The blow has pushed the card to the left; by 1.3 s it must be back exactly at its place.
    EXPECT_NEAR(killed->GetCard()->getPositionX(), -40, 4);
    AdvanceTo(start, 1.3);
    EXPECT_FALSE(HasPicture(killed, "slash_pow_08.png")) << "the slash removed itself";
    EXPECT_EQ(killed->GetCard()->getPosition(), gx::Point(0, 0));
    EXPECT_EQ(killed->GetPhase(), 1);

    AdvanceTo(start, CardKilledAnim::kPhase2Time + kFrame);
    EXPECT_EQ(killed->GetPhase(), 2);
    EXPECT_TRUE(killed->GetRedLine()->isVisible());
    EXPECT_FLOAT_EQ(killed->GetRedLine()->getRotation(), -190);
    EXPECT_EQ(killed->GetWhiteFlash()->getOpacity(), 0);

    // One frame before the change the flash is nearly white and the red line nearly at three times
    // its height, so both are checked loosely.
    AdvanceTo(start, CardKilledAnim::kPhase3Time - kFrame);
    EXPECT_GT(killed->GetWhiteFlash()->getOpacity(), 200);
    EXPECT_NEAR(killed->GetRedLine()->getScaleY(), 3, 0.3);
    EXPECT_FALSE(killed->GetConclusion()->isVisible());
    AdvanceTo(start, CardKilledAnim::kPhase3Time + kFrame);
    EXPECT_EQ(killed->GetPhase(), 3);
    EXPECT_TRUE(killed->GetConclusion()->isVisible());
    gx::GLProgram* grey = killed->GetCard()->getShaderProgram();
    ASSERT_NE(grey, nullptr);
    // The card turns grey through this weighting. The weights add up to 1, so white stays white
    // and black stays black.
    EXPECT_NE(grey->getFragmentSource().find("0.2 * c.r + 0.7 * c.g + 0.1 * c.b"), std::string::npos);
    EXPECT_EQ(grey->attributeIndex("a_position"), 0);
    EXPECT_EQ(grey->attributeIndex("a_texCoord"), 2);
    AdvanceTo(start, CardKilledAnim::kPhase3Time + 1.7);
    // The red line has faded out while the call-back is still to come, so the fade is not cut
    // short by the end.
    EXPECT_EQ(killed->GetRedLine()->getOpacity(), 0);
    EXPECT_EQ(below->done, 0);
    AdvanceTo(start, CardKilledAnim::kCallBackTime + 3 * kFrame);
    EXPECT_EQ(below->done, 1);
}

// CARD compares the values with the card number, NAME with the class number. NAME 13, 11, 12
// therefore finds slots 2, 0 and 1, and the images keep the order of the bonus, not that of the
// party.
TEST_F(CutIns, TheTeamBonusFindsItsCardsInTheFirstFivePartySlots) {
    struct {
        const char* what;
        const char* type;
        int v1, v2, v3;
        // An empty name means that no card was found and no sprite was made for that place. Card
        // 1006 gives this because it sits in the sixth slot.
        std::string names[3];
    } rows[] = {
        {"by card", "CARD", 1002, 1005, 1001, {"card_1002", "card_1005", "card_1001"}},
        {"by name", "NAME", 13, 11, 12, {"card_1003", "card_1001", "card_1002"}},
        {"the borrowed ally is not searched", "CARD", 1006, 1001, 1002, {"", "card_1001", "card_1002"}},
        {"unknown check type", "BOTH", 1001, 1002, 1003, {"", "", ""}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.what);
        TeamBonusData* bonus = Bonus(r.type, r.v1, r.v2, r.v3);
        TeamBonusAnim* anim = TeamBonusAnim::Create(bonus, Done());
        gx::RefGuard keep(anim);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(anim->GetCardImage(i), r.names[i]);
            EXPECT_EQ(anim->GetCard(i) != nullptr, !r.names[i].empty());
        }
        below->done = 0;
        scene->addChild(anim);
        // Later steps must cope with absent sprites: even with all three missing the cut-in has to
        // reach its call-back.
        w.advance(TeamBonusAnim::kCallBackTime + 0.1f);
        EXPECT_EQ(below->done, 1) << "a missing card does not stop the rest";
        EXPECT_FALSE(InScene(anim));
    }
    EXPECT_EQ(TeamBonusAnim::Create(nullptr, Done()), nullptr);
}

TEST_F(CutIns, TheTeamBonusCardsComeTogetherFlashAndFlyApart) {
    TeamBonusAnim* anim = TeamBonusAnim::Create(Bonus("CARD", 1001, 1002, 1003), Done());
    gx::RefGuard keep(anim);
    anim->setPosition(kCentre);
    // Moves the group inside the layer, unlike setPosition in the line above, which moves the
    // layer itself.
    anim->SetPosition(gx::Point(0, -50));
    EXPECT_EQ(anim->GetGroup()->getPosition(), gx::Point(0, -50));
    EXPECT_EQ(anim->GetTitle()->getString(), g_pDataDB->GetTextFromID(2700005));
    scene->addChild(anim);
    const double start = Now();
    gx::Sprite* first = anim->GetCard(0);
    gx::Sprite* second = anim->GetCard(1);
    gx::Sprite* third = anim->GetCard(2);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(anim->GetTitle()->isVisible());
    EXPECT_EQ(anim->GetBrush()->getPosition(), gx::Point(550, 220));

    AdvanceTo(start, 0.45);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(anim->GetBackdrop()->getOpacity(), 150);
    // The first card and the darkened backdrop come alone; the other two cards wait for the second
    // phase.
    EXPECT_FALSE(second->isVisible());
    AdvanceTo(start, TeamBonusAnim::kPhase2Time + 0.15);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(first->getPosition(), gx::Point(-170, 0));
    EXPECT_EQ(third->getPosition(), gx::Point(170, 0));
    // The brush stroke waits until the cards are side by side, then slides from 550 to the middle
    // within the next 0.4 s.
    EXPECT_EQ(anim->GetBrush()->getPosition(), gx::Point(550, 220));
    AdvanceTo(start, TeamBonusAnim::kPhase2Time + 0.55);
    EXPECT_EQ(anim->GetBrush()->getPosition(), gx::Point(0, 220));

    AdvanceTo(start, TeamBonusAnim::kPhase3Time + 0.1 + kFrame);
    // The cards swell to about 1.6 and settle at 1.1. The sample is taken a frame after the peak,
    // hence the wide tolerance.
    EXPECT_NEAR(first->getScale(), 1.6, 0.1);
    AdvanceTo(start, TeamBonusAnim::kPhase3Time + 0.15);
    EXPECT_TRUE(anim->GetWhiteFlash()->isVisible());
    EXPECT_TRUE(anim->GetTitle()->isVisible());
    AdvanceTo(start, TeamBonusAnim::kPhase3Time + 0.7);
    EXPECT_EQ(anim->GetWhiteFlash()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(first->getScale(), 1.1f);

    AdvanceTo(start, TeamBonusAnim::kPhase4Time + 0.35);
    // The outer cards leave downwards and the middle one upwards, each by 400 without moving
    // sideways, and the backdrop has cleared before the call-back comes.
    EXPECT_EQ(first->getPosition(), gx::Point(-170, -400));
    EXPECT_EQ(second->getPosition(), gx::Point(0, 400));
    EXPECT_EQ(third->getPosition(), gx::Point(170, -400));
    EXPECT_EQ(anim->GetBackdrop()->getOpacity(), 0);
    EXPECT_EQ(below->done, 0);
    AdvanceTo(start, TeamBonusAnim::kCallBackTime + 3 * kFrame);
    EXPECT_EQ(below->done, 1);
}

} // namespace
