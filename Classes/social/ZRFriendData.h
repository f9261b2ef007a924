#pragma once
// The card of a friend or of a random player offered as a battle ally, with
// who that player is. A value: ally lists keep copies, the chosen ally is
// copied into the battle data. Main thread.

#include "data/ZRCardData.h"

#include <string>

struct cJSON;

class ZRFriendData : public ZRCardData {
public:
    // kind: a friend of the player, or a random player.
    enum { KIND_FRIEND = 0, KIND_RANDOM = 1 };

    ZRFriendData() = default;
    ZRFriendData(const ZRFriendData&) = default;
    ZRFriendData& operator=(const ZRFriendData&) = default;
    ~ZRFriendData() override = default;

    int kind = 0;
    // Server key of the friendship.
    int mf_sq = 0;
    // The other player's user number (sent as "fm_frdsq").
    int frd_sq = 0;
    std::string frd_nick;
    int mem_lvl = 0;
    // As the server sends it.
    std::string last_connect_dttm;
    int ld_mc_sq = 0;
    // Random players only.
    std::string frd_code;
    // A key beginning "fbook." is a Facebook account.
    std::string mem_playerkey;

    // The leader card's keys, then each friend key that is present. Never
    // sets kind or frd_code.
    void SetDataByJSON(const cJSON* json);
};
