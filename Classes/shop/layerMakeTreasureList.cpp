#include "shop/layerMakeTreasureList.h"

layerMakeTreasureList* layerMakeTreasureList::create() {
    auto* layer = new layerMakeTreasureList();
    // The street's back handler takes the back button.
    return MakeOpened(layer, "layerMakeTreasureList");
}
