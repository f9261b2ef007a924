#include "arena/PvPBoss_SelectAlly.h"

#include "SoundEffect.h"

#include "gx/ui/ControlButton.h"

PvPBoss_SelectAlly* PvPBoss_SelectAlly::create() {
    PvPBoss_SelectAlly* picker = MakeOpened(new PvPBoss_SelectAlly(), "PvPBoss_SelectAlly");
    if (picker && picker->GetBackButton())
        picker->GetBackButton()->addHandler(picker, GX_CONTROL(PvPBoss_SelectAlly::BackButton),
                                            gx::ControlEvent::TouchDown);
    return picker;
}

void PvPBoss_SelectAlly::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    removeFromParent();
}
