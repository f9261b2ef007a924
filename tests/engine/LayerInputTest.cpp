/*
 * Drives layers with simulated taps and key presses and compares the calls they receive, which
 * PadLayer writes as strings to a Log shared by the layers of a test. A layer is registered with a
 * dispatcher while its input is enabled and it is running, whichever comes second, and drops out
 * when either ends. The tests therefore change the flags both before and after a layer joins the
 * running scene. The keypad tests also cover a tree that changes during delivery and a scene
 * transition in progress.
 */
#include "TouchInput.h"
#include "World.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/TransitionFade.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A layer that claims touches inside its content rectangle and logs what it
// hears, keys included.
struct PadLayer : gx::Layer {
    // The layer comes back autoreleased, so a parent or a RefGuard has to take hold of it. It
    // keeps a plain pointer to the log, which must outlive any input the layer can still receive.
    static PadLayer* make(const std::string& name, Log* log) {
        auto* l = new PadLayer();
        l->init();
        l->setName(name);
        l->m_log = log;
        l->autorelease();
        return l;
    }
    // The touch is converted to the layer's own space first, so position and scale of its
    // ancestors are taken into account. Returning true claims the touch; a layer that passes does
    // not get the matching onTouchEnded.
    bool onTouchBegan(gx::Touch* t) override {
        gx::Point local = convertToNodeSpace(t->getLocation());
        bool inside = gx::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
        m_log->push_back(getName() + (inside ? " claims" : " passes"));
        return inside;
    }
    void onTouchEnded(gx::Touch*) override { m_log->push_back(getName() + " ended"); }
    // Heard in AllAtOnce mode in place of onTouchBegan. The matching end is not overridden, so a
    // tap in that mode logs a single entry.
    void onTouchesBegan(const gx::TouchSet& s) override {
        m_log->push_back(getName() + " set began " + std::to_string(s.size()));
    }
    void keyBackClicked() override { m_log->push_back(getName() + " back"); }
    void keyMenuClicked() override { m_log->push_back(getName() + " menu"); }
    Log* m_log = nullptr;
};

gx::TouchDispatcher* touches() {
    return gx::TouchDispatcher::getInstance();
}
gx::KeypadDispatcher* keypad() {
    return gx::KeypadDispatcher::getInstance();
}

TEST(LayerTouch, RegistersOnEnterAndUnregistersOnExit) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    PadLayer* layer = PadLayer::make("pad", &log);
    gx::RefGuard keep(layer); // lives on while out of the tree
    layer->setTouchEnabled(true);
    EXPECT_FALSE(touches()->isRegistered(layer)); // not in the running scene yet

    // Joining a parent is not enough: registration waits until the whole branch hangs in the
    // running scene.
    gx::Node* holder = gx::Node::create();
    holder->addChild(layer);
    EXPECT_FALSE(touches()->isRegistered(layer)); // its parent is not running either
    scene->addChild(holder);
    EXPECT_TRUE(touches()->isRegistered(layer));
    EXPECT_TRUE(touches()->isTargeted(layer));
    EXPECT_EQ(touches()->getPriority(layer), 0);
    zrtest::tap(gx::Point(10, 10));
    EXPECT_EQ(log, (Log{"pad claims", "pad ended"}));

    // Leaving the tree ends the registration but not the enabled flag, which is why adding the
    // layer again below registers it without another setTouchEnabled.
    holder->removeChild(layer, false);
    EXPECT_FALSE(touches()->isRegistered(layer));
    log.clear();
    zrtest::tap(gx::Point(10, 10));
    EXPECT_EQ(log, Log{});

    holder->addChild(layer); // entering again registers again
    EXPECT_TRUE(touches()->isRegistered(layer));
    scene->removeChild(holder);
    EXPECT_FALSE(touches()->isRegistered(layer));
}

TEST(LayerTouch, SettingsWhileRunningTakeEffectAtOnce) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    PadLayer* layer = PadLayer::make("pad", &log);
    scene->addChild(layer);
    EXPECT_FALSE(touches()->isRegistered(layer)); // touch is off by default

    layer->setTouchEnabled(true);
    EXPECT_TRUE(touches()->isTargeted(layer));
    layer->setTouchPriority(-3);
    EXPECT_EQ(touches()->getPriority(layer), -3);

    // Changing the mode of a registered layer moves it to the other kind of registration at once,
    // and the priority of -3 has to survive the move.
    layer->setTouchMode(gx::TouchMode::AllAtOnce);
    EXPECT_TRUE(touches()->isRegistered(layer));
    EXPECT_FALSE(touches()->isTargeted(layer));
    EXPECT_EQ(touches()->getPriority(layer), -3);
    zrtest::tap(gx::Point(10, 10));
    EXPECT_EQ(log, Log{"pad set began 1"});

    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches()->isRegistered(layer));
}

TEST(LayerTouch, DefaultLayerSwallowsWhatItClaimsAndLowerPriorityGoesFirst) {
    // A tap at y = 100 hits both layers and one at y = 700 misses "front", which is 480 high. At
    // priority 0 "front" is asked before "back" and keeps the touch if it swallows; at 2 it comes
    // after "back", which swallows the touch first.
    struct Case {
        int frontPriority;
        bool frontSwallows;
        gx::Point at;
        Log expected;
    };
    // "back" lies under the whole window at priority 1; "front" covers the
    // lower half.
    const Case cases[] = {
        {0, true, {100, 100}, {"front claims", "front ended"}},
        {0, false, {100, 100}, {"front claims", "back claims", "front ended", "back ended"}},
        {0, true, {100, 700}, {"front passes", "back claims", "back ended"}},
        {2, true, {100, 100}, {"back claims", "back ended"}},
    };
    for (const Case& c : cases) {
        zrtest::World world;
        gx::Scene* scene = world.runScene();
        Log log;
        PadLayer* back = PadLayer::make("back", &log);
        back->setTouchPriority(1);
        back->setTouchEnabled(true);
        scene->addChild(back);
        PadLayer* front = PadLayer::make("front", &log);
        front->setContentSize(gx::Size(640, 480));
        front->setTouchEnabled(true);
        // Rows with the default priority or default swallowing leave the setter uncalled, so they
        // test the values a new layer starts with.
        if (c.frontPriority != gx::TouchDispatcher::kDefaultPriority)
            front->setTouchPriority(c.frontPriority);
        if (!c.frontSwallows)
            front->setSwallowsTouches(false);
        scene->addChild(front);
        zrtest::tap(c.at);
        EXPECT_EQ(log, c.expected) << "front at " << c.frontPriority
                                   << (c.frontSwallows ? " swallowing" : "");
    }
}

TEST(LayerTouch, TapNodeHitsTheCentreOfAScaledChild) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    gx::Node* frame = gx::Node::create();
    frame->setPosition(320, 480);
    frame->setScale(0.5f);
    scene->addChild(frame);
    PadLayer* pad = PadLayer::make("pad", &log);
    pad->setContentSize(gx::Size(40, 40));
    pad->setPosition(100, -200);
    pad->setTouchEnabled(true);
    frame->addChild(pad);
    gx::Point at = zrtest::tapNode(pad);
    // The pad's centre is (100 + 20, -200 + 20) = (120, -180) in the frame. Halved by the scale it
    // is (60, -90), and the frame's position brings it to (380, 390).
    EXPECT_TRUE(at.fuzzyEquals(gx::Point(380, 390), 0.01f)) << at;
    EXPECT_EQ(log, (Log{"pad claims", "pad ended"}));
}

TEST(LayerKeypad, BackAndMenuReachEnabledLayersOnlyWhileRunning) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    PadLayer* title = PadLayer::make("title", &log);
    title->setKeypadEnabled(true);
    PadLayer* quiet = PadLayer::make("quiet", &log);
    scene->addChild(title);
    scene->addChild(quiet);
    zrtest::pressBack();
    zrtest::pressMenu();
    EXPECT_EQ(log, (Log{"title back", "title menu"}));

    log.clear();
    // Enabling keys on a running layer registers it immediately. Keys are not swallowed: "title"
    // still hears the press after "quiet".
    quiet->setKeypadEnabled(true); // the latest registration hears it first
    zrtest::pressBack();
    EXPECT_EQ(log, (Log{"quiet back", "title back"}));

    log.clear();
    gx::RefGuard keep(title);
    // Removal alone silences "title", whose keypad flag is still on, while "quiet" stays in the
    // scene and is silenced by its flag. The two ways out are checked with one press.
    title->removeFromParent();
    quiet->setKeypadEnabled(false);
    zrtest::pressBack();
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(keypad()->isRegistered(title));
}

// A layer whose back key replaces it with another, as the hub and title do.
struct HandOver : PadLayer {
    // Takes next as a plain pointer without a reference of its own, so something else has to keep
    // that layer alive until the key is pressed.
    static HandOver* make(Log* log, PadLayer* next) {
        auto* l = new HandOver();
        l->init();
        l->setName("first");
        l->m_log = log;
        l->m_next = next;
        l->setKeypadEnabled(true);
        l->autorelease();
        return l;
    }
    void keyBackClicked() override {
        PadLayer::keyBackClicked();
        // The parent has to be read before removeFromParent, which clears it. The next layer is
        // enabled before it is added, so it registers on entering, while the key is still being
        // delivered.
        gx::Node* parent = getParent();
        removeFromParent();
        m_next->setKeypadEnabled(true);
        parent->addChild(m_next);
    }
    PadLayer* m_next = nullptr;
};

TEST(LayerKeypad, LayerAddedWhileTheKeyIsDeliveredHearsTheNextOne) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Log log;
    PadLayer* second = PadLayer::make("second", &log);
    scene->addChild(HandOver::make(&log, second));
    // The second layer joins during this press and must not hear it, or one key press would act on
    // two screens in a row.
    zrtest::pressBack();
    EXPECT_EQ(log, Log{"first back"});
    zrtest::pressBack();
    EXPECT_EQ(log, (Log{"first back", "second back"}));
}

TEST(LayerKeypad, KeysAreDroppedDuringATransition) {
    zrtest::World world;
    world.runScene();
    Log log;
    gx::Scene* next = gx::Scene::create();
    PadLayer* hub = PadLayer::make("hub", &log);
    hub->setKeypadEnabled(true);
    next->addChild(hub);
    gx::Director::getInstance()->replaceScene(gx::TransitionFade::create(1.0f, next));
    // At 0.75 of a 1 second fade the hub is running with its keypad enabled, so the silence below
    // comes from the transition and not from a layer that has yet to enter.
    world.advance(0.75f); // past half-way: the hub has entered, the fade still runs
    ASSERT_TRUE(hub->isRunning());
    zrtest::pressBack();
    EXPECT_EQ(log, Log{});
    // This brings the total to 1.25 seconds, past the end of the fade, and the same layer now
    // hears the key without being enabled again.
    world.advance(0.5f);
    zrtest::pressBack();
    EXPECT_EQ(log, Log{"hub back"});
}

} // namespace
