// The base layers: scene layers and the music, popups and their blocker,
// the blocked-account notice and the loading overlay.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "data/ZRGameData.h"
#include "ui/ZRLayer.h"
#include "ui/ZRSLayer.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerPopup.h"
#include "ui/layerSystemBlock.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/ControlButton.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Kind = gx::AudioRecord::Kind;

// Fixture for the music tests. The global g_pSoundBgm points at this object's own bgm, so TearDown
// clears it before the member is destroyed. ZRSLayer::gBeforeBgmOn is static and outlives a test,
// so it is cleared both before and after each one.
struct SceneMusic : ::testing::Test {
    zrtest::World w;
    SoundBgm bgm;

    void SetUp() override {
        ZRGameData::GetInst()->m_UserLocal = USERLOCAL_DATA();
        bgm.InitSoundBgm();
        g_pSoundBgm = &bgm;
        ZRSLayer::gBeforeBgmOn = false;
    }
    void TearDown() override {
        g_pSoundBgm = nullptr;
        ZRSLayer::gBeforeBgmOn = false;
        ZRGameData::Release();
    }
    // Counts the StopMusic records of the recording backend. The number is a running total, so a
    // test proves that a layer left the music alone by seeing the total unchanged.
    size_t stops() {
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        return rec->recordsOf(Kind::StopMusic).size();
    }
};

TEST_F(SceneMusic, SceneLayersSilenceTheMusicUntilATrackWasStartedBeforeThem) {
    // A track has to be playing first, otherwise the stop counted below would say nothing about
    // the layer silencing it.
    bgm.DefRun(0, true);
    ASSERT_TRUE(gx::AudioEngine::getInstance()->isMusicPlaying());
    ASSERT_NE(ZRSLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
    EXPECT_FALSE(gx::AudioEngine::getInstance()->isMusicPlaying());

    // The title menu starts its track and sets the flag: later scenes keep it.
    bgm.DefRun(0, true);
    // With the flag set, creating the same kind of layer adds no stop: the total stays at the 1
    // from the first step and the track goes on.
    ZRSLayer::gBeforeBgmOn = true;
    ASSERT_NE(ZRSLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
    EXPECT_TRUE(gx::AudioEngine::getInstance()->isMusicPlaying());

    // Plain screen layers never touch the music.
    ZRSLayer::gBeforeBgmOn = false;
    // The flag is down again, the state in which a ZRSLayer stopped the music above, so a total
    // still at 1 sets ZRLayer apart from it.
    ASSERT_NE(ZRLayer::create(), nullptr);
    EXPECT_EQ(stops(), 1u);
}

// The smallest popup: its own button at -5 and the blocker.
struct TestPopup : layerPopup {
    gx::ControlButton* button = nullptr;
    // The popup is handed to the autorelease pool, so a caller has to add it to a parent to keep
    // it. The blocker is made during this call: the first popup test finds its log line before the
    // popup is in the scene.
    static TestPopup* create(zrtest::HandlerLog* log) {
        auto* p = new TestPopup();
        p->init();
        p->autorelease();
        p->button =
            ZR_Default::MakeIconButton(p, gx::Rect(0, 0, 1, 1), gx::Size(100, 60), gx::Point(320, 480));
        // Lower numbers get a touch first. The blocker takes what a button at -4 would get, while
        // -5 still comes before it.
        p->button->setTouchPriority(-5);
        p->button->addHandler(log, GX_CONTROL(zrtest::HandlerLog::B), gx::ControlEvent::TouchDown);
        p->Init(gx::Point(320, 480));
        return p;
    }
};

// A screen button in the lower-left corner at the given priority.
gx::ControlButton* ScreenButton(gx::Node* parent, zrtest::HandlerLog* log, int priority) {
    // The tests tap (60, 60), the position given here. The handler is bound to TouchDown, so the
    // press alone logs an "A".
    gx::ControlButton* b =
        ZR_Default::MakeIconButton(parent, gx::Rect(0, 0, 1, 1), gx::Size(100, 100), gx::Point(60, 60));
    b->setTouchPriority(priority);
    b->addHandler(log, GX_CONTROL(zrtest::HandlerLog::A), gx::ControlEvent::TouchDown);
    return b;
}

TEST(Popup, TheBlockerSwallowsTapsOutsideThePopupsOwnButtons) {
    zrtest::BoxWorld w;
    zrtest::HandlerLog* log = w.handlers();
    // Four buttons are stacked on one spot, and a single one getting past the blocker would leave
    // an entry in the log. The -4 is the closest to the popup's own -5.
    for (int priority : {0, 1, -3, -4})
        ScreenButton(w.scene(), log, priority);
    // The capture has to start before the popup is created, because the line is written during
    // creation.
    zrtest::CapturedLog lines;
    TestPopup* popup = TestPopup::create(log);
    EXPECT_TRUE(lines.contains("Block Add"));
    w.scene()->addChild(popup, 100);
    ASSERT_NE(popup->GetBlockButton(), nullptr);
    EXPECT_EQ(popup->GetBlockNode()->getZOrder(), 100);
    EXPECT_EQ(popup->GetBlockButton()->getContentSize(), gx::Size(640, 960));
    w.step();

    zrtest::tap(gx::Point(60, 60));
    zrtest::tap(gx::Point(630, 10));
    EXPECT_TRUE(log->calls.empty());
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(log->calls, std::vector<std::string>{"B"});

    // With the blocker off, the same tap reaches the stacked buttons. Only the last entry is
    // compared, so the test does not depend on how many of the four respond.
    popup->EnableBlock(false);
    zrtest::tap(gx::Point(60, 60));
    EXPECT_EQ(log->calls.back(), "A");
    popup->EnableBlock(true);
    const size_t before = log->calls.size();
    zrtest::tap(gx::Point(60, 60));
    EXPECT_EQ(log->calls.size(), before);
}

TEST(Popup, WithoutTheBlankPictureTheBlockerStillBlocks) {
    zrtest::BoxWorld w;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::HandlerLog* log = w.handlers();
    ScreenButton(w.scene(), log, 0);
    TestPopup* popup = TestPopup::create(log);
    w.scene()->addChild(popup, 100);
    w.step();
    zrtest::tap(gx::Point(60, 60));
    EXPECT_TRUE(log->calls.empty());
}

TEST(SystemBlock, TheBlockedAccountNoticeCannotBeDismissed) {
    zrtest::BoxWorld w;
    layerSystemBlock* notice = layerSystemBlock::create();
    ASSERT_NE(notice, nullptr);
    w.scene()->addChild(notice);
    EXPECT_EQ(notice->GetFrameNode()->getPosition(), gx::Point(320, 480));
    auto labels = zrtest::findNodes<gx::Label>(notice);
    std::vector<std::string> texts;
    for (gx::Label* l : labels)
        texts.push_back(l->getString());
    // DisplayTextLF is used for this text because the notice shows it with real line breaks; text
    // 7048 is compared as DisplayText returns it.
    const std::string first = ZRUI::DisplayTextLF(7047);
    EXPECT_NE(first.find('\n'), std::string::npos); // the line break marker became a break
    EXPECT_NE(std::find(texts.begin(), texts.end(), first), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), zrtest::BoxWorld::T(7048)), texts.end());

    auto buttons = zrtest::findNodes<gx::ControlButton>(notice);
    ASSERT_EQ(buttons.size(), 1u);
    gx::ControlButton* ok = buttons[0];
    EXPECT_EQ(ok->getTitleForState(gx::ControlState::Normal), zrtest::BoxWorld::T(7006));
    EXPECT_EQ(ok->getPreferredSize(), gx::Size(230, 94));
    EXPECT_EQ(ok->getPosition(), gx::Point(165, -94));
    w.step();
    zrtest::tapNode(ok);
    // A whole second passes after the tap, so a close that was delayed or animated would show up
    // as well.
    w.advance(1.0f);
    EXPECT_EQ(notice->getParent(), w.scene());
}

TEST(LoadingIcon, SpinsAndBlocksUntilClosed) {
    zrtest::BoxWorld w;
    zrtest::HandlerLog* log = w.handlers();
    ScreenButton(w.scene(), log, -3);
    gx::ControlButton* popupButton = ScreenButton(w.scene(), log, -5);
    // Moved away from the first button so each can be tapped alone: the one at -3 must stay silent
    // under the overlay, the one at -5 must still respond.
    popupButton->setPosition(gx::Point(580, 60));
    layerLoadingIcon* overlay = layerLoadingIcon::create();
    ASSERT_NE(overlay, nullptr);
    w.scene()->addChild(overlay, 50);
    ASSERT_NE(overlay->GetIcon(), nullptr);
    EXPECT_EQ(overlay->GetIcon()->convertToWorldSpaceAR(gx::Point()), gx::Point(320, 480));
    w.step();

    zrtest::tap(gx::Point(60, 60));
    EXPECT_TRUE(log->calls.empty());
    zrtest::tap(gx::Point(580, 60));
    EXPECT_EQ(log->calls.size(), 1u);

    // Half a turn a second.
    const float start = overlay->GetIcon()->getRotation();
    w.advance(1.0f);
    EXPECT_NEAR(overlay->GetIcon()->getRotation() - start, 180, 0.5f);
    w.advance(1.0f);
    // The angle keeps adding up instead of wrapping at 360, and it is compared with the start
    // value because the overlay has already been through a step.
    EXPECT_NEAR(overlay->GetIcon()->getRotation() - start, 360, 0.5f);

    overlay->retain(); // to look at it after it left
    gx::Sprite* icon = overlay->GetIcon();
    overlay->Close();
    EXPECT_EQ(overlay->getParent(), nullptr);
    // The icon is read while the retained overlay still holds it, so this check has to come before
    // the release below.
    EXPECT_EQ(icon->numberOfRunningActions(), 0u);
    overlay->release();
    w.step();
    zrtest::tap(gx::Point(60, 60));
    // The button at -3 that was silent under the overlay now adds the second entry.
    EXPECT_EQ(log->calls.size(), 2u);
}

} // namespace
