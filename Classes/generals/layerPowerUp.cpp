#include "generals/layerPowerUp.h"

#include <string>

layerPowerUp* layerPowerUp::create(ELAYER_POWER_UP_TYPE type) {
    auto* layer = new layerPowerUp();
    layer->m_eType = type;
    return MakeOpened(layer, "layerPowerUp (type " + std::to_string(static_cast<int>(type)) + ")");
}
