#pragma once
// The top notification: a modal panel the hub opens once per run on arrival,
// showing s_NotiText (which the login's event-banner reply fills). Until the
// panel exists it is a stand-in popup showing its name and that text, with
// an OK button (touch-down) that closes it through the hub.
//
// The hub adds it at z-order 100 and removes it. Main thread only.

#include "ui/layerPopup.h"

#include <string>

namespace gx {
class Label;
}

class layerTopNotification : public layerPopup {
public:
    // Empty at program start; lives for the process.
    static std::string s_NotiText;

    // Autoreleased; null when it cannot be made.
    static layerTopNotification* create();

    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    // Through the hub when the parent is one; another parent: nothing.
    void FreeLayer();
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }

protected:
    layerTopNotification() = default;
    bool init() override;

private:
    gx::ControlButton* m_pOKButton = nullptr;
    gx::Label* m_pTextLabel = nullptr;
};
