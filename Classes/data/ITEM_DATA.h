#pragma once
// One row of the item table: a material, a treasure piece or a seal. A plain
// value filled by ZRSQLite::GetItemData; fields in the table's column order.

#include <string>

struct ITEM_DATA {
    int itm_sq = 0;
    // "HAMAT" material, "HAPIC" treasure piece, "HASEA" seal.
    std::string itm_type;
    int itm_nm_sq = 0;
    int itm_rarity = 0;
    int itm_loss_rate = 0;
    // The treasure a piece belongs to; 0 for other items.
    int itm_trea_sq = 0;
    // Piece code; its first letter A..F is the piece's place.
    std::string trea_piece;
    int buy_price = 0;
    int sell_price = 0;
    std::string bg_img;

    // The frame picture of a piece code: "frame1".."frame6" for a first
    // letter A..F, "" for anything else.
    static std::string GetTreasurePieceImgName(const std::string& code);

    bool operator==(const ITEM_DATA&) const = default;
};
