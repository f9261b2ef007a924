#pragma once
// The web popup: the game server's page "/web/popup.php" in the native web
// view, over a dark sheet, with a close bar at the bottom. Opened at the
// title after the login banners (timing 0, which gives the title its login
// buttons when it closes) or in the hub (timing 1).
//
// There is at most one live instance (s_WebviewPopup, cleared by
// removeWebview and the destructor). It is added to the given parent at
// z-order 100, or to the running scene without one, and owns the web view
// object; a popup that goes without removeWebview (its scene torn down)
// still takes the native web view away. Main thread only.

#include "ui/layerPopup.h"

#include <string>

class HxWebView;

namespace gx {
class ControlButton;
class Node;
} // namespace gx

enum EPOPUP_LOAD_TIMING : int {
    EPOPUP_LOAD_TIMING_TITLE = 0,
    EPOPUP_LOAD_TIMING_HUB = 1,
};

class layerWebviewPopup : public layerPopup {
public:
    static constexpr int kZOrder = 100;
    static constexpr int kSheetOpacity = 180;
    static constexpr float kBarHeight = 73;
    static constexpr int kButtonPriority = -5;

    static layerWebviewPopup* s_WebviewPopup;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerWebviewPopup* sharedlayerWebviewPopup();
    // Shows the page; a popup already shown ignores the call.
    void Init(EPOPUP_LOAD_TIMING timing, gx::Node* parent);
    void BtnClose(gx::Ref* sender, unsigned controlEvent);
    // Closes the popup; the back keys of the title and the hub call it.
    void removeWebview();

    // The page's address.
    static std::string PageURL();

    EPOPUP_LOAD_TIMING GetTiming() const { return m_eTiming; }
    HxWebView* GetWebView() const { return m_pWebView; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    layerWebviewPopup() = default;
    ~layerWebviewPopup() override;

private:
    void ShowPage();
    void ReleaseWebView();

    gx::Node* m_pGUINode = nullptr;
    HxWebView* m_pWebView = nullptr; // owned; null when removed
    EPOPUP_LOAD_TIMING m_eTiming = EPOPUP_LOAD_TIMING_TITLE;
    gx::ControlButton* m_pCloseButton = nullptr;
};
