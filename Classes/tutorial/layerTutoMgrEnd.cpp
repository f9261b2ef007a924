// The end of the first-run tutorial (a tap at step 146): the end request,
// sent once; the login again; the settings row, cards and treasures; then
// the hub is the player's.

#include "tutorial/layerTutoMgr.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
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
    if (m_bEndSending || m_bEndAccepted)
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    ZRFormBody body;
    body.add("fm_playerkey", data->m_UserLocal.user_udid);
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(layerTutoMgr::finish_ReceiveTutoEnd),
                                        g_strDomain + kTutorialEndPath, body.c_str()) == -1) {
        data->RequestRetryMsg();
        if (layerTutoIntroNPC* guide = GetGuide())
            guide->RetryButton();
        return false;
    }
    m_bEndSending = true;
    data->CreateWatingLayer(nullptr);
    return true;
}

void layerTutoMgr::finish_ReceiveTutoEnd(gx::Ref* sender) {
    m_bEndSending = false;
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    int result = 0;
    const bool replied = request && request->m_nStatus == ENETWORK_OK && request->m_pJSON &&
                         ZRJsonField::Int(request->m_pJSON, "result", result);
    if (replied && result == 1) {
        m_bEndAccepted = true;
        FinishTutorial();
        return;
    }
    if (!replied) {
        data->RequestErrorRetryMsg();
    } else {
        gx::log("%s: return:%d", "ReceiveTutoEnd", result);
        data->RequestErrorData(result);
    }
    // The next tap tries again.
    if (layerTutoIntroNPC* guide = GetGuide())
        guide->RetryButton();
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
