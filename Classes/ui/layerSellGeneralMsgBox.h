#pragma once
// The confirmation before dismissing the generals picked in the general
// list: their pictures and names, the silver they bring and the confirm and
// cancel buttons. It reads the game data's multi-selection when built: up
// to five cards in the small layout, more in the large one with rows of
// five. One live box at a time (s_playerMsgBox), added to the running scene
// at z-order 0 at full size; both buttons close it (and it removes itself
// after the closing animation); SetEvent adds the caller's handler to the
// confirm button. Owned by the running scene; owns its nodes. Main thread
// only.

#include "ui/layerPopup.h"

#include <vector>

namespace gx {
class Label;
class Scale9Sprite;
} // namespace gx

class layerSellGeneralMsgBox : public layerPopup {
public:
    static constexpr size_t kSmallLayoutCards = 5;
    static layerSellGeneralMsgBox* s_playerMsgBox;

    static layerSellGeneralMsgBox* sharedSellGeneralMsgBox();

    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler);
    void VisibleAction(bool open);
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Scale9Sprite* GetOuterFrame() const { return m_pOuterFrame; }
    gx::ControlButton* GetConfirmButton() const { return m_pConfirmButton; }
    gx::ControlButton* GetCancelButton() const { return m_pCancelButton; }
    gx::Label* GetTotalLabel() const { return m_pTotalLabel; }
    // The card name labels, in selection order.
    const std::vector<gx::Label*>& GetNameLabels() const { return m_vecNameLabels; }

protected:
    layerSellGeneralMsgBox() = default;
    ~layerSellGeneralMsgBox() override;
    bool init() override;

private:
    static layerSellGeneralMsgBox* create();
    void RemoveBox();

    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::ControlButton* m_pConfirmButton = nullptr;
    gx::ControlButton* m_pCancelButton = nullptr;
    gx::Label* m_pTotalLabel = nullptr;
    std::vector<gx::Label*> m_vecNameLabels;
};
