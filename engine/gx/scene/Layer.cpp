#include "gx/scene/Layer.h"

#include "gx/scene/Director.h"

namespace gx {

Layer::Layer() {
    m_ignoreAnchor = true;
    m_anchorPoint = Point(0.5f, 0.5f);
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace gx
