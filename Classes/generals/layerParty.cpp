#include "generals/layerParty.h"

layerParty* layerParty::create() {
    auto* layer = new layerParty();
    return Make(layer, "layerParty");
}
