#include "platform/FacebookInterface.h"

#include "data/ZRGameData.h"
#include "gsMainMenu.h"
#include "platform/ZRFacebookInviteListener.h"
#include "platform/ZRPlatform.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

gx::Ref* FacebookInterface::s_sender = nullptr;
FacebookInterface* FacebookInterface::s_facebookInterface = nullptr;
int FacebookInterface::s_LoginType = 0;
std::string FacebookInterface::s_accessToken;
std::string FacebookInterface::s_facebookID;

namespace {

constexpr const char* kKeyPrefix = "fbook.";

// The title of the running scene, which the login hands back to.
gsMainMenu* RunningTitle() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<gsMainMenu*>(scene->getChildByTag(1)) : nullptr;
}

} // namespace

void FacebookInterface::sendInviteResponse(int) {
    auto* list = dynamic_cast<ZRFacebookInviteListener*>(s_sender);
    if (!list)
        return;
    // The report may close the list; it stays alive until the call returns.
    gx::RefGuard keep(s_sender);
    list->RequestKaKaoInviteSet();
}

void FacebookInterface::Checklogin(int type, const char* permissions, gx::Ref* sender) {
    s_LoginType = type;
    ZRGameData::GetInst()->CreateWatingLayer(nullptr);
    s_sender = sender;
    if (!s_facebookInterface)
        s_facebookInterface = new FacebookInterface();
    ZRPlatform::Get()->login(0, permissions ? permissions : "");
    gx::Director::getInstance()->getScheduler()->schedule(
        GX_TIMER(FacebookInterface::FacebookStatusCheckSchedule), s_facebookInterface, kStatusPoll, false);
}

void FacebookInterface::FacebookStatusCheckSchedule(float) {
    std::string status;
    const bool answered = ZRPlatform::Get()->getStatus(1, status);
    const bool opened = status == "OPENED" || status == "OPENED_TOKEN_UPDATED";
    if (answered && !opened && status != "CLOSED_LOGIN_FAILED")
        return; // still logging in
    gx::Director::getInstance()->getScheduler()->unschedule(
        GX_TIMER(FacebookInterface::FacebookStatusCheckSchedule), this);
    if (!opened) {
        LoginFailed();
        return;
    }
    s_accessToken.clear();
    ZRPlatform::Get()->getAccessToken(0, s_accessToken);
    const std::string& key = ZRGameData::GetInst()->m_UserLocal.user_udid;
    if (key.rfind(kKeyPrefix, 0) != 0 || key.size() == std::string(kKeyPrefix).size()) {
        gx::log("FacebookInterface: logged in, but no Facebook account is stored on this device");
        LoginFailed();
        return;
    }
    s_facebookID = key.substr(std::string(kKeyPrefix).size());
    ZRGameData::GetInst()->RemoveWatingLayer();
    if (gsMainMenu* title = RunningTitle())
        title->startGame(title);
}

void FacebookInterface::LoginFailed() {
    ZRGameData::GetInst()->RemoveWatingLayer();
    if (gsMainMenu* title = RunningTitle())
        title->EnableStartBtn(true);
}
