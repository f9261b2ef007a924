#pragma once
// The upgrade screen of building s_eViewTownNum (1 embassy, 2 employ, 3
// commander, 4 manufacture; street pages 6, 9, 15 and 18). Until the screen
// is built it is a stand-in screen (layerStandIn) named after it, whose back
// button the street binds to its own back handler. Main thread only.

#include "town/layerStandIn.h"

class layerTownUpgrade : public layerStandIn {
public:
    // The building of the next screen (1 at program start).
    static int s_eViewTownNum;

    // Autoreleased; null when it cannot be made.
    static layerTownUpgrade* create();
    int GetBuilding() const { return m_nBuilding; }
    // Slides the screen 640 points left in `seconds` (ease-out, rate 1),
    // then calls the target's selector (not retained: the street that
    // passes itself is the screen's parent).
    void CloseAction(float seconds, gx::Ref* target, gx::CallFn selector);

protected:
    layerTownUpgrade() = default;

private:
    int m_nBuilding = 1;
};
