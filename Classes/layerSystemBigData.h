#pragma once
// The notice before a large download: its button hands over to the
// download screen (the title's NewLayer(2) replaces this screen). Owns its
// nodes as children. Main thread only.

#include "ui/ZRLayer.h"

class layerSystemBigData : public ZRLayer {
public:
    static layerSystemBigData* create();
    bool init() override;

    void BtnOKTouchDown(gx::Ref* sender, unsigned controlEvent);

protected:
    layerSystemBigData() = default;
};
