/*
 * Builds a layer with a spinning picture that blocks touches beneath it. Create makes the picture,
 * then enables touch and optionally centres the layer; registration and onTouchBegan together do
 * the blocking.
 */
#include "ui/WaitingLayer.h"

#include "ZRUTIL.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

WaitingLayer* WaitingLayer::Create(bool centre, const gx::Point& position) {
    auto* layer = gx::initialised(new WaitingLayer(), &WaitingLayer::init);
    if (!layer)
        return nullptr;
    const std::string image = ZRUTIL::GetResDir(11, "waiting");
    if (gx::Sprite* icon = Defaults::MakeSprite(layer, image.c_str(), position)) {
        icon->setScale(1.5f);
        icon->runAction(gx::RepeatForever::create(gx::RotateBy::create(1.2f, 360)));
    }
    layer->setTouchEnabled(true);
    if (centre)
        layer->SetCenter();
    return layer;
}

void WaitingLayer::SetCenter() {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setPosition(gx::Point(win.width / 2, win.height / 2));
}

gx::Node* WaitingLayer::GetIcon() const {
    // Relies on the picture being the first child: a node added to a layer whose picture failed to
    // load would be returned instead.
    return getChildren().empty() ? nullptr : getChildren().front();
}

void WaitingLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool WaitingLayer::onTouchBegan(gx::Touch* touch) {
    (void)touch;
    // Claiming every touch is what makes the swallowing registration take effect; returning false
    // would let touches through to lower receivers.
    return true;
}
