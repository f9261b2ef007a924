// The end of the first-run tutorial (a tap at step 146): the end request,
// sent once; the login again; the settings row, cards and treasures; then
// the hub is the player's.

#include "tutorial/layerTutoMgr.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoIntroNPC.h"

#include "gx/core/Log.h"
#include "gx/texture/TextureCache.h"

namespace {

constexpr int kTutorDone = 6;

} // namespace

void layerTutoMgr::EndTutorial() {
    if (m_bEndAccepted) {
        FinishTutorial();
        return;
    }
    ReceiveTutoEnd();
}

bool layerTutoMgr::ReceiveTutoEnd() {
    if (IsRequesting() || m_bEndAccepted)
        return false;
    ZRFormBody body;
    body.add("fm_playerkey", ZRGameData::GetInst()->m_UserLocal.user_udid);
    if (SendRequest(kTutorialEndPath, body, GX_CALLO(layerTutoMgr::finish_ReceiveTutoEnd)))
        return true;
    // The busy box is up: the next tap tries again.
    if (layerTutoIntroNPC* guide = GetGuide())
        guide->RetryButton();
    return false;
}

void layerTutoMgr::finish_ReceiveTutoEnd(gx::Ref* sender) {
    // Only a result of exactly 1 ends the tutorial; a refusal or silence has
    // shown its box, and the next tap tries again.
    if (!TakeReply(sender, EREPLY_RESULT_ONE)) {
        if (layerTutoIntroNPC* guide = GetGuide())
            guide->RetryButton();
        return;
    }
    m_bEndAccepted = true;
    FinishTutorial();
}

void layerTutoMgr::FinishTutorial() {
    gx::RefGuard keep(this);
    ZRGameData* data = ZRGameData::GetInst();
    if (!data->Receive_Login()) {
        // The next tap logs in again; the end is not sent again.
        if (layerTutoIntroNPC* guide = GetGuide())
            guide->RetryButton();
        return;
    }
    data->m_UserLocal.user_tutor = kTutorDone;
    if (!g_pUserDB || !g_pUserDB->UpdateUser(data->m_UserLocal))
        gx::log("layerTutoMgr: the settings row was not written");
    data->Receive_MyCards();
    data->Receive_MyThings();
    data->OptimaizeTeam();
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateAll();
    EnableObjGUI(true);
    ZRTutorialMgr::Destroy();
    FreeAllLayer();
    removeFromParent();
    if (g_pLayerTutoMgr == this)
        g_pLayerTutoMgr = nullptr;
    if (gsSelectOffice* hub = g_pSelectOffice) {
        hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        hub->CheckAttendanceAndNotice();
    }
    gx::TextureCache::getInstance()->removeUnusedTextures();
}
