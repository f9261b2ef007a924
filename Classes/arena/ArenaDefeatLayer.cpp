/*
 * Plays the arena's defeat banner as a single shared layer. sharedArenaDefeatLayer returns the
 * live banner or makes one, records it in s_pShared and hands it to Present, while makeAni builds
 * the pictures and their timed fades. The destructor clears the shared pointer, so a later call
 * starts afresh.
 */
#include "arena/ArenaDefeatLayer.h"

#include "arena/ArenaVictoryLayer.h"

#include "ZRUTIL.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Sprite.h"

ArenaDefeatLayer* ArenaDefeatLayer::s_pShared = nullptr;

ArenaDefeatLayer* ArenaDefeatLayer::sharedArenaDefeatLayer() {
    if (s_pShared)
        return s_pShared;
    auto* layer = new ArenaDefeatLayer();
    // Known before it plays, so the banner is one even while it starts.
    s_pShared = layer;
    if (!Present(layer, kSound)) {
        // Forgotten again, so that the next call makes a new banner instead of returning one that
        // was not presented.
        s_pShared = nullptr;
        return nullptr;
    }
    return layer;
}

ArenaDefeatLayer::~ArenaDefeatLayer() {
    if (s_pShared == this)
        s_pShared = nullptr;
}

void ArenaDefeatLayer::makeAni() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // The veil holds for 2.2 s and is gone at 2.4 s, after the title, which ends at 0.2 + 0.4 +
    // 1.3 + 0.1 = 2.0 s.
    if (gx::LayerColor* veil = gx::LayerColor::create(gx::Color4B(0, 0, 0, 100))) {
        addChild(veil);
        veil->runAction(
            gx::Sequence::createWithTwoActions(gx::DelayTime::create(2.2f), gx::FadeOut::create(0.2f)));
    }
    gx::Node* group = gx::Node::create();
    group->setPosition(gx::Point(win.width / 2, win.height / 2));
    addChild(group);
    ArenaVictoryLayer::MakeBlackLine(group);
    gx::Sprite* title = gx::Sprite::create(ZRUTIL::GetResDir(12, "battle/arena/defeat"));
    if (!title)
        title = gx::Sprite::create();
    title->setOpacity(0);
    group->addChild(title);
    title->runAction(gx::Sequence::create({gx::DelayTime::create(0.2f), gx::FadeIn::create(0.4f),
                                           gx::DelayTime::create(1.3f), gx::FadeOut::create(0.1f)}));
}
