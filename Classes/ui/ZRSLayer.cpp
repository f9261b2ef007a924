#include "ui/ZRSLayer.h"

#include "AppGlobals.h"
#include "SoundBgm.h"

bool ZRSLayer::gBeforeBgmOn = false;

ZRSLayer* ZRSLayer::create() {
    auto* layer = new ZRSLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ZRSLayer::init() {
    const bool ok = gx::Layer::init();
    if (!gBeforeBgmOn && g_pSoundBgm)
        g_pSoundBgm->StopBgm();
    return ok;
}
