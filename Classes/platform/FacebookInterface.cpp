// FacebookInterface: the class-wide state, the requests, the login and the
// account change, member joining and the retry. The picture cache is in
// FacebookInterfacePictures.cpp.

#include "platform/FacebookInterface.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"
#include "gsMainMenu.h"
#include "network/ZRFormBody.h"
#include "network/ZRImageDown.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "platform/FacebookGraph.h"
#include "platform/ZRFacebookInviteListener.h"
#include "platform/ZRFacebookSettings.h"
#include "platform/ZRPlatform.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/net/HttpClient.h"
#include "gx/net/HttpRequest.h"
#include "gx/net/HttpResponse.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlEvent.h"

#include <cjson/cJSON.h>

// Made by the first Instance() call; Reset clears the state around it but keeps the object.
FacebookInterface* FacebookInterface::s_facebookInterface = nullptr;
// The screen that started the current flow. The link is weak, so each use must allow for null once
// that screen is gone.
gx::WeakLink<gx::Ref> FacebookInterface::s_sender;
// 0 for the login, 1 for the account change. Both flows share the requests, and
// finish_RequestLogin and SetFacebookUserData branch on this value.
int FacebookInterface::s_LoginType = 0;
// The step that RequestRetry repeats. Each step sets it before sending, so a failure finds the
// right step here.
int FacebookInterface::s_NetworkState = FacebookInterface::NETWORK_NONE;
std::string FacebookInterface::s_accessToken;
std::string FacebookInterface::s_AppAccessToken;
std::string FacebookInterface::s_facebookID;
// The entries hold a reference to their sprites through raw pointers; clearing the map alone would
// leak them, so Reset releases them first.
std::map<std::string, FBUserStruct> FacebookInterface::s_UserList;
std::vector<FacebookInterface::PictureJob> FacebookInterface::s_pictureJobs;

namespace {

using namespace FacebookGraph;

gx::Scheduler* scheduler() {
    return gx::Director::getInstance()->getScheduler();
}

// The title of the running scene, which the login hands back to.
gsMainMenu* RunningTitle() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // Another scene may use tag 1 for a different layer; the cast then gives null and callers skip
    // the title.
    return scene ? dynamic_cast<gsMainMenu*>(scene->getChildByTag(1)) : nullptr;
}

bool Opened(const std::string& status) {
    return status == "OPENED" || status == "OPENED_TOKEN_UPDATED";
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// The account-link refusals: title 18, text 989 with what went wrong, button 205.
void LinkRefused(const char* why) {
    // The login for the link has already opened a platform session, so a refusal closes it before
    // the player is told.
    ZRPlatform::Get()->logout(0);
    gx::log("FacebookInterface: the account was not linked %s", why);
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (box)
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(18).c_str(), (ZRUI::DisplayTextLF(989) + why).c_str(),
                  T(205).c_str(), nullptr);
}

} // namespace

FacebookInterface* FacebookInterface::Instance() {
    if (!s_facebookInterface)
        s_facebookInterface = new FacebookInterface();
    return s_facebookInterface;
}

// ---- Requests ----

void FacebookInterface::SendHttpRequest(std::string url, gx::Ref* target, gx::HttpResponseFn callback,
                                        void* userData) {
    gx::HttpRequest* request = gx::HttpRequest::create();
    request->setRequestType(gx::HttpMethod::Get);
    request->setUrl(url);
    request->setTag(url);
    request->setUserData(userData);
    request->setResponseCallback(target, callback);
    gx::HttpClient::getInstance()->send(request);
}

void FacebookInterface::CheckAppTokenAndSendInvite(gx::Ref* target, gx::HttpResponseFn callback,
                                                   void* userData) {
    std::string url = TokenRequestURL();
    if (url.empty()) {
        gx::log("FacebookInterface: no app token request is set");
        // The callback is not called in this case, so a caller must not wait for one.
        return;
    }
    SendHttpRequest(url, target, callback, userData);
}

std::string FacebookInterface::getFacebookAppID() {
    return Decode(LocaleValue(g_FacebookSettings.m_strAppID, g_FacebookSettings.m_strAppIDThai));
}

// ---- Failures ----

namespace {

// A step of a flow failed: the player gets the retry box, whose button repeats it.
void StepFailed(const char* step, const gx::HttpResponse* response) {
    // HTTP 0 in the log means that there was no response object, as when Memberjoining fails
    // before it sends anything.
    gx::log("FacebookInterface: %s failed (HTTP %ld)", step, response ? response->getResponseCode() : 0L);
    ZRGameData* data = ZRGameData::GetInst();
    // The waiting layer goes before the retry box comes up; RequestRetry puts it back when the
    // player repeats the step.
    data->RemoveWatingLayer();
    data->RequestErrorRetryMsg(FacebookInterface::s_facebookInterface,
                               GX_CONTROL(FacebookInterface::RequestRetry), gx::ControlEvent::TouchDown);
}

} // namespace

// ---- The login (type 0) ----

void FacebookInterface::Checklogin(int, const char* permissions, gx::Ref* sender) {
    s_LoginType = 0;
    ZRGameData::GetInst()->CreateWatingLayer(nullptr);
    s_sender = sender;
    // Null permissions select the default set, kPermissions.
    ZRPlatform::Get()->login(0, permissions ? permissions : kPermissions);
    scheduler()->schedule(GX_TIMER(FacebookInterface::FacebookStatusCheckSchedule), Instance(), kStatusPoll,
                          false);
}

void FacebookInterface::FacebookStatusCheckSchedule(float) {
    const gx::TimerFn poll = GX_TIMER(FacebookInterface::FacebookStatusCheckSchedule);
    if (!s_sender) {
        // The screen that asked is gone; nobody is left to log in.
        scheduler()->unschedule(poll, this);
        gx::log("FacebookInterface: the login's screen is gone; the status poll stops");
        return;
    }
    std::string status;
    const bool answered = ZRPlatform::Get()->getStatus(1, status);
    // Only an answered status that is neither open nor failed keeps the poll going. No answer at
    // all falls through and ends the login as a failure.
    if (answered && !Opened(status) && status != "CLOSED_LOGIN_FAILED")
        return; // still logging in
    // Stopped before the outcome is handled, so that one login leads to one RequestLogin and not
    // to another at each tick.
    scheduler()->unschedule(poll, this);
    if (!Opened(status)) {
        gx::log("FacebookInterface: the login did not open (%s)", answered ? status.c_str() : "no status");
        ZRGameData::GetInst()->RemoveWatingLayer();
        if (gsMainMenu* title = RunningTitle())
            title->EnableStartBtn(true);
        return;
    }
    // The result of getAccessToken is not checked; clearing first keeps the token of an earlier
    // login from being sent if none is delivered.
    s_accessToken.clear();
    ZRPlatform::Get()->getAccessToken(0, s_accessToken);
    RequestLogin();
}

void FacebookInterface::RequestLogin() {
    // Set before sending: from here a retry repeats this request with the stored token, without a
    // new platform login.
    s_NetworkState = NETWORK_LOGIN;
    SendHttpRequest(Graph("me?access_token=" + ZRFormBody::Encode(s_accessToken)), Instance(),
                    GX_HTTP_RESPONSE(FacebookInterface::finish_RequestLogin), nullptr);
}

void FacebookInterface::finish_RequestLogin(gx::HttpClient*, gx::HttpResponse* response) {
    JsonReply reply = ParseReply(response);
    if (!reply) {
        StepFailed("the login request", response);
        return;
    }
    // A placeholder for a reply without an id: if Read leaves it in place, the test below refuses
    // it, as it does any id containing "default".
    s_facebookID = "default";
    ZRReply(reply.get()).Read("id", s_facebookID);
    // The id becomes part of the player key, of Graph paths and of picture names.
    const bool usable = s_facebookID.find("default") == std::string::npos && IsPlainID(s_facebookID);
    if (s_LoginType == 1) {
        // The link flow leaves the retry chain here: a refused id gets its own message box, and
        // the next request goes to the game server.
        s_NetworkState = NETWORK_NONE;
        if (!usable) {
            ZRGameData::GetInst()->RemoveWatingLayer();
            LinkRefused("(FBID)");
            return;
        }
        sendFBIDtoServer();
        return;
    }
    // s_NetworkState is still NETWORK_LOGIN at this point, so the retry box asks for the id again.
    if (!usable) {
        StepFailed("the login request (no usable id)", response);
        return;
    }
    ZRGameData::GetInst()->RemoveWatingLayer();
    s_NetworkState = NETWORK_NONE;
    // A player key without kKeyPrefix has not been joined through Facebook yet. Memberjoining then
    // writes the new key and walks through the remaining requests; a key that has the prefix goes
    // straight to the game.
    if (ZRGameData::GetInst()->m_UserLocal.user_udid.find(kKeyPrefix) == std::string::npos) {
        Memberjoining(s_sender.get());
        return;
    }
    if (gsMainMenu* title = RunningTitle())
        title->startGame(title);
}

// ---- The account change (type 1) ----

void FacebookInterface::AccountChange(gx::Ref* sender) {
    // s_LoginType is left alone here; AccountChangeSchedule sets it to 1 once the platform login
    // has opened.
    s_sender = sender;
    ZRGameData::GetInst()->CreateWatingLayer(nullptr);
    ZRPlatform::Get()->login(0, kPermissions);
    scheduler()->schedule(GX_TIMER(FacebookInterface::AccountChangeSchedule), Instance(), kAccountChangePoll,
                          false);
}

void FacebookInterface::AccountChangeSchedule(float) {
    const gx::TimerFn poll = GX_TIMER(FacebookInterface::AccountChangeSchedule);
    if (!s_sender) {
        scheduler()->unschedule(poll, this);
        gx::log("FacebookInterface: the account change's screen is gone; the status poll stops");
        return;
    }
    std::string status;
    const bool answered = ZRPlatform::Get()->getStatus(1, status);
    // The same rule as in the login poll: wait while an answered status is undecided, and treat a
    // missing answer as a failure.
    if (answered && !Opened(status) && status != "CLOSED_LOGIN_FAILED")
        return;
    scheduler()->unschedule(poll, this);
    if (!Opened(status)) {
        gx::log("FacebookInterface: the account change's login did not open (%s)",
                answered ? status.c_str() : "no status");
        ZRGameData::GetInst()->RemoveWatingLayer();
        return;
    }
    s_accessToken.clear();
    ZRPlatform::Get()->getAccessToken(0, s_accessToken);
    // Must come before RequestLogin, whose reply handler uses it to choose between linking the
    // account and entering the game.
    s_LoginType = 1;
    RequestLogin();
}

void FacebookInterface::sendFBIDtoServer() {
    ZRFormBody body;
    body.add("fm_playerkey", kKeyPrefix + s_facebookID);
    ZRGameData* data = ZRGameData::GetInst();
    // Call refuses with -1 while another request is in flight or when no worker starts. The
    // callback will not come then, so the waiting layer is removed and the player is told here.
    if (!g_pAPICall || g_pAPICall->Call(Instance(), GX_CALLO(FacebookInterface::finish_sendFBIDtoServer),
                                        g_strDomain + "/login/ChangeUserType.php", body.c_str()) == -1) {
        data->RemoveWatingLayer();
        data->RequestRetryMsg();
        return;
    }
    // Showing the layer after Call is in time: the reply is delivered by a later poll on this same
    // thread, so its handler cannot run before this line.
    data->CreateWatingLayer(nullptr);
}

void FacebookInterface::finish_sendFBIDtoServer(gx::Ref* sender) {
    ZRGameData::GetInst()->RemoveWatingLayer();
    auto* request = static_cast<ZRNetwork*>(sender);
    // A failed transfer is read as a null document, so the result below is missing and the link is
    // not made. A result of 1 passes the test, 0 does not.
    const ZRReply reply(request && request->m_nStatus == ENETWORK_OK ? request->m_pJSON : nullptr);
    int result = 0;
    if (!reply.Read("result", result) || result <= 0) {
        LinkRefused("(exist id)");
        return;
    }
    std::string message;
    reply.Read("result_msg", message);
    gx::log("FacebookInterface: the account is linked (%s)", message.c_str());
    s_LoginType = 1;
    Memberjoining(s_sender.get());
}

// ---- Member joining (both types) ----

void FacebookInterface::Memberjoining(gx::Ref* sender) {
    // A null sender keeps the screen already stored; the internal callers pass s_sender.get(),
    // which may be null.
    if (sender)
        s_sender = sender;
    ZRGameData* data = ZRGameData::GetInst();
    // The key is changed in memory before the row is written, so UpdateUser stores the new one. A
    // failed write is only logged and joining goes on.
    data->m_UserLocal.user_udid = kKeyPrefix + s_facebookID;
    if (!g_pUserDB || !g_pUserDB->UpdateUser(data->m_UserLocal))
        gx::log("FacebookInterface: the settings row was not written");
    // Set ahead of the URL test, so that the retry box shown for a missing URL also leads back to
    // Memberjoining.
    s_NetworkState = NETWORK_JOIN;
    std::string url = TokenRequestURL();
    if (url.empty()) {
        StepFailed("member joining (no app token request is set)", nullptr);
        return;
    }
    SendHttpRequest(url, Instance(), GX_HTTP_RESPONSE(FacebookInterface::TheFirstRequestAppAccessToken),
                    nullptr);
}

void FacebookInterface::TheFirstRequestAppAccessToken(gx::HttpClient*, gx::HttpResponse* response) {
    // Decided before the response is looked at, so in the Thai locale the outcome of the token
    // request does not matter and the flow moves on to the user data.
    if (IsThai()) {
        // The Thai app registers no score.
        s_NetworkState = NETWORK_USERDATA;
        RequestUserData();
        return;
    }
    // The retry box is already up. The state is still NETWORK_JOIN, so a retry runs Memberjoining
    // again and fetches a fresh token.
    if (!RequestAppAccessTokenCallback(response))
        return;
    GameScoreRegist(0);
}

bool FacebookInterface::RequestAppAccessTokenCallback(gx::HttpResponse* response) {
    // Read into a local first, so a failed request leaves the stored app token as it was.
    std::string token;
    if (!response || !response->isSucceed() || !AppTokenOf(response->getResponseData(), token)) {
        StepFailed("the app token request", response);
        return false;
    }
    s_AppAccessToken = token;
    return true;
}

void FacebookInterface::GameScoreRegist(int score) {
    // From here a retry repeats just the score, with the app token already stored.
    s_NetworkState = NETWORK_SCORE;
    gx::HttpRequest* request = gx::HttpRequest::create();
    request->setRequestType(gx::HttpMethod::Post);
    // The score in the query is empty; the value itself travels in the POST body, so a score of 0
    // is sent as "score=0".
    std::string url =
        Graph(s_facebookID + "/scores?score=&access_token=" + ZRFormBody::Encode(s_AppAccessToken));
    request->setUrl(url);
    request->setTag(url);
    request->setRequestData("score=" + std::to_string(score));
    request->setResponseCallback(Instance(), GX_HTTP_RESPONSE(FacebookInterface::ScoreCallback));
    gx::HttpClient::getInstance()->send(request);
}

void FacebookInterface::ScoreCallback(gx::HttpClient*, gx::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        StepFailed("the score registration", response);
        return;
    }
    // The state moves on before the next request, so a failure there does not register the score a
    // second time.
    s_NetworkState = NETWORK_USERDATA;
    RequestUserData();
}

void FacebookInterface::RequestUserData() {
    // This request carries the user's own token, whereas the score request carries the app token.
    SendHttpRequest(
        Graph("me?fields=age_range,gender,location&access_token=" + ZRFormBody::Encode(s_accessToken)),
        Instance(), GX_HTTP_RESPONSE(FacebookInterface::SetFacebookUserData), nullptr);
}

void FacebookInterface::SetFacebookUserData(gx::HttpClient*, gx::HttpResponse* response) {
    // The parsed reply serves only as a test and is freed at once; none of the requested fields is
    // stored here.
    if (!ParseReply(response)) {
        StepFailed("the user data request", response);
        return;
    }
    // With no step pending, RequestRetry does nothing from here on.
    s_NetworkState = NETWORK_NONE;
    if (s_LoginType == 0) {
        if (gsMainMenu* title = RunningTitle())
            title->startGame(title);
        return;
    }
    // The account change ends in a box whose button closes the application, so the player enters
    // with the linked account on the next start.
    ZRGameData::GetInst()->RemoveWatingLayer();
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_OK, T(226).c_str(), ZRUI::DisplayTextLF(3827).c_str(), T(3504).c_str(),
              nullptr);
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(FacebookInterface::BtnLinkedExit));
}

void FacebookInterface::BtnLinkedExit(gx::Ref*, unsigned) {
    // The two zeros are interval and repeat count: timer_Exit runs once, after kExitDelay.
    scheduler()->schedule(GX_TIMER(FacebookInterface::timer_Exit), this, 0, 0, kExitDelay, false);
}

void FacebookInterface::timer_Exit(float) {
    gx::Director::getInstance()->end();
}

// ---- Retry ----

void FacebookInterface::RequestRetry(gx::Ref*, unsigned) {
    // No step is waiting to be repeated; returning before the waiting layer is made keeps it from
    // staying up with no request to remove it.
    if (s_NetworkState == NETWORK_NONE)
        return;
    ZRGameData::GetInst()->CreateWatingLayer(nullptr);
    switch (s_NetworkState) {
    case NETWORK_LOGIN:
        RequestLogin();
        break;
    case NETWORK_JOIN:
        // The screen may be gone by now; Memberjoining accepts null and continues with the stored
        // id.
        Memberjoining(s_sender.get());
        break;
    case NETWORK_SCORE:
        GameScoreRegist(0);
        break;
    case NETWORK_USERDATA:
        RequestUserData();
        break;
    default:
        break;
    }
}

// ---- The invitation ----

bool FacebookInterface::share(const std::string& description) {
    ZRPlatform* platform = ZRPlatform::Get();
    return platform && platform->share(description);
}

void FacebookInterface::sendInviteResponse(int) {
    // A screen that is gone and one that is not an invite list both give null, and the report is
    // dropped.
    auto* list = dynamic_cast<ZRFacebookInviteListener*>(s_sender.get());
    if (!list)
        return;
    // The report may close the list; it stays alive until the call returns.
    gx::RefGuard keep(s_sender.get());
    list->RequestKaKaoInviteSet();
}

// ---- Reset ----

void FacebookInterface::Reset() {
    // The pointer is tested directly because Instance() would create the object just to reset it.
    // Unscheduling stops the login and account change polls and a pending exit timer.
    if (s_facebookInterface)
        scheduler()->unscheduleAllForTarget(s_facebookInterface);
    for (PictureJob& job : s_pictureJobs) {
        // Each download is stopped before its reference is dropped, and the list is emptied
        // afterwards so that no released pointer stays in it.
        job.down->StopDown();
        job.down->release();
    }
    s_pictureJobs.clear();
    ForgetPictureRequests();
    for (auto& [id, entry] : s_UserList)
        GX_SAFE_RELEASE(entry.sprite);
    s_UserList.clear();
    s_sender = nullptr;
    s_LoginType = 0;
    // A retry box still on screen becomes harmless: its button finds no step to repeat.
    s_NetworkState = NETWORK_NONE;
    s_accessToken.clear();
    s_AppAccessToken.clear();
    s_facebookID.clear();
}
