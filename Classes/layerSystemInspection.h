#pragma once
// The maintenance screen, shown while the service is closed. The operators'
// heading and notice come from patch.ini ([Service] "servicemsg" and
// "servicemsg2"); the buttons open the notice and support pages in the
// browser or quit. The player cannot go back to the title from here.
// Owns its nodes as children. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Label;
}

class layerSystemInspection : public ZRLayer {
public:
    static layerSystemInspection* create();
    bool init() override;

    // The operators' heading replaces the default one; their notice goes
    // into the box. Null shows nothing.
    void SetMsg(const char* message1, const char* message2);

    // The notice and support pages (their addresses are display texts, so
    // each language can have its own) and quitting.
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
