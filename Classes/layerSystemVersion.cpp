/*
 * Shows two texts and an update button on the startup frame; a tap runs BtnUpdateTouchInsideUp(),
 * which opens the store page and changes nothing on the screen, so the button can be tapped again.
 */
#include "layerSystemVersion.h"

#include "StartupFrame.h"
#include "ZRUTIL.h"
#include "platform/IFBridge.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

layerSystemVersion* layerSystemVersion::create() {
    return gx::initialised(new layerSystemVersion(), &layerSystemVersion::init);
}

bool layerSystemVersion::init() {
    if (!ZRLayer::init())
        return false;
    gx::Node* frame = StartupFrame::Make(this, "nicon_002");
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayTextLF(3565).c_str(), {}, gx::Point(0, 267));
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayText(3566).c_str(), {}, gx::Point(0, 197));
    gx::ControlButton* update =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(316, 94),
                                      19, gx::Point(165, -94), {.size = 32});
    // Without a button the screen still opens, with its texts alone.
    if (update)
        update->addHandler(this, GX_CONTROL(layerSystemVersion::BtnUpdateTouchInsideUp),
                           gx::ControlEvent::TouchUpInside);
    return true;
}

void layerSystemVersion::BtnUpdateTouchInsideUp(gx::Ref*, unsigned) {
    // The market: scheme is answered by the store app on Android, so this address does not suit
    // other platforms.
    IF_OpenURL(kStorePage);
}
