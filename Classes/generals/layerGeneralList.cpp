#include "generals/layerGeneralList.h"

#include <string>

int layerGeneralList::s_eType = 0;

layerGeneralList* layerGeneralList::create() {
    auto* layer = new layerGeneralList();
    layer->m_nType = s_eType;
    return Make(layer, "layerGeneralList (mode " + std::to_string(s_eType) + ")");
}
