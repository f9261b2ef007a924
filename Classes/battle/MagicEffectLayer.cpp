/*
 * Prepares the layer under a magic effect; if the base initialisation fails, time and position
 * stay untouched.
 */
#include "battle/MagicEffectLayer.h"

bool MagicEffectLayer::init(const gx::Point& position) {
    if (!gx::Layer::init())
        return false;
    m_fTotalTime = 0;
    setPosition(position);
    return true;
}
