/*
 * Feeds touches to buttons in a small scene and compares the event numbers their handlers hear,
 * the parts they show and the quads they draw. A world puts a floor layer that claims touches
 * below the button; the floor's claim count tells whether the button took a touch or let it
 * through. Handlers are bound by target, function and event, and as the button does not own its
 * targets, the world keeps them alive until it is destroyed.
 */
#include "PictureFiles.h"
#include "TouchInput.h"
#include "World.h"

#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/platform/FileUtils.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void expectRect(const gx::Rect& got, const gx::Rect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

using Events = std::vector<unsigned>;
using gx::ControlEvent;
using gx::Point;

// A handler target that writes down what it hears, with its name.
struct Recorder : gx::Ref {
    static Recorder* make(std::vector<std::string>* log, const std::string& name) {
        auto* r = new Recorder();
        r->m_log = log;
        r->m_name = name;
        r->autorelease();
        return r;
    }
    // Keeps numbers and senders even without a log; the log adds the recorder's name, which shows
    // the order between several recorders.
    void on(gx::Ref* sender, unsigned event) {
        events.push_back(event);
        senders.push_back(sender);
        if (m_log)
            m_log->push_back(m_name + " " + std::to_string(event));
    }
    // A second function on the same target, to show that bindings are told apart by function too.
    // It writes to the log and leaves the event list alone.
    void other(gx::Ref*, unsigned event) {
        if (m_log)
            m_log->push_back(m_name + " other " + std::to_string(event));
    }
    Events events;
    std::vector<gx::Ref*> senders;
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

// A full-screen layer under everything that claims every touch.
struct Floor : gx::Layer {
    // Lower priority numbers are asked first, so 5 puts this layer after buttons at the default 0.
    static Floor* make() {
        auto* f = new Floor();
        f->init();
        f->setTouchEnabled(true);
        f->setTouchPriority(5);
        f->autorelease();
        return f;
    }
    bool onTouchBegan(gx::Touch*) override {
        ++claims;
        return true;
    }
    int claims = 0;
};

struct ButtonWorld : zrtest::World {
    ButtonWorld() {
        // Pictures and search path must be in place before a test creates a background by its bare
        // name.
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "box30.png", 30, 30);
        zrtest::writeSolidPng(writableDir(), "lit30.png", 30, 30, 250, 250, 0);
        gx::Director::getInstance()->setRenderer(&renderer);
        scene = runScene();
        floor = Floor::make();
        scene->addChild(floor, -10);
    }
    // 200 x 100 at the centre of the screen, every event recorded.
    gx::ControlButton* addButton(gx::Node* parent = nullptr) {
        gx::ControlButton* b = gx::ControlButton::create(gx::Label::create("OK", "gothic.ttf", 24),
                                                         gx::Scale9Sprite::create("box30.png"));
        b->setPreferredSize(gx::Size(200, 100));
        b->setPosition(320, 480);
        (parent ? parent : scene)->addChild(b);
        // Replaced on each call: a test with two buttons must save the first recorder before
        // adding the second.
        recorder = recorderFor(nullptr, "r");
        b->addHandler(recorder, GX_CONTROL(Recorder::on), ControlEvent::All);
        return b;
    }
    ~ButtonWorld() {
        for (gx::Ref* r : kept)
            r->release();
    }
    // Buttons do not retain their targets: the test does.
    template <class T> T* keep(T* target) {
        // Held until the world's destructor releases it. The caller gets the target back in its
        // own type, while the list stores it as a plain reference-counted object.
        target->retain();
        kept.push_back(target);
        return target;
    }
    Recorder* recorderFor(std::vector<std::string>* log, const std::string& name) {
        return keep(Recorder::make(log, name));
    }
    std::vector<gx::Ref*> kept;
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
    Floor* floor = nullptr;
    Recorder* recorder = nullptr;
};

struct Gesture {
    const char* name;
    std::vector<Point> path; // down, moves..., up
    Events expected;
};

// The numbers: 1 press, 2 move inside, 4 move outside, 8 enter, 16 exit, 32 release inside, 64
// release outside, 512 tap. A tap comes on top of 32 and needs a farthest distance of at most 40
// points. Example: going from y 480 up to 600 leaves the button (16), 610 is still outside (4),
// 490 is back in (8), and the release gives 32 but no 512, as 130 is over 40.
TEST(ControlButton, GesturesGiveTheirEventSequences) {
    const Point c(320, 480); // the centre; the button spans x 220..420, y 430..530
    const std::vector<Gesture> cases = {
        {"tap", {c, c}, {1, 32, 512}},
        {"40 points away is still a tap", {c, c + Point(30, 0), c + Point(40, 0)}, {1, 2, 32, 512}},
        {"41-point drag released inside", {c, c + Point(20, 0), c + Point(41, 0)}, {1, 2, 32}},
        {"out and back: the farthest point counts", {c, c + Point(60, 0), c}, {1, 2, 32}},
        {"released outside", {c, c + Point(0, 70), c + Point(0, 90)}, {1, 16, 64}},
        {"drag exit, outside, enter, inside",
         {c, c + Point(0, 120), c + Point(0, 130), c + Point(0, 10), c},
         {1, 16, 4, 8, 32}},
        {"drag enter, inside, released inside",
         {c, c + Point(0, 120), c + Point(0, 10), c + Point(5, 0), c},
         {1, 16, 8, 2, 32}},
    };
    for (const Gesture& g : cases) {
        SCOPED_TRACE(g.name);
        ButtonWorld world;
        gx::ControlButton* b = world.addButton();
        zrtest::touchDown(g.path.front());
        // First and last points are the press and the release, so a two-point path makes no move
        // at all.
        for (size_t i = 1; i + 1 < g.path.size(); ++i)
            zrtest::touchMove(g.path[i]);
        zrtest::touchUp(g.path.back());
        EXPECT_EQ(world.recorder->events, g.expected);
        for (gx::Ref* sender : world.recorder->senders)
            EXPECT_EQ(sender, b);
        EXPECT_FALSE(b->isPushed());
        EXPECT_FALSE(b->isHighlighted());
        EXPECT_EQ(world.floor->claims, 0); // the button swallowed the touch
    }
}

TEST(ControlButton, CancelEndsThePressWithEvent128) {
    ButtonWorld world;
    gx::ControlButton* b = world.addButton();
    zrtest::touchDown(Point(320, 480));
    EXPECT_TRUE(b->isPushed());
    EXPECT_TRUE(b->isHighlighted());
    zrtest::touchCancel(Point(320, 480));
    // A cancel gives neither 32 nor 512, so a handler waiting for a completed press does not run.
    EXPECT_EQ(world.recorder->events, (Events{1, 128}));
    EXPECT_FALSE(b->isPushed());
}

TEST(ControlButton, HandlersRunInBindingOrderAndRemoveByEvent) {
    ButtonWorld world;
    std::vector<std::string> log;
    gx::ControlButton* b = world.addButton();
    b->removeHandlers(ControlEvent::All);
    Recorder* first = world.recorderFor(&log, "first");
    Recorder* second = world.recorderFor(&log, "second");
    b->addHandler(first, GX_CONTROL(Recorder::on), ControlEvent::TouchDown | ControlEvent::TouchUpInside);
    b->addHandler(second, GX_CONTROL(Recorder::on), ControlEvent::TouchUpInside);
    b->addHandler(first, GX_CONTROL(Recorder::other), ControlEvent::TouchUpInside);
    // A binding is the triple of target, function and event; repeating one adds nothing, so second
    // appears once per tap in the log.
    b->addHandler(second, GX_CONTROL(Recorder::on), ControlEvent::TouchUpInside); // bound already
    zrtest::tapNode(b);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 32", "second 32", "first other 32"}));

    log.clear();
    // Takes away just the press half of a binding made for two events with one call; the same
    // function still hears the release.
    b->removeHandlers(ControlEvent::TouchDown);
    zrtest::tapNode(b);
    EXPECT_EQ(log, (std::vector<std::string>{"first 32", "second 32", "first other 32"}));

    log.clear();
    // The other function of the same target stays bound and keeps its place in the order.
    b->removeHandler(first, GX_CONTROL(Recorder::on), ControlEvent::TouchUpInside);
    zrtest::tapNode(b);
    EXPECT_EQ(log, (std::vector<std::string>{"second 32", "first other 32"}));

    log.clear();
    b->removeHandler(first, nullptr, ControlEvent::All); // every function of the target
    zrtest::tapNode(b);
    EXPECT_EQ(log, (std::vector<std::string>{"second 32"}));
}

// Unbinds another handler of the same event while the dispatch runs.
struct Unbinder : gx::Ref {
    // Takes the victim off the button while the button is still going through its handlers for
    // this event.
    void on(gx::Ref*, unsigned) {
        button->removeHandler(victim, nullptr, ControlEvent::All);
        ++calls;
    }
    gx::ControlButton* button = nullptr;
    gx::Ref* victim = nullptr;
    int calls = 0;
};

TEST(ControlButton, AHandlerUnboundDuringTheDispatchDoesNotRun) {
    ButtonWorld world;
    gx::ControlButton* b = world.addButton();
    b->removeHandlers(ControlEvent::All);
    auto* unbinder = world.keep(new Unbinder());
    unbinder->release(); // the world's reference is the one left
    unbinder->button = b;
    Recorder* late = world.recorderFor(nullptr, "late");
    unbinder->victim = late;
    // Bound first and so run first; late is still in line for the same event when it is unbound.
    b->addHandler(unbinder, GX_CONTROL(Unbinder::on), ControlEvent::TouchUpInside);
    b->addHandler(late, GX_CONTROL(Recorder::on), ControlEvent::TouchUpInside);
    zrtest::tapNode(b);
    EXPECT_EQ(unbinder->calls, 1);
    EXPECT_EQ(late->events, Events{});
}

struct Blocked {
    const char* name;
    void (*setUp)(gx::ControlButton* button, gx::Node* parent);
};

TEST(ControlButton, TakesNoTouchWhenItCannotBeSeenOrIsDisabled) {
    const std::vector<Blocked> cases = {
        {"invisible", [](gx::ControlButton* b, gx::Node*) { b->setVisible(false); }},
        {"under an invisible parent",
         [](gx::ControlButton*, gx::Node* parent) { parent->setVisible(false); }},
        {"disabled", [](gx::ControlButton* b, gx::Node*) { b->setEnabled(false); }},
    };
    for (const Blocked& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWorld world;
        gx::Node* parent = gx::Node::create();
        world.scene->addChild(parent);
        // The button hangs under the extra node in all three cases, so the set-up function is the
        // one thing that differs.
        gx::ControlButton* b = world.addButton(parent);
        c.setUp(b, parent);
        zrtest::tap(Point(320, 480));
        EXPECT_EQ(world.recorder->events, Events{});
        EXPECT_EQ(world.floor->claims, 1); // the touch went on to what is below
    }
}

TEST(ControlButton, PriorityDecidesWhichOfTwoOverlappingButtonsTakesTheTap) {
    ButtonWorld world;
    gx::ControlButton* low = world.addButton();
    Recorder* lowRec = world.recorder;
    gx::ControlButton* high = world.addButton(); // added later: asked first at equal priority
    Recorder* highRec = world.recorder;
    zrtest::tap(Point(320, 480));
    EXPECT_EQ(lowRec->events, Events{});
    EXPECT_EQ(highRec->events, (Events{1, 32, 512}));

    // At equal priority the later button won; -2 is below 0, so the earlier one now wins. The
    // other's list must stay as it was after the first tap.
    low->setTouchPriority(-2);
    EXPECT_EQ(low->getTouchPriority(), -2);
    EXPECT_EQ(high->getTouchPriority(), 0);
    zrtest::tap(Point(320, 480));
    EXPECT_EQ(lowRec->events, (Events{1, 32, 512}));
    EXPECT_EQ(highRec->events, (Events{1, 32, 512}));
}

TEST(ControlButton, ZoomsWhilePressedWhenAsked) {
    for (bool zoom : {true, false}) {
        SCOPED_TRACE(zoom ? "zoom" : "no zoom");
        ButtonWorld world;
        gx::ControlButton* b = world.addButton();
        // A scale other than 1 shows that the zoom multiplies the button's own scale and that the
        // release brings back 2, not 1.
        b->setScale(2);
        b->setZoomOnTouchDown(zoom);
        zrtest::touchDown(Point(320, 480));
        EXPECT_FLOAT_EQ(b->getScaleX(), zoom ? 2 * gx::ControlButton::kZoomFactor : 2);
        zrtest::touchUp(Point(320, 480));
        EXPECT_FLOAT_EQ(b->getScaleX(), 2);
        EXPECT_FLOAT_EQ(b->getScaleY(), 2);
    }
}

TEST(ControlButton, WithoutAPreferredSizeItFitsItsTitle) {
    ButtonWorld world;
    gx::Label* title = gx::Label::create("A longer caption", "gothic.ttf", 24);
    gx::ControlButton* b = gx::ControlButton::create(title, gx::Scale9Sprite::create("box30.png"));
    const gx::Size t = title->getContentSize();
    EXPECT_EQ(b->getContentSize(), gx::Size(t.width + 2 * gx::ControlButton::kMarginH,
                                            t.height + 2 * gx::ControlButton::kMarginV));
    EXPECT_EQ(b->getBackground()->getContentSize(), b->getContentSize());
    // An explicit size wins over the title's, the background follows it, and the title moves to
    // the middle: 300 / 2 = 150, 80 / 2 = 40.
    b->setPreferredSize(gx::Size(300, 80));
    EXPECT_EQ(b->getContentSize(), gx::Size(300, 80));
    EXPECT_EQ(b->getBackground()->getContentSize(), gx::Size(300, 80));
    EXPECT_EQ(title->getPosition(), Point(150, 40));
}

TEST(ControlButton, EachStateShowsItsOwnPartsOrTheNormalOnes) {
    ButtonWorld world;
    gx::ControlButton* b = world.addButton();
    gx::Scale9Sprite* normal = b->getBackground();
    gx::Scale9Sprite* lit = gx::Scale9Sprite::create("lit30.png");
    // Just the highlighted state gets its own background and text; what a state lacks is taken
    // from the normal one. Both backgrounds exist side by side, and visibility picks the one
    // shown.
    b->setBackgroundForState(lit, gx::ControlState::Highlighted);
    b->setTitleForState("Go!", gx::ControlState::Highlighted);
    b->setTitleColorForState(gx::Color3B(255, 0, 0), gx::ControlState::Normal);
    b->setTitleColorForState(gx::Color3B(0, 0, 255), gx::ControlState::Disabled);

    EXPECT_EQ(b->getBackground(), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(lit->isVisible());
    EXPECT_EQ(b->getTitleLabel()->getColor(), gx::Color3B(255, 0, 0));

    zrtest::touchDown(Point(320, 480));
    EXPECT_EQ(b->getBackground(), lit);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(b->getTitleLabel()->getString(), "Go!");
    // No colour of its own: the normal state's.
    EXPECT_EQ(b->getTitleLabel()->getColor(), gx::Color3B(255, 0, 0));
    zrtest::touchUp(Point(320, 480));
    EXPECT_EQ(b->getBackground(), normal);
    EXPECT_EQ(b->getTitleLabel()->getString(), "OK");

    b->setEnabled(false);
    EXPECT_EQ(b->getState(), gx::ControlState::Disabled);
    // The disabled state has a colour but no background of its own, so the two parts come from
    // different states.
    EXPECT_EQ(b->getBackground(), normal);
    EXPECT_EQ(b->getTitleLabel()->getColor(), gx::Color3B(0, 0, 255));
    b->setEnabled(true);
    b->setSelected(true);
    EXPECT_EQ(b->getState(), gx::ControlState::Selected);
}

TEST(ControlButton, DrawListShowsTheBackgroundSlicesThenTheTitle) {
    ButtonWorld world;
    // Without the floor the list holds nothing but the button's commands; the world's floor
    // pointer is not used again in this test.
    world.floor->removeFromParent();
    gx::ControlButton* b = world.addButton();
    // 120 x 60 about 320, 480 spans x 260 to 380 and y 450 to 510. Less two corners of 10, that
    // leaves a middle of 100 by 40. The slices are listed from the top row down, left to right.
    b->setPreferredSize(gx::Size(120, 60));
    world.step();
    // Held by reference and read again after the press, when it has to show the newly drawn frame.
    const gx::DrawList& list = world.renderer.getDrawList();
    ASSERT_EQ(list.size(), 10u) << world.renderer.dump();
    // Corners of 10 (a third of the 30-point picture), the rest stretched.
    const std::vector<gx::Rect> slices = {
        {260, 500, 10, 10}, {270, 500, 100, 10}, {370, 500, 10, 10},  {260, 460, 10, 40}, {270, 460, 100, 40},
        {370, 460, 10, 40}, {260, 450, 10, 10},  {270, 450, 100, 10}, {370, 450, 10, 10},
    };
    for (size_t i = 0; i < slices.size(); ++i) {
        EXPECT_EQ(list[i].kind, gx::DrawCommand::Kind::Quad) << i;
        EXPECT_EQ(list[i].textureName, "box30.png") << i;
        SCOPED_TRACE(i);
        expectRect(list[i].worldRect(), slices[i]);
    }
    const gx::DrawCommand& title = list[9];
    EXPECT_EQ(title.kind, gx::DrawCommand::Kind::Label);
    EXPECT_EQ(title.textureName, "label:OK");
    const gx::Size s = b->getTitleLabel()->getContentSize();
    expectRect(title.worldRect(), gx::Rect(320 - s.width / 2, 480 - s.height / 2, s.width, s.height));

    // Pressed, it grows about its centre and shows the same parts.
    zrtest::touchDown(Point(320, 480));
    ASSERT_EQ(list.size(), 10u);
    // Grown by 1.1: the left edge is 320 - 60 x 1.1 = 254, the top 480 + 30 x 1.1 = 513, and a
    // corner 10 x 1.1 = 11, so its lower edge is at 502. The last slice ends at x 386 and so
    // starts at 375, with its bottom at 480 - 33 = 447.
    expectRect(list[0].worldRect(), gx::Rect(254, 502, 11, 11));
    expectRect(list[8].worldRect(), gx::Rect(375, 447, 11, 11));
    EXPECT_EQ(list[9].textureName, "label:OK");
}

// Removes the screen holding the button from its own handler.
struct ScreenCloser : gx::Ref {
    // Notes the event first, because the removal can release the screen and the button that is
    // calling.
    void close(gx::Ref*, unsigned event) {
        heard.push_back(event);
        screen->removeFromParent();
    }
    gx::Node* screen = nullptr;
    Events heard;
};

// Closing on the press must spare the second handler even that event. Closing on the release lets
// it hear 1 beforehand, but neither 32 nor the 512 of the tap.
TEST(ControlButton, AHandlerMayRemoveTheButtonsScreen) {
    for (unsigned closeOn : {unsigned(ControlEvent::TouchDown), unsigned(ControlEvent::TouchUpInside)}) {
        SCOPED_TRACE(closeOn);
        ButtonWorld world;
        gx::Layer* screen = gx::Layer::create();
        world.scene->addChild(screen);
        gx::ControlButton* b = world.addButton(screen);
        b->removeHandlers(ControlEvent::All);
        auto* closer = world.keep(new ScreenCloser());
        closer->release();
        closer->screen = screen;
        Recorder* after = world.recorderFor(nullptr, "after");
        // Bound ahead of the other handler, so the screen is gone before that one's turn in the
        // same event.
        b->addHandler(closer, GX_CONTROL(ScreenCloser::close), closeOn);
        b->addHandler(after, GX_CONTROL(Recorder::on), ControlEvent::All);
        zrtest::touchDown(Point(320, 480));
        zrtest::touchUp(Point(320, 480));
        world.step();
        EXPECT_EQ(closer->heard, Events{closeOn});
        // Nothing more runs once the button has left the scene.
        if (closeOn == ControlEvent::TouchDown)
            EXPECT_EQ(after->events, Events{});
        else
            EXPECT_EQ(after->events, Events{1});
        EXPECT_EQ(world.scene->getChildrenCount(), 1u); // the floor only
        // One claim in total: the floor got nothing from the first touch, and the removed button
        // no longer stands in the way of this one.
        zrtest::tap(Point(320, 480));
        EXPECT_EQ(world.floor->claims, 1);
    }
}

// Creating a button does not register it for touches; entering the running scene does, and leaving
// takes it off again.
TEST(ControlButton, RegistersOnEnterAndUnregistersOnExit) {
    ButtonWorld world;
    gx::ControlButton* b = gx::ControlButton::create(gx::Scale9Sprite::create("box30.png"));
    // The scene's reference goes with the removal, so this one keeps the button valid for the last
    // check.
    gx::RefGuard keep(b);
    gx::TouchDispatcher* touches = gx::TouchDispatcher::getInstance();
    EXPECT_FALSE(touches->isRegistered(b));
    world.scene->addChild(b);
    EXPECT_TRUE(touches->isTargeted(b));
    EXPECT_EQ(touches->getPriority(b), gx::TouchDispatcher::kDefaultPriority);
    b->removeFromParent();
    EXPECT_FALSE(touches->isRegistered(b));
}

} // namespace
