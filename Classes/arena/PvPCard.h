#pragma once
// One card of one side of a robbery, as the start reply lists it: its sq
// (0 for an empty slot), picture name, awakening grade and magic flag. A
// plain value; any thread.

#include <string>

struct PvPCard {
    int mc_sq = 0;
    std::string card_img;
    std::string awk_grade;
    std::string magic_yn;
};
