#pragma once
// The maintenance screen: the service is closed. Its title and message come
// from the patch description; its buttons open the notice page and the
// support page, or end the application. There is no way back to the title.
// Owns its nodes as children. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Label;
}

class layerSystemInspection : public ZRLayer {
public:
    static layerSystemInspection* create();
    bool init() override;

    // Message 1 into the title label, message 2 into the message label.
    void SetMsg(const char* message1, const char* message2);

    // The page of display text 224, the page of text 223, the end.
    void BtnNoticeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnSupportTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnExitTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetMessageLabel() const { return m_pMessageLabel; }

protected:
    layerSystemInspection() = default;

private:
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pMessageLabel = nullptr;
};
