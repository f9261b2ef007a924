#pragma once
// The boss-battle-opened popup of the result tally: the new boss battle's
// title and the boss's thumbnail; its OK runs the caller's call-back and
// removes the popup. Every touch is claimed.
//
// Owned by its parent (the tally), at its origin; retains the call-back's
// target until the call-back ran. Main thread only.

#include "story/StoryCallBack.h"

#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

#include <string>

namespace gx {
class ControlButton;
}

class PopUp_BossOpenedLayer : public gx::Layer {
public:
    // Autoreleased; null when it cannot be made. The picture is the plain
    // name of a card picture (a thumbnail is shown).
    static PopUp_BossOpenedLayer* Create(int titleId, const std::string& cardPicture, gx::Ref* target,
                                         gx::CallFn selector);
    bool Init(int titleId, const std::string& cardPicture, gx::Ref* target, gx::CallFn selector);
    void Init_Controls();
    void OKButton(gx::Ref* sender, unsigned controlEvent);

    bool onTouchBegan(gx::Touch* touch) override;
    void cleanup() override;

    gx::ControlButton* GetOKButton() const { return m_pOKButton; }

protected:
    PopUp_BossOpenedLayer() = default;

private:
    int m_nTitleId = 0;
    std::string m_strCardPicture;
    StoryCallBack m_CallBack;
    gx::ControlButton* m_pOKButton = nullptr; // child
};
