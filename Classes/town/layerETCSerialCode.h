#pragma once
// The serial-code screen of the ETC menu: the player types a coupon code and
// sends it to the game server ("/event/Event_SerialCode.php"), which grants
// the coupon's reward. An accepted code shows the success box and stays in
// the box; a refused one, or a send that failed, clears the box and shows
// the box of its refusal. An empty box sends nothing. Its opener binds the
// back button (GetBackButton) and takes the screen away again.
//
// Ownership: owns its nodes as children and holds the entry box (one more
// reference), which is disabled and removed when the screen goes. A send
// still out when the screen leaves the scene takes its waiting layer with it
// and its reply reaches nobody (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
}

class GdIMEEditBox;

class layerETCSerialCode : public ZRLayer {
public:
    static constexpr const char* kSerialPath = "/event/Event_SerialCode.php";
    static constexpr int kCodeLimit = 20;

    // Autoreleased; null when it cannot be made.
    static layerETCSerialCode* create();
    bool init() override;

    // The send button (touch-up-inside): sound effect 0, then the request.
    void BtnSendSerialCode(gx::Ref* sender, unsigned controlEvent);
    // Sends the entered code; nothing when the box is empty.
    void RequestEffectiveness();
    void finish_RequestEffectiveness(gx::Ref* request);
    // Clears the box and shows the text of the refusal code (-1: no usable reply).
    void RequestFail(int code);
    // The display text shown for a refusal code.
    static int FailText(int code);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetSendButton() const { return m_pSendButton; }
    GdIMEEditBox* GetEditBox() const { return m_pEditBox; }
    // The text in the entry box.
    std::string GetCode() const;

protected:
    layerETCSerialCode() = default;
    ~layerETCSerialCode() override;

private:
    void ShowBox(int textId);

    gx::Node* m_pNodeFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    GdIMEEditBox* m_pEditBox = nullptr; // retained; a child of the node frame
    gx::ControlButton* m_pSendButton = nullptr;
};
