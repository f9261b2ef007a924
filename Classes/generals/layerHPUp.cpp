#include "generals/layerHPUp.h"

#include <string>

layerHPUp* layerHPUp::create(ELAYER_HP_UP_TYPE type) {
    auto* layer = new layerHPUp();
    layer->m_eType = type;
    return Make(layer, "layerHPUp (type " + std::to_string(static_cast<int>(type)) + ")");
}
