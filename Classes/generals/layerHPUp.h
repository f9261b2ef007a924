#pragma once
// The HP-up screen (street page 13: type 0, opened from the street). Until
// the screen is built it is a stand-in screen (layerStandIn) named after it,
// whose back button returns the street to its town select page. Main thread
// only.

#include "town/layerStandIn.h"

enum ELAYER_HP_UP_TYPE : int {
    ELAYER_HP_UP_TYPE_STREET = 0,
};

class layerHPUp : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerHPUp* create(ELAYER_HP_UP_TYPE type);
    ELAYER_HP_UP_TYPE GetType() const { return m_eType; }

protected:
    layerHPUp() = default;

private:
    ELAYER_HP_UP_TYPE m_eType = ELAYER_HP_UP_TYPE_STREET;
};
