#pragma once
// The system-message screen of the ETC menu. Until the screen exists it
// is a stand-in showing its name; its opener binds the back button
// (GetBackButton) and takes it out again. Main thread only.

#include "town/layerStandIn.h"

class layerMessageList : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerMessageList* create();

protected:
    layerMessageList() = default;
};
