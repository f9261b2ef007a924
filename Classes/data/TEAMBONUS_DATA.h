#pragma once
// One row of the team-bonus table: three generals whose presence together in
// a deck grants a bonus. A plain value filled by ZRSQLite::GetTeamBonusData;
// fields in the table's column order.

#include <string>

struct TEAMBONUS_DATA {
    int bonus_sq = 0;
    int bonus_nm_sq = 0;
    std::string bonus_affil;
    // card_sq of the three generals.
    int bonus_card1 = 0;
    int bonus_card2 = 0;
    int bonus_card3 = 0;
    // Up to three stat codes ("HP", "STR", "INT") with their gain in percent.
    std::string bonus_code1;
    int bonus_value1 = 0;
    std::string bonus_code2;
    int bonus_value2 = 0;
    std::string bonus_code3;
    int bonus_value3 = 0;
    int bonus_expl_sq = 0;
    std::string bonus_img;
    // Picture names of the three generals.
    std::string bonus_card1_img;
    std::string bonus_card2_img;
    std::string bonus_card3_img;

    bool operator==(const TEAMBONUS_DATA&) const = default;
};
