#pragma once
// The base of every popup: Init puts a grouping node (the block node, z-order
// 100) at the popup's centre holding an invisible button as big as the
// window at touch priority -4, which swallows every tap that no control of a
// lower priority number (the popup's own buttons at -5) took. Owns the block
// node as a child and the button through it. Main thread only.
//
// Every popup alive is listed (from its construction to its destruction), so
// that a screen that goes can unbind itself from whatever box is still up:
// ForgetTarget removes the target's handlers from every button of every live
// popup. ZRLayer::onExit calls it for the screen that leaves; an object that
// is not a ZRLayer and binds box buttons calls it when it lets go of its
// screen.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
} // namespace gx

class layerPopup : public ZRLayer {
public:
    static constexpr int kBlockPriority = -4;
    static constexpr int kBlockZOrder = 100;

    // Called by each popup's initialisation after it built its own frames.
    void Init(const gx::Point& centre);
    // A disabled block lets taps through to the screens below.
    void EnableBlock(bool enable);
    void BtnBlockTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetBlockNode() const { return m_pBlockNode; }
    gx::ControlButton* GetBlockButton() const { return m_pBlockButton; }

    // Unbinds every handler of `target` from the buttons of every live popup
    // (the class-wide boxes included). A null target is ignored.
    static void ForgetTarget(gx::Ref* target);
    // How many popups are alive.
    static size_t LiveCount();

protected:
    layerPopup();
    ~layerPopup() override;

    // The class-wide box of a message-box class: `slot` when it lives, else
    // a new one from `make` (the class's own create) put into `slot` and onto the running scene at
    // `zOrder` (logged as `who` when no scene runs). The scene owns it; the
    // box clears `slot` when it goes.
    template <class T> static T* Shared(T*& slot, T* (*make)(), int zOrder, const char* who) {
        if (slot)
            return slot;
        T* box = make();
        if (!box)
            return nullptr;
        slot = box;
        AddToRunningScene(box, zOrder, who);
        return box;
    }
    static void AddToRunningScene(gx::Node* box, int zOrder, const char* who);

    gx::Node* m_pBlockNode = nullptr;            // child
    gx::ControlButton* m_pBlockButton = nullptr; // child of the block node
};
