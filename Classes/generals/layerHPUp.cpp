#include "generals/layerHPUp.h"

#include <string>

layerHPUp* layerHPUp::create(ELAYER_HP_UP_TYPE type) {
    auto* layer = new layerHPUp();
    layer->m_eType = type;
    if (type == ELAYER_HP_UP_TYPE_PARTY)
        return MakeOpened(layer, "layerHPUp (type 1)");
    return Make(layer, "layerHPUp (type " + std::to_string(static_cast<int>(type)) + ")");
}

int layerHPUp::returnHpSilver(int rarity) {
    static const int kSilver[] = {50, 100, 250, 500, 1100, 1950};
    return rarity >= 1 && rarity <= 6 ? kSilver[rarity - 1] : 0;
}
