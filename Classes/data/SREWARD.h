#pragma once
// One attendance reward of the login reply: a day of the reward table, or a
// reward granted at this login. A plain value.

#include <string>

struct SREWARD {
    int atd_sq = 0;
    // 1 the daily attendance, 2 the second kind.
    int login_type = 0;
    // Days attended (1..7) for login type 1.
    int login_num = 0;
    int reward_type = 0;
    int reward_value = 0;
    int card_nm_sq = 0;
    std::string card_img;

    bool operator==(const SREWARD&) const = default;
};
