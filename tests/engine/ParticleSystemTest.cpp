/*
 * Drives particle systems through emission, movement, drawing and death, and loads them from
 * property lists written on the spot. Most tests build a system with burst(), add it to the scene,
 * advance the clock, and then read either the live particles or the quads that the null renderer
 * collected. The file tests turn key and value pairs into text with plist(), save it in the
 * world's writable directory and compare the loaded definition, or the log, with what was written.
 * The world has to come first, since it sets the search path, the picture and the renderer that
 * the rest relies on.
 */
#include "LogCapture.h"
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/PlistParser.h"
#include "gx/platform/PlistValue.h"
#include "gx/render/NullRenderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The search path and picture are set up before any system is made, because burst() asks for
// stars.png by its bare name. The renderer is a member, so the draw list can be read after a
// frame.
struct ParticleWorld : zrtest::World {
    ParticleWorld() {
        gx::FileUtils::getInstance()->addSearchPath(writableDir());
        zrtest::writeSolidPng(writableDir(), "stars.png", 8, 8);
        gx::Director::getInstance()->setRenderer(&renderer);
        scene = runScene();
    }
    std::vector<const gx::DrawCommand*> particleQuads() const {
        // Picks by source name, so that whatever else the scene draws does not disturb the counts.
        return renderer.getDrawList().fromSource("ParticleSystem");
    }
    gx::NullRenderer renderer;
    gx::Scene* scene = nullptr;
};

// n particles in one burst of `burst` seconds, each living `life` seconds,
// standing still so that only their lives matter.
gx::ParticleSystem* burst(unsigned n, float burstSeconds, float life) {
    gx::ParticleSystem* p = gx::ParticleSystem::createWithTotalParticles(n);
    p->setDuration(burstSeconds);
    // Spreads the count evenly over the burst: 40 particles in 0.1 s means 400 per second.
    p->setEmissionRate(static_cast<float>(n) / burstSeconds);
    p->setLife(life);
    p->setStartSize(10);
    // Keeps the size constant, so a drawn quad can be compared exactly at any age.
    p->setEndSize(gx::ParticleDefinition::kSameAsStart);
    p->setTexture(gx::TextureCache::getInstance()->addImage("stars.png"));
    return p;
}

// A particle description as an editor writes it: keys and values in order.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        out += "  <key>" + key + "</key>\n  ";
        // A value that starts with a tag goes in as written, which lets a caller choose the type.
        // Text made only of number characters becomes a real, so both 2.3 and 1e40 do, and the
        // rest, such as drop.png or fast, becomes a string.
        if (value.rfind("<", 0) == 0)
            out += value;
        else if (value.find_first_not_of("-0123456789.e") == std::string::npos)
            out += "<real>" + value + "</real>";
        else
            out += "<string>" + value + "</string>";
        out += "\n";
    }
    return out + "</dict>\n</plist>\n";
}

// The values differ enough for a field filled from the wrong key to show up in most places. The
// variances of the finish colour are left out on purpose for the caller's check: they must load as
// zero. The emitter type is written as a real here and as an integer in the radius test, so both
// forms have to be accepted.
std::vector<std::pair<std::string, std::string>> waterfallEntries() {
    return {
        {"maxParticles", "<integer>120</integer>"},
        {"duration", "2.3"},
        {"particleLifespan", "1.5"},
        {"particleLifespanVariance", "0.25"},
        {"angle", "270"},
        {"angleVariance", "15"},
        {"emitterType", "0"},
        {"gravityx", "0"},
        {"gravityy", "-40"},
        {"speed", "60"},
        {"speedVariance", "20"},
        {"radialAcceleration", "-5"},
        {"radialAccelVariance", "1"},
        {"tangentialAcceleration", "3"},
        {"tangentialAccelVariance", "2"},
        {"sourcePositionx", "160"},
        {"sourcePositiony", "240"},
        {"sourcePositionVariancex", "40"},
        {"sourcePositionVariancey", "4"},
        {"startParticleSize", "24"},
        {"startParticleSizeVariance", "6"},
        {"finishParticleSize", "8"},
        {"finishParticleSizeVariance", "2"},
        {"rotationStart", "10"},
        {"rotationStartVariance", "5"},
        {"rotationEnd", "180"},
        {"rotationEndVariance", "30"},
        {"startColorRed", "0.2"},
        {"startColorGreen", "0.5"},
        {"startColorBlue", "1"},
        {"startColorAlpha", "0.9"},
        {"startColorVarianceRed", "0.1"},
        {"startColorVarianceGreen", "0"},
        {"startColorVarianceBlue", "0"},
        {"startColorVarianceAlpha", "0.1"},
        {"finishColorRed", "1"},
        {"finishColorGreen", "1"},
        {"finishColorBlue", "1"},
        {"finishColorAlpha", "0"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"textureFileName", "drop.png"},
    };
}

TEST(ParticleSystem, ABurstEmitsItsCountAndEveryParticleDiesAfterItsLife) {
    ParticleWorld world;
    gx::ParticleSystem* p = burst(40, 0.1f, 1.0f);
    p->setPosition(320, 480);
    world.scene->addChild(p);
    world.advance(0.1f);
    EXPECT_EQ(p->getParticleCount(), 40u);
    // The system stops being active once its burst is over, although its 40 particles are still
    // alive.
    EXPECT_FALSE(p->isActive());
    auto quads = world.particleQuads();
    ASSERT_EQ(quads.size(), 40u);
    for (const gx::DrawCommand* q : quads) {
        // A size of 10 centred on the emitter at (320, 480) gives the corner (315, 475).
        EXPECT_EQ(q->worldRect(), gx::Rect(315, 475, 10, 10));
        EXPECT_EQ(q->textureName, "stars.png");
    }
    // The last ones were born at 0.1 s: all alive at 0.9 s, none left at 1.15 s.
    world.advance(0.8f);
    EXPECT_EQ(p->getParticleCount(), 40u);
    world.advance(0.25f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_TRUE(world.particleQuads().empty());
    // Without auto-remove it stays, stopped, in its parent.
    EXPECT_EQ(p->getParent(), world.scene);
}

TEST(ParticleSystem, AutoRemoveTakesTheStoppedEmptySystemOutOfItsParent) {
    ParticleWorld world;
    // Kept for the process: the cached picture and the engine's programs.
    gx::TextureCache::getInstance()->addImage("stars.png");
    gx::ShaderCache::getInstance();
    // Taken after the lasting objects exist, so that only the system and what it owns can change
    // the count.
    long before = gx::Ref::liveCount();
    {
        // The block limits the pointer to the time the system is alive. The last particle is born
        // at 0.05 s and lives 0.5 s, so at 0.3 s the system must still be in the scene, and at 0.8
        // s it must be gone.
        gx::ParticleSystem* p = burst(10, 0.05f, 0.5f);
        p->setAutoRemoveOnFinish(true);
        world.scene->addChild(p);
        world.advance(0.3f);
        ASSERT_EQ(world.scene->getChildrenCount(), 1u) << "removed while particles were alive";
    }
    world.advance(0.5f);
    EXPECT_EQ(world.scene->getChildrenCount(), 0u);
    // The count is compared one frame after the removal, not in the frame where it happens.
    world.step();
    EXPECT_EQ(gx::Ref::liveCount(), before) << "the removed system was kept alive";
}

TEST(ParticleSystem, BurstCountIsExactWhateverTheFrameRate) {
    // The steps include one that does not divide the 0.1 s burst (0.007), one equal to it, and one
    // longer than it (0.25). In the last case the whole burst falls into the first step, and time
    // beyond its end must not emit more.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.007f, 0.1f, 0.25f}) {
        ParticleWorld world;
        gx::ParticleSystem* p = burst(300, 0.1f, 5.0f);
        world.scene->addChild(p);
        unsigned most = 0;
        for (float t = 0; t < 0.5f; t += dt) {
            world.step(dt);
            // The peak is kept as well as the final count, to catch a frame that emits too many
            // for a moment. With lives of 5 s nothing dies within the loop.
            most = std::max(most, p->getParticleCount());
        }
        EXPECT_EQ(p->getParticleCount(), 300u) << "dt " << dt;
        EXPECT_EQ(most, 300u) << "dt " << dt;
        EXPECT_FALSE(p->isActive()) << "dt " << dt;
    }
    // Half the burst time gives half the burst.
    ParticleWorld world;
    gx::ParticleSystem* p = burst(300, 0.1f, 5.0f);
    world.scene->addChild(p);
    world.advance(0.05f);
    // 300 particles in 0.1 s is 3000 per second, so 0.05 s gives 150.
    EXPECT_EQ(p->getParticleCount(), 150u);
    EXPECT_TRUE(p->isActive());
}

TEST(ParticleSystem, GravityModeMovesAlongTheAngleAndFalls) {
    ParticleWorld world;
    // The expected displacement is the velocity plus half the gravity, for one second. In the
    // third case, a speed of 30 at 180 degrees gives -30 across, and gravity of -50 gives -25
    // down.
    struct Case {
        float angle, speed;
        gx::Point gravity;
        gx::Point after1s; // displacement after one second
    } cases[] = {
        {0, 100, {0, 0}, {100, 0}},
        {90, 50, {0, 0}, {0, 50}},
        {180, 30, {0, -50}, {-30, -25}},
        {0, 0, {20, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        gx::ParticleSystem* p = burst(1, 0.01f, 10);
        p->setAngle(c.angle);
        p->setSpeed(c.speed);
        p->setGravity(c.gravity);
        // The emitter is left at its default position and the particles are grouped with it, so
        // the stored position can be compared directly with a displacement.
        p->setPositionType(gx::ParticleSystem::PositionType::Grouped);
        world.scene->addChild(p);
        world.advance(1.0f);
        ASSERT_EQ(p->getParticleCount(), 1u);
        gx::Point pos = p->getParticles()[0].pos;
        // A frame's worth of step error at most.
        float tolerance = 1.0f + c.gravity.length() / 60;
        // For a gravity of 50 the tolerance is 1 + 50 / 60, about 1.83.
        EXPECT_NEAR(pos.x, c.after1s.x, tolerance) << c.angle;
        EXPECT_NEAR(pos.y, c.after1s.y, tolerance) << c.angle;
        p->removeFromParent();
    }
}

TEST(ParticleSystem, PositionTypeSaysWhatEmittedParticlesFollow) {
    using PT = gx::ParticleSystem::PositionType;
    // The emitter moves from (100, 100) to (200, 100) inside its parent, and the parent moves up
    // by 50. A free particle takes neither move, a relative one takes only the parent's, and a
    // grouped one takes both, ending at (200, 150).
    struct Case {
        PT type;
        const char* what;
        gx::Point centre; // world, after the emitter and its parent moved
    } cases[] = {
        {PT::Free, "free: stays in the world", {100, 100}},
        {PT::Relative, "relative: follows the parent", {100, 150}},
        {PT::Grouped, "grouped: follows the emitter", {200, 150}},
    };
    for (const Case& c : cases) {
        ParticleWorld world;
        gx::Node* parent = gx::Node::create();
        world.scene->addChild(parent);
        gx::ParticleSystem* p = burst(1, 0.01f, 10);
        p->setPositionType(c.type);
        p->setPosition(100, 100);
        parent->addChild(p);
        // The particle has to be born before anything moves, because the position type only shows
        // in what happens to it afterwards.
        world.step();
        ASSERT_EQ(p->getParticleCount(), 1u) << c.what;
        p->setPosition(200, 100);
        parent->setPosition(0, 50);
        world.step();
        auto quads = world.particleQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        gx::Rect r = quads[0]->worldRect();
        EXPECT_NEAR(r.getMidX(), c.centre.x, 1e-3) << c.what;
        EXPECT_NEAR(r.getMidY(), c.centre.y, 1e-3) << c.what;
    }
}

TEST(ParticleSystem, ColourAndSizeGoFromStartToEndOverTheLife) {
    ParticleWorld world;
    gx::ParticleSystem* p = burst(1, 0.01f, 1.0f);
    p->setStartColor(gx::Color4F(1, 0, 0, 1));
    p->setEndColor(gx::Color4F(0, 0, 1, 0.5f));
    p->setStartSize(10);
    p->setEndSize(30);
    p->setStartSpin(0);
    p->setEndSpin(90);
    p->setOpacity(128);
    world.scene->addChild(p);
    world.advance(0.5f);
    auto quads = world.particleQuads();
    ASSERT_EQ(quads.size(), 1u);
    const gx::Color4B& c = quads[0]->quad.bl.color;
    // Halfway from red to blue, both channels are near 128. The margins here and below allow for
    // the particle's age not being exactly half its life.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 128, 3);
    // Alpha 0.75 at mid-life, times the node's half opacity.
    EXPECT_NEAR(c.a, 96, 3);
    const gx::ParticleSystem::Particle& part = p->getParticles()[0];
    // Halfway from 10 to 30 is 20, and halfway from 0 to 90 degrees is 45.
    EXPECT_NEAR(part.size, 20, 0.5);
    EXPECT_NEAR(part.rotation, 45, 2);
    // Turned 45 degrees: the corners stand out by half the diagonal.
    EXPECT_NEAR(quads[0]->worldRect().size.width, part.size * std::sqrt(2.0f), 0.01);
}

TEST(ParticleSystem, StopEndsEmissionAndResetStartsAfresh) {
    ParticleWorld world;
    gx::ParticleSystem* p = burst(100, gx::ParticleDefinition::kForever, 10);
    // Replaces the rate worked out by burst(), which divides by the duration and so has no useful
    // meaning for an endless system.
    p->setEmissionRate(60);
    world.scene->addChild(p);
    world.advance(0.5f);
    // 60 per second for half a second is 30. Lives of 10 s keep deaths out of these counts.
    EXPECT_EQ(p->getParticleCount(), 30u);
    p->stopSystem();
    world.advance(0.5f);
    EXPECT_EQ(p->getParticleCount(), 30u);
    EXPECT_FALSE(p->isActive());
    p->resetSystem();
    // The reset empties the system at once, before any further step, and also makes it emit again.
    EXPECT_EQ(p->getParticleCount(), 0u);
    world.advance(0.25f);
    EXPECT_EQ(p->getParticleCount(), 15u);
    EXPECT_TRUE(p->isActive());
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    ParticleWorld world;
    // Emits 20 particles with widely varied speed, angle and life, and returns where they are
    // after 0.5 s. The seed is set before the system joins the scene, thus before the first random
    // number is drawn for a particle. A life of 2 s with a variance of 1 leaves at least 1 s, so
    // none is lost before the positions are read.
    auto run = [&](uint32_t seed) {
        gx::ParticleSystem* p = burst(20, 0.05f, 2);
        p->setRandomSeed(seed);
        p->setSpeed(50);
        p->setSpeedVariance(40);
        p->setAngleVariance(180);
        p->setLifeVariance(1);
        world.scene->addChild(p);
        world.advance(0.5f);
        std::vector<gx::Point> out;
        for (const auto& part : p->getParticles())
            out.push_back(part.pos);
        // The positions are copied out first, since the system may not outlive its removal.
        p->removeFromParent();
        return out;
    };
    std::vector<gx::Point> a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    // A different seed must change the result; otherwise the equality above would also hold for a
    // system that ignored its seed.
    EXPECT_NE(a, c);
}

TEST(ParticleSystem, FromAFileWithItsValuesAndThePictureBesideIt) {
    ParticleWorld world;
    // With placeholders off, the texture checked below has to come from the written picture.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    // The picture lies in a subdirectory that is not itself on the search path, so its bare name
    // can only be resolved relative to the property list.
    std::string dir = world.writableDir() + "p_particle/";
    zrtest::writeSolidPng(dir, "drop.png", 16, 16);
    zrtest::writeText(dir + "waterbottom.plist", plist(waterfallEntries()));

    gx::ParticleSystem* p = gx::ParticleSystem::create(dir + "waterbottom.plist");
    ASSERT_NE(p, nullptr);
    const gx::ParticleDefinition& d = p->getDefinition();
    EXPECT_EQ(d.totalParticles, 120u);
    EXPECT_FLOAT_EQ(d.duration, 2.3f);
    EXPECT_FLOAT_EQ(d.life, 1.5f);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.25f);
    // The file has no rate of its own; 120 particles over a life of 1.5 s give 80 per second.
    EXPECT_FLOAT_EQ(d.emissionRate, 80); // count / life
    EXPECT_FLOAT_EQ(d.angle, 270);
    EXPECT_FLOAT_EQ(d.angleVariance, 15);
    EXPECT_EQ(d.mode, gx::ParticleDefinition::Mode::Gravity);
    EXPECT_EQ(d.gravity, gx::Point(0, -40));
    EXPECT_FLOAT_EQ(d.speed, 60);
    EXPECT_FLOAT_EQ(d.speedVariance, 20);
    EXPECT_FLOAT_EQ(d.radialAccel, -5);
    EXPECT_FLOAT_EQ(d.radialAccelVariance, 1);
    EXPECT_FLOAT_EQ(d.tangentialAccel, 3);
    EXPECT_FLOAT_EQ(d.tangentialAccelVariance, 2);
    EXPECT_EQ(d.positionVariance, gx::Point(40, 4));
    EXPECT_FLOAT_EQ(d.startSize, 24);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 6);
    EXPECT_FLOAT_EQ(d.endSize, 8);
    EXPECT_FLOAT_EQ(d.endSizeVariance, 2);
    EXPECT_FLOAT_EQ(d.startSpin, 10);
    EXPECT_FLOAT_EQ(d.startSpinVariance, 5);
    EXPECT_FLOAT_EQ(d.endSpin, 180);
    EXPECT_FLOAT_EQ(d.endSpinVariance, 30);
    EXPECT_EQ(d.startColor, gx::Color4F(0.2f, 0.5f, 1, 0.9f));
    EXPECT_EQ(d.startColorVariance, gx::Color4F(0.1f, 0, 0, 0.1f));
    EXPECT_EQ(d.endColor, gx::Color4F(1, 1, 1, 0));
    EXPECT_EQ(d.endColorVariance, gx::Color4F(0, 0, 0, 0));
    // The file's pair of blend numbers, 770 and 1, has to be recognised as additive.
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_EQ(p->getPosition(), gx::Point(160, 240));
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_FALSE(p->getTexture()->isPlaceholder());
    EXPECT_EQ(p->getTexture()->getContentSize(), gx::Size(16, 16));

    // It runs from the file's values: every particle inside the spread.
    p->setPosition(320, 480);
    world.scene->addChild(p);
    world.advance(0.5f);
    // 80 per second for 0.5 s is 40. The shortest life is 1.5 - 0.25 = 1.25 s, so none has died
    // yet.
    EXPECT_EQ(p->getParticleCount(), 40u);
    for (const gx::DrawCommand* q : world.particleQuads()) {
        EXPECT_EQ(q->blend, gx::BlendFunc::additive());
        // The name must end in drop.png, which is eight characters long; the directory before it
        // varies.
        EXPECT_EQ(q->textureName.find("drop.png"), q->textureName.size() - 8);
    }
}

TEST(ParticleSystem, RadiusModeFromAFileCirclesTheEmitter) {
    ParticleWorld world;
    // An angle variance of 180 spreads the particles over the whole circle. The minimum radius of
    // -1 must load as the same-as-start marker, which keeps them at radius 50 for life.
    zrtest::writeText(world.writableDir() + "ring.plist", plist({
                                                              {"maxParticles", "<integer>12</integer>"},
                                                              {"duration", "-1"},
                                                              {"particleLifespan", "4"},
                                                              {"emitterType", "<integer>1</integer>"},
                                                              {"angle", "0"},
                                                              {"angleVariance", "180"},
                                                              {"maxRadius", "50"},
                                                              {"minRadius", "-1"},
                                                              {"rotatePerSecond", "90"},
                                                              {"startParticleSize", "4"},
                                                              {"textureFileName", "stars.png"},
                                                          }));
    gx::ParticleSystem* p = gx::ParticleSystem::create("ring.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getEmitterMode(), gx::ParticleDefinition::Mode::Radius);
    EXPECT_FLOAT_EQ(p->getDefinition().startRadius, 50);
    EXPECT_FLOAT_EQ(p->getDefinition().endRadius, gx::ParticleDefinition::kSameAsStart);
    p->setPositionType(gx::ParticleSystem::PositionType::Grouped);
    world.scene->addChild(p);
    world.advance(2.0f);
    // 12 particles over a life of 4 s is 3 per second, so 2 s gives 6.
    ASSERT_EQ(p->getParticleCount(), 6u);
    for (const auto& part : p->getParticles())
        EXPECT_NEAR(part.pos.length(), 50, 1e-3);
    // Half a second later each has turned a further 45 degrees around it.
    p->stopSystem();
    // The two sets of positions are matched by index, which needs the same particles in both.
    // Stopping prevents births, and the oldest is at most 2.5 s into its 4 s life at the second
    // reading, so none dies either.
    std::vector<gx::Point> before;
    for (const auto& part : p->getParticles())
        before.push_back(part.pos);
    world.advance(0.5f);
    ASSERT_EQ(p->getParticleCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        gx::Point a = before[i], b = p->getParticles()[i].pos;
        // The arctangent of cross product over dot product gives the signed angle from a to b,
        // positive when anticlockwise. At 90 degrees per second, half a second makes 45 degrees,
        // or pi / 4.
        float turned = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
        EXPECT_NEAR(turned, 3.14159f / 4, 1e-3) << i;
    }
}

TEST(ParticleSystem, BadFilesGiveNoSystemAndALogLine) {
    ParticleWorld world;
    // Each case pairs a bad text with a word that must appear in the log, mostly the key at fault.
    // The value 1e40 is well-formed but too large for a float, while fast is written as a string
    // where a number is wanted.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not a dictionary", "<plist version=\"1.0\"><array/></plist>", "dictionary"},
        {"not a property list", "maxParticles = 3", "ring.plist"},
        {"not a number", plist({{"maxParticles", "<integer>5</integer>"}, {"speed", "fast"}}), "speed"},
        {"infinite", plist({{"maxParticles", "<integer>5</integer>"}, {"gravityy", "1e40"}}), "gravityy"},
        {"negative count", plist({{"maxParticles", "<integer>-4</integer>"}}), "maxParticles"},
        {"unknown emitter", plist({{"emitterType", "<integer>2</integer>"}}), "emitterType"},
        {"unknown blend", plist({{"blendFuncSource", "<integer>12345</integer>"}}), "blend"},
        {"picture outside", plist({{"textureFileName", "../../etc/passwd"}}), "textureFileName"},
        {"absolute picture", plist({{"textureFileName", "/tmp/x.png"}}), "textureFileName"},
        {"backslash picture", plist({{"textureFileName", "a\\b.png"}}), "textureFileName"},
        {"picture not a name", plist({{"textureFileName", "<integer>4</integer>"}}), "textureFileName"},
    };
    for (const Case& c : cases) {
        // One file name serves all the cases, so each load has to read the text afresh and not
        // reuse an earlier result.
        zrtest::writeText(world.writableDir() + "ring.plist", c.text);
        // Made anew in each round, so that a line logged for an earlier case cannot satisfy this
        // one.
        zrtest::LogCapture log;
        EXPECT_EQ(gx::ParticleSystem::create("ring.plist"), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    // The captures of the loop have ended by now, so this one holds only lines about the missing
    // file.
    zrtest::LogCapture log;
    EXPECT_EQ(gx::ParticleSystem::create("missing.plist"), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

TEST(ParticleSystem, AHugeCountIsCappedAndAMissingPictureDrawsNothing) {
    ParticleWorld world;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::writeText(world.writableDir() + "big.plist",
                      plist({{"maxParticles", "<integer>2000000000</integer>"},
                             {"particleLifespan", "1"},
                             {"textureFileName", "nowhere.png"}}));
    zrtest::LogCapture log;
    gx::ParticleSystem* p = gx::ParticleSystem::create("big.plist");
    ASSERT_NE(p, nullptr);
    // An excessive count is cut to the limit and the system is still made, unlike the negative
    // count above, which is refused.
    EXPECT_EQ(p->getTotalParticles(), gx::ParticleDefinition::kMaxParticles);
    // A picture that cannot be found leaves the system without a texture but does not make the
    // load fail; it still emits, and simply adds no quads.
    EXPECT_EQ(p->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    world.scene->addChild(p);
    world.advance(0.1f);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_TRUE(world.particleQuads().empty());
}

TEST(ParticleDefinition, PlainTextureNames) {
    // Accepted names are relative, with non-empty parts split by forward slashes, and may contain
    // spaces. Refused are empty names, a leading, doubled or trailing slash, the parts . and ..,
    // backslashes, colons and line breaks.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"fire.png", true},     {"fx/fire.png", true},  {"Comp 3_00013.png", true}, {"", false},
        {"../fire.png", false}, {"fx/../x.png", false}, {"/fire.png", false},       {"fx//x.png", false},
        {"fx/", false},         {"a\\b.png", false},    {"c:x.png", false},         {"./x.png", false},
        {"fire.png\nx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::ParticleDefinition::isPlainTextureName(c.name), c.plain) << c.name;
}

} // namespace
