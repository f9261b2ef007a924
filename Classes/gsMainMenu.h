#pragma once
// The title scene's layer: title art and version, the music and the start
// voice, the patch check and the start-up screen it asks for, the guide
// character over those screens, the login buttons and the login itself (the
// ID check, then the server login with the cards and items), ending in a
// fade to the hub or to the first-run scene. It is the tag-1 child of its
// scene, where the Java side's login callback finds it.
//
// Ownership: the frames, buttons, guide and current start-up screen are
// children. The retry box is retained while held. The patcher (g_pZRPatch)
// is made by init and destroyed with the title. An ID check still out when
// the title leaves goes with it (ZRLayer). Main thread only.
//
// The code lives in two files: gsMainMenu.cpp (the scene, the patch check,
// the start-up screens and the guide) and gsMainMenuLogin.cpp (the login
// buttons, the login requests and the back key).

#include "platform/FacebookInterface.h"
#include "platform/ZRJavaLoginListener.h"
#include "ui/ZRSLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Scene;
class Sprite;
} // namespace gx

class ZRLayer;
class layerNPC;
class layerPopupBox;

// The start-up screens.
enum EMAIN_MENU_LAYER {
    EMAIN_MENU_LAYER_INSPECTION = 0, // layerSystemInspection
    EMAIN_MENU_LAYER_VERSION = 1,    // layerSystemVersion
    EMAIN_MENU_LAYER_DOWNLOAD = 2,   // layerSystemDownload
    EMAIN_MENU_LAYER_BIGDATA = 3,    // layerSystemBigData
    EMAIN_MENU_LAYER_BLOCK = 4,      // layerSystemBlock
    EMAIN_MENU_LAYER_CONDITIONS = 5, // layerGeneralConditions
    EMAIN_MENU_LAYER_NONE = 6,
};

class gsMainMenu : public ZRSLayer, public ZRJavaLoginListener {
public:
    static constexpr const char* kFacebookPermissions = FacebookInterface::kPermissions;
    // Push tokens up to this length are never sent.
    static constexpr size_t kShortToken = 30;

    // A new scene holding the title at tag 1.
    static gx::Scene* scene();
    static gsMainMenu* create();
    bool init() override;

    // Start-up screens.
    void NewLayer(EMAIN_MENU_LAYER kind);
    void FreeLayer();
    void FreeAllLayer();
    void EnableNPC(bool show);

    // Login.
    void SetLoginButton();
    // Sends the ID check for the current player key; the sender (a title) gets the reply.
    void startGame(gx::Ref* sender);
    // Shows and enables the start button, or hides and disables it. Shown
    // without a start button, the buttons of the player's key come back.
    void EnableStartBtn(bool enable);
    void RunFqLogin() override;
    void PlayFqLogin();
    void SendServerLogin();
    void SendCheckPatch();

    // Handlers.
    void BtnConnect(gx::Ref* sender, unsigned controlEvent);
    void BtnStart(gx::Ref* sender, unsigned controlEvent);
    void BtnSNSLogin(gx::Ref* sender, unsigned controlEvent);
    void BtnGuestLogin(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgGuestLoginYes(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgGuestLoginNo(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgExitYes(gx::Ref* sender, unsigned controlEvent);
    void finishIDCheck(gx::Ref* request);
    void keyBackClicked() override;
    void update(float dt) override;

    void ReplaceSceneFromMainSelect(int kind);
    void ReplaceSceneFromSelectOffice();

    // What the screen shows, for tests and the host.
    EMAIN_MENU_LAYER GetLayerKind() const { return m_eLayerKind; }
    ZRLayer* GetCurrentLayer() const { return m_pCurrentLayer; }
    layerNPC* GetNPC() const { return m_pNPC; }
    layerPopupBox* GetRetryBox() const { return m_pRetryBox; }
    gx::ControlButton* GetStartButton() const { return m_pStartBtn; }
    gx::ControlButton* GetSNSButton() const { return m_pSNSBtn; }
    gx::ControlButton* GetGuestButton() const { return m_pGuestBtn; }
    gx::Node* GetButtonFrame() const { return m_pButtonFrame; }
    gx::Node* GetLabelFrame() const { return m_pLabelFrame; }
    gx::Label* GetVersionLabel() const { return m_pVersionLabel; }
    bool IsLoginSent() const { return m_bLoginSent; }

protected:
    gsMainMenu() = default;
    ~gsMainMenu() override;
    void onExit() override;

private:
    void InitFontSize();
    void InitGUI();
    // The ID check; false, after the busy box, when the slot is taken.
    bool SendIDCheck();
    void RemoveLoginButtons();
    void ShowButtonFrame();
    void timer_SendServerLogin(float dt);
    void timer_Exit(float dt);

    gx::Node* m_pArtFrame = nullptr;
    gx::Node* m_pButtonFrame = nullptr;
    gx::Node* m_pLabelFrame = nullptr;
    gx::Sprite* m_pTitleSprite = nullptr;
    gx::Label* m_pVersionLabel = nullptr;
    layerPopupBox* m_pRetryBox = nullptr; // retained
    bool m_bLoginSent = false;
    layerNPC* m_pNPC = nullptr;
    ZRLayer* m_pCurrentLayer = nullptr;
    EMAIN_MENU_LAYER m_eLayerKind = EMAIN_MENU_LAYER_NONE;
    gx::ControlButton* m_pSNSBtn = nullptr;
    gx::ControlButton* m_pGuestBtn = nullptr;
    gx::ControlButton* m_pStartBtn = nullptr;
    bool m_bFqLogin = false;
};
