// The waiting layer: it spins, it swallows every touch above the popup
// buttons, and the game data keeps at most one of it.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "data/ZRGameData.h"
#include "ui/WaitingLayer.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/texture/PictureSettings.h"

#include <gtest/gtest.h>

namespace {

// A screen that claims every touch at its priority and counts them.
struct TouchCounter : gx::Layer {
    // Goes up once for each touch that gets through to this layer.
    int began = 0;
    // The result is autoreleased, so a caller has to add it to a scene to keep it beyond the
    // current frame.
    static TouchCounter* create(int priority) {
        auto* l = new TouchCounter();
        l->init();
        l->autorelease();
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    // Returning true claims the touch, so receivers asked later do not see it.
    bool onTouchBegan(gx::Touch*) override {
        ++began;
        return true;
    }
};

// Members are built in order: the world first, then the scene made from it. TearDown runs before
// they are destroyed, so the game data is released while the world still stands.
struct GameDataWaiting : ::testing::Test {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    ZRGameData* data = ZRGameData::GetInst();
    void TearDown() override { ZRGameData::Release(); }
};

// With the first argument true the given point is ignored and the layer sits at the window centre;
// with false it sits at the point.
TEST(WaitingLayer, SpinsItsPictureAtThePlaceGiven) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    WaitingLayer* centred = WaitingLayer::Create(true, gx::Point());
    WaitingLayer* plain = WaitingLayer::Create(false, gx::Point(0, 0));
    ASSERT_NE(centred, nullptr);
    ASSERT_NE(plain, nullptr);
    scene->addChild(centred);
    scene->addChild(plain);
    EXPECT_EQ(centred->getPosition(), gx::Point(320, 480));
    EXPECT_EQ(plain->getPosition(), gx::Point(0, 0));
    ASSERT_NE(plain->GetIcon(), nullptr);
    // Converts the picture's own anchor to world space, which shows that it lies exactly on the
    // layer's position.
    EXPECT_EQ(plain->GetIcon()->convertToWorldSpaceAR(gx::Point()), gx::Point(0, 0));
    EXPECT_EQ(centred->GetIcon()->convertToWorldSpaceAR(gx::Point()), gx::Point(320, 480));
    EXPECT_FLOAT_EQ(centred->GetIcon()->getScale(), 1.5f);

    // Half a turn in 0.6 s is 300 degrees a second. After 1.8 s the angle is 540, so it keeps
    // adding up and does not wrap at 360.
    w.advance(0.6f);
    EXPECT_NEAR(centred->GetIcon()->getRotation(), 180, 1);
    w.advance(1.2f);
    EXPECT_NEAR(centred->GetIcon()->getRotation(), 540, 1);
}

TEST(WaitingLayer, WithoutItsPictureItStillBlocks) {
    zrtest::World w;
    // Has to come before Create, so that the picture cannot be loaded and the icon stays null.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    gx::Scene* scene = w.runScene();
    TouchCounter* below = TouchCounter::create(0);
    scene->addChild(below);
    WaitingLayer* layer = WaitingLayer::Create(true, gx::Point());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetIcon(), nullptr);
    scene->addChild(layer);
    w.step();
    zrtest::tap(gx::Point(100, 100));
    EXPECT_EQ(below->began, 0);
}

// Lower priorities are asked first. The rows close in on the layer's own place from both sides: -5
// still gets the touch, -3 no longer does.
TEST(WaitingLayer, OnlyReceiversBelowMinusFourGetTouches) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    struct Case {
        int priority;
        bool reached;
    } cases[] = {{-5, true}, {-6, true}, {-3, false}, {0, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        TouchCounter* screen = TouchCounter::create(c.priority);
        scene->addChild(screen);
        WaitingLayer* layer = WaitingLayer::Create(true, gx::Point());
        // Drawn above the screen in every row, yet -5 and -6 are still reached: priority decides
        // who is asked first, not the z order.
        scene->addChild(layer, 200);
        w.step();
        zrtest::tap(gx::Point(320, 100));
        EXPECT_EQ(screen->began > 0, c.reached);

        // Gone again: the screen gets its touches back.
        layer->removeFromParent();
        w.step();
        // Screens at -5 and -6 have already counted one touch, so only the increase is compared.
        const int before = screen->began;
        zrtest::tap(gx::Point(320, 100));
        EXPECT_EQ(screen->began, before + 1);
        // This screen claims touches, so it must be gone before the next row puts up its own.
        screen->removeFromParent();
    }
}

// A null parent means the running scene. The second request is refused and logged while a layer is
// up, so a single removal is enough however often it was asked for.
TEST_F(GameDataWaiting, AtMostOneWaitingLayerAndOneRemovalTakesItAway) {
    // Made before the requests, so that the message of the refused one is caught.
    zrtest::CapturedLog log;
    data->CreateWatingLayer(nullptr);
    data->CreateWatingLayer(nullptr);
    EXPECT_TRUE(log.contains("m_pWaitingLayer != nullptr"));
    auto layers = zrtest::findNodes<WaitingLayer>(scene);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getParent(), scene);
    EXPECT_EQ(layers[0]->getZOrder(), 200);
    EXPECT_EQ(layers[0]->getPosition(), gx::Point(320, 480));
    EXPECT_TRUE(data->m_bWaiting);

    data->RemoveWatingLayer();
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
    EXPECT_FALSE(data->m_bWaiting);
    EXPECT_EQ(data->m_pWaitingLayer, nullptr);
    data->RemoveWatingLayer(); // nothing left: nothing happens

    // On a node of the caller's choosing.
    gx::Node* screen = gx::Node::create();
    scene->addChild(screen);
    // The layer goes under the given node, not directly under the scene.
    data->CreateWatingLayer(screen);
    EXPECT_EQ(zrtest::findNodes<WaitingLayer>(screen).size(), 1u);
    data->ForceRemoveWaitingLayer();
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
    EXPECT_FALSE(data->m_bWaiting);
}

// Plain removal does nothing once the flag is off, even with a layer still showing; the forced one
// ignores the flag.
TEST_F(GameDataWaiting, RemovalNeedsTheBusyFlagButForcedRemovalDoesNot) {
    data->CreateWatingLayer(nullptr);
    data->m_bWaiting = false; // as after a forced clear elsewhere
    data->RemoveWatingLayer();
    EXPECT_EQ(zrtest::findNodes<WaitingLayer>(scene).size(), 1u);
    data->ForceRemoveWaitingLayer();
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
}

TEST_F(GameDataWaiting, ALayerWhoseSceneWentAwayIsStillSafeToRemove) {
    data->CreateWatingLayer(nullptr);
    // Takes the layer away behind the game data's back, without either removal call.
    gx::Director::getInstance()->replaceScene(gx::Scene::create());
    w.advance(0.1f); // the old scene and its children are gone
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(gx::Director::getInstance()->getRunningScene()).empty());
    // Both the pointer and the flag must be cleared although the layer is no longer on the running
    // scene.
    data->RemoveWatingLayer();
    EXPECT_EQ(data->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(data->m_bWaiting);

    // And the next request shows a fresh one on the new scene.
    data->CreateWatingLayer(nullptr);
    // A leftover pointer would have this request refused like a second one, so finding a layer
    // proves the state was reset.
    EXPECT_EQ(zrtest::findNodes<WaitingLayer>(gx::Director::getInstance()->getRunningScene()).size(), 1u);
}

// The same tap is made twice at priority 0: it is swallowed while the layer is up and arrives once
// it is removed, so the count goes from 0 to 1.
TEST_F(GameDataWaiting, TheWaitingLayerBlocksTheScreenBelowWhileUp) {
    TouchCounter* screen = TouchCounter::create(0);
    scene->addChild(screen);
    data->CreateWatingLayer(nullptr);
    w.step();
    zrtest::tap(gx::Point(100, 800));
    EXPECT_EQ(screen->began, 0);
    data->RemoveWatingLayer();
    w.step();
    zrtest::tap(gx::Point(100, 800));
    EXPECT_EQ(screen->began, 1);
}

} // namespace
