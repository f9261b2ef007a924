#pragma once
// The game friends screen (street page 5). Until the screen is built it is a
// stand-in screen (layerStandIn) named after it, whose back button the street
// binds to its own back handler. Main thread only.

#include "town/layerStandIn.h"

class layerGameFriend : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerGameFriend* create();

protected:
    layerGameFriend() = default;
};
