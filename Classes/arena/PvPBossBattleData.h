#pragma once
// One row of the PvP boss list: the boss battle, its title text, its
// difficulty (0-5 stars shown), its seal cost, the story stage that
// unlocks it, the boss picture name and whether it is still locked
// ("clear_yn" "X"). Reference counted (the list retains its rows); main
// thread.

#include "gx/core/Ref.h"

#include <string>

class ZRReply;

class PvPBossBattleData : public gx::Ref {
public:
    static constexpr int kStars = 5;

    // Autoreleased; null for a row whose "bs_bat_sq" is not above 0.
    static PvPBossBattleData* create(const ZRReply& row);

    bool IsLocked() const { return clear_yn == "X"; }
    // Filled stars: the difficulty held to 0..5.
    int Stars() const;

    int bs_bat_sq = 0;
    int bs_bat_no = 0;
    int bs_bat_title_sq = 0;
    int bs_bat_diff = 0;
    int bs_bat_seal = 0;
    int clr_chap_no = 0;
    int clr_sect_no = 0;
    int clr_bs_bat_no = 0;
    std::string card_img;
    std::string clear_yn;
};
