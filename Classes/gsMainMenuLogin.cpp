// gsMainMenu: the login buttons, the ID check, the server login with the
// cards and items, the Java side's login and the back key.

#include "gsMainMenu.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "gsMainSelect.h"
#include "network/ZRFormBody.h"
#include "platform/FacebookInterface.h"
#include "platform/IFBridge.h"
#include "town/gsSelectOffice.h"
#include "town/layerWebviewPopup.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/TransitionFade.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

namespace {

// Matches "guest" anywhere in the key, where IsFacebookKey looks only at the start. "guest.ab12"
// passes; an empty key does not.
bool IsGuestKey(const std::string& key) {
    return key.find("guest") != std::string::npos;
}

// Only a Facebook key logs in through Facebook; any other key (a guest key,
// or one the Java side's own login delivered) is checked as it stands.
bool IsFacebookKey(const std::string& key) {
    // rfind from position 0 can match only at the start: "fbook.12" passes, "x.fbook.12" does not.
    return key.rfind("fbook.", 0) == 0;
}

// Returns a temporary string. The callers hand T(id).c_str() straight to a call, where it lives
// until that call returns; a pointer kept longer would dangle.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

} // namespace

// Loops over the addresses of the members so that each pointer is nulled along with its button.
// EnableStartBtn picks its path by which of these pointers are set, so none may be left pointing
// at a removed button. The captions have no pointers of their own and go by emptying their frame.
void gsMainMenu::RemoveLoginButtons() {
    for (gx::ControlButton** button : {&m_pStartBtn, &m_pSNSBtn, &m_pGuestBtn}) {
        if (*button) {
            (*button)->removeFromParent();
            *button = nullptr;
        }
    }
    if (m_pLabelFrame)
        m_pLabelFrame->removeAllChildren();
}

// Builds one of two sets from the key in memory: with a key, the start button and its caption;
// without one, the SNS and guest buttons. The old set goes first, so this may be called again
// whenever the key changes.
void gsMainMenu::SetLoginButton() {
    RemoveLoginButtons();
    const std::string& key = ZRGameData::GetInst()->m_UserLocal.user_udid;
    if (!key.empty()) {
        m_pStartBtn =
            ZR_Default::MakeScale9CButton(m_pButtonFrame, ZRUTIL::GetResDir(19, "btn_018").c_str(),
                                          gx::Size(623, 101), 0, gx::Point(0, 29.5f), {.size = 24}, -4);
        if (m_pStartBtn) {
            m_pStartBtn->setName("btn.title.start");
            m_pStartBtn->addHandler(this, GX_CONTROL(gsMainMenu::BtnStart), gx::ControlEvent::TouchDown);
            ZR_Actions::FadeInDelayOutLoop(m_pStartBtn, 0.6f, 0.5f, 0.4f);
        }
        const char* caption = IsGuestKey(key) ? "GUEST" : "";
        // The same caption twice: the black copy lies 2 right of and 2 below the second one, as
        // its shadow. A key that is not a guest's gets an empty caption.
        Defaults::MakeLabelTTF(m_pLabelFrame, caption, {.colour = gx::Color3B::black()},
                               gx::Point(-276, 102));
        Defaults::MakeLabelTTF(m_pLabelFrame, caption, {}, gx::Point(-278, 104));
        // Needed because an earlier call without a key may have left the frame hidden.
        m_pButtonFrame->setVisible(true);
        return;
    }
    m_pSNSBtn = ControlUtil::CreateButton(ZRUTIL::GetResDir(11, "ktbtn_001").c_str(), gx::Point(0, -36),
                                          gx::Size(277, 61), this, GX_CONTROL(gsMainMenu::BtnSNSLogin), 0);
    if (m_pSNSBtn) {
        m_pSNSBtn->setName("btn.title.facebook");
        m_pButtonFrame->addChild(m_pSNSBtn);
    }
    m_pGuestBtn = ZR_Default::MakeScale9CButton(m_pButtonFrame, ZRUTIL::GetResDir(11, "ktbtn_003").c_str(),
                                                gx::Size(271, 64), 117, gx::Point(0, -126),
                                                {.colour = gx::Color3B::black()});
    if (m_pGuestBtn) {
        m_pGuestBtn->setName("btn.title.guest");
        m_pGuestBtn->addHandler(this, GX_CONTROL(gsMainMenu::BtnGuestLogin), gx::ControlEvent::TouchUpInside);
    }
    // Without a key the frame stays hidden for one second, then ShowButtonFrame brings both
    // buttons in together.
    m_pButtonFrame->setVisible(false);
    ZR_Actions::DelayTime(m_pButtonFrame, 1.0f, this, GX_CALL(gsMainMenu::ShowButtonFrame));
}

void gsMainMenu::ShowButtonFrame() {
    if (m_pButtonFrame)
        m_pButtonFrame->setVisible(true);
}

// Hides the start button as well as disabling it. With true it is also the way back after a failed
// login, whichever button began it.
void gsMainMenu::EnableStartBtn(bool enable) {
    if (m_pStartBtn) {
        m_pStartBtn->setEnabled(enable);
        m_pStartBtn->setVisible(enable);
        return;
    }
    // Without a start button there is nothing to disable: BtnSNSLogin and BtnGuestLogin hide their
    // own button.
    if (!enable)
        return;
    // No start button: a login from the SNS or guest buttons failed, or a
    // key came in since. The player gets the buttons of the key again.
    if (!ZRGameData::GetInst()->m_UserLocal.user_udid.empty() || (!m_pSNSBtn && !m_pGuestBtn)) {
        SetLoginButton();
        return;
    }
    // The caller does not say which login failed, so whichever of the two exist are shown again.
    for (gx::ControlButton* button : {m_pSNSBtn, m_pGuestBtn}) {
        if (button) {
            button->setEnabled(true);
            button->setVisible(true);
        }
    }
}

void gsMainMenu::BtnStart(gx::Ref*, unsigned) {
    // A press is ignored while a layer is open over the title.
    if (m_pCurrentLayer)
        return;
    EnableStartBtn(false);
    SoundEffect::Player().PlaySE(0, false);
    const std::string key = ZRGameData::GetInst()->m_UserLocal.user_udid;
    // A Facebook key goes through Checklogin first, so no ID check is sent from here.
    if (IsFacebookKey(key)) {
        FacebookInterface::Checklogin(0, kFacebookPermissions, this);
        return;
    }
    // This path does not call Checklogin, which is given this object as an argument, so the sender
    // is set by hand.
    FacebookInterface::s_sender = this;
    // If the request did not go out, the button comes back here; if it did, finishIDCheck brings
    // it back on a bad answer.
    if (!SendIDCheck())
        EnableStartBtn(true);
}

void gsMainMenu::BtnSNSLogin(gx::Ref*, unsigned) {
    // Hidden before the login starts, so a second press cannot start another; EnableStartBtn(true)
    // shows it again.
    if (m_pSNSBtn) {
        m_pSNSBtn->setVisible(false);
        m_pSNSBtn->setEnabled(false);
    }
    SoundEffect::Player().PlaySE(0, false);
    FacebookInterface::Checklogin(0, kFacebookPermissions, this);
}

// Only asks the question. The key is made in BtnMsgGuestLoginYes, and BtnMsgGuestLoginNo gives the
// button back.
void gsMainMenu::BtnGuestLogin(gx::Ref*, unsigned) {
    if (m_pGuestBtn) {
        m_pGuestBtn->setVisible(false);
        m_pGuestBtn->setEnabled(false);
    }
    SoundEffect::Player().PlaySE(0, false);
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(3554).c_str(), ZRUI::DisplayTextLF(3725).c_str(), T(3504).c_str(),
              T(3505).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(gsMainMenu::BtnMsgGuestLoginYes),
                  GX_CONTROL(gsMainMenu::BtnMsgGuestLoginNo));
}

void gsMainMenu::BtnMsgGuestLoginYes(gx::Ref*, unsigned) {
    const std::string device = ZRUTIL::getUDID();
    if (device.empty()) {
        // "guest." alone would be one key for every device without an id.
        gx::log("BtnMsgGuestLoginYes: the device has no id, no guest key is made");
        BtnMsgGuestLoginNo(nullptr, 0);
        ZRGameData::GetInst()->RequestErrorData("This device gives no id: a guest account cannot be made.");
        return;
    }
    ZRGameData* data = ZRGameData::GetInst();
    // A device id of "ab12" gives "guest.ab12", which IsGuestKey recognises later. The key is set
    // before AF_SetAppUserId reads it below. No ID check is sent on this path: a new guest goes
    // straight to the opening story.
    data->m_UserLocal.user_udid = "guest." + device;
    ZRUTIL::FS_SaveUDID();
    AF_SetAppUserId(data->m_UserLocal.user_udid.c_str());
    ReplaceSceneFromMainSelect(EMAIN_SELECT_LAYER_INTRO_NEW);
}

void gsMainMenu::BtnMsgGuestLoginNo(gx::Ref*, unsigned) {
    if (m_pGuestBtn) {
        m_pGuestBtn->setVisible(true);
        m_pGuestBtn->setEnabled(true);
    }
}

// Sends the key held in m_UserLocal, so that must be set beforehand. False means that the request
// was not started, and the callers then restore the start button themselves.
bool gsMainMenu::SendIDCheck() {
    return SendRequest("/login/IDCheck.php",
                       ZRFormBody().add("fm_playerkey", ZRGameData::GetInst()->m_UserLocal.user_udid),
                       GX_CALLO(gsMainMenu::finishIDCheck));
}

void gsMainMenu::startGame(gx::Ref* sender) {
    // A null sender or one of another type gives null here, and this object sends the check
    // instead.
    auto* target = dynamic_cast<gsMainMenu*>(sender);
    if (!(target ? target : this)->SendIDCheck())
        EnableStartBtn(true);
}

// Only leaves a mark: update starts the login in a later frame, outside the caller's own call.
void gsMainMenu::RunFqLogin() {
    m_bFqLogin = true;
}

void gsMainMenu::PlayFqLogin() {
    FreeLayer();
    if (!SendIDCheck())
        EnableStartBtn(true);
}

void gsMainMenu::update(float) {
    if (m_bFqLogin) {
        // Cleared before the call, so one RunFqLogin gives one login and not one in each frame.
        m_bFqLogin = false;
        PlayFqLogin();
    }
}

// Sorts the player by the answer: tutorial done leads to the server login, a nickname without the
// tutorial leads to the tutorial past the name entry, and no nickname leads to the opening story.
void gsMainMenu::finishIDCheck(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    // Anything but result 1 is the error-retry box here.
    const ZRReply reply = TakeReplyAsIs(sender);
    const int result = reply.Int("result");
    if (result != 1) {
        // Logs -1 when there was no usable reply, to tell that apart from a result the server
        // sent.
        gx::log("finishIDCheck: return:%d", reply ? result : -1);
        data->RequestErrorRetryMsg();
        EnableStartBtn(true);
        return;
    }
    reply.Read("mem_nick", data->m_UserLocal.user_nick);
    std::string affil;
    if (reply.Read("mem_affil", affil))
        data->setAffil(affil.c_str());
    data->m_UserLocal.user_tutor = reply.Yes("tutorial_yn") ? 1 : 0;
    if (data->m_UserLocal.user_tutor == 1) {
        scheduleOnce(GX_TIMER(gsMainMenu::timer_SendServerLogin), 0.2f);
        return;
    }
    int kind = EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK;
    if (data->m_UserLocal.user_nick.empty()) {
        if (!g_pUserDB || !g_pUserDB->UpdateUser(data->m_UserLocal))
            gx::log("finishIDCheck: the settings row was not written");
        kind = EMAIN_SELECT_LAYER_INTRO_NEW;
    }
    AF_SetAppUserId(data->m_UserLocal.user_udid.c_str());
    ReplaceSceneFromMainSelect(kind);
}

void gsMainMenu::timer_SendServerLogin(float) {
    SendServerLogin();
}

// Logs in, then loads the cards and items, and only then leaves for the hub scene. Each failing
// step gives the start button back, and the steps after it are not run.
void gsMainMenu::SendServerLogin() {
    // Once a login has got through, a late timer or second call must not load and change scene
    // again.
    if (m_bLoginSent)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    if (!data->Receive_Login()) {
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (box)
            box->Init(ELAYER_MSG_BOX_TYPE_OK, T(3554).c_str(), T(7046).c_str(), T(3503).c_str(), nullptr);
        // The player needs the start button to try again.
        EnableStartBtn(true);
        return;
    }
    // Tested before m_bLoginSent is set, so a blocked account leaves the flag clear and loads no
    // cards or items.
    if (data->block_yn == "Y") {
        NewLayer(EMAIN_MENU_LAYER_BLOCK);
        return;
    }
    m_bLoginSent = true;
    data->m_nGuest = IsGuestKey(data->m_UserLocal.user_udid) ? 1 : 0;
    // The items are not asked for if the cards fail. The flag is cleared again, or the next try
    // would return at the top.
    if (!data->Receive_MyCards() || !data->Receive_MyThings()) {
        m_bLoginSent = false;
        EnableStartBtn(true);
        return;
    }
    data->ChangeSortAllGeneral(false, data->m_eSortKind);
    ReplaceSceneFromSelectOffice();
    g_sToken = IF_GetPushToken();
    // The token is sent only if it is longer than kShortToken and differs from the one in
    // mem_token.
    if (g_sToken.size() > kShortToken && g_sToken != data->mem_token)
        data->UpdateToken(g_sToken);
    if (!g_pUserDB || !g_pUserDB->UpdateUDID(data->m_UserLocal.user_udid))
        gx::log("SendServerLogin: the player key was not stored");
}

// If the next scene cannot be made, the title stays on screen.
void gsMainMenu::ReplaceSceneFromMainSelect(int kind) {
    gx::Scene* next = gsMainSelect::scene(static_cast<EMAIN_SELECT_LAYER_KIND>(kind));
    if (next)
        gx::Director::getInstance()->replaceScene(gx::TransitionFade::create(0.5f, next));
}

void gsMainMenu::ReplaceSceneFromSelectOffice() {
    gx::Scene* hub = gsSelectOffice::scene();
    if (hub)
        gx::Director::getInstance()->replaceScene(gx::TransitionFade::create(0.5f, hub));
    gx::TextureCache::getInstance()->removeUnusedTextures();
}

void gsMainMenu::keyBackClicked() {
    // With a box already open the back key does nothing, so repeated presses do not stack exit
    // questions.
    if (layerMsgBox::IsActive())
        return;
    if (layerWebviewPopup::s_WebviewPopup)
        layerWebviewPopup::s_WebviewPopup->removeWebview();
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO_NOW, T(226).c_str(), ZRUI::DisplayTextLF(991).c_str(),
              T(3504).c_str(), T(3505).c_str());
    // A type-2 box is gone before the press ends: its handler goes on touch-down.
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(gsMainMenu::BtnMsgExitYes));
}

void gsMainMenu::BtnMsgExitYes(gx::Ref*, unsigned) {
    // The short timer lets the touch handler return before the director is ended.
    scheduleOnce(GX_TIMER(gsMainMenu::timer_Exit), 0.1f);
}

void gsMainMenu::timer_Exit(float) {
    gx::Director::getInstance()->end();
}
