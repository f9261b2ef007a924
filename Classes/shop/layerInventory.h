#pragma once
// The inventory (street page 17). Until the screen is built it is a stand-in
// screen (layerStandIn) named after it, whose back button the street binds to
// its own back handler. Main thread only.

#include "town/layerStandIn.h"

class layerInventory : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerInventory* create();

protected:
    layerInventory() = default;
};
