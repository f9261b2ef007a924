#pragma once
// One opponent of the arena or the PvP corner, as an opponent list row, a
// ranking row or a fixture names it: the leader card, the player's number,
// nickname, level text, player key, record and server number. Reference
// counted and a value (assignment copies every field, the leader card
// included). Main thread.

#include "data/ZRCardData.h"
#include "data/ZRRecordRef.h"

#include <string>

struct cJSON;

class BattleUser : public ZRRecordRef {
public:
    // Autoreleased, every field zero or empty.
    static BattleUser* create();
    BattleUser() = default;
    BattleUser(const BattleUser&) = default;
    BattleUser& operator=(const BattleUser&) = default;

    // A row of an opponent list: the leader from the row itself and each
    // key that is present. `arena` reads the arena record ("win", "lose"),
    // otherwise the PvP one ("pvp_def_win", "pvp_def_lose").
    void SetDataByJSON(const cJSON* json, bool arena);
    // A player key containing "fbook." belongs to a Facebook player.
    bool IsFacebookUser() const;

    ZRCardData m_LeaderCard;
    int user_sq = 0;
    std::string user_nick;
    std::string user_lvl;
    std::string user_playerkey;
    int win = 0;
    int lose = 0;
    int server_num = 0;
    bool enemy_yn = false;
};
