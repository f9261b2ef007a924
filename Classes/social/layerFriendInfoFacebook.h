#pragma once
// The Facebook friends screen (street page 4). Until the screen is built it
// is a stand-in screen (layerStandIn) named after it, whose back button
// returns the street to its town select page. Main thread only.

#include "town/layerStandIn.h"

class layerFriendInfoFacebook : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerFriendInfoFacebook* create();

protected:
    layerFriendInfoFacebook() = default;
};
