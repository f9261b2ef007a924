#pragma once
// The reply of a battle's result request, as the victory screen stores it.
// A plain value; main thread.

#include <string>

struct UserResultData {
    int mem_cost = 0;
    int mem_ap = 0;
    int mem_maxap = 0;
    int mem_bp = 0;
    int max_hp = 0;
    int mem_lvl = 0;
    int mem_exp = 0;
    int mem_needexp = 0;
    int mem_totalexp = 0;
    int silv = 0;
    int exp = 0;
    int add_seal_cnt = 0;
    int etc_value = 0;
    int new_trea_sq = 0;
    int give_gold = 0;
    int bs_title_sq = 0;
    std::string bs_card_img;
    int clear_reward_type = 0;
    int clear_reward_value = 0;
};
