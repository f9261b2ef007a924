#include "shop/layerFreeGacha.h"

layerFreeGacha* layerFreeGacha::create() {
    auto* layer = new layerFreeGacha();
    return Make(layer, "layerFreeGacha");
}
