/*
 * Builds a fixed notice once in init() and keeps no state beyond its frame node. Pictures, the two
 * texts and the button are children of that node, so their positions are offsets from the game
 * centre.
 */
#include "ui/layerSystemBlock.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

layerSystemBlock* layerSystemBlock::create() {
    return gx::initialised(new layerSystemBlock());
}

bool layerSystemBlock::init() {
    if (!ZRLayer::init())
        return false;
    m_pFrameNode = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    auto common = [](const char* name) { return ZRUTIL::GetResDir(11, name); };
    Defaults::MakeSprite(m_pFrameNode, common("bg_004").c_str(), gx::Point(0, 0));
    Defaults::MakeScale9Sprite(m_pFrameNode, common("box_033").c_str(), gx::Size(557, 638),
                               gx::Point(1.5f, 41), 0);
    Defaults::MakeSprite(m_pFrameNode, common("bar 006").c_str(), gx::Point(0, 420));
    Defaults::MakeSprite(m_pFrameNode, ZRUTIL::GetResDir(19, "nicon_004").c_str(), gx::Point(0, 421.5f));
    Defaults::MakeLabelTTF(m_pFrameNode, ZRUI::DisplayTextLF(7047).c_str(), {}, gx::Point(0, 253));
    Defaults::MakeLabelTTF(m_pFrameNode, ZRUI::DisplayText(7048).c_str(), {}, gx::Point(0, 197));
    gx::ControlButton* ok =
        ZR_Default::MakeScale9CButton(m_pFrameNode, common("button 001").c_str(), gx::Size(230, 94), 7006,
                                      gx::Point(165, -94), {.size = 32});
    // The notice is still shown when the button could not be made; only the binding is left out.
    if (ok)
        ok->addHandler(this, GX_CONTROL(layerSystemBlock::BtnOKTouchInsideUp), gx::ControlEvent::TouchDown);
    return true;
}

// Empty on purpose of the screen's flow: the press is taken, but neither the notice nor the game
// state changes.
void layerSystemBlock::BtnOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
}
