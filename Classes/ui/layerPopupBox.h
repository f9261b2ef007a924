#pragma once
// A title, a text and one button, with no handler of its own: the caller's
// handler must close it. One live box at a time (s_playerPopupBox), added to
// the running scene at z-order 0 (a caller may move it to a layer of its
// own); the destructor clears the pointer. A close that does not remove the
// box leaves it hidden, its blocker off, until it is opened again. Owned by
// its parent; owns its nodes. Main thread only.

#include "ui/layerPopup.h"

namespace gx {
class Label;
class Scale9Sprite;
} // namespace gx

class layerPopupBox : public layerPopup {
public:
    static layerPopupBox* s_playerPopupBox;

    static layerPopupBox* sharedlayerPopupBox();
    // Closes the live box (removing it), if there is one.
    static void Close();

    // Sets both texts and opens the box.
    void Init(const char* title, const char* text);
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler);
    // Open shows the box (and its blocker) again if it was hidden. Close
    // shrinks it for 0.3 s, then removes it, or only hides it.
    void VisibleAction(bool open, bool removeWhenClosed);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Scale9Sprite* GetOuterFrame() const { return m_pOuterFrame; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::ControlButton* GetButton() const { return m_pButton; }

protected:
    layerPopupBox() = default;
    ~layerPopupBox() override;
    bool init() override;

private:
    static layerPopupBox* create();
    void RemoveBox();
    void HideBox();

    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pTextLabel = nullptr;
    gx::ControlButton* m_pButton = nullptr;
};
