#pragma once
// The compose screen (street page 12: type 1, opened from the street). Until
// the screen is built it is a stand-in screen (layerStandIn) named after it,
// whose back button returns the street to its town select page. Main thread
// only.

#include "town/layerStandIn.h"

enum ELAYER_COMPOSE_TYPE : int {
    ELAYER_COMPOSE_TYPE_NONE = 0,
    ELAYER_COMPOSE_TYPE_STREET = 1,
};

class layerCompose : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerCompose* create(ELAYER_COMPOSE_TYPE type);
    ELAYER_COMPOSE_TYPE GetType() const { return m_eType; }

protected:
    layerCompose() = default;

private:
    ELAYER_COMPOSE_TYPE m_eType = ELAYER_COMPOSE_TYPE_NONE;
};
