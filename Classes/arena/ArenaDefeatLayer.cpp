#include "arena/ArenaDefeatLayer.h"

#include "arena/ArenaVictoryLayer.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"

ArenaDefeatLayer* ArenaDefeatLayer::s_pShared = nullptr;

ArenaDefeatLayer* ArenaDefeatLayer::sharedArenaDefeatLayer() {
    if (s_pShared)
        return s_pShared;
    auto* layer = new ArenaDefeatLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    s_pShared = layer;
    if (g_pSoundBgm)
        g_pSoundBgm->StopBgm();
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(layer, 25);
    layer->makeAni();
    return layer;
}

ArenaDefeatLayer::~ArenaDefeatLayer() {
    if (s_pShared == this)
        s_pShared = nullptr;
}

void ArenaDefeatLayer::makeAni() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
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
