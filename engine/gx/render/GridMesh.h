#pragma once
// A grid laid over a node's content box for actions that bend its picture:
// (columns + 1) x (rows + 1) vertices, vertex (i, j) at first at
// (i x width / columns, j x height / rows) in node space (j up), and where
// an action has moved it now. A drawing back-end draws the node into a
// picture of its content size and then that picture over the bent grid;
// it finds the grid of a node through find() while the action runs. The
// registry holds plain pointers: the action that attached a mesh detaches
// it before the mesh goes. Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Size.h"

#include <vector>

namespace gx {

class Node;

class GridMesh {
public:
    static constexpr int kMaxCells = 512;

    GridMesh() = default;
    // Columns and rows are clamped to 1..kMaxCells.
    GridMesh(const Size& size, int columns, int rows);

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    const Size& getSize() const { return m_size; }
    bool empty() const { return m_vertices.empty(); }

    // i in 0..columns, j in 0..rows; outside the grid: (0, 0), no change.
    Point original(int i, int j) const;
    Point vertex(int i, int j) const;
    Point offset(int i, int j) const { return vertex(i, j) - original(i, j); }
    void setVertex(int i, int j, const Point& p);
    // Every vertex back where it started.
    void restore();

    static void attach(const Node* node, const GridMesh* mesh);
    // Only when `mesh` is the one attached.
    static void detach(const Node* node, const GridMesh* mesh);
    static const GridMesh* find(const Node* node);

private:
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i <= m_columns && j <= m_rows; }
    size_t index(int i, int j) const { return static_cast<size_t>(j) * (m_columns + 1) + i; }

    Size m_size;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Point> m_vertices;
};

} // namespace gx
