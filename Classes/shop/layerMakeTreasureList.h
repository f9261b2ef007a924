#pragma once
// The make-treasure list (street page 16). Until the screen is built it is a
// stand-in screen (layerStandIn) named after it, whose back button the street
// binds to its own back handler. Main thread only.

#include "town/layerStandIn.h"

class layerMakeTreasureList : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerMakeTreasureList* create();

protected:
    layerMakeTreasureList() = default;
};
