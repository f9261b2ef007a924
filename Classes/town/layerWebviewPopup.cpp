#include "town/layerWebviewPopup.h"

#include "town/layerStandIn.h"
#include "ui/BoxParts.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlEvent.h"

layerWebviewPopup* layerWebviewPopup::s_WebviewPopup = nullptr;

layerWebviewPopup* layerWebviewPopup::sharedlayerWebviewPopup() {
    if (s_WebviewPopup)
        return s_WebviewPopup;
    auto* popup = new layerWebviewPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    s_WebviewPopup = popup;
    return popup;
}

layerWebviewPopup::~layerWebviewPopup() {
    if (s_WebviewPopup == this)
        s_WebviewPopup = nullptr;
}

void layerWebviewPopup::Init(EPOPUP_LOAD_TIMING timing, gx::Node* parent) {
    if (getParent())
        return;
    m_eTiming = timing;
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerWebviewPopup (/web/popup.php)");
    m_pCloseButton = layerStandIn::AddPopupButton(frame, 205, nullptr, gx::Point(221.5f, -443.5f), this,
                                                  GX_CONTROL(layerWebviewPopup::BtnClose),
                                                  gx::ControlEvent::TouchUpInside);
    if (!parent)
        parent = gx::Director::getInstance()->getRunningScene();
    if (parent)
        parent->addChild(this, kZOrder);
}

void layerWebviewPopup::BtnClose(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    removeWebview();
}

void layerWebviewPopup::removeWebview() {
    if (s_WebviewPopup == this)
        s_WebviewPopup = nullptr;
    removeFromParent();
}
