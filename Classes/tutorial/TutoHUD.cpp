/*
 * Turns one flag into the argument each hub bar takes: a bool for the top bar, an all-or-none
 * constant for the other two.
 */
#include "tutorial/TutoHUD.h"

#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"

namespace TutoHUD {

void Enable(bool enable) {
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(enable);
    if (g_pObjTimeBarTown)
        g_pObjTimeBarTown->SetEnableBtn(enable ? ETOWN_TOP_ALL : ETOWN_TOP_NONE);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(enable ? EOBJ_BUTTON5_ALL : EOBJ_BUTTON5_NONE);
}

} // namespace TutoHUD
