// gsMainMenu: the scene, the title art, the patch check, the start-up
// screens and the guide character.

#include "gsMainMenu.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "layerGeneralConditions.h"
#include "layerNPC.h"
#include "layerSystemBigData.h"
#include "layerSystemDownload.h"
#include "layerSystemInspection.h"
#include "layerSystemVersion.h"
#include "network/ZRPatch.h"
#include "platform/FacebookInterface.h"
#include "town/layerEventPopup.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/WaitingLayer.h"
#include "ui/ZR_Default.h"
#include "ui/layerPopupBox.h"
#include "ui/layerSystemBlock.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/RenderTexture.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

gx::Scene* gsMainMenu::scene() {
    gx::Scene* scene = gx::Scene::create();
    if (!scene)
        return nullptr;
    if (gsMainMenu* title = gsMainMenu::create())
        scene->addChild(title, 0, 1);
    return scene;
}

gsMainMenu* gsMainMenu::create() {
    return gx::initialised(new gsMainMenu(), &gsMainMenu::init);
}

gsMainMenu::~gsMainMenu() {
    // The Facebook interface does not hold its sender.
    if (FacebookInterface::s_sender == this)
        FacebookInterface::s_sender = nullptr;
    ZRPatch::Destroy();
    if (m_pStartBtn)
        m_pStartBtn->stopAllActions();
    // Balances the retain in SendCheckPatch when the title goes while it still holds the box.
    if (m_pRetryBox) {
        m_pRetryBox->release();
        m_pRetryBox = nullptr;
    }
}

void gsMainMenu::onExit() {
    // A waiting layer of a request of the title's goes with it; one that the
    // next scene put up stays.
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_pWaitingLayer && data->m_pWaitingLayer->getParent() == getParent())
        data->ForceRemoveWaitingLayer();
    ZRSLayer::onExit();
}

bool gsMainMenu::init() {
    if (!ZRSLayer::init())
        return false;
    setKeypadEnabled(true);
    scheduleUpdate();
    // Comes before InitGUI, which needs the fonts for its label and the language for the voice.
    InitFontSize();
    ZRGameData* data = ZRGameData::GetInst();
    // A missing settings row is only logged, and the start-up goes on.
    if (g_pUserDB && !g_pUserDB->GetUserInfo(data->m_UserLocal))
        gx::log("gsMainMenu: no settings row yet");
    InitGUI();
    // These are cleared before SendCheckPatch, which may set all three before init returns.
    m_pNPC = nullptr;
    m_pCurrentLayer = nullptr;
    m_pRetryBox = nullptr;
    SoundBgm::Player().DefRun(0, true);
    ZRSLayer::gBeforeBgmOn = true;
    m_eLayerKind = EMAIN_MENU_LAYER_NONE;
    g_nConnectServer = 0;
    g_bTestClient = false;
    // The patcher has to exist before the check, which otherwise counts as a network failure.
    ZRPatch::Create();
    SendCheckPatch();
    m_bLoginSent = false;
    SoundEffect::Player().PlayVoice(ZR_Random::Range(1, 15));
    data->OpenDBSNSFriend();
    return true;
}

void gsMainMenu::InitFontSize() {
    ZR_Default::s_FontName = "gothic.ttf";
    ZR_Default::s_FontNameNumber = "number.ttf";
    ZR_Default::s_FontNameBox = "number.ttf";
    ZR_Default::s_FontNameTalk = "talk.ttf";
    ZR_Default::s_Font60 = 60;
    ZR_Default::s_Font48 = 48;
    ZR_Default::s_Font38 = 38;
    ZR_Default::s_Font36 = 36;
    ZR_Default::s_Font34 = 34;
    ZR_Default::s_Font32 = 32;
    ZR_Default::s_Font30 = 30;
    ZR_Default::s_Font28 = 28;
    ZR_Default::s_Font26 = 26;
    ZR_Default::s_Font24 = 24;
    ZR_Default::s_Font22 = 22;
    ZR_Default::s_Font20 = 20;
    ZR_Default::s_Font18 = 18;
    // English texts.
    if (g_pDataDB)
        g_pDataDB->SetLang(2);
    if (g_pUserDB)
        g_pUserDB->SetLang(2);
    // The game data and both databases must agree on the language; a database that is not open is
    // passed over.
    ZRGameData::GetInst()->m_eLanguage = 2;
}

void gsMainMenu::InitGUI() {
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_eLanguage >= 0 && data->m_eLanguage <= 3) {
        // Only language 1 has voice 1, so the 2 set by InitFontSize gives voice 0. The setting
        // goes to the game data and to the local user record, to keep the two alike.
        const int voice = data->m_eLanguage == 1 ? 1 : 0;
        data->SetVoiceLocal(voice);
        data->m_UserLocal.user_voicelang = voice;
    }
    const gx::Point centre = RVP::GetGameCenter();
    // The three frames share one centre, so positions inside them count from the middle of the
    // screen, and buttons or labels can be handled without touching the art.
    m_pArtFrame = Defaults::MakeNodeFrame(this, centre);
    m_pButtonFrame = Defaults::MakeNodeFrame(this, centre);
    m_pLabelFrame = Defaults::MakeNodeFrame(this, centre);
    if (gx::Director::getInstance()->getWinSize().height == 1136) {
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        Defaults::MakeSprite(m_pArtFrame, tile.c_str(), gx::Point(0, 524));
        if (gx::Sprite* lower = Defaults::MakeSprite(m_pArtFrame, tile.c_str(), gx::Point(0, -524)))
            lower->setRotation(180);
    }
    char name[16];
    std::snprintf(name, sizeof name, "title%02d", 0);
    m_pTitleSprite = Defaults::MakeSprite(m_pArtFrame, ZRUTIL::GetResDir(21, name).c_str(), gx::Point(0, 0));

    char version[32];
    // One decimal is shown, so 1.26 would read as 1.3.
    std::snprintf(version, sizeof version, "Version: %0.1f", ZRGameData::kClientVersion);
    m_pVersionLabel = Defaults::MakeLabelTTF(m_pArtFrame, version, {.colour = gx::Color3B(103, 204, 0)},
                                             gx::Point(0, -441), 1);
    if (gx::RenderTexture* stroke = ZR_Default::createStroke(m_pVersionLabel, 1, gx::Color3B::black(), 200))
        m_pArtFrame->addChild(stroke, 0);
}

// Runs at start-up and again at each press of the retry button. A network failure ends early with
// the retry box on screen; the other results go on to their screen, if they have one, and then let
// go of the box.
void gsMainMenu::SendCheckPatch() {
    std::string message1, message2;
    const int result = g_pZRPatch ? g_pZRPatch->InitPatchList(message1, message2) : PATCH_NETWORK;
    gx::log("SendCheckPatch: result %d", result);
    if (result == PATCH_NETWORK) {
        // After a repeated failure the held box, hidden by BtnConnect, is simply shown again.
        if (m_pRetryBox) {
            m_pRetryBox->VisibleAction(true, true);
            return;
        }
        layerPopupBox* box = layerPopupBox::sharedlayerPopupBox();
        if (!box)
            return;
        // Taken before the removal, because the shared box may hang under another parent whose
        // reference could be the last. This is also the reference that m_pRetryBox stands for.
        box->retain();
        box->removeFromParentAndCleanup(false);
        // Order 99 puts the box above the start-up screens at 0 and the guide at 1.
        addChild(box, 99);
        m_pRetryBox = box;
        box->Init(ZRUI::DisplayText(3557).c_str(), ZRUI::DisplayTextLF(3666).c_str());
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(gsMainMenu::BtnConnect));
        return;
    }
    switch (result) {
    case PATCH_READY: {
        const std::string key = g_pUserDB ? g_pUserDB->GetUDID() : std::string();
        // The marker may stand anywhere in the key. A key without one, such as the empty key used
        // when there is no user database, leads to the conditions screen.
        if (key.find("guest") != std::string::npos || key.find("fbook") != std::string::npos) {
            if (layerEventPopup* popup = layerEventPopup::sharedlayerEventPopup())
                popup->Init(1, this);
        } else {
            NewLayer(EMAIN_MENU_LAYER_CONDITIONS);
        }
        break;
    }
    case PATCH_BIGDATA:
        NewLayer(EMAIN_MENU_LAYER_BIGDATA);
        break;
    case PATCH_DOWNLOAD:
        NewLayer(EMAIN_MENU_LAYER_DOWNLOAD);
        break;
    case PATCH_NEWVERSION:
        NewLayer(EMAIN_MENU_LAYER_VERSION);
        break;
    case PATCH_INSPECTION:
        NewLayer(EMAIN_MENU_LAYER_INSPECTION);
        // If the screen could not be made, the current layer is null, the cast gives null and the
        // messages are dropped.
        if (auto* inspection = dynamic_cast<layerSystemInspection*>(m_pCurrentLayer))
            inspection->SetMsg(message1.c_str(), message2.c_str());
        break;
    // An unlisted result opens no screen, but the retry box below still goes.
    default:
        break;
    }
    if (m_pRetryBox) {
        // The box removes itself once closed; the title lets go of it now.
        if (layerPopupBox::s_playerPopupBox == m_pRetryBox)
            layerPopupBox::Close();
        // With the pointer cleared, a later network failure sets up the box from the start.
        m_pRetryBox->release();
        m_pRetryBox = nullptr;
    }
}

void gsMainMenu::BtnConnect(gx::Ref*, unsigned) {
    if (m_pRetryBox)
        m_pRetryBox->VisibleAction(false, false);
    SendCheckPatch();
}

void gsMainMenu::NewLayer(EMAIN_MENU_LAYER kind) {
    // The old screen goes first, and FreeLayer resets the kind to NONE, so the new kind can be
    // stored only after it.
    FreeLayer();
    m_eLayerKind = kind;
    ZRLayer* screen = nullptr;
    switch (kind) {
    case EMAIN_MENU_LAYER_INSPECTION:
        screen = layerSystemInspection::create();
        break;
    case EMAIN_MENU_LAYER_VERSION:
        screen = layerSystemVersion::create();
        break;
    case EMAIN_MENU_LAYER_DOWNLOAD:
        screen = layerSystemDownload::create();
        break;
    case EMAIN_MENU_LAYER_BIGDATA:
        screen = layerSystemBigData::create();
        break;
    case EMAIN_MENU_LAYER_BLOCK:
        screen = layerSystemBlock::create();
        break;
    case EMAIN_MENU_LAYER_CONDITIONS:
        screen = layerGeneralConditions::create();
        break;
    default:
        break;
    }
    // NONE has no screen, so asking for it just clears the current one.
    if (!screen)
        return;
    m_pCurrentLayer = screen;
    addChild(screen);
    // The conditions screen is shown without the guide; the other screens bring it in or show it
    // again.
    EnableNPC(kind != EMAIN_MENU_LAYER_CONDITIONS);
}

void gsMainMenu::FreeLayer() {
    // The guide is hidden rather than removed, so the next screen can reuse it.
    if (m_pNPC)
        EnableNPC(false);
    if (m_pCurrentLayer) {
        ZRLayer* screen = m_pCurrentLayer;
        // Cleared before the removal, so code run by the screen's departure no longer finds it as
        // the current one.
        m_pCurrentLayer = nullptr;
        screen->removeFromParent();
    }
    m_eLayerKind = EMAIN_MENU_LAYER_NONE;
}

// Ends the start-up screens for good: the guide is removed too, and the event popup opens just as
// it does for a marked key in SendCheckPatch.
void gsMainMenu::FreeAllLayer() {
    FreeLayer();
    if (m_pNPC) {
        m_pNPC->removeFromParent();
        m_pNPC = nullptr;
    }
    if (layerEventPopup* popup = layerEventPopup::sharedlayerEventPopup())
        popup->Init(1, this);
}

void gsMainMenu::EnableNPC(bool show) {
    // The guide is made when first shown and keeps its own starting pose. Later calls only switch
    // its visibility and reset the pose; hiding a guide that was never made does nothing.
    if (show && !m_pNPC) {
        m_pNPC = layerNPC::create();
        if (m_pNPC)
            addChild(m_pNPC, 1);
        return;
    }
    if (!m_pNPC)
        return;
    m_pNPC->setVisible(show);
    m_pNPC->SetMotion(ENPC_POSE_0, ENPC_EMOTION_0, 0, 0);
}
