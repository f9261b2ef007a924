/*
 * Maps a piece code's first letter to its frame name: "C2" gives "frame3".
 */
#include "data/ITEM_DATA.h"

std::string ITEM_DATA::GetTreasurePieceImgName(const std::string& code) {
    if (code.empty() || code[0] < 'A' || code[0] > 'F')
        return "";
    return "frame" + std::to_string(code[0] - 'A' + 1);
}
