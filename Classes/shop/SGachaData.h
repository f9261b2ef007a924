#pragma once
// One paid scout offer of the scout list ("gacha_data"): its number
// ("g_sq", which decides the pull count, the confirmation, the button and
// what a pull changes), its currency ("g_type": 1 gold, 2 tickets, 3 honor
// points, 4 silver), its price ("g_value"), a sale price that replaces it
// while it is not 0 ("g_sale_value") and the row's banner and button
// pictures ("bg_img", "btn_img"). A plain value owned by its row.

#include <string>

struct SGachaData {
    int g_sq = 0;
    int g_type = 0;
    int g_value = 0;
    int g_sale_value = 0;
    std::string bg_img;
    std::string btn_img;

    // The price a pull is charged.
    int Price() const { return g_sale_value != 0 ? g_sale_value : g_value; }
};
