/*
 * Shows the victory banner, of which one at a time is shared: a request while it exists returns
 * the same layer, and the destructor makes room for the next. makeAni places the pictures in a
 * group at the middle of the window and gives each its own timed sequence, so they stay in step
 * only through their durations. The fireworks are a separate node that adds a particle burst
 * whenever its sequence calls it.
 */
#include "arena/ArenaVictoryLayer.h"

#include "ZRUTIL.h"
#include "ZR_Random.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Sprite.h"

#include <ctime>

ArenaVictoryLayer* ArenaVictoryLayer::s_pShared = nullptr;

namespace {

// The fireworks' own draws: the battle's stream is never touched.
ZR_Random::Stream& FireworkStream() {
    // Seeded once, on the first draw; later banners continue the same stream.
    static ZR_Random::Stream stream(static_cast<long>(std::time(nullptr)) ^ 0x5A5A);
    return stream;
}

int Draw(int a, int n) {
    return ZR_Random::Range(FireworkStream(), a, n);
}

// A picture that can't be loaded becomes an empty sprite, so callers can run actions on the result
// without a null check.
gx::Sprite* Picture(gx::Node* parent, const std::string& file, const gx::Point& at) {
    gx::Sprite* sprite = gx::Sprite::create(file);
    if (!sprite)
        sprite = gx::Sprite::create();
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

class Fireworks : public gx::Node {
public:
    static Fireworks* create() {
        auto* f = new Fireworks();
        f->init();
        f->autorelease();
        return f;
    }
    void Burst() {
        gx::ParticleSystem* burst = gx::ParticleSystem::create(ZRUTIL::GetResDir(26, "card back particle"));
        if (!burst)
            return;
        burst->setSpeedVariance(static_cast<float>(Draw(100, 100)));
        burst->setStartSizeVariance(static_cast<float>(Draw(30, 50)));
        // Taking off half the span centres the bursts on the group's origin: a horizontal draw of
        // 0 becomes -220 and one of 220 becomes 0.
        burst->setPosition(
            gx::Point(static_cast<float>(Draw(0, 440) - 220), static_cast<float>(Draw(0, 760) - 380)));
        addChild(burst);
    }
};

} // namespace

ArenaVictoryLayer* ArenaVictoryLayer::sharedArenaVictoryLayer() {
    if (s_pShared)
        return s_pShared;
    auto* layer = new ArenaVictoryLayer();
    // Known before it plays, so the banner is one even while it starts.
    s_pShared = layer;
    // A failed start must clear the pointer, or later calls would return a layer that isn't
    // showing. Callers have to expect null.
    if (!Present(layer, kSound)) {
        s_pShared = nullptr;
        return nullptr;
    }
    return layer;
}

ArenaVictoryLayer::~ArenaVictoryLayer() {
    if (s_pShared == this)
        s_pShared = nullptr;
}

gx::Node* ArenaVictoryLayer::MakeBlackLine(gx::Node* group) {
    gx::Sprite* line = Picture(group, "p_battle/arena/blackline.png", gx::Point(1218, 0));
    line->runAction(
        gx::Sequence::create({gx::MoveTo::create(0.2f, gx::Point(0, 0)), gx::DelayTime::create(1.8f),
                              gx::MoveTo::create(0.12f, gx::Point(-1218, 0))}));
    return line;
}

void ArenaVictoryLayer::makeAni() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    gx::Node* group = gx::Node::create();
    group->setPosition(gx::Point(win.width / 2, win.height / 2));
    addChild(group);
    Fireworks* fireworks = Fireworks::create();
    group->addChild(fireworks, -1);
    std::vector<gx::FiniteTimeAction*> bursts;
    // The pause comes only between bursts, so they fire at 0, 0.5 and 1.0 seconds.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            bursts.push_back(gx::DelayTime::create(0.5f));
        bursts.push_back(gx::CallFunc::create(fireworks, static_cast<gx::CallFn>(&Fireworks::Burst)));
    }
    fireworks->runAction(gx::Sequence::create(bursts));
    // The line arrives at 0.2 s, rests until 2.0 s and is gone at 2.12 s. It is the last to leave,
    // as the light and the title below both end at 1.8 s; a changed duration has to be matched in
    // the others.
    gx::Sprite* line = Picture(group, "p_battle/arena/blackline.png", gx::Point(1218, 0));
    line->runAction(
        gx::Sequence::create({gx::MoveTo::create(0.2f, gx::Point(0, 0)), gx::DelayTime::create(1.8f),
                              gx::MoveTo::create(0.12f, gx::Point(-1218, 0))}));
    gx::Sprite* light = Picture(group, "p_battle/arena/light.png", gx::Point(-2847, 30));
    light->setScale(0.5f);
    light->runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.3f), gx::MoveTo::create(0.5f, gx::Point(200, 30)),
         gx::MoveTo::create(0.8f, gx::Point(280, 30)), gx::MoveTo::create(0.2f, gx::Point(2847, 30))}));
    gx::Sprite* title = Picture(group, ZRUTIL::GetResDir(12, "battle/arena/victory"), gx::Point(-640, 0));
    title->runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.2f), gx::MoveTo::create(0.1f, gx::Point(0, 0)),
         gx::MoveTo::create(1.3f, gx::Point(15, 0)), gx::MoveTo::create(0.2f, gx::Point(648, 0))}));
    gx::Sprite* shine = gx::Sprite::create("p_battle/arena/victory2.png");
    if (!shine)
        shine = gx::Sprite::create();
    shine->setPosition(gx::Point(title->getContentSize().width / 2, title->getContentSize().height / 2));
    // As a child of the title the shine travels with it, and it fades out between 0.6 and 1.0
    // seconds.
    title->addChild(shine);
    shine->runAction(
        gx::Sequence::createWithTwoActions(gx::DelayTime::create(0.6f), gx::FadeOut::create(0.4f)));
}
