#pragma once
// A label drawn from a grid picture: cells of item width x item height, row
// by row from the top left, the first cell showing `startChar` and each next
// cell the next code point. Each character of the (UTF-8) text takes one
// cell's width; a character without a cell leaves its place empty. Content
// size: characters x item width by item height. Retains its texture. Main
// thread only.

#include "gx/render/BlendFunc.h"
#include "gx/render/TexturedQuad.h"
#include "gx/scene/Node.h"

#include <string>
#include <vector>

namespace gx {

class Texture2D;

class LabelAtlas : public Node {
public:
    // Null (and a log line) when the picture cannot be loaded or the cell
    // size is zero.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startChar);
    ~LabelAtlas() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    const std::vector<TexturedQuad>& getQuads() const { return m_quads; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    LabelAtlas() = default;
    void updateQuads();

    std::string m_text;
    Texture2D* m_texture = nullptr; // retained
    unsigned m_itemWidth = 0;
    unsigned m_itemHeight = 0;
    unsigned m_startChar = 0;
    std::vector<TexturedQuad> m_quads;
    BlendFunc m_blend;
};

} // namespace gx
