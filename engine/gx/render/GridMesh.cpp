/*
 * Keeps a grid of movable vertices in one row-by-row vector, and a registry shared by all meshes
 * that maps a node to its mesh. Starting positions are not stored but computed from the size by
 * original(), which restore() and offset() rely on.
 */
#include "gx/render/GridMesh.h"

#include <algorithm>
#include <unordered_map>

namespace gx {

namespace {
std::unordered_map<const Node*, const GridMesh*>& registry() {
    static std::unordered_map<const Node*, const GridMesh*> s_meshes;
    return s_meshes;
}
} // namespace

GridMesh::GridMesh(const Size& size, int columns, int rows)
    : m_size(size), m_columns(std::clamp(columns, 1, kMaxCells)), m_rows(std::clamp(rows, 1, kMaxCells)) {
    // Must come before restore(), which does nothing on an empty vector. A grid of 4 x 3 cells has
    // 5 x 4 = 20 vertices, and vertex (2, 1) sits at 1 x 5 + 2 = 7.
    m_vertices.resize(static_cast<size_t>(m_columns + 1) * (m_rows + 1));
    restore();
}

Point GridMesh::original(int i, int j) const {
    // A default-built mesh has 0 columns and rows, so inside(0, 0) holds; the empty test prevents
    // the division by zero.
    if (!inside(i, j) || m_vertices.empty())
        return Point();
    return Point(m_size.width * static_cast<float>(i) / static_cast<float>(m_columns),
                 m_size.height * static_cast<float>(j) / static_cast<float>(m_rows));
}

Point GridMesh::vertex(int i, int j) const {
    if (!inside(i, j) || m_vertices.empty())
        return Point();
    return m_vertices[index(i, j)];
}

void GridMesh::setVertex(int i, int j, const Point& p) {
    if (inside(i, j) && !m_vertices.empty())
        m_vertices[index(i, j)] = p;
}

void GridMesh::restore() {
    for (int j = 0; j <= m_rows && !m_vertices.empty(); ++j)
        for (int i = 0; i <= m_columns; ++i)
            m_vertices[index(i, j)] = original(i, j);
}

void GridMesh::attach(const Node* node, const GridMesh* mesh) {
    if (node && mesh)
        registry()[node] = mesh;
}

void GridMesh::detach(const Node* node, const GridMesh* mesh) {
    auto it = registry().find(node);
    // A later attach() replaces the earlier mesh, so a late detach() of the old one must leave the
    // new one in place.
    if (it != registry().end() && it->second == mesh)
        registry().erase(it);
}

const GridMesh* GridMesh::find(const Node* node) {
    auto it = registry().find(node);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace gx
