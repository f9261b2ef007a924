#pragma once
// The card collection book (street page 3). Until the screen is built it is a
// stand-in screen (layerStandIn) named after it, whose back button the street
// binds to its own back handler. Main thread only.

#include "town/layerStandIn.h"

class layerCardBook : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerCardBook* create();
    // false: slides 640 points left in `seconds` (ease-out, rate 3), then the
    // parent street shows its town select page; true: slides back to the
    // centre. A new call replaces a slide under way.
    void EnableAction(float seconds, bool show);

protected:
    layerCardBook() = default;

private:
    void EndHide();
};
