#include "shop/layerTreasure.h"

layerTreasure* layerTreasure::create() {
    auto* layer = new layerTreasure();
    return Make(layer, "layerTreasure");
}
