/*
 * Checks what actions do to a node's properties: where they end, what they show on the way, and
 * whether reverses and clones behave. The table tests share one path: startNode() puts a node into
 * the running scene, a factory makes the action, the world advances, and read() takes a State that
 * near() compares with the expected one. Expected states are written as changes to the default
 * State, which is also the usual starting state, so altering a default there shifts the expected
 * numbers of many cases. A custom orbiting action and the limits of the composite actions close
 * the set.
 */
#include "World.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Director.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A node that keeps its mirroring, as picture nodes do.
struct Flippable : gx::Node {
    // Autoreleased on return; startNode() then adds the node to the scene.
    static Flippable* make() {
        auto* n = new Flippable();
        n->autorelease();
        return n;
    }
    // The flags are stored and nothing else happens, so FlipX and FlipY can be checked without a
    // picture.
    void setFlipX(bool f) override { flipX = f; }
    void setFlipY(bool f) override { flipY = f; }
    bool isFlipX() const override { return flipX; }
    bool isFlipY() const override { return flipY; }
    bool flipX = false, flipY = false;
};

// The defaults are chosen to tell actions apart. A position off the origin separates "to" from
// "by", a rotation of 350 makes a turn to 10 cross the full circle, and an opacity of 128 leaves
// room to fade both ways.
struct State {
    gx::Point position{10, 20};
    float scaleX = 1, scaleY = 1;
    float rotation = 350;
    int opacity = 128;
    gx::Color3B color{255, 255, 255};
    bool visible = true;
    bool flipX = false, flipY = false;
};

// Hidden and flipped states are printed only when set, which keeps the failure message to what
// stands out.
std::ostream& operator<<(std::ostream& os, const State& s) {
    return os << "pos " << s.position << " scale " << s.scaleX << "," << s.scaleY << " rot " << s.rotation
              << " opacity " << s.opacity << " " << s.color << (s.visible ? "" : " hidden")
              << (s.flipX ? " flipX" : "") << (s.flipY ? " flipY" : "");
}

// Fractional values get a small tolerance, while opacity, colour and the flags must match exactly.
// Rotation is compared as a plain number and not modulo 360, so 440 and 80 count as different.
bool near(const State& a, const State& b) {
    return a.position.fuzzyEquals(b.position, 1e-3f) && std::fabs(a.scaleX - b.scaleX) < 1e-4f &&
           std::fabs(a.scaleY - b.scaleY) < 1e-4f && std::fabs(a.rotation - b.rotation) < 1e-3f &&
           a.opacity == b.opacity && a.color == b.color && a.visible == b.visible && a.flipX == b.flipX &&
           a.flipY == b.flipY;
}

State read(Flippable* n) {
    State s;
    s.position = n->getPosition();
    s.scaleX = n->getScaleX();
    s.scaleY = n->getScaleY();
    s.rotation = n->getRotation();
    s.opacity = n->getOpacity();
    s.color = n->getColor();
    s.visible = n->isVisible();
    s.flipX = n->flipX;
    s.flipY = n->flipY;
    return s;
}

// Only position, rotation and opacity are carried over to the node. The other fields have to stay
// at State's defaults, which match a new node; a case that starts from another scale or colour
// would need a setter here.
Flippable* startNode(gx::Scene* scene, const State& s = State()) {
    Flippable* n = Flippable::make();
    n->setPosition(s.position);
    n->setRotation(s.rotation);
    // The cast narrows to a byte, so the opacity has to lie between 0 and 255.
    n->setOpacity(static_cast<uint8_t>(s.opacity));
    scene->addChild(n);
    return n;
}

// Builds an expected state by naming just the fields that differ from the start, so every field
// left unnamed is checked for staying as it was.
State with(std::function<void(State&)> change) {
    State s;
    change(s);
    return s;
}

using Make = std::function<gx::FiniteTimeAction*()>;

// The action comes from a factory, so it is created only when its case runs and not while the
// table is built.
struct EndCase {
    const char* name;
    Make make;
    State expected;
};

// Several rows hold more than a plain arrival. TintBy stops at the channel's end, so 255 - 300
// gives 0, and RotateBy keeps the full sum, 350 + 450 = 800. Blink has to leave the node visible
// although it hides it on the way.
TEST(ActionState, EndStates) {
    // The third point is the end. BezierTo takes it as it stands, (200, 0), while BezierBy adds it
    // to the start, (10, 20) + (200, 0) = (210, 20).
    const gx::BezierConfig path{gx::Point(0, 100), gx::Point(100, 100), gx::Point(200, 0)};
    const std::vector<EndCase> cases = {
        {"MoveTo", [] { return gx::MoveTo::create(0.5f, gx::Point(100, 50)); },
         with([](State& s) { s.position = gx::Point(100, 50); })},
        {"MoveBy", [] { return gx::MoveBy::create(0.5f, gx::Point(5, -5)); },
         with([](State& s) { s.position = gx::Point(15, 15); })},
        {"JumpTo", [] { return gx::JumpTo::create(0.5f, gx::Point(40, 20), 30, 3); },
         with([](State& s) { s.position = gx::Point(40, 20); })},
        {"JumpBy", [] { return gx::JumpBy::create(0.5f, gx::Point(10, 0), 30, 2); },
         with([](State& s) { s.position = gx::Point(20, 20); })},
        {"BezierTo", [&] { return gx::BezierTo::create(0.5f, path); },
         with([](State& s) { s.position = gx::Point(200, 0); })},
        {"BezierBy", [&] { return gx::BezierBy::create(0.5f, path); },
         with([](State& s) { s.position = gx::Point(210, 20); })},
        {"ScaleTo", [] { return gx::ScaleTo::create(0.5f, 2); },
         with([](State& s) { s.scaleX = s.scaleY = 2; })},
        {"ScaleTo x y", [] { return gx::ScaleTo::create(0.5f, 2, 3); }, with([](State& s) {
             s.scaleX = 2;
             s.scaleY = 3;
         })},
        {"ScaleBy twice", [] { return gx::Repeat::create(gx::ScaleBy::create(0.25f, 3, 0.5f), 2); },
         with([](State& s) {
             // Every round scales what the round before left: 1 * 3 * 3 = 9 across and 1 * 0.5 *
             // 0.5 = 0.25 up.
             s.scaleX = 9;
             s.scaleY = 0.25f;
         })},
        {"RotateTo", [] { return gx::RotateTo::create(0.5f, 10); }, with([](State& s) { s.rotation = 10; })},
        {"RotateBy", [] { return gx::RotateBy::create(0.5f, 450); },
         with([](State& s) { s.rotation = 800; })},
        {"FadeIn", [] { return gx::FadeIn::create(0.5f); }, with([](State& s) { s.opacity = 255; })},
        {"FadeOut", [] { return gx::FadeOut::create(0.5f); }, with([](State& s) { s.opacity = 0; })},
        {"FadeTo", [] { return gx::FadeTo::create(0.5f, 200); }, with([](State& s) { s.opacity = 200; })},
        {"TintTo", [] { return gx::TintTo::create(0.5f, 10, 20, 30); },
         with([](State& s) { s.color = gx::Color3B(10, 20, 30); })},
        {"TintBy clamps", [] { return gx::TintBy::create(0.5f, -55, -100, -300); },
         with([](State& s) { s.color = gx::Color3B(200, 155, 0); })},
        {"Blink restores", [] { return gx::Blink::create(0.5f, 3); }, State()},
        {"Blink then Hide",
         [] {
             // Blink finishes with the node shown, so Hide has to take effect after that last
             // change for the node to end hidden.
             return gx::Sequence::create({gx::Blink::create(0.3f, 2), gx::Hide::create()});
         },
         with([](State& s) { s.visible = false; })},
        {"Hide", [] { return gx::Hide::create(); }, with([](State& s) { s.visible = false; })},
        {"Hide Show",
         [] {
             return gx::Sequence::create({gx::Hide::create(), gx::Show::create()});
         },
         State()},
        {"ToggleVisibility", [] { return gx::ToggleVisibility::create(); },
         with([](State& s) { s.visible = false; })},
        {"Place", [] { return gx::Place::create(gx::Point(7, 8)); },
         with([](State& s) { s.position = gx::Point(7, 8); })},
        {"FlipX FlipY",
         [] {
             return gx::Spawn::create({gx::FlipX::create(true), gx::FlipY::create(true)});
         },
         with([](State& s) { s.flipX = s.flipY = true; })},
        {"DelayTime", [] { return gx::DelayTime::create(0.5f); }, State()},
        {"Spawn",
         [] {
             // MoveBy and JumpBy both work on the position at the same time, so each must add its
             // share and not overwrite the other's: (10, 20) + (10, 0) + (0, 5) = (20, 25). The
             // parts have different lengths, and the shorter ones must hold their end values until
             // the longest is done.
             return gx::Spawn::create({gx::MoveBy::create(0.5f, gx::Point(10, 0)),
                                       gx::FadeTo::create(0.25f, 0), gx::RotateBy::create(0.4f, 90),
                                       gx::JumpBy::create(0.3f, gx::Point(0, 5), 9, 1)});
         },
         with([](State& s) {
             s.position = gx::Point(20, 25);
             s.opacity = 0;
             s.rotation = 440;
         })},
        {"Repeat", [] { return gx::Repeat::create(gx::MoveBy::create(0.2f, gx::Point(10, 0)), 3); },
         with([](State& s) { s.position = gx::Point(40, 20); })},
        {"eased MoveTo", [] { return gx::EaseInOut::create(gx::MoveTo::create(0.5f, gx::Point(3, 4)), 3); },
         with([](State& s) { s.position = gx::Point(3, 4); })},
    };
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    for (const EndCase& c : cases) {
        // Each case gets a fresh node, so nothing carries over from the action before.
        Flippable* n = startNode(scene);
        n->runAction(c.make());
        // Longer than any case: the longest is Repeat with three rounds of 0.2 s, which takes 0.6
        // s.
        world.advance(1.0f);
        // A finished action must also have been taken off the node, not just have reached its end
        // value.
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name;
        State got = read(n);
        EXPECT_TRUE(near(got, c.expected))
            << c.name << "\n  got      " << got << "\n  expected " << c.expected;
        n->removeFromParent();
    }
}

// Like EndCase, with the number of seconds to run before looking.
struct MidCase {
    const char* name;
    Make make;
    float after;
    State expected;
};

// Most rows stop halfway, after 0.25 s of 0.5 s. TintTo shows the rounding: from 255 to 0 the
// middle is 127.5, and 128 is expected. Blink with two blinks in 1 s has periods of 0.5 s, hidden
// for the first half of each, so 0.1 s finds the node hidden and 0.4 s finds it shown.
TEST(ActionState, StatesOnTheWay) {
    const std::vector<MidCase> cases = {
        {"MoveBy half", [] { return gx::MoveBy::create(0.5f, gx::Point(100, -10)); }, 0.25f,
         with([](State& s) { s.position = gx::Point(60, 15); })},
        // 350 to 10 the short way goes through 360, not 180.
        {"RotateTo short way up", [] { return gx::RotateTo::create(0.5f, 10); }, 0.25f,
         with([](State& s) { s.rotation = 360; })},
        // 350 to 200 goes back by 150, not on by 210.
        {"RotateTo short way down", [] { return gx::RotateTo::create(0.5f, 200); }, 0.25f,
         with([](State& s) { s.rotation = 275; })},
        {"JumpBy top of the hop", [] { return gx::JumpBy::create(0.5f, gx::Point(100, 0), 30, 1); }, 0.25f,
         with([](State& s) { s.position = gx::Point(60, 50); })},
        {"BezierBy half",
         [] {
             // At the middle the curve weighs its control points by 3/8 and its end by 1/8. That
             // gives x = 37.5 + 25 = 62.5 and y = 37.5 + 37.5 = 75, and adding the start (10, 20)
             // makes (72.5, 95).
             return gx::BezierBy::create(1, {gx::Point(0, 100), gx::Point(100, 100), gx::Point(200, 0)});
         },
         0.5f, with([](State& s) { s.position = gx::Point(72.5f, 95); })},
        {"ScaleBy half", [] { return gx::ScaleBy::create(0.5f, 3); }, 0.25f,
         with([](State& s) { s.scaleX = s.scaleY = 2; })},
        {"FadeOut half", [] { return gx::FadeOut::create(0.5f); }, 0.25f,
         with([](State& s) { s.opacity = 64; })},
        {"TintTo half", [] { return gx::TintTo::create(0.5f, 55, 0, 255); }, 0.25f,
         with([](State& s) { s.color = gx::Color3B(155, 128, 255); })},
        {"Blink first half hidden", [] { return gx::Blink::create(1, 2); }, 0.1f,
         with([](State& s) { s.visible = false; })},
        {"Blink second half shown", [] { return gx::Blink::create(1, 2); }, 0.4f, State()},
        // Reversed, the shorter action of a spawn waits so that it ends with it.
        {"Spawn reversed",
         [] {
             // After half the time the reversed move has covered -50, so x is 10 - 50 = -40, and
             // the turn is only about to begin, so the rotation is still 350.
             return gx::Spawn::create(
                        {gx::MoveBy::create(1, gx::Point(100, 0)), gx::RotateBy::create(0.5f, 90)})
                 ->reverse();
         },
         0.5f, with([](State& s) { s.position = gx::Point(-40, 20); })},
        {"Sequence reversed",
         [] {
             // Reversing turns round both the order and each part. The first half-second undoes
             // the second move, taking y from 20 to -80, while x has not moved yet.
             return gx::Sequence::create({gx::MoveBy::create(0.5f, gx::Point(100, 0)),
                                          gx::MoveBy::create(0.5f, gx::Point(0, 100))})
                 ->reverse();
         },
         0.5f, with([](State& s) { s.position = gx::Point(10, -80); })},
    };
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    for (const MidCase& c : cases) {
        Flippable* n = startNode(scene);
        n->runAction(c.make());
        world.advance(c.after);
        State got = read(n);
        EXPECT_TRUE(near(got, c.expected))
            << c.name << "\n  got      " << got << "\n  expected " << c.expected;
        n->removeFromParent();
    }
}

// Each case runs forward, waits, and runs back on one node, with a look at the node in the middle
// and another at the end.
TEST(ActionState, ReverseRoundTripsComeBackToTheStart) {
    // Each forward action lasts 0.3 s or is instant, and changes the node.
    const std::vector<std::pair<const char*, Make>> cases = {
        {"MoveBy", [] { return gx::MoveBy::create(0.3f, gx::Point(33, -7)); }},
        {"JumpBy", [] { return gx::JumpBy::create(0.3f, gx::Point(-20, 5), 40, 2); }},
        {"BezierBy",
         [] {
             return gx::BezierBy::create(0.3f, {gx::Point(5, 50), gx::Point(60, -10), gx::Point(80, 20)});
         }},
        {"ScaleBy", [] { return gx::ScaleBy::create(0.3f, 2, 0.5f); }},
        {"RotateBy", [] { return gx::RotateBy::create(0.3f, -135); }},
        {"FadeOut", [] { return gx::FadeOut::create(0.3f); }},
        {"TintBy", [] { return gx::TintBy::create(0.3f, -50, -60, -70); }},
        {"Blink", [] { return gx::Blink::create(0.3f, 2); }},
        {"Hide", [] { return gx::Hide::create(); }},
        {"ToggleVisibility", [] { return gx::ToggleVisibility::create(); }},
        {"FlipX", [] { return gx::FlipX::create(true); }},
        {"FlipY", [] { return gx::FlipY::create(true); }},
        {"Sequence",
         [] {
             // The parts add up to the 0.3 s that the timing below counts on.
             return gx::Sequence::create({gx::MoveBy::create(0.1f, gx::Point(10, 0)),
                                          gx::RotateBy::create(0.1f, 30), gx::ScaleBy::create(0.1f, 4)});
         }},
        {"Spawn",
         [] {
             return gx::Spawn::create(
                 {gx::MoveBy::create(0.3f, gx::Point(0, 30)), gx::RotateBy::create(0.1f, 30)});
         }},
        {"Repeat", [] { return gx::Repeat::create(gx::MoveBy::create(0.1f, gx::Point(5, 5)), 3); }},
        {"EaseIn", [] { return gx::EaseIn::create(gx::MoveBy::create(0.3f, gx::Point(50, 0)), 2); }},
        {"EaseExponentialIn", [] { return gx::EaseExponentialIn::create(gx::RotateBy::create(0.3f, 90)); }},
        {"EaseBackOut", [] { return gx::EaseBackOut::create(gx::MoveBy::create(0.3f, gx::Point(0, 50))); }},
        {"EaseSineInOut", [] { return gx::EaseSineInOut::create(gx::ScaleBy::create(0.3f, 3)); }},
    };
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    // FadeOut reverses into a fade that ends at 255 whatever the opacity was before, so a start at
    // 128 could not be reached again.
    const State start = with([](State& s) { s.opacity = 255; });
    for (const auto& [name, make] : cases) {
        Flippable* n = startNode(scene, start);
        gx::FiniteTimeAction* a = make();
        // The reverse is taken before the action has run, so it cannot lean on anything recorded
        // from the node.
        gx::FiniteTimeAction* back = a->reverse();
        ASSERT_NE(back, nullptr) << name;
        EXPECT_FLOAT_EQ(back->getDuration(), a->getDuration()) << name;
        // The way back starts at 0.4 s.
        n->runAction(gx::Sequence::create({a, gx::DelayTime::create(0.4f - a->getDuration()), back}));
        // At 0.2 s a timed action is two thirds through and an instant one has fired, so the node
        // must differ from the start. Blink also fits: its periods last 0.15 s, and 0.2 s is 0.05
        // s into the second, within the hidden half. Without this check, an action that did
        // nothing would pass the round trip.
        world.advance(0.2f);
        EXPECT_FALSE(near(read(n), start)) << name << " did nothing";
        // Brings the total to 1 s, beyond the end of the way back at 0.7 s.
        world.advance(0.8f);
        State got = read(n);
        EXPECT_TRUE(near(got, start)) << name << "\n  got " << got;
        n->removeFromParent();
    }
}

// An action that goes to a fixed value does not know where it came from, so it has no reverse and
// answers null. ScaleBy with 0 joins them, since undoing it would mean dividing by zero. A
// composite holding one such part has no reverse either, even when its other parts do.
TEST(ActionState, ActionsWithoutAReverse) {
    zrtest::World world;
    const gx::BezierConfig path{gx::Point(0, 1), gx::Point(1, 1), gx::Point(1, 0)};
    const std::vector<std::pair<const char*, gx::FiniteTimeAction*>> cases = {
        {"MoveTo", gx::MoveTo::create(1, gx::Point(1, 1))},
        {"JumpTo", gx::JumpTo::create(1, gx::Point(1, 1), 5, 1)},
        {"BezierTo", gx::BezierTo::create(1, path)},
        {"ScaleTo", gx::ScaleTo::create(1, 2)},
        {"ScaleBy 0", gx::ScaleBy::create(1, 0)},
        {"RotateTo", gx::RotateTo::create(1, 90)},
        {"FadeTo", gx::FadeTo::create(1, 9)},
        {"TintTo", gx::TintTo::create(1, 1, 2, 3)},
        {"Place", gx::Place::create(gx::Point(1, 1))},
        {"RemoveSelf", gx::RemoveSelf::create()},
        {"Sequence with a MoveTo",
         gx::Sequence::create({gx::MoveBy::create(1, gx::Point(1, 1)), gx::MoveTo::create(1, gx::Point())})},
        {"Spawn with a FadeTo", gx::Spawn::create({gx::FadeIn::create(1), gx::FadeTo::create(1, 3)})},
        {"Repeat of a TintTo", gx::Repeat::create(gx::TintTo::create(1, 1, 2, 3), 2)},
    };
    for (const auto& [name, action] : cases) {
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->reverse(), nullptr) << name;
    }
    EXPECT_EQ(gx::RepeatForever::create(gx::RotateTo::create(1, 90))->reverse(), nullptr);
}

// The clone is taken while the original is halfway through, to show that it copies the settings
// and not the progress.
TEST(ActionState, ClonesAreFreshAndIndependent) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    Flippable* a = startNode(scene);
    Flippable* b = startNode(scene);
    auto* seq = gx::Sequence::create(
        {gx::MoveBy::create(0.5f, gx::Point(100, 0)), gx::EaseIn::create(gx::RotateBy::create(0.5f, 90), 2)});
    a->runAction(seq);
    world.advance(0.5f);
    gx::Sequence* copy = seq->clone();
    // Stops the test if the parts are missing, because the next lines index them.
    ASSERT_EQ(copy->getActionCount(), 2u);
    EXPECT_NE(copy->getActionAt(0), seq->getActionAt(0));
    // The clone must go all the way down: the ease inside the sequence is new, and so is the turn
    // inside the ease.
    EXPECT_NE(static_cast<gx::ActionEase*>(copy->getActionAt(1))->getInnerAction(),
              static_cast<gx::ActionEase*>(seq->getActionAt(1))->getInnerAction());
    b->runAction(copy); // starts from the beginning, on b alone
    world.advance(0.5f);
    // One second in, a has finished both parts, with its rotation at 350 + 90 = 440. Its copy on
    // b, started half a second later, has just ended the move and not yet turned.
    EXPECT_TRUE(a->getPosition().fuzzyEquals(gx::Point(110, 20), 1e-3f));
    EXPECT_NEAR(a->getRotation(), 440, 1e-3f);
    EXPECT_TRUE(b->getPosition().fuzzyEquals(gx::Point(110, 20), 1e-3f));
    EXPECT_NEAR(b->getRotation(), 350, 1e-3f);
    world.advance(0.5f);
    EXPECT_NEAR(b->getRotation(), 440, 1e-3f);
    // A repeat forever clones its inner action too.
    auto* forever = gx::RepeatForever::create(gx::MoveBy::create(1, gx::Point(1, 0)));
    EXPECT_NE(forever->clone()->getInnerAction(), forever->getInnerAction());
}

// A custom action: a turn around a centre, written by subclassing.
class Orbit : public gx::ActionInterval {
public:
    // Follows the same pattern as Probe-like actions elsewhere: allocate, autorelease and hand out
    // a pointer the caller does not own.
    static Orbit* create(float duration, const gx::Point& centre, float turns) {
        auto* o = new Orbit(duration, centre, turns);
        o->autorelease();
        return o;
    }
    // The base class goes first, as it records the target that update() asks for. Radius and angle
    // are then taken from where the node stands now, so the orbit starts without a jump. For a
    // node at (110, 0) around (10, 0) that is radius 100 and angle 0.
    void startWithTarget(gx::Node* target) override {
        gx::ActionInterval::startWithTarget(target);
        gx::Point d = target->getPosition() - m_centre;
        m_radius = d.length();
        m_startAngle = std::atan2(d.y, d.x);
    }
    // The position is worked out afresh from the start angle every time, so uneven steps add no
    // drift. With t running from 0 to 1, a quarter turn ends a quarter of 2 pi further on; an ease
    // that overshoots simply carries the angle past it.
    void update(float t) override {
        float a = m_startAngle + t * m_turns * 2 * 3.14159265f;
        getTarget()->setPosition(m_centre + gx::Point(std::cos(a), std::sin(a)) * m_radius);
    }
    // Only the settings are copied. The radius and start angle stay unset until the copy is
    // started on a node.
    Orbit* clone() const override { return create(m_duration, m_centre, m_turns); }
    // Turning the other way undoes the orbit only when it starts where the forward one ended, as
    // it does inside a sequence.
    Orbit* reverse() const override { return create(m_duration, m_centre, -m_turns); }

private:
    Orbit(float duration, const gx::Point& centre, float turns) : m_centre(centre), m_turns(turns) {
        initWithDuration(duration);
    }
    gx::Point m_centre;
    float m_turns;
    // Valid only after startWithTarget(); until then update() would put the node on the centre.
    float m_radius = 0, m_startAngle = 0;
};

TEST(ActionState, CustomActionBySubclassingWorksWithTheRest) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Node* n = gx::Node::create();
    n->setPosition(110, 0);
    scene->addChild(n);
    // A quarter turn, eased, then back; repeated twice; a callback-free chain.
    auto* quarter = Orbit::create(0.5f, gx::Point(10, 0), 0.25f);
    // One round is two half-second turns, so both rounds take 2 s. The reverse is a separate
    // object, so the sequence does not hold the same action twice.
    n->runAction(gx::Repeat::create(
        gx::Sequence::create({gx::EaseSineInOut::create(quarter), quarter->reverse()}), 2));
    // The sine in-out curve gives 0.5 at its middle, so easing does not shift the angle at this
    // moment. At 45 degrees, 100 * cos is 70.7107, and the centre adds 10 to x.
    world.advance(0.25f); // half of the eased quarter: 45 degrees
    EXPECT_TRUE(n->getPosition().fuzzyEquals(gx::Point(10 + 70.7107f, 70.7107f), 1e-2f)) << n->getPosition();
    world.advance(0.25f);
    EXPECT_TRUE(n->getPosition().fuzzyEquals(gx::Point(10, 100), 1e-2f)) << n->getPosition();
    // The remaining 1.5 s cover the way back and the whole second round, which must end at the
    // starting point once more.
    world.advance(1.5f);
    EXPECT_TRUE(n->getPosition().fuzzyEquals(gx::Point(110, 0), 1e-2f)) << n->getPosition();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// An endless action has no length to build into a composite, so each create() given one returns
// null, and so does a repeat of zero rounds or an empty sequence.
TEST(ActionState, CompositesRefuseWhatCannotBePartOfThem) {
    zrtest::World world;
    auto* endless = gx::RepeatForever::create(gx::MoveBy::create(1, gx::Point(1, 0)));
    EXPECT_EQ(gx::Sequence::create({nullptr, endless}), nullptr);
    EXPECT_EQ(gx::Spawn::create({endless}), nullptr);
    EXPECT_EQ(gx::Repeat::create(endless, 2), nullptr);
    EXPECT_EQ(gx::RepeatForever::create(endless), nullptr);
    EXPECT_EQ(gx::Repeat::create(gx::DelayTime::create(1), 0), nullptr);
    EXPECT_EQ(gx::Sequence::create(std::vector<gx::FiniteTimeAction*>{}), nullptr);
    // Null entries are skipped and do not end the list: both delays are kept, and the length is 1
    // + 2 = 3 s.
    gx::Sequence* s =
        gx::Sequence::create({nullptr, gx::DelayTime::create(1), nullptr, gx::DelayTime::create(2)});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getActionCount(), 2u);
    EXPECT_FLOAT_EQ(s->getDuration(), 3);
    // Parts of a spawn run together, so the longest, 2 s, sets the length instead of the sum.
    EXPECT_FLOAT_EQ(
        gx::Spawn::createWithTwoActions(gx::DelayTime::create(1), gx::DelayTime::create(2))->getDuration(),
        2);
    EXPECT_FLOAT_EQ(gx::Repeat::create(gx::DelayTime::create(0.5f), 3)->getDuration(), 1.5f);
}

} // namespace
