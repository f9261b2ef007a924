/*
 * Switches the hub's bottom and top bars on or off together through their global pointers,
 * skipping a bar whose pointer is null.
 */
#include "arena/ArenaHubBars.h"

#include "town/objInfoUser.h"
#include "town/objMainButton5.h"

namespace ArenaHubBars {

void Enable(bool on) {
    if (g_pObjMainButton5) {
        g_pObjMainButton5->SetEnableBtn(on ? EOBJ_BUTTON5_ALL : EOBJ_BUTTON5_NONE);
        g_pObjMainButton5->EnableAction(on);
    }
    if (g_pObjInfoUser) {
        g_pObjInfoUser->EnableTopBtn(on);
        g_pObjInfoUser->EnableAction(on);
    }
}

} // namespace ArenaHubBars
