// The one-line create(): an object whose init works is handed to the
// autorelease pool (alive until the frame ends, then gone unless someone
// took it); one whose init fails is released at once and gives null; a
// named, non-public init with arguments is called through the member form.

#include "World.h"

#include "gx/core/Create.h"
#include "gx/scene/Node.h"

#include <gtest/gtest.h>

namespace {

struct Probe : gx::Node {
    static Probe* create(bool works) { return gx::initialised(new Probe(), works); }
    static Probe* createWith(int kind) { return gx::initialised(new Probe(), &Probe::initWithKind, kind); }
    static Probe* createPlain() { return gx::initialised(new Probe()); }
    bool init(bool works) {
        gx::Node::init();
        return works;
    }
    bool init() override { return gx::Node::init(); }
    ~Probe() override { ++s_gone; }
    int kind = 0;
    static int s_gone;

protected:
    bool initWithKind(int k) {
        kind = k;
        return k > 0;
    }
};
int Probe::s_gone = 0;

TEST(Create, AutoreleasedWhenInitWorksReleasedAndNullWhenItFails) {
    struct Case {
        const char* name;
        Probe* (*make)();
        bool made;
        int kind;
    };
    const Case cases[] = {
        {"init works", [] { return Probe::create(true); }, true, 0},
        {"init fails", [] { return Probe::create(false); }, false, 0},
        {"plain init", [] { return Probe::createPlain(); }, true, 0},
        {"named init with an argument", [] { return Probe::createWith(4); }, true, 4},
        {"named init fails", [] { return Probe::createWith(0); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zrtest::World world;
        Probe::s_gone = 0;
        const long before = gx::Ref::liveCount();
        Probe* probe = c.make();
        EXPECT_EQ(probe != nullptr, c.made);
        EXPECT_EQ(Probe::s_gone, c.made ? 0 : 1) << "a failed one goes at once";
        if (probe) {
            EXPECT_EQ(probe->retainCount(), 1u) << "the pool's reference only";
            EXPECT_EQ(probe->kind, c.kind);
        }
        // Kept by a parent, it outlives the frame; alone, the frame's end takes it.
        gx::Node* parent = gx::Node::create();
        parent->retain();
        if (probe && c.kind == 4)
            parent->addChild(probe);
        world.step();
        EXPECT_EQ(Probe::s_gone, c.made && c.kind == 4 ? 0 : 1);
        parent->release();
        world.step();
        EXPECT_EQ(Probe::s_gone, 1);
        EXPECT_EQ(gx::Ref::liveCount(), before);
    }
}

} // namespace
