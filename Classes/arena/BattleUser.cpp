#include "arena/BattleUser.h"

#include "data/ZRJsonField.h"

BattleUser* BattleUser::create() {
    auto* user = new BattleUser();
    user->autorelease();
    return user;
}

void BattleUser::SetDataByJSON(const cJSON* json, bool arena) {
    using namespace ZRJsonField;
    if (!json)
        return;
    m_LeaderCard.SetDataByJSON(json);
    Int(json, "user_sq", user_sq);
    String(json, "user_nick", user_nick);
    String(json, "user_lvl", user_lvl);
    String(json, "user_playerkey", user_playerkey);
    Int(json, arena ? "win" : "pvp_def_win", win);
    Int(json, arena ? "lose" : "pvp_def_lose", lose);
    Int(json, "server_num", server_num);
    std::string target;
    if (String(json, "enemy_yn", target))
        enemy_yn = target == "Y";
}

bool BattleUser::IsFacebookUser() const {
    return user_playerkey.find("fbook.") != std::string::npos;
}
