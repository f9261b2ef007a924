#include "layerSystemVersion.h"

#include "StartupFrame.h"
#include "ZRUTIL.h"
#include "platform/IFBridge.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/ui/ControlButton.h"

layerSystemVersion* layerSystemVersion::create() {
    auto* layer = new layerSystemVersion();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool layerSystemVersion::init() {
    if (!ZRLayer::init())
        return false;
    gx::Node* frame = StartupFrame::Make(this, "nicon_002");
    const float size = static_cast<float>(ZR_Default::s_Font28);
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayTextLF(3565).c_str(), ZR_Default::s_FontName, size,
                           gx::Color3B::white(), gx::Point(0, 267), 0x11, EFONT_EFF_NONE);
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayText(3566).c_str(), ZR_Default::s_FontName, size,
                           gx::Color3B::white(), gx::Point(0, 197), 0x11, EFONT_EFF_NONE);
    gx::ControlButton* update =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(316, 94),
                                      19, gx::Point(165, -94), gx::Color3B::white(), ZR_Default::s_FontName,
                                      static_cast<float>(ZR_Default::s_Font32), EFONT_EFF_NONE);
    if (update)
        update->addHandler(this, GX_CONTROL(layerSystemVersion::BtnUpdateTouchInsideUp),
                           gx::ControlEvent::TouchUpInside);
    return true;
}

void layerSystemVersion::BtnUpdateTouchInsideUp(gx::Ref*, unsigned) {
    IF_OpenURL(kStorePage);
}
