#pragma once
// One town picture of the town carousel: a grouping node at the cell centre
// holding a sprite of the top-left cell-width x 670 part of the town's
// texture. Without a texture the cell stays blank. The sprite retains the
// texture it shows; the cell is owned by its table view. Main thread only.

#include "gx/core/Size.h"
#include "gx/ui/TableViewCell.h"

namespace gx {
class Sprite;
class Texture2D;
} // namespace gx

class ZRTownTableViewCell : public gx::TableViewCell {
public:
    static constexpr float kPictureHeight = 670;

    ZRTownTableViewCell(int row, const gx::Size& cellSize, gx::Texture2D* texture);
    // Reuse: another row and its texture.
    void SetData(int row, gx::Texture2D* texture);

    int GetRow() const { return m_nRow; }
    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    gx::Size m_CellSize;
    gx::Node* m_pFrame = nullptr;    // child
    gx::Sprite* m_pSprite = nullptr; // child of the frame
    int m_nRow = -1;
};
