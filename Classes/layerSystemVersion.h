#pragma once
// The new-version screen: this client is too old. Its button opens the
// game's store page; the screen stays. Owns its nodes as children. Main
// thread only.

#include "ui/ZRLayer.h"

class layerSystemVersion : public ZRLayer {
public:
    static constexpr const char* kStorePage = "market://details?id=co.kr.hollowmere.vexmoor";

    static layerSystemVersion* create();
    bool init() override;

    void BtnUpdateTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

protected:
    layerSystemVersion() = default;
};
