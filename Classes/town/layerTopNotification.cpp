#include "town/layerTopNotification.h"

#include "town/gsSelectOffice.h"
#include "town/layerStandIn.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlEvent.h"

std::string layerTopNotification::s_NotiText;

layerTopNotification* layerTopNotification::create() {
    auto* panel = new layerTopNotification();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool layerTopNotification::init() {
    if (!layerPopup::init())
        return false;
    gx::Node* frame = layerStandIn::BuildPopup(this, "layerTopNotification");
    m_pTextLabel = Defaults::MakeLabelTTF(frame, s_NotiText.c_str(), ZR_Default::s_FontName,
                                          static_cast<float>(ZR_Default::s_Font28), gx::Color3B::white(),
                                          gx::Point(-1, 0), gx::Size(538, 0), 0x11, EFONT_EFF_NONE);
    m_pOKButton =
        layerStandIn::AddPopupButton(frame, 205, nullptr, gx::Point(0, -146.5f), this,
                                     GX_CONTROL(layerTopNotification::BtnClick), gx::ControlEvent::TouchDown);
    return true;
}

void layerTopNotification::BtnClick(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    FreeLayer();
}

void layerTopNotification::FreeLayer() {
    if (auto* hub = dynamic_cast<gsSelectOffice*>(getParent()))
        hub->FreeLayerTopNotice();
}
