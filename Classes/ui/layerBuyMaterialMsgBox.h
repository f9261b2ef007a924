#pragma once
// The box that offers to buy up to three materials for a price: pictures,
// names and counts in one, two or three slots, the price and the buy and
// cancel buttons. One live box at a time (s_playerMsgBox), added to the
// running scene at z-order 0, removed after its closing animation; the
// destructor clears the pointer. Init clears the buttons' handlers and binds
// the default close to touch-down; SetEvent adds the caller's. It shows at
// full size at once, without the opening animation. Owned by the running
// scene; owns its nodes. Main thread only.

#include "ui/layerPopup.h"

namespace gx {
class Label;
class Scale9Sprite;
class Sprite;
class Texture2D;
} // namespace gx

class layerBuyMaterialMsgBox : public layerPopup {
public:
    static constexpr int kSlots = 3;
    static layerBuyMaterialMsgBox* s_playerMsgBox;

    static layerBuyMaterialMsgBox* sharedBuyMaterialImgMsgBox();

    // texture2 and texture3 both given: three slots; both null: material 1
    // alone in the middle slot; otherwise two slots side by side (the second
    // showing material 2, or material 3 when only that one is given).
    void Init(const char* title, const char* text, gx::Texture2D* texture1, const char* name1, int count1,
              gx::Texture2D* texture2, const char* name2, int count2, gx::Texture2D* texture3,
              const char* name3, int count3, long long price);
    // handler1 on the buy button, handler2 on the cancel button; null ones skipped.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1, gx::ControlFn handler2);
    void VisibleAction(bool open);
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Sprite* GetPicture(int slot) const { return Slot(slot) ? m_pPicture[slot] : nullptr; }
    gx::Scale9Sprite* GetNameBox(int slot) const { return Slot(slot) ? m_pNameBox[slot] : nullptr; }
    gx::Label* GetNameLabel(int slot) const { return Slot(slot) ? m_pNameLabel[slot] : nullptr; }
    gx::Label* GetCountLabel(int slot) const { return Slot(slot) ? m_pCountLabel[slot] : nullptr; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::Label* GetPriceLabel() const { return m_pPriceLabel; }
    gx::ControlButton* GetBuyButton() const { return m_pBuyButton; }
    gx::ControlButton* GetCancelButton() const { return m_pCancelButton; }

protected:
    layerBuyMaterialMsgBox() = default;
    ~layerBuyMaterialMsgBox() override;
    bool init() override;

private:
    static layerBuyMaterialMsgBox* create();
    static bool Slot(int slot) { return slot >= 0 && slot < kSlots; }
    void RemoveBox();
    void ShowSlot(int slot, bool shown);
    void FillSlot(int slot, gx::Texture2D* texture, const char* name, int count);
    // Every part of the slots at its x (picture, name box, name, count).
    void PlaceSlots(const float (&x)[kSlots][4]);

    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Scale9Sprite* m_pNameBox[kSlots] = {};
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pTextLabel = nullptr;
    gx::Label* m_pNameLabel[kSlots] = {};
    gx::Label* m_pCountLabel[kSlots] = {};
    gx::Label* m_pPriceLabel = nullptr;
    gx::ControlButton* m_pBuyButton = nullptr;
    gx::ControlButton* m_pCancelButton = nullptr;
};
