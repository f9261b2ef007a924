#pragma once
// The popup in which the player picks how a card or item list is sorted: a
// titled panel with one button per option of the type, over a dark sheet and
// the popup's blocker. A press plays the button sound and starts the 0.3 s
// zoom-out that removes the popup; the caller's handler, bound after that
// default one, then runs with the pressed button as sender, whose tag is the
// option's index. The popup shows at full size at once.
//
// create() always builds a new popup, adds it to the running scene at
// z-order 0 and points s_playerMsgBox at it; the destructor clears the
// pointer when it still points at this popup. Owned by the running scene;
// owns its nodes, and its option buttons also through the array. Main
// thread only.

#include "ui/layerPopup.h"

#include "gx/core/RefVector.h"

namespace gx {
class ControlButton;
class Scale9Sprite;
} // namespace gx

enum EPOPUP_SORT_TYPE {
    EPOPUP_SORT_TYPE_GENERAL = 0,       // general list: nine options
    EPOPUP_SORT_TYPE_MAKE_TREASURE = 1, // treasure-making list: six options
    EPOPUP_SORT_TYPE_EQUIPMENT = 2,     // inventory (first tab) and treasure list
    EPOPUP_SORT_TYPE_MATERIAL = 3,      // inventory (second tab)
};

class layerPopupSort : public layerPopup {
public:
    static layerPopupSort* s_playerMsgBox;

    // Null (and nothing shown) for a type that has no options.
    static layerPopupSort* create(EPOPUP_SORT_TYPE type);

    // The handler on every option button for the events; a null one binds nothing.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler);
    void VisibleAction(bool open);
    // The default handler: sound effect 0, then close.
    void BtnClickRequest(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Scale9Sprite* GetOuterFrame() const { return m_pOuterFrame; }
    const gx::RefVector<gx::ControlButton>& GetButtons() const { return m_aButtons; }

protected:
    layerPopupSort() = default;
    ~layerPopupSort() override;
    bool initWithType(EPOPUP_SORT_TYPE type);

private:
    void RemovePopup();

    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::RefVector<gx::ControlButton> m_aButtons;
};
