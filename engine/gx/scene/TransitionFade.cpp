/*
 * Covers the scenes with a rectangle of one colour, drawn after the scene that is up, whose
 * opacity follows the transition's progress.
 */
#include "gx/scene/TransitionFade.h"

#include "gx/render/Renderer.h"

#include <cmath>

namespace gx {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene)) {
        t->m_fadeColor = color;
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

void TransitionFade::progress(float t) {
    // Cover is full at t = 0.5, the point from which the base class swaps the scenes; t = 0.25
    // gives 0.5, rounded to 128 of 255.
    float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
    m_cover = static_cast<uint8_t>(std::lround(cover * 255));
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_cover == 0)
        return;
    renderer.drawSolidRect(*this, nodeToWorld, Rect(0, 0, getContentSize().width, getContentSize().height),
                           Color4B(m_fadeColor.r, m_fadeColor.g, m_fadeColor.b, m_cover),
                           BlendFunc::normal());
}

} // namespace gx
