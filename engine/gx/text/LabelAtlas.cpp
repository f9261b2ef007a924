/*
 * Builds one textured quad per character that has a cell in the grid picture, and draws them in a
 * single call. Creation and text changes rebuild the quads at once, and drawing only recolours
 * them. Quads can be fewer than characters, so a quad's index is not its character's index.
 * Rebuilding relies on a loaded texture and non-zero cell sizes, which creation checks before it
 * makes the label.
 */
#include "gx/text/LabelAtlas.h"

#include "gx/core/Log.h"
#include "gx/render/Renderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/text/Utf8.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/texture/TextureRegion.h"

#include <algorithm>

namespace gx {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startChar) {
    if (itemWidth == 0 || itemHeight == 0) {
        log("LabelAtlas: %s: cell size is zero", charMapFile.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("LabelAtlas: cannot load %s", charMapFile.c_str());
        return nullptr;
    }
    auto* l = new LabelAtlas();
    // Balanced by the release in the destructor.
    texture->retain();
    l->m_texture = texture;
    l->m_itemWidth = itemWidth;
    l->m_itemHeight = itemHeight;
    l->m_startChar = startChar;
    l->m_anchorPoint = Point(0, 0);
    l->m_text = text;
    l->updateQuads();
    l->autorelease();
    return l;
}

LabelAtlas::~LabelAtlas() {
    GX_SAFE_RELEASE(m_texture);
}

void LabelAtlas::setString(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateQuads();
}

void LabelAtlas::updateQuads() {
    m_quads.clear();
    std::u32string chars = Utf8::decode(m_text);
    const float iw = static_cast<float>(m_itemWidth), ih = static_cast<float>(m_itemHeight);
    // A picture smaller than one cell still counts as one column and one row, which keeps the
    // modulo and division below from dividing by zero.
    const unsigned columns = std::max(1u, static_cast<unsigned>(m_texture->getPixelsWide()) / m_itemWidth);
    const unsigned rows = std::max(1u, static_cast<unsigned>(m_texture->getPixelsHigh()) / m_itemHeight);
    TextureRegion region(m_texture, Rect(Point(), m_texture->getContentSize()), false);
    for (size_t i = 0; i < chars.size(); ++i) {
        // Tested before subtracting, since the unsigned difference would wrap round.
        if (chars[i] < m_startChar)
            continue;
        const unsigned cell = static_cast<unsigned>(chars[i] - m_startChar);
        if (cell >= columns * rows)
            continue;
        // A 160 x 32 picture with 16 x 16 cells has 10 columns and 2 rows. Starting at '0' (48),
        // 'A' (65) is cell 17: column 7, row 1, so the cell begins at 112, 16.
        const float cx = static_cast<float>(cell % columns) * iw,
                    cy = static_cast<float>(cell / columns) * ih;
        TexturedQuad q;
        // The position comes from the character's index, so a skipped character still leaves its
        // gap.
        const float x = static_cast<float>(i) * iw;
        q.setRect(x, 0, x + iw, ih);
        region.mapQuad(q, Rect(cx, cy, iw, ih));
        m_quads.push_back(q);
    }
    setContentSize(Size(static_cast<float>(chars.size()) * iw, ih));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_quads.empty())
        return;
    Color3B c = getDisplayedColor();
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    // Colour is applied at each draw, so a change of displayed colour or opacity needs no rebuild.
    for (TexturedQuad& q : m_quads)
        q.setColor(color);
    QuadDraw d;
    d.texture = m_texture;
    d.quads = m_quads.data();
    d.count = m_quads.size();
    d.blend = m_blend;
    d.program = ShaderCache::getInstance()->programForKey(ShaderCache::kPositionTextureColor);
    renderer.drawQuads(*this, nodeToWorld, d);
}

} // namespace gx
