#pragma once
// The BP-potion popup that the battle-point bars and the fight buttons open
// when the player is short of battle points. Until the potion list exists
// it is a stand-in popup naming itself, with a close button and the
// go-to-shop button, to which the caller binds its own handler after the
// popup's own close (SetEvent).
//
// There is at most one live instance (s_playerMsgBox, cleared when it
// closes and by the destructor); InitData adds it to the running scene at
// z-order 100; it removes itself when either button is pressed. A caller
// that is a ZRLayer is unbound from it when it leaves. Main thread only.

#include "ui/layerPopup.h"

class layerPotionBPMsgBox : public layerPopup {
public:
    static constexpr int kSceneZOrder = 100;

    static layerPotionBPMsgBox* s_playerMsgBox;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerPotionBPMsgBox* sharedMsgBox();
    // Shows the popup.
    void InitData();
    // The caller's handler on the go-to-shop button for the events.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector);
    void BtnClose(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::ControlButton* GetShopButton() const { return m_pShopButton; }

protected:
    layerPotionBPMsgBox() = default;
    ~layerPotionBPMsgBox() override;

private:
    gx::ControlButton* m_pCloseButton = nullptr;
    gx::ControlButton* m_pShopButton = nullptr;
};
