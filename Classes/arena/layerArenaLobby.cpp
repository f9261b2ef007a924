#include "arena/layerArenaLobby.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaConfirmParty.h"
#include "arena/BattleUser.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>

namespace {

// The opponent list's row for the veteran's first arena opponent.
constexpr const char* kFixtureOpponent =
    R"({"user_sq": "9101", "user_nick": "Warden Ilsa", "user_lvl": "42", "user_playerkey": "guest.warden",
        "win": "31", "lose": "12", "server_num": "1", "card_sq": "1001", "card_nm_sq": "2001001",
        "card_img": "card_1001", "card_affil": "ZAWEI", "card_class": "ZBRID", "card_class_no": "0",
        "first_hp": "2400", "first_str": "468", "first_int": "450", "first_spd": "1.9", "card_rarity": "6",
        "awk_grade": "1", "magic_no": "101", "skl1_sq": "2", "skl2_sq": "4", "skl3_sq": "10"})";

} // namespace

layerArenaLobby* layerArenaLobby::create() {
    layerArenaLobby* lobby = Make(new layerArenaLobby(), "layerArenaLobby");
    if (lobby && !lobby->AddPracticeButton())
        return nullptr;
    return lobby;
}

bool layerArenaLobby::AddPracticeButton() {
    m_pPractice =
        ZR_Default::MakeScale9CButton(this, ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(260, 80),
                                      kPracticeText, RVP::GetGameCenter() + gx::Point(0, -200),
                                      gx::Color3B(255, 255, 255), ZR_Default::s_FontName, 28, EFONT_EFF_NONE);
    if (!m_pPractice)
        return false;
    m_pPractice->addHandler(this, GX_CONTROL(layerArenaLobby::BtnPractice), gx::ControlEvent::TouchUpInside);
    return true;
}

BattleUser* layerArenaLobby::FixtureOpponent() {
    BattleUser* user = BattleUser::create();
    cJSON* row = cJSON_Parse(kFixtureOpponent);
    user->SetDataByJSON(row, true);
    cJSON_Delete(row);
    return user;
}

void layerArenaLobby::BtnPractice(gx::Ref*, unsigned) {
    gx::Scene* hub = gx::Director::getInstance()->getRunningScene();
    ArenaConfirmParty* popup = hub ? ArenaConfirmParty::create(FixtureOpponent()) : nullptr;
    if (!popup)
        return;
    popup->setPosition(RVP::GetGameCenter());
    hub->addChild(popup, 90);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(0, false);
}
