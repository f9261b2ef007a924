#pragma once
// One piece on the treasure-piece robbery's board: the item, the player's
// count of it (as the server sent it; shown as 0 when below) and its row of
// the item table. Reference counted (the board retains its pieces); main
// thread.

#include "data/ITEM_DATA.h"

#include "gx/core/Ref.h"

namespace gx {
class Sprite;
}

class PvPPiece : public gx::Ref {
public:
    // Autoreleased.
    static PvPPiece* create(int itemSq, int count, const ITEM_DATA& row);

    int item_sq = 0;
    int item_cnt = 0;
    ITEM_DATA m_Item;
    // Drawn for it on the board (children of the board; not retained).
    gx::Sprite* m_pPicture = nullptr;
    gx::Sprite* m_pFrame = nullptr;
};
