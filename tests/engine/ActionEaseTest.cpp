/*
 * Checks the easing wrappers, first as bare curves and then in motion on nodes. An ease hands its
 * curve value to the action inside it, and a Probe placed there keeps that value for the test to
 * read. One table of factories and expected values serves both the curve test and the clone test,
 * so a new curve added to it is covered by both. The last test runs back eases around real moves
 * in a running scene, where the overshoot shows up in the positions.
 */
#include "World.h"

#include "gx/actions/Actions.h"
#include "gx/scene/Director.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records the time it is given.
struct Probe : gx::ActionInterval {
    // The probe is autoreleased, so a test holds it without owning it and must not release it.
    static Probe* create(float d) {
        auto* p = new Probe(d);
        p->autorelease();
        return p;
    }
    void update(float t) override { last = t; }
    Probe* clone() const override { return create(m_duration); }
    // A probe has no direction, so its reverse is simply a fresh probe. It must not be null,
    // because an ease around an action without a reverse has none either.
    Probe* reverse() const override { return create(m_duration); }
    // Lies far outside the values in the table, so an update that never arrives cannot pass for a
    // right one.
    float last = -99;

private:
    explicit Probe(float d) { initWithDuration(d); }
};

// Holds a factory and not an ease, because each test needs to wrap a probe of its own.
struct EaseCase {
    std::string name;
    std::function<gx::ActionEase*(gx::ActionInterval*)> make;
    float at[5]; // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values worked out from the curves' definitions.
const std::vector<EaseCase> kEases = {
    {"in 2", [](auto* a) { return gx::EaseIn::create(a, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"in 3", [](auto* a) { return gx::EaseIn::create(a, 3); }, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {"out 2", [](auto* a) { return gx::EaseOut::create(a, 2); }, {0, 0.5f, 0.707107f, 0.866025f, 1}},
    {"in-out 2", [](auto* a) { return gx::EaseInOut::create(a, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
    {"in-out 3", [](auto* a) { return gx::EaseInOut::create(a, 3); }, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {"exponential in",
     [](auto* a) { return gx::EaseExponentialIn::create(a); },
     {0, 0.005524f, 0.03125f, 0.176777f, 1}},
    {"exponential out",
     [](auto* a) { return gx::EaseExponentialOut::create(a); },
     {0, 0.823223f, 0.96875f, 0.994476f, 1}},
    {"exponential in-out",
     [](auto* a) { return gx::EaseExponentialInOut::create(a); },
     {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {"sine in", [](auto* a) { return gx::EaseSineIn::create(a); }, {0, 0.076120f, 0.292893f, 0.617317f, 1}},
    {"sine out", [](auto* a) { return gx::EaseSineOut::create(a); }, {0, 0.382683f, 0.707107f, 0.923880f, 1}},
    {"sine in-out", [](auto* a) { return gx::EaseSineInOut::create(a); }, {0, 0.146447f, 0.5f, 0.853553f, 1}},
    {"back in", [](auto* a) { return gx::EaseBackIn::create(a); }, {0, -0.064137f, -0.087698f, 0.182590f, 1}},
    {"back out", [](auto* a) { return gx::EaseBackOut::create(a); }, {0, 0.817410f, 1.087697f, 1.064137f, 1}},
    {"back in-out",
     [](auto* a) { return gx::EaseBackInOut::create(a); },
     {0, -0.099682f, 0.5f, 1.099682f, 1}},
};

// The exponential curves need their ends set apart: the bare power 2^(10(t-1)) would give about
// 0.00098 at t = 0, where the table asks for 0.
TEST(ActionEase, CurvesAtQuarterSteps) {
    zrtest::World world;
    gx::Node* node = gx::Node::create();
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : kEases) {
        Probe* probe = Probe::create(1);
        gx::ActionEase* ease = c.make(probe);
        ASSERT_NE(ease, nullptr) << c.name;
        EXPECT_FLOAT_EQ(ease->getDuration(), 1) << c.name;
        // Starting comes before the first update, as it does when a node runs the action.
        ease->startWithTarget(node);
        for (int i = 0; i < 5; ++i) {
            ease->update(ts[i]);
            // The tolerance allows for the table's rounding to six decimals.
            EXPECT_NEAR(probe->last, c.at[i], 2e-6) << c.name << " at t=" << ts[i];
        }
        // The ends are exact, so the eased action lands on its end state.
        EXPECT_EQ(probe->last, 1.0f) << c.name;
        ease->stop();
    }
}

TEST(ActionEase, ClonesAreFreshCopiesAndReversesSwapInAndOut) {
    zrtest::World world;
    gx::Node* node = gx::Node::create();
    for (const EaseCase& c : kEases) {
        gx::ActionEase* ease = c.make(Probe::create(2));
        gx::ActionEase* copy = ease->clone();
        ASSERT_NE(copy, nullptr) << c.name;
        // With a shared inner action, driving the copy would also move the original's.
        EXPECT_NE(copy->getInnerAction(), ease->getInnerAction()) << c.name;
        copy->startWithTarget(node);
        for (int i = 0; i < 5; ++i) {
            copy->update(i * 0.25f);
            EXPECT_NEAR(static_cast<Probe*>(copy->getInnerAction())->last, c.at[i], 2e-6) << c.name;
        }
        copy->stop();
    }
    // Played backwards, an ease-in is an ease-out (the exact mirror for these curves).
    struct Mirror {
        // The second field only labels a failure; the check itself compares curve values, not
        // types.
        gx::ActionEase* ease;
        const char* reversed;
    };
    // EaseIn and EaseOut are left out because their powers are no mirror images: at 0.25 the
    // square root gives 0.5, while 1 - 0.75^2 is 0.4375.
    const Mirror mirrors[] = {
        {gx::EaseExponentialIn::create(Probe::create(1)), "EaseExponentialOut"},
        {gx::EaseExponentialOut::create(Probe::create(1)), "EaseExponentialIn"},
        {gx::EaseSineIn::create(Probe::create(1)), "EaseSineOut"},
        {gx::EaseSineOut::create(Probe::create(1)), "EaseSineIn"},
        {gx::EaseBackIn::create(Probe::create(1)), "EaseBackOut"},
        {gx::EaseBackOut::create(Probe::create(1)), "EaseBackIn"},
    };
    for (const Mirror& m : mirrors) {
        gx::ActionEase* r = m.ease->reverse();
        ASSERT_NE(r, nullptr);
        // Mirroring means r(t) = 1 - e(1 - t). For the sine pair at 0.75, 0.923880 is 1 -
        // 0.076120.
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(r->ease(t), 1 - m.ease->ease(1 - t), 1e-5) << m.reversed << " at " << t;
    }
    // No reverse inside, none outside.
    EXPECT_EQ(gx::EaseIn::create(gx::MoveTo::create(1, gx::Point(1, 1)), 2)->reverse(), nullptr);
    // Neither a missing action nor an endless one can be eased, and create() answers both with
    // null.
    EXPECT_EQ(gx::EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(gx::EaseSineOut::create(gx::RepeatForever::create(Probe::create(1))), nullptr);
}

TEST(ActionEase, BackEasesOvershootTheirActionAndStillEndOnIt) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Node* out = gx::Node::create();
    gx::Node* in = gx::Node::create();
    scene->addChild(out);
    scene->addChild(in);
    // Halfway through, the curve stands at about 1.088, which already puts the node near x = 109.
    out->runAction(gx::EaseBackOut::create(gx::MoveTo::create(1, gx::Point(100, 0))));
    // Over a sequence the undershoot reaches its first move.
    in->runAction(gx::EaseBackIn::create(gx::Sequence::create(
        {gx::MoveBy::create(0.5f, gx::Point(100, 0)), gx::MoveBy::create(0.5f, gx::Point(0, 100))})));
    float maxX = 0, minX = 0;
    // Sixty default steps make up the one second that both actions last.
    for (int i = 0; i < 60; ++i) {
        world.step();
        maxX = std::max(maxX, out->getPositionX());
        minX = std::min(minX, in->getPositionX());
    }
    EXPECT_GT(maxX, 105);
    // The eased time at the halfway point is about -0.088 of the whole second, which is -0.175 of
    // the first half-second move, so x falls to about -17.5.
    EXPECT_LT(minX, -10);
    EXPECT_EQ(out->getPosition(), gx::Point(100, 0));
    EXPECT_EQ(in->getPosition(), gx::Point(100, 100));
    EXPECT_EQ(out->numberOfRunningActions() + in->numberOfRunningActions(), 0u);
}

} // namespace
