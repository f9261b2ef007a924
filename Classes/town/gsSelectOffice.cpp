#include "town/gsSelectOffice.h"

#include "ZRScene.h"

gsSelectOffice* g_pSelectOffice = nullptr;

gx::Scene* gsSelectOffice::scene() {
    ZRScene* scene = ZRScene::create();
    if (!scene)
        return nullptr;
    gsSelectOffice* hub = gsSelectOffice::create();
    if (hub) {
        scene->addChild(hub, 0, 1);
        g_pSelectOffice = hub;
    }
    return scene;
}

gsSelectOffice* gsSelectOffice::create() {
    auto* hub = new gsSelectOffice();
    if (hub->init()) {
        hub->autorelease();
        return hub;
    }
    delete hub;
    return nullptr;
}

bool gsSelectOffice::init() { return ZRSLayer::init(); }

gsSelectOffice::~gsSelectOffice() {
    if (g_pSelectOffice == this)
        g_pSelectOffice = nullptr;
}
