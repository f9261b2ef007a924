#include "arena/BattleUser.h"

#include "data/ZRReply.h"

BattleUser* BattleUser::create() {
    auto* user = new BattleUser();
    user->autorelease();
    return user;
}

void BattleUser::SetDataByJSON(const cJSON* json, bool arena) {
    SetDataByJSON(ZRReply(json), arena);
}

void BattleUser::SetDataByJSON(const ZRReply& json, bool arena) {
    if (!json)
        return;
    m_LeaderCard.SetDataByJSON(json);
    json.Read("user_sq", user_sq);
    json.Read("user_nick", user_nick);
    json.Read("user_lvl", user_lvl);
    json.Read("user_playerkey", user_playerkey);
    json.Read(arena ? "win" : "pvp_def_win", win);
    json.Read(arena ? "lose" : "pvp_def_lose", lose);
    json.Read("server_num", server_num);
    std::string target;
    if (json.Read("enemy_yn", target))
        enemy_yn = target == "Y";
}

bool BattleUser::IsFacebookUser() const {
    return user_playerkey.find("fbook.") != std::string::npos;
}
