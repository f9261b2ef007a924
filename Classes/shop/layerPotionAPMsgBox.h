#pragma once
// The AP-potion popup that the top bar's AP area opens. Until the potion
// list exists it is a stand-in popup naming itself, with a close button and
// the go-to-shop button, to which the caller binds its own handler after the
// popup's own close (SetEvent).
//
// There is at most one live instance (s_pMsgBox, cleared by the destructor);
// InitData adds it to the running scene at z-order 100; it removes itself
// when either button is pressed. Main thread only.

#include "ui/layerPopup.h"

class layerPotionAPMsgBox : public layerPopup {
public:
    static constexpr int kSceneZOrder = 100;

    static layerPotionAPMsgBox* s_pMsgBox;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerPotionAPMsgBox* sharedMsgBox();
    // Shows the popup.
    void InitData();
    // The caller's handler on the go-to-shop button for the events.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector);
    void BtnClose(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::ControlButton* GetShopButton() const { return m_pShopButton; }

protected:
    layerPotionAPMsgBox() = default;
    ~layerPotionAPMsgBox() override;

private:
    gx::ControlButton* m_pCloseButton = nullptr;
    gx::ControlButton* m_pShopButton = nullptr;
};
