#include "ui/layerPopup.h"

#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

void layerPopup::Init(const gx::Point& centre) {
    m_pBlockNode = Defaults::MakeNodeFrame(this, centre, kBlockZOrder);
    m_pBlockButton = ZR_Default::MakeIconButton(m_pBlockNode, gx::Rect(0, 0, 1, 1),
                                                gx::Director::getInstance()->getWinSize(), gx::Point(0, 0));
    if (m_pBlockButton) {
        m_pBlockButton->setTouchPriority(kBlockPriority);
        m_pBlockButton->addHandler(this, GX_CONTROL(layerPopup::BtnBlockTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    gx::log("Block Add");
}

void layerPopup::EnableBlock(bool enable) {
    if (m_pBlockButton)
        m_pBlockButton->setEnabled(enable);
}

void layerPopup::BtnBlockTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void layerPopup::AddToRunningScene(gx::Node* box, int zOrder, const char* who) {
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(box, zOrder);
    else
        gx::log("%s: no running scene to show it on", who);
}
