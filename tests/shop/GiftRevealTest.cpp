// The reward reveal overlay on the virtual clock: the chest drop and its
// wobble, the tap that opens it, the reveal of what was received for each
// kind of reward, the fireworks, the OK button, and the touches it keeps from
// the screen under it.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "ScoutNet.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/layerGiftAnimation.h"
#include "shop/layerSelectGacha.h"
#include "ui/DisplayText.h"
#include "ui/ParticleFirework.h"
#include "ui/ShadowLabel.h"
#include "ui/layerMsgBox.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the overlay's centre sits on the 640 x 960 design screen.
constexpr float kCX = 320;
constexpr float kCY = 480;
// 0.5 s until the landing sound plus seven frames of 0.0625 s, 0.9375 s in all. Only after that
// does a tap open the chest.
constexpr float kDropEnd = 0.5f + 7 * 0.0625f;
// Three frames of 0.0625 s after the tap, 0.1875 s. The later times of the opening are counted
// from its end.
constexpr float kOpenFrames = 3 * 0.0625f;

class GiftRevealWorld : public zrtest::DatabaseWorld {
public:
    GiftRevealWorld() {
        m_scene = runScene();
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        m_effects = new SoundEffect();
        g_pSoundEffect = m_effects;
        step();
    }
    // The message box and the effects are reachable through globals that outlive this world. Each
    // pointer is cleared here so that the next test does not find an object of this one, and the
    // global effect pointer goes before the release so that nothing plays through it afterwards.
    ~GiftRevealWorld() {
        if (layerMsgBox::s_playerMsgBox)
            layerMsgBox::s_playerMsgBox->removeFromParent();
        layerMsgBox::s_playerMsgBox = nullptr;
        g_pSoundEffect = nullptr;
        m_effects->release();
        gx::PictureSettings::getInstance()->reset();
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
    }
    static double Now() { return gx::Director::getInstance()->getTotalTime(); }
    // The effects played since `since`, in order.
    static std::vector<std::pair<int, double>> SoundsSince(double since) {
        // With another audio backend the cast gives null and the list stays empty, so a test that
        // expects sounds fails on its size check instead of crashing.
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        std::vector<std::pair<int, double>> out;
        if (!rec)
            return out;
        for (const auto& r : rec->recordsOf(gx::AudioRecord::Kind::PlayEffect)) {
            if (r.time < since - 1e-6)
                continue;
            // The record holds only the path, so the effect number is found by trying every
            // number. Two numbers with the same path would both be listed, which would upset the
            // checks on the size.
            for (int e = 0; e < SoundEffect::kEffectCount; ++e)
                if (SoundEffect::EffectPath(e) == r.name)
                    out.push_back({e, r.time - since});
        }
        return out;
    }
    static std::string ChestFrame(int n) {
        char name[128];
        std::snprintf(name, sizeof name, layerGiftAnimation::kChestPattern, n);
        return ZRUTIL::GetResDir(0, name);
    }
    static std::string Shown(gx::Sprite* s) { return s && s->getTexture() ? s->getTexture()->getName() : ""; }
    // Counts the fireworks that are children of the centre node at this moment; one that has been
    // removed no longer counts.
    static int Fireworks(layerGiftAnimation* o) {
        int n = 0;
        for (gx::Node* c : o->GetCentre()->getChildren())
            n += dynamic_cast<ParticleFirework*>(c) != nullptr;
        return n;
    }
    // Drops the chest, taps it and waits for the reveal.
    void OpenAndReveal() {
        // The 0.05 s takes the clock past the moment from which a tap is accepted. After the tap
        // 1.4875 s pass, enough for the reveal and still short of the first firework at 2 s.
        advance(kDropEnd + 0.05f);
        zrtest::tap(gx::Point(kCX, kCY));
        advance(kOpenFrames + 1.3f);
    }
    gx::Scene* scene() const { return m_scene; }

private:
    gx::Scene* m_scene = nullptr;
    SoundEffect* m_effects = nullptr;
};

// Fetching the shared overlay does not show it: it has no parent until init puts it in the running
// scene.
layerGiftAnimation* OpenGift(const std::string& picture, const std::string& title, int name, int rarity) {
    layerGiftAnimation* o = layerGiftAnimation::sharedlayerGiftAni();
    if (o)
        o->init(picture, title, name, rarity);
    return o;
}

TEST(GiftReveal, ChestDropsWobblesOpensOnTapAndRevealsOnTime) {
    GiftRevealWorld w;
    const double start = w.Now();
    layerGiftAnimation* o = OpenGift("card_0101", "2506", 2001011, 6);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getParent(), w.scene());
    EXPECT_EQ(o->GetShade()->getOpacity(), 240);
    EXPECT_EQ(w.Shown(o->GetChest()), w.ChestFrame(1));
    ASSERT_NE(o->GetOKButton(), nullptr);
    EXPECT_FALSE(o->GetOKButton()->isVisible());

    // A tap while the chest still drops does nothing.
    w.advance(0.6f);
    // At 0.6 s the landing sound has played, but the frames run on until 0.9375 s, so the tap must
    // have no effect.
    zrtest::tap(gx::Point(kCX, kCY));
    EXPECT_FALSE(o->IsTapToOpen());
    EXPECT_EQ(o->GetRays(), nullptr);
    w.advance(kDropEnd - 0.6f + 0.05f);
    ASSERT_TRUE(o->IsTapToOpen());
    EXPECT_EQ(w.Shown(o->GetChest()), w.ChestFrame(7));
    const auto drop = w.SoundsSince(start);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(drop[0].first, 29);
    EXPECT_NEAR(drop[0].second, 0.5, 0.05);
    // The wobble is read a moment after it starts, since at its very start the rotation may still
    // be 0. The tap below must set it back to 0 at once.
    w.advance(0.03f);
    EXPECT_NE(o->GetChest()->getRotation(), 0.0f);

    const double tapped = w.Now();
    zrtest::tap(gx::Point(kCX, kCY));
    EXPECT_FALSE(o->IsTapToOpen());
    EXPECT_EQ(o->GetChest()->getRotation(), 0.0f);
    w.advance(kOpenFrames - 0.03f);
    EXPECT_EQ(w.Shown(o->GetChest()), w.ChestFrame(9));
    w.advance(1.0f);
    EXPECT_EQ(o->GetRays(), nullptr);
    EXPECT_FALSE(o->GetOKButton()->isVisible());
    // Brackets the reveal: no rays and no OK button at 1.1575 s after the tap, both there at
    // 1.5075 s. OpenAndReveal's wait of 1.4875 s falls in the same gap.
    w.advance(0.35f);
    EXPECT_EQ(w.Shown(o->GetChest()), w.ChestFrame(18));
    ASSERT_NE(o->GetRays(), nullptr);
    EXPECT_TRUE(o->GetOKButton()->isVisible());
    EXPECT_TRUE(o->GetOKButton()->isEnabled());
    const auto open = w.SoundsSince(tapped);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].first, 62);
    EXPECT_EQ(open[1].first, 8);
    // The second sound comes before the rays: 0.1875 + 0.7 = 0.8875 s after the tap.
    EXPECT_NEAR(open[1].second, kOpenFrames + 0.7, 0.05);

    // Fireworks from 2 s after the tap, one a second.
    const double sinceTap = w.Now() - tapped;
    EXPECT_EQ(w.Fireworks(o), 0);
    w.advance(static_cast<float>(2.0 - sinceTap) + 0.05f);
    EXPECT_EQ(w.Fireworks(o), 1);
    w.advance(1.0f);
    EXPECT_EQ(w.Fireworks(o), 2);
    for (gx::Node* c : o->GetCentre()->getChildren())
        if (dynamic_cast<ParticleFirework*>(c)) {
            EXPECT_EQ(c->getZOrder(), -1);
            EXPECT_GE(c->getPositionX(), -220);
            EXPECT_LE(c->getPositionX(), 220);
            EXPECT_GE(c->getPositionY(), -184);
            EXPECT_LE(c->getPositionY(), 388);
        }
}

TEST(GiftReveal, ShowsWhatWasReceivedForEachKind) {
    struct Case {
        const char* name;
        bool levelUp;
        std::string picture;
        std::string title;
        int nameId;
        int rarity;
        // The kind of reward decides the resource folder: 2 for card pictures, 5 for treasures and
        // 4 for the recruit level, whose picture name also loses its ".png".
        std::string wantPicture;
        std::string wantTitle;
        // The rarity becomes a tag before the name: 6 is SSR, 5 is SR, 1 is N, and an unknown 9
        // leaves empty brackets. The recruit level shows the bare name although it is given a
        // rarity.
        std::string wantName;
    } cases[] = {
        // Texts of the fixture tables.
        {"card", false, "card_0101", "2506", 2001011, 6, ZRUTIL::GetResDir(2, "card_0101"), "Gift Box",
         "[SSR] Liang Oru"},
        {"treasure without title", false, "trea_010", "", 2600010, 5, ZRUTIL::GetResDir(5, "trea_010"), "",
         "[SR] Awakening Seal V"},
        {"normal card", false, "card_0202", "", 2001011, 1, ZRUTIL::GetResDir(2, "card_0202"), "",
         "[N] Liang Oru"},
        {"unknown rarity", false, "trea_010", "", 2600010, 9, ZRUTIL::GetResDir(5, "trea_010"), "",
         "[] Awakening Seal V"},
        {"recruit level", true, "gift_07.png", "403", 2001011, 3, ZRUTIL::GetResDir(4, "gift_07"),
         "Free recruit every 3 h", "Liang Oru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftRevealWorld w;
        zrtest::ScoutNet net;
        layerSelectGacha* screen = layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_HUB);
        ASSERT_NE(screen, nullptr);
        w.scene()->addChild(screen);
        net.Settle(w, screen);
        layerGiftAnimation* o = layerGiftAnimation::sharedlayerGiftAni();
        ASSERT_NE(o, nullptr);
        // Only the level-up branch turns the title into a number. std::stoi throws on the empty
        // titles that some gift cases have, so it must stay behind this condition.
        if (c.levelUp)
            o->initGachaLevelUp(c.picture, std::stoi(c.title), std::to_string(c.nameId), c.rarity, screen);
        else
            o->init(c.picture, c.title, c.nameId, c.rarity);
        EXPECT_EQ(o->GetMode(), c.levelUp ? 1 : 0);
        w.OpenAndReveal();
        ASSERT_NE(o->GetRewardPicture(), nullptr);
        EXPECT_EQ(w.Shown(o->GetRewardPicture()), c.wantPicture);
        const float width = o->GetRewardPicture()->getContentSize().width;
        // The picture is scaled to a fixed width of 125 x 1.5 = 187.5, whatever the size of its
        // file. The width is read unscaled and multiplied by the scale for that reason.
        EXPECT_NEAR(o->GetRewardPicture()->getScaleX() * width, 125 * 1.5f, 0.5f);
        EXPECT_EQ(o->GetRewardPicture()->getOpacity(), 255);
        if (c.wantTitle.empty()) {
            EXPECT_EQ(o->GetTitleLabel(), nullptr);
        } else {
            ASSERT_NE(o->GetTitleLabel(), nullptr);
            EXPECT_EQ(o->GetTitleLabel()->getString(), c.wantTitle);
        }
        ASSERT_NE(o->GetNameLabel(), nullptr);
        EXPECT_EQ(o->GetNameLabel()->getString(), c.wantName);
    }
}

TEST(GiftReveal, OkClosesOnceAndTheLevelUpHandsBackToTheScoutScreen) {
    for (bool levelUp : {false, true}) {
        SCOPED_TRACE(levelUp ? "level up" : "gift");
        GiftRevealWorld w;
        zrtest::ScoutNet net;
        layerSelectGacha* screen = layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_STREET);
        ASSERT_NE(screen, nullptr);
        w.scene()->addChild(screen);
        net.Settle(w, screen);
        // The screen's own gauge check (after its offers came) is not the overlay's.
        const int checks = screen->GetGaugeChecks();
        layerGiftAnimation* o = layerGiftAnimation::sharedlayerGiftAni();
        EXPECT_EQ(layerGiftAnimation::sharedlayerGiftAni(), o);
        if (levelUp) {
            o->initGachaLevelUp("gift_01.png", 403, "2001011", 2, screen);
            // On a level up the shade starts clear and must be fully opaque by the reveal, while a
            // gift starts with it at 240.
            EXPECT_EQ(o->GetShade()->getOpacity(), 0);
        } else {
            o->init("card_0101", "", 2001011, 4);
        }
        w.OpenAndReveal();
        if (levelUp) {
            EXPECT_EQ(o->GetShade()->getOpacity(), 255);
        }
        EXPECT_EQ(screen->GetGaugeChecks(), checks);
        // The scout screen may leave the scene before the player presses OK.
        screen->retain();
        screen->removeFromParent();
        zrtest::tapNode(o->GetOKButton());
        w.step();
        EXPECT_EQ(layerGiftAnimation::s_playerGiftAni, nullptr);
        EXPECT_EQ(zrtest::findNodes<layerGiftAnimation>(w.scene()).size(), 0u);
        // Closing a level up makes the scout screen check its gauge exactly once more, even though
        // that screen is out of the scene. A plain gift must not set off a check.
        EXPECT_EQ(screen->GetGaugeChecks(), checks + (levelUp ? 1 : 0));
        screen->release();
        // A fresh overlay after the close.
        layerGiftAnimation* next = layerGiftAnimation::sharedlayerGiftAni();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getParent(), nullptr);
    }
}

TEST(GiftReveal, TakesEveryTouchAndIgnoresTapsUnderAMessageBox) {
    GiftRevealWorld w;
    // Derived from gx::Ref so that it can be the target of a button handler. The test created it
    // with new and gives up that reference at the end.
    struct Counter : gx::Ref {
        int presses = 0;
        void Press(gx::Ref*, unsigned) { ++presses; }
    };
    auto* counter = new Counter();
    gx::ControlButton* under = gx::ControlButton::create("under", "", 20);
    under->setPreferredSize(gx::Size(200, 200));
    under->setPosition(gx::Point(kCX, kCY));
    under->addHandler(counter, static_cast<gx::ControlFn>(&Counter::Press), gx::ControlEvent::TouchUpInside);
    w.scene()->addChild(under);
    w.step();
    zrtest::tap(gx::Point(kCX, kCY));
    // Shows that the button does react at this spot before the overlay covers it; otherwise the
    // unchanged count at the end would prove nothing.
    ASSERT_EQ(counter->presses, 1);

    layerGiftAnimation* o = OpenGift("card_0101", "", 2001011, 3);
    w.advance(kDropEnd + 0.05f);
    ASSERT_TRUE(o->IsTapToOpen());
    layerMsgBox::sharedlayerMsgBox();
    ASSERT_TRUE(layerMsgBox::IsActive());
    // Calls the handler directly while the message box is up. The overlay still claims the touch,
    // so it does not fall through to the screen below, but the chest stays shut and ready.
    EXPECT_TRUE(o->onTouchBegan(nullptr));
    EXPECT_TRUE(o->IsTapToOpen());
    layerMsgBox::s_playerMsgBox->removeFromParent();
    layerMsgBox::s_playerMsgBox = nullptr;

    zrtest::tap(gx::Point(kCX, kCY));
    EXPECT_FALSE(o->IsTapToOpen());
    w.advance(2.0f);
    // A tap after the opening, when the chest no longer waits for one, must be kept from the
    // button as well: its count stays at the 1 from before the overlay.
    zrtest::tap(gx::Point(kCX, kCY));
    EXPECT_EQ(counter->presses, 1);
    counter->release();
}

TEST(GiftReveal, MissingPicturesStillRevealAndClose) {
    GiftRevealWorld w;
    // With placeholders off, a picture that is not found gives no texture at all, which is the
    // case tested here. The world's destructor resets the setting for the tests that follow.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    layerGiftAnimation* o = OpenGift("card_none", "99999999", 99999998, 0);
    ASSERT_NE(o, nullptr);
    w.OpenAndReveal();
    EXPECT_EQ(o->GetRewardPicture(), nullptr);
    EXPECT_EQ(o->GetRays(), nullptr);
    ASSERT_NE(o->GetNameLabel(), nullptr);
    ASSERT_NE(o->GetOKButton(), nullptr);
    o->BtnOK(nullptr, gx::ControlEvent::TouchUpInside);
    // The global pointer is cleared within BtnOK itself, before a frame has passed. The scene is
    // searched only after the step, which gives the removal a frame to finish.
    EXPECT_EQ(layerGiftAnimation::s_playerGiftAni, nullptr);
    w.step();
    EXPECT_EQ(zrtest::findNodes<layerGiftAnimation>(w.scene()).size(), 0u);
}

} // namespace
