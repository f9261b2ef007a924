/*
 * Builds a one-shot particle burst and arranges its end. The factory runs the init, which sets up
 * the base system for the count first, then fixes motion, size and colours, and last queues a
 * delay followed by self-removal. A later setColor swaps only the start colour and its variance;
 * motion, size and end colour stay as the init left them.
 */
#include "ui/ParticleFirework.h"

#include "ZRUTIL.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/texture/TextureCache.h"

ParticleFirework* ParticleFirework::createWithTotalParticles(unsigned count) {
    return gx::initialised(new ParticleFirework(), &ParticleFirework::initWithTotalParticles, count);
}

bool ParticleFirework::initWithTotalParticles(unsigned count) {
    if (!gx::ParticleSystem::initWithTotalParticles(count))
        return false;
    setDuration(kBurst);
    setEmitterMode(Mode::Gravity);
    setGravity(gx::Point(0, -50));
    setSpeed(70);
    setSpeedVariance(50);
    setRadialAccel(-10);
    setRadialAccelVariance(0);
    setTangentialAccel(0);
    setTangentialAccelVariance(0);
    setAngle(90);
    setAngleVariance(360);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setPosition(gx::Point(win.width / 2, win.height / 2));
    setPositionVariance(gx::Point(0, 0));
    setLife(2.0f);
    setLifeVariance(1.0f);
    setStartSize(20);
    setStartSizeVariance(10);
    setEndSize(gx::ParticleDefinition::kSameAsStart);
    // Spreads the whole count over the burst: 50 particles give 50 / 0.1 = 500 a second, which
    // over 0.1 s emits the 50.
    setEmissionRate(static_cast<float>(count) / kBurst);
    setStartColor(gx::Color4F(0.9f, 0.9f, 0.3f, 1.0f));
    setStartColorVariance(gx::Color4F(0.4f, 0.4f, 0.3f, 0));
    // Under additive blending black adds nothing, so a star fades from sight although its alpha
    // stays 1.
    setEndColor(gx::Color4F(0, 0, 0, 1.0f));
    setEndColorVariance(gx::Color4F(0, 0, 0, 0));
    const std::string stars = ZRUTIL::GetResDir(0, "p_battle/common/stars.png");
    setTexture(gx::TextureCache::getInstance()->addImage(stars));
    setBlendAdditive(true);
    // The delay grows with the count: 50 particles wait 50 x 0.1 = 5 s before the removal.
    runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(static_cast<float>(count) * kBurst),
                                                 gx::RemoveSelf::create(true)));
    return true;
}

void ParticleFirework::setColor(int preset) {
    switch (preset) {
    case COLOR_GREEN:
        setStartColor(gx::Color4F(0.3f, 0.9f, 0.3f, 1.0f));
        setStartColorVariance(gx::Color4F(0.3f, 0.4f, 0.3f, 0));
        break;
    case COLOR_BLUE:
        setStartColor(gx::Color4F(0.3f, 0.3f, 0.9f, 1.0f));
        setStartColorVariance(gx::Color4F(0.3f, 0.3f, 0.4f, 0));
        break;
    case COLOR_RED:
        setStartColor(gx::Color4F(0.9f, 0.3f, 0.3f, 1.0f));
        setStartColorVariance(gx::Color4F(0.4f, 0.3f, 0.3f, 0));
        break;
    default:
        break;
    }
}
