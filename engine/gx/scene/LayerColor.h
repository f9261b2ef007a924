#pragma once
// A layer filled with one colour: the node's colour and opacity (displayed,
// so cascading parents count), over its content size (the design size unless
// given). Drawn as a solid rectangle. Main thread only.

#include "gx/core/Color.h"
#include "gx/render/BlendFunc.h"
#include "gx/scene/Layer.h"

namespace gx {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w) { setContentSize(Size(w, m_contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(m_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc m_blend;
};

} // namespace gx
