#include "ui/ZRLayer.h"

ZRLayer* ZRLayer::create() {
    auto* layer = new ZRLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
