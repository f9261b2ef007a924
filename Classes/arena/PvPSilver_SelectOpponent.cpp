#include "arena/PvPSilver_SelectOpponent.h"

#include "SoundEffect.h"

#include "gx/ui/ControlButton.h"

PvPSilver_SelectOpponent* PvPSilver_SelectOpponent::create() {
    PvPSilver_SelectOpponent* list = MakeOpened(new PvPSilver_SelectOpponent(), "PvPSilver_SelectOpponent");
    if (list && list->GetBackButton())
        list->GetBackButton()->addHandler(list, GX_CONTROL(PvPSilver_SelectOpponent::BackButton),
                                          gx::ControlEvent::TouchDown);
    return list;
}

void PvPSilver_SelectOpponent::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    removeFromParent();
}
