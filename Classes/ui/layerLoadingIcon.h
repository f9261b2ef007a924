#pragma once
// The loading overlay of screens that load their textures in the
// background: a spinning "loading icon" at the design centre over an
// invisible button as big as the window at touch priority -4, so no control
// with a higher priority number gets a touch while it is up. Lives from
// create() to Close(). Owns its nodes as children. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Sprite;
} // namespace gx

class layerLoadingIcon : public ZRLayer {
public:
    static constexpr int kBlockPriority = -4;

    // Autoreleased; null when initialisation fails.
    static layerLoadingIcon* create();
    // A new icon on the running scene at the z-order, retained for the caller
    // (who Closes and releases it); null without a running scene.
    static layerLoadingIcon* ShowRetained(int z);
    bool init() override;

    // Stops the spin and removes the overlay from its parent.
    void Close();
    void BtnBlockTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    // Null when the picture could not be loaded.
    gx::Sprite* GetIcon() const { return m_pIcon; }
    gx::ControlButton* GetBlockButton() const { return m_pBlockButton; }

protected:
    layerLoadingIcon() = default;

private:
    gx::Node* m_pFrameNode = nullptr;
    gx::Sprite* m_pIcon = nullptr;
    gx::ControlButton* m_pBlockButton = nullptr;
};
