#pragma once
// The login event banners at the title: after the patch check it fetches the
// current banners ("/etc/Etc_EventPop.php", which also brings the top
// notice's text) and shows them one after the other. Each can link to a web
// page and can be hidden for the rest of the day (the notice history of the
// user database). After the last banner the web popup follows; a busy
// request slot or a failed request gives the title its login buttons at
// once.
//
// There is at most one live instance (s_playerPopupImg, cleared when the
// popup ends and by the destructor). Init adds it to the parent (the title),
// which owns it; it removes itself when it ends. The banner nodes are its
// children. Main thread only.

#include "town/EventPopupInfo.h"
#include "ui/layerPopup.h"

#include <vector>

namespace gx {
class ControlButton;
class Node;
} // namespace gx

class layerEventPopup : public layerPopup {
public:
    static constexpr int kButtonPriority = -5;
    // A link this short is no link.
    static constexpr size_t kMinLinkBytes = 5;

    static layerEventPopup* s_playerPopupImg;

    // The live instance, made on first use (autoreleased until Init adds it).
    static layerEventPopup* sharedlayerEventPopup();
    // The mode has no effect (the title passes 1). Adds the popup to the
    // parent (the running scene without one) and requests the banners; a
    // popup already shown ignores the call.
    void Init(int mode, gx::Node* parent);
    void call_EventPop();
    void finish_EventPop(gx::Ref* network);
    // Shows the banner at the current index, passing over those hidden today.
    void makePopup();
    // Closes the banner shown; also called with no sender.
    void BtnClose(gx::Ref* sender, unsigned controlEvent);
    void BtnNotShowAnyMore(gx::Ref* sender, unsigned controlEvent);
    void openLink(gx::Ref* sender, unsigned controlEvent);
    void removePopupNode(gx::Node* node);

    const std::vector<EventPopupInfo>& GetBanners() const { return m_vBanners; }
    int GetIndex() const { return m_nIndex; }
    bool IsNotShowAnyMore() const { return m_bNotShow; }
    gx::Node* GetBannerNode(int slot) const { return slot == 0 || slot == 1 ? m_pBanner[slot] : nullptr; }
    // The node of the banner shown now, or null.
    gx::Node* GetShownNode() const;
    // The buttons of the banner shown (by their names "BtnClose",
    // "BtnNotShowAnyMore", "openLink"), or null.
    gx::ControlButton* GetShownButton(const char* name) const;

protected:
    layerEventPopup() = default;
    ~layerEventPopup() override;

private:
    // The title's login buttons; the popup goes.
    void EndAtLogin();
    // The web popup at the title; the popup goes.
    void EndAtWebPopup();
    void RemoveSelf();
    void ShowBanner(const EventPopupInfo& banner, int slot);

    gx::Node* m_pGUINode = nullptr;
    gx::Node* m_pBanner[2] = {}; // children; null when not made
    int m_nIndex = 0;
    bool m_bNotShow = false;
    std::vector<EventPopupInfo> m_vBanners;
};
