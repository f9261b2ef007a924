// ZRGameData: the login reply that fills the player record, the registration
// of a new player and the push-token update. Blocking requests.

#include "data/ZRGameData.h"

#include "AppGlobals.h"
#include "data/ZRJsonField.h"
#include "data/ZRReplyList.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "platform/IFBridge.h"

#include <cjson/cJSON.h>

namespace {

using namespace ZRJsonField;

bool IsYes(const cJSON* object, const char* key) {
    std::string value;
    return String(object, key, value) && value == "Y";
}

const cJSON* Object(const cJSON* reply, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(reply, key);
    return cJSON_IsObject(item) ? item : nullptr;
}

SREWARD RewardFromJSON(const cJSON* item, bool withName) {
    SREWARD r;
    Int(item, "atd_sq", r.atd_sq);
    Int(item, "login_type", r.login_type);
    Int(item, "login_num", r.login_num);
    Int(item, "reward_type", r.reward_type);
    Int(item, "reward_value", r.reward_value);
    if (withName)
        Int(item, "card_nm_sq", r.card_nm_sq);
    String(item, "card_img", r.card_img);
    return r;
}

// The registration body; the player key is left out of what is logged.
std::string RegistBody(const std::string& key, const std::string& nick, int affil) {
    ZRFormBody body;
    body.add("fm_playerkey", key)
        .add("fm_nick", nick)
        .add("fm_affil", affil)
        .add("fm_device_type", IF_GetOS())
        .add("fm_device_name", IF_GetDeviceModel());
    return body.str();
}

} // namespace

ZRNetwork* ZRGameData::PostBlocking(const char* path, const std::string& body) {
    std::string url = g_strDomain + path;
    ZRNetwork* request = ZRNetwork::loadJSONSynchronous(url.c_str(), body);
    if (!request || !request->getResultJSONSynchronous()) {
        gx::log("%s: calling failed.", path);
        RequestErrorRetryMsg();
        return nullptr;
    }
    return request;
}

bool ZRGameData::ReadResult(const cJSON* reply, const char* operation, int& result) {
    if (Int(reply, "result", result))
        return true;
    gx::log("%s: the reply has no result", operation);
    RequestErrorData("Error Data... result");
    return false;
}

bool ZRGameData::Receive_Login() {
    ZRFormBody body;
    body.add("fm_playerkey", m_UserLocal.user_udid)
        .add("fm_device_type", IF_GetOS())
        .add("fm_device_name", IF_GetDeviceModel())
        .add("fm_clientver", kClientVersion, 1);
    ZRNetwork* request = PostBlocking("/login/Login.php", body.str());
    if (!request)
        return false;
    const cJSON* reply = request->getResultJSONSynchronous();
    int result = 0;
    if (!ReadResult(reply, "Receive_Login", result))
        return false;
    if (result < 1) {
        gx::log("%s: return:%d", "Receive_Login", result);
        RequestErrorData(result);
        return false;
    }
    const cJSON* mem = Object(reply, "mem_data");
    if (!mem) {
        RequestErrorData("Error Data... mem_data");
        return false;
    }
    ReadPlayerRecord(mem);
    ReadDecks(cJSON_GetObjectItemCaseSensitive(reply, "card_slot"));
    if (const cJSON* images = Object(reply, "building_img_data")) {
        static const char* const kKeys[] = {"embassy_img", "employ_img", "commander_img", "manufacture_img"};
        for (int i = 0; i < 4; ++i) {
            std::string name;
            if (String(images, kKeys[i], name))
                ChangeBuildingImg(static_cast<ETOWN_VIEWTYPE>(i + 1), name);
        }
    }
    if (const cJSON* badges = Object(reply, "noti_data")) {
        static const char* const kKeys[] = {"notice_count", "gift_count", "frdreq_count", "sysmsg_count"};
        for (int i = 0; i < 4; ++i)
            Int(badges, kKeys[i], m_nBadge[i]);
    }
    ReadRewards(reply);
    ReadLoginExtras(reply);
    long serverTime = 0;
    if (Long(reply, "server_time", serverTime))
        m_GlobalTimer.SaveTime(serverTime);
    else
        gx::log("Receive_Login: no server_time, the clock runs on");
    // A purchase whose report got no reply at start-up goes out with the fresh session.
    ResendPendingPayments();
    return true;
}

void ZRGameData::ReadPlayerRecord(const cJSON* mem) {
    String(mem, "mem_frd_code", mem_frd_code);
    struct IntField {
        const char* key;
        int* field;
    };
    const IntField head[] = {{"mem_lvl", &mem_lvl},
                             {"mem_totalexp", &mem_totalexp},
                             {"mem_exp", &mem_exp},
                             {"mem_needexp", &mem_needexp},
                             {"mem_ap", &mem_ap},
                             {"mem_bp", &mem_bp},
                             {"mem_friend_cnt", &mem_friend_cnt}};
    for (const IntField& f : head)
        Int(mem, f.key, *f.field);
    String(mem, "emp_end_dttm", emp_end_dttm);
    Long(mem, "emp_end_time", emp_end_time);
    String(mem, "ap_dttm", ap_dttm);
    Long(mem, "ap_time", ap_time);
    String(mem, "bp_dttm", bp_dttm);
    Long(mem, "bp_time", bp_time);
    const IntField money[] = {{"mem_gold", &mem_gold},     {"mem_bonus_gold", &mem_bonus_gold},
                              {"mem_silv", &mem_silv},     {"mem_seal_cnt", &mem_seal_cnt},
                              {"mem_gt_cnt", &mem_gt_cnt}, {"mem_honor_cnt", &mem_honor_cnt},
                              {"mem_cost", &mem_cost},     {"emb_lvl", &emb_lvl},
                              {"comm_lvl", &comm_lvl},     {"emp_lvl", &emp_lvl},
                              {"mnfc_lvl", &mnfc_lvl},     {"ld_slot_no", &ld_slot_no}};
    for (const IntField& f : money)
        Int(mem, f.key, *f.field);
    String(mem, "last_connect_dttm", last_connect_dttm);
    String(mem, "recomm_frd_code", recomm_frd_code);
    const IntField pvp[] = {{"pvp_atk_win", &pvp_atk_win},
                            {"pvp_atk_lose", &pvp_atk_lose},
                            {"pvp_def_win", &pvp_def_win},
                            {"pvp_def_lose", &pvp_def_lose}};
    for (const IntField& f : pvp)
        Int(mem, f.key, *f.field);
    String(mem, "ins_dttm", ins_dttm);
    const IntField limits[] = {{"card_limit_cnt", &card_limit_cnt},
                               {"max_friends", &max_friends},
                               {"max_hp", &max_hp},
                               {"max_ap", &max_ap},
                               {"mem_review", &mem_review}};
    for (const IntField& f : limits)
        Int(mem, f.key, *f.field);
    if (Int(mem, "mem_gacha_gauge", mem_gacha_gauge))
        mem_gacha_gauge_reached = mem_gacha_gauge;
    Int(mem, "trea_recipe_count", trea_recipe_count);
    Int(mem, "emp_full_time", emp_full_time);
    String(mem, "mem_token", mem_token);
    String(mem, "block_yn", block_yn);
    String(mem, "comment", comment);
    String(mem, "mem_nick", m_UserLocal.user_nick);
    std::string affil;
    if (String(mem, "mem_affil", affil))
        setAffil(affil.c_str());
}

void ZRGameData::ReadDecks(const cJSON* slots) {
    if (!cJSON_IsArray(slots))
        return;
    static const char* const kKeys[kDeckSlots] = {"slot_1_card_sq", "slot_2_card_sq", "slot_3_card_sq",
                                                  "slot_4_card_sq", "slot_5_card_sq"};
    int deck = 0;
    for (const cJSON* item = slots->child; item && deck < kDeckCount; item = item->next, ++deck) {
        for (int slot = 0; slot < kDeckSlots; ++slot)
            Int(item, kKeys[slot], m_nDeckSlot[deck][slot]);
        if (IsYes(item, "sel_yn"))
            m_nCurDeck = deck;
    }
}

void ZRGameData::ReadRewards(const cJSON* reply) {
    // Each login's lists replace the last ones.
    const cJSON* table = cJSON_GetObjectItemCaseSensitive(reply, "reward_table");
    if (cJSON_IsArray(table)) {
        m_vecRewardTable.clear();
        int day = 0;
        for (const cJSON* item = table->child; item && day < 7; item = item->next, ++day)
            if (cJSON_IsObject(item))
                m_vecRewardTable.push_back(RewardFromJSON(item, true));
    }
    Int(reply, "reward_sum", m_nRewardSum);
    const cJSON* granted = nullptr;
    int count = ZRReplyList::Length(reply, "reward_count", "reward", &granted);
    if (count > 0) {
        m_vecReward.clear();
        const cJSON* item = granted->child;
        for (int i = 0; i < count && item; ++i, item = item->next)
            if (cJSON_IsObject(item))
                m_vecReward.push_back(RewardFromJSON(item, false));
    }
}

void ZRGameData::ReadLoginExtras(const cJSON* reply) {
    const cJSON* tutorial = Object(reply, "tutorial_data");
    if (tutorial && !m_pTutorialFlags) {
        m_pTutorialFlags = std::make_unique<bool[]>(3);
        m_pTutorialFlags[0] = IsYes(tutorial, "trea_yn");
        m_pTutorialFlags[1] = IsYes(tutorial, "boss_yn");
        m_pTutorialFlags[2] = IsYes(tutorial, "silv_yn");
    }
    if (const cJSON* messages = Object(reply, "message_data")) {
        String(messages, "item_send_msg", m_strItemSendMsg);
        String(messages, "invite_msg", m_strInviteMsg);
    }
    const cJSON* pop = Object(reply, "pop_data");
    if (pop && !m_pPopupInfo) {
        m_pPopupInfo = std::make_unique<SPOPUP_INFO>();
        m_pPopupInfo->home_pop = IsYes(pop, "home_pop");
        m_pPopupInfo->store_pop = IsYes(pop, "store_pop");
        String(pop, "home_banner_name", m_pPopupInfo->home_banner_name);
        String(pop, "store_banner_name", m_pPopupInfo->store_banner_name);
        String(pop, "home_btn_type", m_pPopupInfo->home_btn_type);
    }
    std::string storyNew;
    if (String(reply, "event_story_new", storyNew))
        event_story_new = storyNew == "Y";
    if (const cJSON* arena = Object(reply, "arenaInfo")) {
        Int(arena, "season", season);
        Int(arena, "win", win);
        Int(arena, "lose", lose);
        Int(arena, "score", score);
    }
}

int ZRGameData::DoRegist(const std::string& key, const std::string& nick, int affil) {
    gx::log("Regist query:%s", RegistBody("(hidden)", nick, affil).c_str());
    ZRNetwork* request = PostBlocking("/login/Regist.php", RegistBody(key, nick, affil));
    if (!request)
        return -1;
    int result = 0;
    if (!ReadResult(request->getResultJSONSynchronous(), "DoRegist", result))
        return 0;
    if (result != 1) {
        gx::log("%s: return:%d", "DoRegist", result);
        RequestErrorData(result);
        return result;
    }
    m_UserLocal.user_udid = key;
    m_UserLocal.user_nick = nick;
    m_UserLocal.user_affil = affil;
    if (!g_pUserDB || !g_pUserDB->UpdateTutoUserInfo(key, nick, affil))
        gx::log("DoRegist: the settings row was not written");
    return 1;
}

bool ZRGameData::UpdateToken(const std::string& token) {
    ZRFormBody body;
    body.add("fm_token", token).add("fm_devicetype", IF_GetOS());
    ZRNetwork* request = PostBlocking("/store/push/Push_UpdateToken.php", body.str());
    if (!request)
        return false;
    int result = 0;
    if (!ReadResult(request->getResultJSONSynchronous(), "UpdateToken", result))
        return false;
    if (result != 1) {
        gx::log("%s: return:%d", "UpdateToken", result);
        RequestErrorData(result);
        return false;
    }
    mem_token = token;
    return true;
}
