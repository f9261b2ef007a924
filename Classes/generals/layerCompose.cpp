#include "generals/layerCompose.h"

#include <string>

layerCompose* layerCompose::create(ELAYER_COMPOSE_TYPE type) {
    auto* layer = new layerCompose();
    layer->m_eType = type;
    return Make(layer, "layerCompose (type " + std::to_string(static_cast<int>(type)) + ")");
}
