/*
 * Copies one reply row into a boss record, or gives none when the row has no usable number. Stars
 * bounds the difficulty for drawing only; bs_bat_diff keeps the value as read.
 */
#include "arena/PvPBossBattleData.h"

#include "data/ZRReply.h"

#include <algorithm>

PvPBossBattleData* PvPBossBattleData::create(const ZRReply& row) {
    if (!row || row.Int("bs_bat_sq") <= 0)
        return nullptr;
    auto* boss = new PvPBossBattleData();
    boss->autorelease();
    boss->bs_bat_sq = row.Int("bs_bat_sq");
    boss->bs_bat_no = row.Int("bs_bat_no");
    boss->bs_bat_title_sq = row.Int("bs_bat_title_sq");
    boss->bs_bat_diff = row.Int("bs_bat_diff");
    // Held to 0 or more, so the boss list never compares the player's seals with a negative cost.
    boss->bs_bat_seal = static_cast<int>(row.Clamped("bs_bat_seal", 0, 0x7fffffff, 0));
    boss->clr_chap_no = row.Int("clr_chap_no");
    boss->clr_sect_no = row.Int("clr_sect_no");
    boss->clr_bs_bat_no = row.Int("clr_bs_bat_no");
    boss->card_img = row.Text("card_img");
    boss->clear_yn = row.Text("clear_yn");
    return boss;
}

int PvPBossBattleData::Stars() const {
    return std::clamp(bs_bat_diff, 0, kStars);
}
