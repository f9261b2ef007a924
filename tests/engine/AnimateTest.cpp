/*
 * Plays animations on a sprite one 1/60 s frame at a time and compares the picture shown after
 * each step with a written-out list. A world writes four solid pictures and puts a sprite into a
 * running scene; as the pictures differ just in name, the texture's name tells which frame is up.
 * The cases cover loops, restoring, reversing, unequal delays, clones that share an animation, and
 * a target that is no sprite.
 */
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/AnimationCache.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct AnimWorld : zrtest::World {
    AnimWorld() {
        // The pictures are named without a directory, so the search path must be set and the files
        // written before the sprite loads start.png.
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        for (const char* n : {"start.png", "f1.png", "f2.png", "f3.png"})
            zrtest::writeSolidPng(writableDir(), n, 8, 8);
        gx::Scene* scene = runScene();
        sprite = gx::Sprite::create("start.png");
        scene->addChild(sprite);
    }
    // The picture shown after each of `steps` frames of 1/60 s.
    std::vector<std::string> play(int steps) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            step();
            shown.push_back(sprite->getTexture()->getName());
        }
        return shown;
    }
    gx::Sprite* sprite = nullptr;
};

gx::Animation* framesFromFiles(const std::vector<const char*>& files, float delay) {
    gx::Animation* a = gx::Animation::create();
    for (const char* f : files)
        EXPECT_TRUE(a->addSpriteFrameWithFile(f));
    a->setDelayPerUnit(delay);
    return a;
}

// "name" x count, in order.
std::vector<std::string> runs(const std::vector<std::pair<const char*, int>>& parts) {
    std::vector<std::string> out;
    for (auto& [name, count] : parts)
        out.insert(out.end(), static_cast<size_t>(count), name);
    return out;
}

// Step 6 reaches 0.1 s and already shows f2, so f1 is seen after 5 steps and a middle frame after
// 6. One loop ends at step 18: f3 holds from step 12, then stays, or gives way to start.png when
// restoring.
TEST(Animate, ShowsEachFrameForItsDelayOnTheClock) {
    struct Case {
        const char* what;
        unsigned loops;
        bool restore;
        bool reversed;
        std::vector<std::string> expected;
    } cases[] = {
        // 0.1 s a frame is 6 frames of the clock; the last step ends the action.
        {"once", 1, false, false, runs({{"f1.png", 5}, {"f2.png", 6}, {"f3.png", 7}, {"f3.png", 2}})},
        {"once, restoring", 1, true, false,
         runs({{"f1.png", 5}, {"f2.png", 6}, {"f3.png", 6}, {"start.png", 3}})},
        {"twice", 2, false, false,
         runs({{"f1.png", 5}, {"f2.png", 6}, {"f3.png", 6}, {"f1.png", 6}, {"f2.png", 6}, {"f3.png", 9}})},
        {"reversed", 1, false, true, runs({{"f3.png", 5}, {"f2.png", 6}, {"f1.png", 9}})},
    };
    for (const Case& c : cases) {
        AnimWorld world;
        gx::Animation* a = framesFromFiles({"f1.png", "f2.png", "f3.png"}, 0.1f);
        a->setLoops(c.loops);
        a->setRestoreOriginalFrame(c.restore);
        gx::Animate* animate = gx::Animate::create(a);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f * static_cast<float>(c.loops)) << c.what;
        world.sprite->runAction(c.reversed ? animate->reverse() : animate);
        // The expected list also sets the number of steps: 20 for one loop of 18 frames, 38 for
        // two loops of 36, so the action has ended before the count below.
        EXPECT_EQ(world.play(static_cast<int>(c.expected.size())), c.expected) << c.what;
        EXPECT_EQ(world.sprite->numberOfRunningActions(), 0u) << c.what;
    }
}

TEST(Animate, DelayUnitsLengthenAFrameAndClonesShareTheRecipe) {
    AnimWorld world;
    gx::TextureCache* tc = gx::TextureCache::getInstance();
    // Weights of 2 and 1 units at 0.05 s give 0.1 s and 0.05 s: f2 comes up at step 6 and, as the
    // last frame, stays through step 10 although the action ends at step 9.
    std::vector<gx::AnimationFrame*> list = {
        gx::AnimationFrame::create(
            gx::SpriteFrame::createWithTexture(tc->addImage("f1.png"), gx::Rect(0, 0, 8, 8)), 2),
        gx::AnimationFrame::create(
            gx::SpriteFrame::createWithTexture(tc->addImage("f2.png"), gx::Rect(0, 0, 8, 8)), 1),
    };
    gx::Animation* a = gx::Animation::createWithAnimationFrames(list, 0.05f);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.15f);
    gx::AnimationCache::getInstance()->addAnimation(a, "walk");
    gx::Animate* original = gx::Animate::create(gx::AnimationCache::getInstance()->animationByName("walk"));
    gx::Animate* copy = original->clone();
    EXPECT_EQ(copy->getAnimation(), a);
    world.sprite->runAction(copy);
    EXPECT_EQ(world.play(10), runs({{"f1.png", 5}, {"f2.png", 5}}));
}

// The 0.2 s is twice the single frame's delay, so the action must have ended even with no sprite
// to draw on. Without an animation, create gives null rather than an action.
TEST(Animate, OnANodeThatIsNotASpriteItRunsOutQuietly) {
    AnimWorld world;
    gx::Node* plain = gx::Node::create();
    world.sprite->getParent()->addChild(plain);
    plain->runAction(gx::Animate::create(framesFromFiles({"f1.png"}, 0.1f)));
    world.advance(0.2f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    EXPECT_EQ(gx::Animate::create(nullptr), nullptr);
}

} // namespace
