/*
 * Makes the common parts of the message boxes and animates their opening and closing. OpenBox and
 * CloseBox both go through StopBox first, so a new animation replaces the running one, and a close
 * callback still waiting is dropped with it.
 */
#include "ui/BoxParts.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/ui/ControlButton.h"

namespace ZRUI {

std::string CommonImage(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

gx::Node* MakeBackdrop(gx::Node* box) {
    gx::Node* node = Defaults::MakeNodeFrame(box, RVP::GetGameCenter(), 99);
    const gx::Size win = RVP::GetRatioWinSize();
    Defaults::MakeSprite(node, CommonImage("32x32_b").c_str(), gx::Rect(0, 0, win.width, win.height),
                         gx::Point(0, 0));
    return node;
}

gx::ControlButton* MakeBoxButton(gx::Node* parent, const char* image, const gx::Size& size, int textId,
                                 const gx::Point& position, int fontSize) {
    // Only the size of the text style is named; its other fields keep their defaults.
    return ZR_Default::MakeScale9CButton(parent, CommonImage(image).c_str(), size, textId, position,
                                         {.size = fontSize}, kBoxButtonPriority);
}

void PlayButtonSound() {
    SoundEffect::Player().PlaySE(0, false);
}

void StopBox(gx::Node* frame, gx::Node* outer) {
    if (frame)
        frame->stopAllActions();
    if (outer)
        outer->stopAllActions();
}

void OpenBox(gx::Node* frame, gx::Node* outer) {
    StopBox(frame, outer);
    if (frame) {
        // Set outright before the animation, so a box reopened halfway through closing starts
        // again from the closed scale.
        frame->setScale(kBoxClosedScale);
        frame->runAction(gx::EaseOut::create(gx::ScaleTo::create(kBoxAnimationTime, 1.0f), kBoxEaseRate));
    }
    if (outer) {
        outer->setOpacity(0);
        outer->runAction(gx::FadeIn::create(kBoxAnimationTime));
    }
}

// The shrink starts from the frame's current scale, so a box closed while opening doesn't jump.
// The callback is the second action of a sequence on the frame: it runs only after the 0.3 s
// shrink, needs both box and done, and depends on a frame being there to run it.
void CloseBox(gx::Node* frame, gx::Node* outer, gx::Ref* box, gx::CallFn done) {
    StopBox(frame, outer);
    if (frame) {
        gx::FiniteTimeAction* shrink =
            gx::EaseOut::create(gx::ScaleTo::create(kBoxAnimationTime, kBoxClosedScale), kBoxEaseRate);
        if (box && done)
            frame->runAction(gx::Sequence::createWithTwoActions(shrink, gx::CallFunc::create(box, done)));
        else
            frame->runAction(shrink);
    }
    if (outer)
        outer->runAction(gx::FadeOut::create(kBoxAnimationTime));
}

} // namespace ZRUI
