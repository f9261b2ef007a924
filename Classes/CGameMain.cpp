#include "CGameMain.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "gsLogo.h"
#include "network/ZRNetwork.h"
#include "network/ZRPatch.h"
#include "network/ZRRequestAPI.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"

#include "gx/scene/Director.h"

#include <cstdlib>
#include <ctime>

namespace {
std::string textOfId(int id) {
    return g_pDataDB ? g_pDataDB->GetTextFromID(id) : std::string();
}
long serverNow() {
    return ZRGameData::GetInst()->m_GlobalTimer.NowTime();
}
} // namespace

CGameMain::~CGameMain() {
    gameRelease();
}

void CGameMain::gameCreate() {
    srand48(time(nullptr));

    g_pSoundBgm = new SoundBgm();
    g_pSoundBgm->InitSoundBgm();
    g_pSoundBgm->Preload(0);
    g_pSoundEffect = new SoundEffect();
    SoundEffect::InitCommonSE();

    ZRUTIL::FS_InitZRPath();
    // The host may have loaded them and pointed them at its server already.
    if (!g_FacebookSettings.m_bLoaded)
        g_FacebookSettings.Load();
    ZRUTIL::FS_InitDatabase();
    ZRUTIL::SetTimeSources(serverNow, textOfId);
    // Purchases whose report got no reply in an earlier run.
    ZRGameData::GetInst()->ResendPendingPayments();

    ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSPicDir);
    ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSAppPicDir);
    // Left-overs of an interrupted patch.
    ZRUTIL::FS_DeleteDirectory(ZRUTIL::g_sDownloadDir);

    g_pAPICall = ZRRequestAPI::Create();
    g_pAPICall->retain();

    gx::Director::getInstance()->runWithScene(gsLogo::scene());
}

void CGameMain::gameRelease() {
    // Its picture workers write into the data folder.
    FacebookInterface::Reset();
    if (g_pGameData)
        ZRGameData::Release();
    ZRUTIL::SetTimeSources(nullptr, nullptr);
    // Its worker writes the patch table: it goes before the databases close.
    ZRPatch::Destroy();
    ZRUTIL::FS_DeInitDatabase();
    if (g_pAPICall) {
        g_pAPICall->release();
        g_pAPICall = nullptr;
    }
    ZRNetwork::cleanupShared();
    delete g_pSoundBgm;
    g_pSoundBgm = nullptr;
    if (g_pSoundEffect) {
        g_pSoundEffect->release();
        g_pSoundEffect = nullptr;
    }
}
