/*
 * Runs the liquid action on sprites in a stepped test world and checks the grid mesh it gives its
 * target. The first test compares sampled vertex offsets with a sine formula worked out here, the
 * second follows the mesh through GridMesh::find until its action ends or is stopped, and the
 * third checks copied settings and size limits. Time moves on only through advance(), so a world
 * must exist before an action can run.
 */
#include "World.h"

#include "gx/actions/FadeTo.h"
#include "gx/actions/Liquid.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/render/GridMesh.h"
#include "gx/scene/Sprite.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(Liquid, InnerVerticesSwayWithTheWavesWhileTheBorderStays) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Sprite* skull = gx::Sprite::create("skull.png");
    skull->setTextureRect(gx::Rect(0, 0, 100, 80));
    scene->addChild(skull);
    // Two seconds, a 4 x 4 grid of 25 x 20 cells, 3 waves, amplitude 2.
    gx::Liquid* ripple = gx::Liquid::create(2.0f, 4, 4, 3, 2.0f);
    skull->runAction(ripple);
    // The reference is used only while the action runs: the last sample below is at 1.5 s of its 2
    // s.
    const gx::GridMesh& mesh = ripple->getMesh();

    struct Probe {
        int i, j;
    } probes[] = {{1, 1}, {2, 1}, {3, 3}, {2, 2}};
    float now = 0;
    for (float at : {0.25f, 0.5f, 1.0f, 1.5f}) {
        world.advance(at - now);
        now = at;
        float t = at / 2.0f;
        EXPECT_EQ(mesh.getColumns(), 4);
        for (const Probe& p : probes) {
            gx::Point o(25.0f * p.i, 20.0f * p.j);
            EXPECT_EQ(mesh.original(p.i, p.j), o);
            float phase = 2 * kPi * 3 * t;
            // At 0.25 s, t is 0.125 and the phase 2.356. Vertex (1, 1) rests at (25, 20), so its
            // offset should be 2 sin(2.606) = 1.02 across and 2 sin(2.556) = 1.105 up.
            gx::Point want(2 * std::sin(phase + 0.01f * o.x), 2 * std::sin(phase + 0.01f * o.y));
            EXPECT_TRUE(mesh.offset(p.i, p.j).fuzzyEquals(want, 2e-3f))
                << "t " << t << " vertex " << p.i << "," << p.j << " " << mesh.offset(p.i, p.j);
        }
        // Four cells have five vertices to a side, so k runs up to and including 4.
        for (int k = 0; k <= 4; ++k) {
            EXPECT_EQ(mesh.offset(k, 0), gx::Point()) << "bottom " << k;
            EXPECT_EQ(mesh.offset(k, 4), gx::Point()) << "top " << k;
            EXPECT_EQ(mesh.offset(0, k), gx::Point()) << "left " << k;
            EXPECT_EQ(mesh.offset(4, k), gx::Point()) << "right " << k;
        }
        EXPECT_EQ(gx::GridMesh::find(skull), &mesh);
    }
}

TEST(Liquid, TheGridGoesWhenTheActionEndsOrIsStopped) {
    zrtest::World world;
    gx::Scene* scene = world.runScene();
    gx::Sprite* a = gx::Sprite::create("a.png");
    gx::Sprite* b = gx::Sprite::create("b.png");
    scene->addChild(a);
    scene->addChild(b);
    // As the poison effect runs it: beside a fade, for 2.3 s.
    a->runAction(gx::Spawn::create({gx::Liquid::create(2.3f, 80, 80, 3, 1), gx::FadeTo::create(1.0f, 0)}));
    b->runAction(gx::Liquid::create(5.0f, 8, 8, 1, 4));
    world.advance(0.5f);
    ASSERT_NE(gx::GridMesh::find(a), nullptr);
    EXPECT_EQ(gx::GridMesh::find(a)->getColumns(), 80);
    ASSERT_NE(gx::GridMesh::find(b), nullptr);
    b->stopAllActions();
    EXPECT_EQ(gx::GridMesh::find(b), nullptr);
    // The clock is now at 2.5 s, past the 2.3 s of the longer action in the spawn.
    world.advance(2.0f);
    EXPECT_EQ(gx::GridMesh::find(a), nullptr);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

TEST(Liquid, CloneKeepsTheRecipeAndTheGridIsClamped) {
    zrtest::World world;
    gx::Liquid* l = gx::Liquid::create(1.0f, 0, 100000, 2, 3);
    l->setAmplitudeRate(0.5f);
    gx::Liquid* c = l->clone();
    EXPECT_EQ(c->getDuration(), 1.0f);
    EXPECT_EQ(c->getWaves(), 2u);
    EXPECT_EQ(c->getAmplitude(), 3);
    EXPECT_EQ(c->getAmplitudeRate(), 0.5f);
    EXPECT_EQ(l->reverse(), nullptr);
    gx::GridMesh mesh(gx::Size(10, 10), 0, 100000);
    EXPECT_EQ(mesh.getColumns(), 1);
    // Zero columns are raised to one and too many rows cut to the limit, so vertex (1, 0) is the
    // far edge of the single 10 wide cell.
    EXPECT_EQ(mesh.getRows(), gx::GridMesh::kMaxCells);
    EXPECT_EQ(mesh.vertex(-1, 0), gx::Point());
    EXPECT_EQ(mesh.vertex(1, 0), gx::Point(10, 0));
}

} // namespace
