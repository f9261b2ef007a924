/*
 * Shows that a battle is lost and passes the player on to the continue screen. Creating the layer
 * already builds the pictures and the button, stops the music and plays the sound and a voice, so
 * it should be created only when it is to be shown at once. Its position follows in onEnter. The
 * button leads to CloseButtonUp, which puts a RetryLayer on the running scene before this layer
 * goes.
 */
#include "story/DefeatLayer.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "battle/CutInUtil.h"
#include "story/RetryLayer.h"
#include "story/StoryScreenPlace.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

DefeatLayer* DefeatLayer::create() {
    return gx::initialised(new DefeatLayer());
}

bool DefeatLayer::init() {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    Init_Controls();
    SoundBgm::Player().StopBgm();
    SoundEffect::Player().PlaySE(kSound, false);
    PlayRandomVoice();
    setTouchEnabled(true);
    return true;
}

void DefeatLayer::onEnter() {
    gx::Layer::onEnter();
    StoryScreenPlace::AtWindowCentre(this);
}

// Claims the touch by returning true, whatever its position.
bool DefeatLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void DefeatLayer::Init_Controls() {
    CutInUtil::Stretched(this, 11, "black", 640, 960, gx::Point());
    if (gx::Sprite* fallen = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/lose/boss_033.png"))) {
        fallen->setPosition(0, 80);
        addChild(fallen);
    }
    const char* frames = "animation/battle_lose/battle_lose_%02d";
    if (gx::Animate* animate = CutInUtil::Frames(12, frames, 1, 16, 1.0f / 12)) {
        if (gx::Sprite* sprite =
                CutInUtil::Picture(ZRUTIL::GetResDir(12, "animation/battle_lose/battle_lose_01"))) {
            sprite->setPosition(0, 100);
            sprite->setVisible(false);
            addChild(sprite);
            // The sprite stays hidden for half a second, then appears as the animation begins;
            // sixteen frames of 1/12 s take about 1.3 s.
            sprite->runAction(
                gx::Sequence::create({gx::DelayTime::create(0.5f), gx::Show::create(), animate}));
        }
    }
    m_pCloseButton = ZR_Default::MakeScale9CButton(this, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                   gx::Size(230, 94), 0, gx::Point(0, -400), ZRTextStyle{});
    if (m_pCloseButton) {
        m_pCloseButton->setName("btn.defeat.close");
        // Bound to TouchDown, so the screen closes on the press, not on the release.
        m_pCloseButton->addHandler(this, GX_CONTROL(DefeatLayer::CloseButtonUp), gx::ControlEvent::TouchDown);
    }
    Defaults::MakeLabelTTF(this, kTextClose, ZRTextStyle{}, gx::Point(-1, -397), 1);
}

void DefeatLayer::PlayRandomVoice() {
    SoundEffect::Player().PlayVoice(ZR_Random::Range(kFirstVoice, kVoiceSpread));
}

void DefeatLayer::CloseButtonUp(gx::Ref*, unsigned) {
    if (m_bClosed)
        return;
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    RetryLayer* retry = RetryLayer::create();
    // Leaves m_bClosed false, so this screen stays and the button can be pressed again.
    if (!scene || !retry) {
        gx::log("DefeatLayer: the continue screen cannot be made");
        return;
    }
    m_bClosed = true;
    scene->addChild(retry, RetryLayer::kSceneZ);
    // Must stay last: the removal can free this layer, so no member may be used after it.
    removeFromParentAndCleanup(true);
}
