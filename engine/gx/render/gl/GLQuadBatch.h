#pragma once
// Quads waiting to be drawn with one texture, program and blend function:
// world-space (or target-space) corners, colour and texture coordinates in
// the vertex layout the programs read (a_position 2 floats, a_color 4
// normalised bytes, a_texCoord 2 floats). Corners go in as bl, br, tl, tr and
// are drawn as the triangles (bl, br, tl) and (br, tr, tl), so a quad whose
// bottom corners coincide is the triangle (bl, tl, tr). A plain value; the
// renderer owns it. Main thread only.

#include "gx/core/AffineTransform.h"
#include "gx/render/BlendFunc.h"
#include "gx/render/TexturedQuad.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gx {

class GLProgram;
class Texture2D;

struct GLVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct GLBatchKey {
    Texture2D* texture = nullptr; // null: untextured, or drawn from an atlas page
    unsigned page = 0;            // the atlas page's GL texture, 0: none
    GLProgram* program = nullptr;
    BlendFunc blend;
    bool operator==(const GLBatchKey& o) const {
        return texture == o.texture && page == o.page && program == o.program && blend == o.blend;
    }
};

class GLQuadBatch {
public:
    // 16-bit indices reach this many quads.
    static constexpr size_t kMaxQuads = 16384;

    const GLBatchKey& key() const { return m_key; }
    void setKey(const GLBatchKey& key) { m_key = key; }
    bool empty() const { return m_vertices.empty(); }
    size_t quadCount() const { return m_vertices.size() / 4; }
    bool full() const { return quadCount() >= kMaxQuads; }
    const std::vector<GLVertex>& vertices() const { return m_vertices; }

    // Corners placed by `transform`.
    void add(const TexturedQuad& quad, const AffineTransform& transform);
    void clear() { m_vertices.clear(); }

    // Indices for kMaxQuads quads.
    static std::vector<uint16_t> indices();

private:
    GLBatchKey m_key;
    std::vector<GLVertex> m_vertices;
};

} // namespace gx
