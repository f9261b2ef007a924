/*
 * Runs the application's start, repeated start, background and foreground changes and end inside a
 * test world, and checks the global services, the view and the recorded sounds. ZRRendererInit
 * does the starting, and world.step() lets the application run on before its scene is used. The
 * services are process-wide globals, so each test relies on StartWorld to begin without a view and
 * to end the application afterwards.
 */
#include "DatabaseWorld.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRApplication.h"
#include "ZRRendererInit.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/core/NotificationCenter.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>

namespace {

using Kind = gx::AudioRecord::Kind;

// A world whose director has no view yet, as at process start.
struct StartWorld : zrtest::DatabaseWorld {
    StartWorld() : zrtest::DatabaseWorld(false) { gx::Director::getInstance()->setOpenGLView(nullptr); }
    // Runs before the base class's destructor, so the application ends while the database world
    // still stands.
    ~StartWorld() { ZRApplicationEnd(); }
};

gx::RecordingAudioBackend* recorder() {
    return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
}

TEST(Application, DesignResolutionByWindowSize) {
    struct Case {
        int w, h;
        gx::ResolutionPolicy policy;
        gx::Size design;
    };
    // The shape decides the policy: 480x800 (0.6) and 800x1280 (0.625) are stretched to fit, while
    // the narrower windows near 0.5625 keep their proportions. 640x1136 is the exception in design
    // size: it keeps its own height, although 720x1280 has almost the same shape and gets 640x960.
    const Case cases[] = {
        {480, 800, gx::ResolutionPolicy::ExactFit, {640, 960}},
        {480, 854, gx::ResolutionPolicy::ShowAll, {640, 960}},
        {720, 1280, gx::ResolutionPolicy::ShowAll, {640, 960}},
        {640, 1136, gx::ResolutionPolicy::ShowAll, {640, 1136}},
        {800, 1280, gx::ResolutionPolicy::ExactFit, {640, 960}},
        {1080, 1920, gx::ResolutionPolicy::ShowAll, {640, 960}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because an init on a running application would not start it
        // again.
        StartWorld world;
        ZRRendererInit(c.w, c.h);
        gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getFrameSize(), gx::Size(c.w, c.h));
        EXPECT_EQ(view->getResolutionPolicy(), c.policy) << c.w << "x" << c.h;
        EXPECT_EQ(view->getDesignResolutionSize(), c.design) << c.w << "x" << c.h;
    }
}

TEST(Application, StartCreatesTheServicesAndASecondInitLeavesThemAlone) {
    StartWorld world;
    ZRRendererInit(640, 960);
    ZRApplication* app = ZRGetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_NE(g_pSoundBgm, nullptr);
    EXPECT_NE(g_pSoundEffect, nullptr);
    EXPECT_NE(g_pDataDB, nullptr);
    EXPECT_NE(g_pUserDB, nullptr);
    EXPECT_NE(g_pPatchDB, nullptr);
    EXPECT_NE(g_pAPICall, nullptr);
    world.step();
    gx::Scene* first = gx::Director::getInstance()->getRunningScene();
    ASSERT_NE(first, nullptr);
    ZRGameData* data = ZRGameData::GetInst();

    struct Listener : gx::Ref {
        void come(gx::Ref*) { heard++; }
        int heard = 0;
    } listener;
    gx::NotificationCenter::getInstance()->addObserver(&listener, GX_CALLO(Listener::come),
                                                       "event_come_to_foreground");
    ZRRendererInit(640, 960);
    world.step();
    // The second init counts as a return to the foreground, announced exactly once, and not as a
    // new start.
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(ZRGetApplication(), app);
    EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), first);
    EXPECT_EQ(ZRGameData::GetInst(), data);
    // The listener lives on this stack frame, so it is unregistered before it goes out of scope
    // and no later event can reach it.
    gx::NotificationCenter::getInstance()->removeAllObservers(&listener);

    // StartWorld's destructor calls this again, so ending an already ended application has to be
    // harmless.
    ZRApplicationEnd();
    EXPECT_EQ(g_pSoundBgm, nullptr);
    EXPECT_EQ(g_pSoundEffect, nullptr);
    EXPECT_EQ(g_pDataDB, nullptr);
    EXPECT_EQ(g_pAPICall, nullptr);
    EXPECT_EQ(g_pGameData, nullptr);
}

TEST(Application, BackgroundAndForegroundPlayAVoiceOnlyWithTheEffectPlayer) {
    StartWorld world;
    ZRRendererInit(640, 960);
    world.step();
    ZRApplication* app = ZRGetApplication();
    ZRGameData::GetInst()->SetVoiceLocal(1);
    // Drops whatever the start itself played, so the counts below begin at zero.
    recorder()->clear();

    app->applicationDidEnterBackground();
    EXPECT_FALSE(gx::Director::getInstance()->isAnimating());
    auto voices = recorder()->recordsOf(Kind::PlayEffect);
    ASSERT_EQ(voices.size(), 1u);
    // The line number is the three digits that begin seven characters from the end of the name: a
    // name ending in "016.mp3" gives 16. Without digits there, stoi throws and the test fails.
    int line = std::stoi(voices[0].name.substr(voices[0].name.size() - 7, 3));
    EXPECT_GE(line, 16);
    EXPECT_LE(line, 30);
    EXPECT_EQ(recorder()->recordsOf(Kind::PauseAllEffects).size(), 1u);

    app->applicationWillEnterForeground();
    EXPECT_TRUE(gx::Director::getInstance()->isAnimating());
    // The recorder was not cleared in between, so the background voice is still at index 0 and the
    // foreground one is at index 1.
    voices = recorder()->recordsOf(Kind::PlayEffect);
    ASSERT_EQ(voices.size(), 2u);
    line = std::stoi(voices[1].name.substr(voices[1].name.size() - 7, 3));
    EXPECT_GE(line, 1);
    EXPECT_LE(line, 16);

    // Before the effect player exists (or after it is gone) no voice plays.
    SoundEffect* kept = g_pSoundEffect;
    // Only the global is cleared, the player itself lives on. The pointer is put back at the end
    // so that the teardown finds it, and the checks until then are EXPECTs, which do not leave the
    // test early.
    g_pSoundEffect = nullptr;
    recorder()->clear();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(recorder()->recordsOf(Kind::PlayEffect).empty());
    // Effects are still resumed without the player; only the voice depends on it.
    EXPECT_EQ(recorder()->recordsOf(Kind::ResumeAllEffects).size(), 1u);
    g_pSoundEffect = kept;
}

} // namespace
