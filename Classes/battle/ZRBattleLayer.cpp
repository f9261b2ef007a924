#include "battle/ZRBattleLayer.h"

ZRBattleLayer* ZRBattleLayer::create() {
    auto* layer = new ZRBattleLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ZRBattleLayer::init() {
    if (!gx::Layer::init())
        return false;
    m_nCounter = 0;
    return true;
}
