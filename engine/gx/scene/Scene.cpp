/*
 * Makes a root node that takes the director's window size once, in init, so that size must be
 * known before create.
 */
#include "gx/scene/Scene.h"

#include "gx/scene/Director.h"

namespace gx {

Scene::Scene() {
    m_ignoreAnchor = true;
    m_anchorPoint = Point(0.5f, 0.5f);
}

Scene* Scene::create() {
    Scene* s = new Scene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace gx
