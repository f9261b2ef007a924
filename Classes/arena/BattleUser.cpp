/*
 * Fills an opponent from one reply row. A plain field changes only where the row has its key, so a
 * second read into the same object keeps the older values of absent keys.
 */
#include "arena/BattleUser.h"

#include "data/ZRReply.h"

BattleUser* BattleUser::create() {
    auto* user = new BattleUser();
    user->autorelease();
    return user;
}

void BattleUser::SetDataByJSON(const ZRReply& row, bool arena) {
    if (!row)
        return;
    m_LeaderCard.SetDataByJSON(row.Json());
    row.Read("user_sq", user_sq);
    row.Read("user_nick", user_nick);
    row.Read("user_lvl", user_lvl);
    std::string key;
    // A key without the marker clears whatever was stored; a row with no key at all leaves it as
    // it was.
    if (row.Read("user_playerkey", key))
        user_playerkey = key.find("fbook.") != std::string::npos ? key : std::string();
    row.Read(arena ? "win" : "pvp_def_win", win);
    row.Read(arena ? "lose" : "pvp_def_lose", lose);
    row.Read("server_num", server_num);
    if (row.Has("enemy_yn"))
        enemy_yn = row.Yes("enemy_yn");
}

bool BattleUser::IsFacebookUser() const {
    return user_playerkey.find("fbook.") != std::string::npos;
}
