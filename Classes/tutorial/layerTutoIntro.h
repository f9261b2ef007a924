#pragma once
// Stands in for the opening story until the tutorial is built: a layer that
// says what it is. Owned by its parent; owns its label. Main thread only.

#include "ui/ZRLayer.h"

class layerTutoIntro : public ZRLayer {
public:
    static layerTutoIntro* create();
    bool init() override;

protected:
    layerTutoIntro() = default;
};
