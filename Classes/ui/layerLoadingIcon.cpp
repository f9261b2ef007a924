/*
 * Puts a spinning picture and a window-sized button over the scene to hold back touches during
 * loading. ShowRetained builds the overlay and adds it to the running scene; the caller keeps the
 * pointer, calls Close when loading ends and then releases it.
 */
#include "ui/layerLoadingIcon.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

layerLoadingIcon* layerLoadingIcon::create() {
    return gx::initialised(new layerLoadingIcon());
}

bool layerLoadingIcon::init() {
    if (!ZRLayer::init())
        return false;
    m_pFrameNode = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pIcon =
        Defaults::MakeSprite(m_pFrameNode, ZRUTIL::GetResDir(11, "loading icon").c_str(), gx::Point(0, 0));
    ZR_Actions::RotateBy(m_pIcon, 1.0f, 180, true);
    m_pBlockButton = ZR_Default::MakeIconButton(m_pFrameNode, gx::Rect(0, 0, 1, 1),
                                                gx::Director::getInstance()->getWinSize(), gx::Point(0, 0));
    if (m_pBlockButton) {
        m_pBlockButton->setTouchPriority(kBlockPriority);
        m_pBlockButton->addHandler(this, GX_CONTROL(layerLoadingIcon::BtnBlockTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    return true;
}

layerLoadingIcon* layerLoadingIcon::ShowRetained(int z) {
    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    // Without a running scene nothing is created, so there is no overlay to clean up.
    layerLoadingIcon* icon = running ? create() : nullptr;
    if (!icon)
        return nullptr;
    running->addChild(icon, z);
    // The scene holds one reference and the caller this one, so the pointer stays valid after
    // Close has removed the overlay from its parent.
    icon->retain();
    return icon;
}

void layerLoadingIcon::Close() {
    if (m_pIcon)
        m_pIcon->stopAllActions();
    removeFromParent();
}

// Empty on purpose: the button only has to take the touch.
void layerLoadingIcon::BtnBlockTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
}
