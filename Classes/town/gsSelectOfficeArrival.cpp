// gsSelectOffice: the arrival sequence. The attendance popup, then the top
// notice (once per run), then the lobby banner or the town-event request;
// the bars stay locked until the last of these ends. Timed steps run as
// delays on the action frame, so they die with the hub.

#include "town/gsSelectOffice.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/layerCheckAttendance.h"
#include "town/layerEventOneTimePopup.h"
#include "town/layerTopNotification.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"
#include "ui/ZR_Actions.h"
#include "ui/layerLoopNetworkTownEvent.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

namespace {

// A notice text shorter than this is no notice.
constexpr size_t kMinNoticeBytes = 2;

bool NoticeWanted() {
    return layerTopNotification::s_NotiText.size() >= kMinNoticeBytes;
}

} // namespace

void gsSelectOffice::LockHUD() {
    if (m_pObjInfoUser)
        m_pObjInfoUser->EnableTopBtn(false);
    if (m_pObjMainButton5)
        m_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
}

void gsSelectOffice::UnlockHUD() {
    if (m_pObjInfoUser)
        m_pObjInfoUser->EnableTopBtn(true);
    if (m_pObjMainButton5)
        m_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

bool gsSelectOffice::HomeBannerWanted() {
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_pPopupInfo && data->m_pPopupInfo->home_pop;
}

void gsSelectOffice::ShowLobbyBanner() {
    if (layerEventOneTimePopup* banner = layerEventOneTimePopup::sharedlayerEventOneTimePopup())
        banner->Init(EEVENT_ONETIME_POPUP_LOBBY, this);
}

void gsSelectOffice::CheckAttendanceAndNotice() {
    ZRGameData* data = ZRGameData::GetInst();
    if (!data->m_vecRewardTable.empty()) {
        gx::log("gsSelectOffice: attendance rewards pending");
        // Friends' pictures are fetched afresh; an unset folder is no folder to clear.
        if (!ZRUTIL::g_sSNSPicDir.empty()) {
            ZRUTIL::FS_DeleteDirectory(ZRUTIL::g_sSNSPicDir);
            ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSPicDir);
        }
        LockHUD();
        ZR_Actions::DelayTime(m_pActionFrame, kAttendanceDelay, this, GX_CALL(gsSelectOffice::EndTimeAction));
        if (g_pObjTimeBarTown)
            g_pObjTimeBarTown->SetEnableBtn(ETOWN_TOP_NONE);
        return;
    }
    if (!s_bOpenTopNotice) {
        gx::log("gsSelectOffice: top notice step");
        LockHUD();
        ZR_Actions::DelayTime(m_pActionFrame, kNoticeDelay, this,
                              GX_CALL(gsSelectOffice::EndTimeActionNotice));
        s_bOpenTopNotice = true;
        return;
    }
    if (HomeBannerWanted() && !layerEventOneTimePopup::m_bIsLobbyOpened) {
        gx::log("gsSelectOffice: lobby banner");
        ShowLobbyBanner();
    }
}

void gsSelectOffice::EndTimeAction() {
    gx::log("gsSelectOffice: attendance popup");
    if (m_pCheckAttendance)
        return;
    m_pCheckAttendance = layerCheckAttendance::create();
    if (m_pCheckAttendance) {
        addChild(m_pCheckAttendance, kAttendanceZOrder);
        return;
    }
    // Without its popup the sequence must still end, or the bars stay locked.
    FreeLayerCheckAttendance();
}

void gsSelectOffice::EndTimeActionNotice() {
    if (NoticeWanted())
        CreateTopNotice();
    else
        FreeLayerTopNotice();
}

void gsSelectOffice::CreateTopNotice() {
    gx::log("gsSelectOffice: top notice");
    if (m_pTopNotification)
        return;
    m_pTopNotification = layerTopNotification::create();
    if (m_pTopNotification)
        addChild(m_pTopNotification, kTopNoticeZOrder);
    else
        FreeLayerTopNotice();
}

void gsSelectOffice::FreeLayerTopNotice() {
    if (m_pTopNotification) {
        m_pTopNotification->removeFromParent();
        m_pTopNotification = nullptr;
    }
    ZR_Actions::DelayTime(m_pActionFrame, kTownEventDelay, this, GX_CALL(gsSelectOffice::RequestTownEvent));
}

void gsSelectOffice::RequestTownEvent() {
    if (HomeBannerWanted()) {
        if (!layerEventOneTimePopup::m_bIsLobbyOpened) {
            gx::log("gsSelectOffice: lobby banner");
            ShowLobbyBanner();
        } else {
            // Nothing else would unlock the bars.
            UnlockHUD();
        }
        return;
    }
    gx::log("gsSelectOffice: town events");
    layerLoopNetworkTownEvent* request = layerLoopNetworkTownEvent::create();
    if (!request) {
        UnlockHUD();
        return;
    }
    // On the hub's own scene, which is the running one unless a fade to it
    // is still under way.
    gx::Node* scene = getParent() ? getParent() : gx::Director::getInstance()->getRunningScene();
    if (scene)
        scene->addChild(request);
    request->SendTownEvent();
}

void gsSelectOffice::FreeLayerCheckAttendance() {
    if (m_pCheckAttendance) {
        m_pCheckAttendance->removeFromParent();
        m_pCheckAttendance = nullptr;
    }
    ZRGameData* data = ZRGameData::GetInst();
    data->m_vecRewardTable.clear();
    data->m_vecReward.clear();
    if (s_bOpenTopNotice) {
        if (HomeBannerWanted() && !layerEventOneTimePopup::m_bIsLobbyOpened)
            ShowLobbyBanner();
        else
            UnlockHUD();
        return;
    }
    s_bOpenTopNotice = true;
    if (NoticeWanted())
        CreateTopNotice();
    else
        FreeLayerTopNotice();
}
