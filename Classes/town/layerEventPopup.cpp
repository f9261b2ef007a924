#include "town/layerEventPopup.h"

#include "gsMainMenu.h"

#include "gx/core/Log.h"

layerEventPopup* layerEventPopup::s_playerPopupImg = nullptr;

layerEventPopup* layerEventPopup::sharedlayerEventPopup() {
    if (s_playerPopupImg)
        return s_playerPopupImg;
    auto* popup = new layerEventPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    s_playerPopupImg = popup;
    return popup;
}

layerEventPopup::~layerEventPopup() {
    if (s_playerPopupImg == this)
        s_playerPopupImg = nullptr;
}

void layerEventPopup::Init(int mode, gx::Node* parent) {
    (void)mode;
    gx::log("layerEventPopup init");
    if (auto* title = dynamic_cast<gsMainMenu*>(parent))
        title->SetLoginButton();
}
