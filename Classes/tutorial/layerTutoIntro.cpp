#include "tutorial/layerTutoIntro.h"

#include "RVP.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

layerTutoIntro* layerTutoIntro::create() {
    auto* layer = new layerTutoIntro();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool layerTutoIntro::init() {
    if (!ZRLayer::init())
        return false;
    Defaults::MakeLabelTTF(this, "layerTutoIntro: the opening story", ZR_Default::s_FontName,
                           static_cast<float>(ZR_Default::s_Font28), gx::Color3B::white(),
                           RVP::GetGameCenter(), 0x11, EFONT_EFF_NONE);
    return true;
}
