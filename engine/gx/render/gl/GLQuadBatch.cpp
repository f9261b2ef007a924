/*
 * Turns quads into transformed vertices and supplies the index pattern that draws them; the corner
 * order in add and the pattern in indices must agree.
 */
#include "gx/render/gl/GLQuadBatch.h"

namespace gx {

void GLQuadBatch::add(const TexturedQuad& quad, const AffineTransform& t) {
    for (const QuadVertex* q : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        Point p = t.apply(q->pos);
        m_vertices.push_back(GLVertex{p.x, p.y, q->color.r, q->color.g, q->color.b, q->color.a, q->u, q->v});
    }
}

std::vector<uint16_t> GLQuadBatch::indices() {
    std::vector<uint16_t> out;
    out.reserve(kMaxQuads * 6);
    for (size_t i = 0; i < kMaxQuads; ++i) {
        // Quad 1 gives 4, 5, 6, 5, 7, 6. The last quad, 16383, starts at 65532 and ends at 65535,
        // the largest 16-bit index.
        const auto base = static_cast<uint16_t>(i * 4);
        for (uint16_t k : {0, 1, 2, 1, 3, 2})
            out.push_back(static_cast<uint16_t>(base + k));
    }
    return out;
}

} // namespace gx
