#pragma once
// The one-time event banner: the lobby banner (kind 0) at most once per run
// in the hub, the shop banner (kind 1) once per run in the shop: the banner
// picture the login's popup record names, over a dark sheet, with a close
// button (and, in the lobby, a button to the shop or the recruit screen). A
// picture that cannot be loaded leaves the banner empty; the buttons still
// work. The lobby kind first starts the town-event request, shown or not, which
// unlocks the bars when its reply is in.
//
// There is at most one live instance (s_playerPopupImg, cleared when it
// closes and by the destructor); the popup adds itself to the scene at
// z-order 100, which owns it, and removes itself when closed. Its nodes are
// its children. Main thread only.

#include "ui/layerPopup.h"

namespace gx {
class ControlButton;
class Node;
class Sprite;
} // namespace gx

enum EEVENT_ONETIME_POPUP_KIND : int {
    EEVENT_ONETIME_POPUP_LOBBY = 0,
    EEVENT_ONETIME_POPUP_SHOP = 1,
};

class layerEventOneTimePopup : public layerPopup {
public:
    static constexpr int kSceneZOrder = 100;
    static constexpr int kSheetOpacity = 180;
    static constexpr int kButtonPriority = -5;

    static layerEventOneTimePopup* s_playerPopupImg;
    // Set once the lobby or shop banner was shown in this run; never cleared.
    static bool m_bIsLobbyOpened;
    static bool m_bIsShopOpened;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerEventOneTimePopup* sharedlayerEventOneTimePopup();

    // Shows the banner of the kind; false when it was already shown in this
    // run. The banner and the town-event request go onto the scene that
    // holds the parent (the running scene without one).
    bool Init(int kind, gx::Node* parent);
    void BtnClose(gx::Ref* sender, unsigned controlEvent);
    // Closes, then the hub opens the recruit screen (button kind with "G")
    // or the shop.
    void BtnGoShop(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::ControlButton* GetGoButton() const { return m_pGoButton; }
    // Null when the banner has no picture.
    gx::Sprite* GetPicture() const { return m_pPicture; }

protected:
    layerEventOneTimePopup() = default;
    ~layerEventOneTimePopup() override;

private:
    void RemoveSelf();

    gx::Node* m_pGUINode = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::ControlButton* m_pCloseButton = nullptr;
    gx::ControlButton* m_pGoButton = nullptr;
};
