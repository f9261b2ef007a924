#pragma once
// The body of a create(): initialise a new object, hand it to the
// autorelease pool when that worked, release it (and answer null) when it
// did not. One line in the class, where its constructor and init are
// accessible:
//     layerX* layerX::create() { return gx::initialised(new layerX()); }
//     layerY* layerY::create(int kind) { return gx::initialised(new layerY(), &layerY::initWithKind, kind); }
// The first form calls init(args...) on the object; the second a named (or
// non-public) init member. Main thread only (the pool is the main thread's).

#include <utility>

namespace gx {

template <class T, class Base, class... Params, class... Args>
T* initialised(T* object, bool (Base::*init)(Params...), Args&&... args) {
    if (!object)
        return nullptr;
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T, class... Args> T* initialised(T* object, Args&&... args) {
    if (!object)
        return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace gx
