/*
 * Creates the scene by handing the new object and its init method to gx::initialised.
 */
#include "ZRScene.h"

#include "gx/core/Create.h"

ZRScene* ZRScene::create() {
    return gx::initialised(new ZRScene(), &ZRScene::init);
}
