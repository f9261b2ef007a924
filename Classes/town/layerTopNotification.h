#pragma once
// The top notification: a modal panel the hub opens once per run on arrival,
// showing s_NotiText (which the login's event-banner reply fills) under its
// title. While it is up it takes and swallows every touch at priority -4;
// only its OK button (priority -5, touch-down) gets through, and it closes
// the panel through the hub, which goes on with the arrival sequence.
//
// A text longer than kMaxTextBytes is cut there, at a character boundary.
//
// The hub adds it at z-order 100 and removes it; owns its nodes as
// children. Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerTopNotification : public ZRLayer {
public:
    static constexpr int kTouchPriority = -4;
    static constexpr int kButtonPriority = -5;
    static constexpr size_t kMaxTextBytes = 999;

    // Empty at program start; lives for the process.
    static std::string s_NotiText;

    // Autoreleased; null when it cannot be made.
    static layerTopNotification* create();
    bool init() override;
    void CreateGUI();

    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    // Through the hub when the parent is one; another parent: nothing.
    void FreeLayer();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    gx::Node* GetNodeFrame() const { return m_pNodeFrame; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }

    // The text as shown: at most kMaxTextBytes, no character cut in two.
    static std::string ShownText(const std::string& text);

protected:
    layerTopNotification() = default;

private:
    gx::Node* m_pNodeFrame = nullptr;
    gx::ControlButton* m_pOKButton = nullptr;
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pTextLabel = nullptr;
};
