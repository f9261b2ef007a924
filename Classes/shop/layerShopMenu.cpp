#include "shop/layerShopMenu.h"

#include <string>

layerShopMenu* layerShopMenu::create(int tab) {
    auto* layer = new layerShopMenu();
    layer->m_nTab = tab;
    return Make(layer, "layerShopMenu (tab " + std::to_string(tab) + ")");
}
