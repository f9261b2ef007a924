#pragma once
// One opponent of the arena or the PvP corner, as an opponent list row or
// a ranking row names it: the leader card, the player's number, nickname,
// level text, record and server number, and the account key only when it
// marks a Facebook player (it is what the picture is fetched by); any
// other player's key is dropped as the row is read, so none is kept,
// logged or sent on. Reference counted and a value (assignment copies
// every field, the leader card included). Main thread.

#include "data/ZRCardData.h"
#include "data/ZRRecordRef.h"

#include <string>

class ZRReply;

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
    void SetDataByJSON(const ZRReply& row, bool arena);
    // A player key containing "fbook." belongs to a Facebook player.
    bool IsFacebookUser() const;

    ZRCardData m_LeaderCard;
    int user_sq = 0;
    std::string user_nick;
    std::string user_lvl;
    // Only a Facebook player's key ("fbook."); "" for any other.
    std::string user_playerkey;
    int win = 0;
    int lose = 0;
    int server_num = 0;
    bool enemy_yn = false;
};
