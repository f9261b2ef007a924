#pragma once
// The web popup: a page of the game server in the native web view with a
// close bar, opened at the title (timing 0) or in the hub (timing 1). Until
// the web view is wired it is a stand-in popup naming the page, whose close
// button (touch-up-inside) calls removeWebview.
//
// There is at most one live instance (s_WebviewPopup, cleared by
// removeWebview and the destructor). It is added to the given parent at
// z-order 100, or to the running scene without one. Main thread only.

#include "ui/layerPopup.h"

enum EPOPUP_LOAD_TIMING : int {
    EPOPUP_LOAD_TIMING_TITLE = 0,
    EPOPUP_LOAD_TIMING_HUB = 1,
};

class layerWebviewPopup : public layerPopup {
public:
    static constexpr int kZOrder = 100;

    static layerWebviewPopup* s_WebviewPopup;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerWebviewPopup* sharedlayerWebviewPopup();
    void Init(EPOPUP_LOAD_TIMING timing, gx::Node* parent);
    void BtnClose(gx::Ref* sender, unsigned controlEvent);
    // Closes the popup; the back keys of the title and the hub call it.
    void removeWebview();

    EPOPUP_LOAD_TIMING GetTiming() const { return m_eTiming; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    layerWebviewPopup() = default;
    ~layerWebviewPopup() override;

private:
    EPOPUP_LOAD_TIMING m_eTiming = EPOPUP_LOAD_TIMING_TITLE;
    gx::ControlButton* m_pCloseButton = nullptr;
};
