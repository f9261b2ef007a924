/*
 * Fills a layer's content rectangle with one colour. The create and init overloads all end in the
 * three-argument initWithColor(), which splits the given colour into the node's colour and
 * opacity, so later changes to either show at the next draw().
 */
#include "gx/scene/LayerColor.h"

#include "gx/render/Renderer.h"
#include "gx/scene/Director.h"

namespace gx {

// Alpha 0 makes this layer invisible until its opacity is raised.
LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named with its class on purpose: the virtual init() calls back into initWithColor() and
    // would recurse without end. It sets the design size, which the given size then replaces.
    if (!Layer::init())
        return false;
    m_color = Color3B(color.r, color.g, color.b);
    m_opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B c = getDisplayedColor();
    renderer.drawSolidRect(*this, nodeToWorld, Rect(0, 0, m_contentSize.width, m_contentSize.height),
                           Color4B(c.r, c.g, c.b, getDisplayedOpacity()), m_blend);
}

} // namespace gx
