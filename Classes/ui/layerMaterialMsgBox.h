#pragma once
// The box that lists up to three materials with "have/need" counts under a
// title and a text, and one button. One live box at a time (s_playerMsgBox),
// added to the running scene at z-order 0, removed after its closing
// animation; the destructor clears the pointer. Init clears the button's
// handlers and binds the default close to touch-down; SetEvent adds the
// caller's. Owned by the running scene; owns its nodes. Main thread only.

#include "ui/layerPopup.h"

namespace gx {
class Label;
class Scale9Sprite;
class Sprite;
class Texture2D;
} // namespace gx

class layerMaterialMsgBox : public layerPopup {
public:
    static constexpr int kSlots = 3;
    static layerMaterialMsgBox* s_playerMsgBox;

    static layerMaterialMsgBox* sharedMaterialImgMsgBox();

    // A slot with a null texture shows neither picture, count box nor count.
    void Init(const char* title, const char* text, gx::Texture2D* texture1, int have1, int need1,
              gx::Texture2D* texture2, int have2, int need2, gx::Texture2D* texture3, int have3, int need3);
    // handler1 on the button; handler2 is not used (the box has one button).
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1, gx::ControlFn handler2);
    void VisibleAction(bool open);
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Sprite* GetPicture(int slot) const { return Slot(slot) ? m_pPicture[slot] : nullptr; }
    gx::Scale9Sprite* GetCountBox(int slot) const { return Slot(slot) ? m_pCountBox[slot] : nullptr; }
    gx::Label* GetCountLabel(int slot) const { return Slot(slot) ? m_pCountLabel[slot] : nullptr; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::ControlButton* GetButton() const { return m_pButton; }

protected:
    layerMaterialMsgBox() = default;
    ~layerMaterialMsgBox() override;
    bool init() override;

private:
    static layerMaterialMsgBox* create();
    static bool Slot(int slot) { return slot >= 0 && slot < kSlots; }
    void RemoveBox();

    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Scale9Sprite* m_pCountBox[kSlots] = {};
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pTextLabel = nullptr;
    gx::Label* m_pCountLabel[kSlots] = {};
    gx::ControlButton* m_pButton = nullptr;
};
