/*
 * Checks reference counting through flags that destructors set: when a pool drain gives up a
 * reference, when an explicit release destroys, and how many references a vector holds. Once the
 * last reference may be gone, the tests read the flag and not the object.
 */
#include "World.h"

#include "gx/core/AutoreleasePool.h"
#include "gx/core/RefVector.h"
#include "gx/scene/Node.h"

#include <gtest/gtest.h>

namespace {

struct Probe : gx::Ref {
    explicit Probe(bool* gone) : gone(gone) {}
    ~Probe() override { *gone = true; }
    bool* gone;
};

TEST(Autorelease, DrainedAtFrameEndUnlessRetained) {
    zrtest::World world;
    bool loneGone = false, keptGone = false;
    auto* lone = new Probe(&loneGone);
    lone->autorelease();
    auto* kept = new Probe(&keptGone);
    kept->autorelease();
    // The count goes from 1 to 2 here, and the frame's drain takes it back to 1.
    kept->retain();

    world.step();
    EXPECT_TRUE(loneGone);
    EXPECT_FALSE(keptGone);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_TRUE(keptGone);
}

TEST(Autorelease, ObjectAutoreleasedDuringDrainWaitsForNextDrain) {
    bool innerGone = false;
    struct Chain : gx::Ref {
        explicit Chain(bool* g) : g(g) {}
        // Runs while the first drain destroys the Chain, so the Probe joins the pool in mid-drain.
        ~Chain() override { (new Probe(g))->autorelease(); }
        bool* g;
    };
    (new Chain(&innerGone))->autorelease();
    gx::AutoreleasePool::instance().drain();
    EXPECT_FALSE(innerGone);
    gx::AutoreleasePool::instance().drain();
    EXPECT_TRUE(innerGone);
}

TEST(RefVector, RetainsWhatItHoldsAndReleasesOnRemoval) {
    bool gone = false;
    auto* p = new Probe(&gone);
    {
        gx::RefVector<Probe> v;
        v.pushBack(p);
        v.pushBack(p);
        EXPECT_EQ(p->retainCount(), 3u);
        EXPECT_TRUE(v.eraseObject(p));
        EXPECT_EQ(p->retainCount(), 2u);
        // The copy retains its one entry as well: creator, v and copy make 3.
        gx::RefVector<Probe> copy = v;
        EXPECT_EQ(p->retainCount(), 3u);
    }
    EXPECT_EQ(p->retainCount(), 1u);
    p->release();
    EXPECT_TRUE(gone);
}

} // namespace
