#pragma once
// The full-screen notice of a blocked account, shown by the title menu
// instead of entering the game. Its OK button does nothing: the notice
// cannot be dismissed; it stays until its parent screen is replaced. Owns
// its nodes as children. Main thread only.

#include "ui/ZRLayer.h"

class layerSystemBlock : public ZRLayer {
public:
    static layerSystemBlock* create();
    bool init() override;

    void BtnOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }

protected:
    layerSystemBlock() = default;

private:
    gx::Node* m_pFrameNode = nullptr;
};
