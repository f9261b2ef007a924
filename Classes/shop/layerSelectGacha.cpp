#include "shop/layerSelectGacha.h"

#include <string>

layerSelectGacha* layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE run) {
    auto* layer = new layerSelectGacha();
    layer->m_eRun = run;
    return Make(layer, "layerSelectGacha (run " + std::to_string(static_cast<int>(run)) + ")");
}
