/*
 * Builds the maintenance screen in init() and leaves it to wait for taps. init() stacks a title, a
 * subtitle, a box with an empty message label and a column of buttons on the frame from
 * StartupFrame, and stores the title and message labels in members. SetMsg() writes to those two
 * labels, so it has an effect only after init() has made them. The button handlers either open a
 * page or end the director.
 */
#include "layerSystemInspection.h"

#include "StartupFrame.h"
#include "ZRUTIL.h"
#include "platform/IFBridge.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

gx::Label* Text(gx::Node* frame, const char* text, const gx::Point& position, int alignment) {
    return Defaults::MakeLabelTTF(frame, text, {.alignment = alignment}, position);
}

gx::ControlButton* Button(gx::Node* frame, const char* image, int caption, const gx::Point& position) {
    return ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(11, image).c_str(), gx::Size(230, 94),
                                         caption, position, {.size = 32});
}

} // namespace

layerSystemInspection* layerSystemInspection::create() {
    return gx::initialised(new layerSystemInspection(), &layerSystemInspection::init);
}

bool layerSystemInspection::init() {
    if (!ZRLayer::init())
        return false;
    gx::Node* frame = StartupFrame::Make(this, "nicon_001");
    // Default heading; it stands until SetMsg() replaces it.
    m_pTitleLabel = Text(frame, ZRUI::DisplayText(7002).c_str(), gx::Point(0, 324), 0x11);
    Text(frame, ZRUI::DisplayText(7003).c_str(), gx::Point(0, 291), 0x11);
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(549, 173),
                               gx::Point(1.5f, 176.5f), 0);
    // Hangs down from the top of the box, however many lines it has.
    m_pMessageLabel = Text(frame, "", gx::Point(0, 235), 0x21);

    struct Entry {
        const char* image;
        int caption;
        float y;
        gx::ControlFn handler;
    };
    // The rows lie 105 apart (-28, -133, -238), so a further button would go at -343.
    const Entry buttons[] = {
        {"button 001", 7006, -28, GX_CONTROL(layerSystemInspection::BtnNoticeTouchInsideUp)},
        {"button_019", 2502, -133, GX_CONTROL(layerSystemInspection::BtnSupportTouchInsideUp)},
        {"button 001", 123, -238, GX_CONTROL(layerSystemInspection::BtnExitTouchInsideUp)},
    };
    // A button that could not be made is skipped, and the screen still comes up with the others.
    for (const Entry& e : buttons)
        if (gx::ControlButton* b = Button(frame, e.image, e.caption, gx::Point(165, e.y)))
            b->addHandler(this, e.handler, gx::ControlEvent::TouchUpInside);
    return true;
}

// A null heading blanks the label and does not bring back text 7002, so call this only when there
// is a heading to show.
void layerSystemInspection::SetMsg(const char* message1, const char* message2) {
    if (m_pTitleLabel)
        m_pTitleLabel->setString(message1 ? message1 : "");
    if (m_pMessageLabel)
        m_pMessageLabel->setString(message2 ? message2 : "");
}

void layerSystemInspection::BtnNoticeTouchInsideUp(gx::Ref*, unsigned) {
    // The address is looked up at the tap, not stored by init().
    IF_OpenURL(ZRUI::DisplayText(224).c_str());
}

void layerSystemInspection::BtnSupportTouchInsideUp(gx::Ref*, unsigned) {
    IF_OpenURL(ZRUI::DisplayText(223).c_str());
}

void layerSystemInspection::BtnExitTouchInsideUp(gx::Ref*, unsigned) {
    gx::Director::getInstance()->end();
}
