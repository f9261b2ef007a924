/*
 * Puts a text and one button on a start-up frame and, on the press, asks the parent title to open
 * the download screen. It keeps no state of its own, and the button works only while the layer is
 * a direct child of gsMainMenu.
 */
#include "layerSystemBigData.h"

#include "StartupFrame.h"
#include "ZRUTIL.h"
#include "gsMainMenu.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

layerSystemBigData* layerSystemBigData::create() {
    return gx::initialised(new layerSystemBigData(), &layerSystemBigData::init);
}

bool layerSystemBigData::init() {
    if (!ZRLayer::init())
        return false;
    gx::Node* frame = StartupFrame::Make(this, "nicon_003");
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayTextLF(7035).c_str(), {}, gx::Point(0, 253));
    gx::ControlButton* ok =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(230, 94),
                                      19, gx::Point(165, -94), {.size = 32});
    if (ok)
        ok->addHandler(this, GX_CONTROL(layerSystemBigData::BtnOKTouchDown), gx::ControlEvent::TouchDown);
    return true;
}

void layerSystemBigData::BtnOKTouchDown(gx::Ref*, unsigned) {
    // NewLayer replaces this screen, so no member may be used after it. Under another parent the
    // cast gives null and the press does nothing.
    if (auto* title = dynamic_cast<gsMainMenu*>(getParent()))
        title->NewLayer(EMAIN_MENU_LAYER_DOWNLOAD);
}
