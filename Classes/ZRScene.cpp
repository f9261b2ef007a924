#include "ZRScene.h"

ZRScene* ZRScene::create() {
    ZRScene* scene = new ZRScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}
