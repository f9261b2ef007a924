/*
 * Starts everything from Init: each door gets its own move sequence, and the layer runs one for
 * the sound and, if there is a call-back, one for the call-back and removal. These sequences do
 * not wait for one another, so their times have to be kept in step by hand. Door positions are
 * relative to the layer's own position, which SetCenter can set.
 */
#include "battle/CloseDoorsAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/CutInUtil.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

CloseDoorsAnim* CloseDoorsAnim::Create(gx::FiniteTimeAction* callBack) {
    return gx::initialised(new CloseDoorsAnim(), &CloseDoorsAnim::Init, callBack);
}

bool CloseDoorsAnim::Init(gx::FiniteTimeAction* callBack) {
    if (!gx::Layer::init())
        return false;
    // Loaded ahead, so that playing it 0.3 s later need not wait for the file.
    if (g_pSoundEffect)
        g_pSoundEffect->PreloadEffect(kSound);
    const char* names[2] = {"door1", "door2"};
    const float sides[2] = {-1, 1};
    gx::Sprite** doors[2] = {&m_pLeftDoor, &m_pRightDoor};
    for (int i = 0; i < 2; ++i) {
        gx::Sprite* door = CutInUtil::Picture(ZRUTIL::GetResDir(11, names[i]));
        *doors[i] = door;
        // A door without a picture stays null; the other door and the timers still run.
        if (!door)
            continue;
        // The sign mirrors one set of numbers: the left door goes from -495 to -175, back to -195
        // and again to -175. It rests at 0.7 s, 0.1 s before the call-back.
        const float s = sides[i];
        door->setScaleY(1.01f);
        door->setPosition(s * kOpenX, 0);
        addChild(door);
        door->runAction(gx::Sequence::create({
            gx::EaseIn::create(gx::MoveTo::create(0.5f, gx::Point(s * kClosedX, 0)), 3),
            gx::MoveTo::create(0.1f, gx::Point(s * kBounceX, 0)),
            gx::MoveTo::create(0.1f, gx::Point(s * kClosedX, 0)),
        }));
    }
    // Starts 0.2 s before the doors first reach their closed position.
    runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.3f), gx::CallFunc::create(this, GX_CALL(CloseDoorsAnim::PlayDoorSound))}));
    if (callBack)
        runAction(
            gx::Sequence::create({gx::DelayTime::create(kCallBackTime), callBack, gx::RemoveSelf::create()}));
    setTouchEnabled(true);
    return true;
}

void CloseDoorsAnim::SetCenter() {
    gx::Director* director = gx::Director::getInstance();
    const gx::Size size = director->getVisibleSize();
    const gx::Point origin = director->getVisibleOrigin();
    // The visible window need not begin at (0, 0), so its origin is added; 640 x 960 at (0, 0)
    // gives (320, 480).
    setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
}

void CloseDoorsAnim::PlayDoorSound() {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
}

void CloseDoorsAnim::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}

bool CloseDoorsAnim::onTouchBegan(gx::Touch*) {
    return true;
}
