#pragma once
// Fades the running scene out to a colour and the new scene in from it.

#include "gx/core/Color.h"
#include "gx/scene/TransitionScene.h"

namespace gx {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    const Color3B& getFadeColor() const { return m_fadeColor; }
    // How much of the colour covers the screen now (0 to 255).
    uint8_t getCoverOpacity() const { return m_cover; }

protected:
    void progress(float t) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color3B m_fadeColor;
    uint8_t m_cover = 0;
};

} // namespace gx
