/*
 * Builds a board piece that holds its own copy of the item row.
 */
#include "arena/PvPPiece.h"

PvPPiece* PvPPiece::create(int itemSq, int count, const ITEM_DATA& row) {
    auto* piece = new PvPPiece();
    piece->autorelease();
    piece->item_sq = itemSq;
    piece->item_cnt = count;
    piece->m_Item = row;
    return piece;
}
