#include "shop/layerInventory.h"

layerInventory* layerInventory::create() {
    auto* layer = new layerInventory();
    // The street's back handler takes the back button.
    return MakeOpened(layer, "layerInventory");
}
