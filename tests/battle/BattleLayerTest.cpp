// The battle base layer: pause and resume of everything under it on the
// virtual clock, touch and the magic button around a pause with and without
// the auto item, the red alert and its sound, and the buttons it disables.

#include "World.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/DispelMagicEffect.h"
#include "battle/ShakeAction.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRGameData.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/MoveBy.h"
#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// A battle layer whose clock label and buttons the test hands it, as a
// derived battle layer would.
class TestBattleLayer : public ZRBattleLayer {
public:
    // The new layer goes to the autorelease pool once init is done, so a test keeps it by adding
    // it to a parent, as SetUp does.
    static TestBattleLayer* create() {
        auto* layer = new TestBattleLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Writes the base layer's own members directly and replaces the four together, so passing
    // nullptr takes a part away again. It does not add the parts to the layer; the test does that
    // itself.
    void Give(gx::Node* clock, gx::ControlButton* speed, gx::ControlButton* retreat,
              gx::ControlButton* magic) {
        m_pClockLabel = clock;
        m_pSpeedButton = speed;
        m_pRetreatButton = retreat;
        m_pMagicButton = magic;
    }
};

// Counts its updates, its timer's ticks and the call-backs it is given to.
class Probe : public gx::Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    // Sums the time handed in, so the measure is in seconds and stands still exactly when no
    // update arrives.
    void update(float dt) override { updated += dt; }
    // Ignores the elapsed time: the timer row measures how often the timer fires.
    void Tick(float) { ++ticks; }
    void Done() { ++done; }
    float updated = 0;
    int ticks = 0;
    int done = 0;
};

// Gives null when the engine runs with another backend; the tests count on the recording one,
// whose log of plays, pauses and resumes they read.
gx::RecordingAudioBackend* Audio() {
    return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
}

// The button comes back without a parent, so the test has to add it to the layer before handing it
// over with Give.
gx::ControlButton* Button() {
    return gx::ControlButton::create(gx::Scale9Sprite::create("box30.png"));
}

class BattleLayer : public ::testing::Test {
protected:
    // The sound setting and the global sound object are in place before the layer is created,
    // because creating it already preloads the alert sound.
    void SetUp() override {
        scene = w.runScene();
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        g_pSoundEffect = effects;
        layer = TestBattleLayer::create();
        scene->addChild(layer);
        // Two levels down, so that only a recursive pause reaches it.
        holder = gx::Node::create();
        layer->addChild(holder);
        w.step();
    }
    // The global pointer is cleared before the object behind it is released, so nothing can reach
    // it through the global afterwards. The director then drops the scene while the game data
    // still exists, and the game data goes last. The world is a member and outlives all of this.
    void TearDown() override {
        g_pSoundEffect = nullptr;
        effects->release();
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
    }

    // Declared first, so that the world exists before the SoundEffect below is constructed.
    zrtest::World w;
    // GoogleTest builds a new fixture object for each test, so each gets its own SoundEffect,
    // which TearDown releases.
    SoundEffect* effects = new SoundEffect();
    gx::Scene* scene = nullptr;
    TestBattleLayer* layer = nullptr;
    gx::Node* holder = nullptr;
};

TEST_F(BattleLayer, StartsAsTheBaseOfEveryBattle) {
    EXPECT_EQ(layer->GetClock(), 60);
    EXPECT_EQ(layer->GetTarget(), -1);
    EXPECT_EQ(layer->GetCounter(), 0);
    EXPECT_FALSE(layer->isPause());
    EXPECT_EQ(layer->GetAllyUnit(0), nullptr);
    // Nothing has raised the alert here: creating the layer is enough to have its sound preloaded.
    EXPECT_TRUE(Audio()->isPreloaded(SoundEffect::EffectPath(ZRBattleLayer::kAlertSound)));
}

// Each row puts one kind of moving thing under the holder and returns a closure that measures it.
// The closures keep plain pointers to nodes the holder owns, so they may be called only until the
// holder is emptied at the end of the row.
TEST_F(BattleLayer, PauseStopsEverythingUnderItAndResumeGoesOnWhereItStopped) {
    struct Row {
        const char* what;
        // Builds the thing under `parent`; gives a measure of its progress.
        std::function<std::function<float()>(gx::Node* parent)> build;
    } rows[] = {
        {"scheduled update",
         [](gx::Node* parent) {
             Probe* p = Probe::create();
             parent->addChild(p);
             p->scheduleUpdate();
             return std::function<float()>([p] { return p->updated; });
         }},
        {"timer",
         [](gx::Node* parent) {
             Probe* p = Probe::create();
             parent->addChild(p);
             // At 0.1 s a tick, about five ticks come before the pause and about eight after it,
             // so a lost resume shows clearly.
             p->schedule(GX_TIMER(Probe::Tick), 0.1f);
             return std::function<float()>([p] { return static_cast<float>(p->ticks); });
         }},
        {"action",
         [](gx::Node* parent) {
             gx::Node* n = gx::Node::create();
             parent->addChild(n);
             // 300 units in 3 s is 100 a second: x is near 50 at the pause and near 130 at the
             // end. The move must outlast the 1.3 s the row runs, or there would be nothing left
             // to resume.
             n->runAction(gx::MoveBy::create(3, gx::Point(300, 0)));
             return std::function<float()>([n] { return n->getPosition().x; });
         }},
        {"shake",
         [](gx::Node* parent) {
             gx::Node* n = gx::Node::create();
             parent->addChild(n);
             n->runAction(ShakeAction::create(3, 10, false));
             // Any jitter moves it somewhere new; count the moves.
             auto moves = std::make_shared<std::pair<gx::Point, float>>(n->getPosition(), 0.0f);
             // The shared pointer keeps one count however often the std::function is copied. A
             // move is noticed only when the measure is read, so the count rises by at most 1 a
             // reading: 1 at the pause, 2 after the resume.
             return std::function<float()>([n, moves] {
                 if (n->getPosition() != moves->first) {
                     moves->first = n->getPosition();
                     moves->second += 1;
                 }
                 return moves->second;
             });
         }},
        {"effect mid-play",
         [](gx::Node* parent) {
             // A dispel calls back part of the way through its frames.
             Probe* p = Probe::create();
             parent->addChild(p);
             // The call-back has to land between 0.5 s and 1.3 s of running time. If it came
             // before the pause, the count would already be 1 and could not rise after the resume.
             auto* effect =
                 DispelMagicEffect::Create(gx::Point(), 0, gx::CallFunc::create(p, GX_CALL(Probe::Done)));
             parent->addChild(effect);
             return std::function<float()>([p] { return static_cast<float>(p->done); });
         }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto progress = row.build(holder);
        w.advance(0.5f);
        layer->Pause();
        EXPECT_TRUE(layer->isPause());
        float paused = progress();
        // The measure is read after each step, so the first frame that moves anything ends the
        // test. Comparing floats exactly is right here, since a paused thing adds nothing at all.
        for (int i = 0; i < 120; ++i) {
            w.step();
            ASSERT_EQ(progress(), paused) << "moved while paused";
        }
        layer->Resume();
        EXPECT_FALSE(layer->isPause());
        // 0.5 s before and 0.8 s after: the dispel lands only when the
        // paused part was not lost.
        w.advance(0.8f);
        EXPECT_GT(progress(), paused);
        // Takes this row's nodes away, so that they do not run on beside the next row's.
        holder->removeAllChildren();
    }
}

// With the auto item set, Pause switches touch and the magic button off and Resume leaves them
// off; without it, Resume switches both on again.
TEST_F(BattleLayer, ResumeGivesTouchAndTheMagicButtonBackOnlyWithoutTheAutoItem) {
    struct {
        bool autoItem;
        bool touch;
    } cases[] = {{false, true}, {true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.autoItem);
        gx::ControlButton* magic = Button();
        layer->addChild(magic);
        layer->Give(nullptr, nullptr, nullptr, magic);
        // Touch is switched on before the pause, so that finding it off after Resume is the work
        // of the auto item and not of how the layer began.
        layer->setTouchEnabled(true);
        ZRGameData::GetInst()->m_bBattleItem[3] = c.autoItem;
        layer->Pause();
        EXPECT_FALSE(layer->isTouchEnabled());
        EXPECT_FALSE(magic->isEnabled());
        layer->Resume();
        EXPECT_EQ(layer->isTouchEnabled(), c.touch);
        EXPECT_EQ(magic->isEnabled(), c.touch);
        // The next Give replaces the removed button before the layer is paused again.
        magic->removeFromParent();
    }
    // Without a magic button the layer still pauses and resumes.
    layer->Give(nullptr, nullptr, nullptr, nullptr);
    ZRGameData::GetInst()->m_bBattleItem[3] = false;
    layer->Pause();
    layer->Resume();
    // The case before left touch off, and nothing but Resume has switched it on since. So Resume
    // turns touch on outright; it does not bring back the state from before the pause.
    EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(BattleLayer, TheRedAlertTintsAndSoundsFirstAndBlinksFromTheSecondCall) {
    // A sound file that exists keeps playing until paused.
    const std::string sound = SoundEffect::EffectPath(ZRBattleLayer::kAlertSound);
    ASSERT_FALSE(sound.empty());
    // The path must be relative, because the file is made under the writable directory and then
    // found through the search path.
    ASSERT_NE(sound[0], '/');
    std::filesystem::create_directories(std::filesystem::path(w.writableDir() + "/" + sound).parent_path());
    // The temporary stream closes the file at the end of this statement, so it is complete before
    // the sound is looked up.
    std::ofstream(w.writableDir() + "/" + sound) << "RIFF";
    gx::FileUtils::getInstance()->addSearchPath(w.writableDir());
    gx::Sprite* clock = gx::Sprite::create("clock.png");
    layer->addChild(clock);
    layer->Give(clock, nullptr, nullptr, nullptr);
    layer->RedAlert();
    gx::LayerColor* alert = layer->GetAlertLayer();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), layer);
    EXPECT_EQ(alert->getZOrder(), ZRBattleLayer::kAlertZ);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // The layer's origin lies in the middle of the screen, so the alert is moved back by half a
    // window to cover it. A window of 640 by 960 would give (-320, -480).
    EXPECT_EQ(alert->getPosition(), gx::Point(-win.width / 2, -win.height / 2));
    EXPECT_EQ(alert->getColor(), gx::Color3B(120, 0, 0));
    // After the first call the alert layer exists but is fully transparent; what the player
    // notices is the red clock and the sound.
    EXPECT_EQ(alert->getOpacity(), 0);
    EXPECT_EQ(alert->numberOfRunningActions(), 0u) << "nothing blinks yet";
    EXPECT_EQ(clock->getColor(), gx::Color3B(255, 0, 0));
    unsigned id = layer->GetAlertSound();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(Audio()->effectName(id), SoundEffect::EffectPath(ZRBattleLayer::kAlertSound));
    auto plays = Audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].loop);

    // The second call starts the blink and the third must not stack another on it. Neither makes a
    // new alert layer or plays the sound again.
    layer->RedAlert();
    layer->RedAlert();
    EXPECT_EQ(alert->numberOfRunningActions(), 1u) << "one blink, however often it is asked";
    EXPECT_EQ(layer->GetAlertLayer(), alert);
    EXPECT_EQ(Audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size(), 1u);
    // One blink takes a second: half a second up to an opacity of about 125 and half a second back
    // to 0. The tolerance of 5 allows for where the frames fall.
    w.advance(0.5f);
    EXPECT_NEAR(alert->getOpacity(), 125, 5);
    w.advance(0.5f);
    EXPECT_NEAR(alert->getOpacity(), 0, 5);

    // The alert's sound pauses and resumes with the battle.
    layer->Pause();
    EXPECT_EQ(Audio()->effectState(id), gx::EffectState::Paused);
    layer->Resume();
    EXPECT_EQ(Audio()->effectState(id), gx::EffectState::Playing);
}

// Before the alert there is no sound to act on, so neither call may reach the audio backend.
TEST_F(BattleLayer, PauseLeavesSoundsAloneBeforeTheAlert) {
    layer->Pause();
    layer->Resume();
    EXPECT_TRUE(Audio()->recordsOf(gx::AudioRecord::Kind::PauseEffect).empty());
    EXPECT_TRUE(Audio()->recordsOf(gx::AudioRecord::Kind::ResumeEffect).empty());
}

TEST_F(BattleLayer, DisableAllButtonsTakesTheSpeedUpAndTheRetreat) {
    gx::ControlButton* speed = Button();
    gx::ControlButton* retreat = Button();
    gx::ControlButton* magic = Button();
    for (gx::ControlButton* b : {speed, retreat, magic})
        layer->addChild(b);
    layer->Give(nullptr, speed, retreat, magic);
    layer->DisableAllButtons();
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_FALSE(retreat->isEnabled());
    // In spite of the method's name, the magic button stays as it was.
    EXPECT_TRUE(magic->isEnabled());
}

} // namespace
