// ZRGameData: the login reply that fills the player record, the registration
// of a new player and the push-token update. Blocking requests.

#include "data/ZRGameData.h"

#include "AppGlobals.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "platform/IFBridge.h"

namespace {

// Fields the reply lacks keep the defaults of SREWARD, because Read leaves its target alone when a
// key is absent. withName is true for the weekly table and false for granted rewards, whose
// card_nm_sq therefore stays at its default.
SREWARD RewardFromJSON(const ZRReply& item, bool withName) {
    SREWARD r;
    item.Read("atd_sq", r.atd_sq);
    item.Read("login_type", r.login_type);
    item.Read("login_num", r.login_num);
    item.Read("reward_type", r.reward_type);
    item.Read("reward_value", r.reward_value);
    if (withName)
        item.Read("card_nm_sq", r.card_nm_sq);
    item.Read("card_img", r.card_img);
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

// Joins the server's base address and path, then waits for the reply. A null return means the
// retry message has already been requested, so callers simply give up. A non-null return has a
// JSON result, which is why callers use it without testing again.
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

// Checks only that a readable result is there and reports the error when it is not. Whether the
// number means success is left to the caller: login accepts 1 and above, registration and the
// token update accept exactly 1.
bool ZRGameData::ReadResult(const cJSON* reply, const char* operation, int& result) {
    if (ZRReply(reply).Read("result", result))
        return true;
    gx::log("%s: the reply has no result", operation);
    RequestErrorData("Error Data... result");
    return false;
}

// Sends the player key and device data, checks the result and the player record, then hands each
// section of the reply to its reader. Only result and mem_data are required; the other sections
// are optional and do not make the login fail.
bool ZRGameData::Receive_Login() {
    ZRFormBody body;
    body.add("fm_playerkey", m_UserLocal.user_udid)
        .add("fm_device_type", IF_GetOS())
        .add("fm_device_name", IF_GetDeviceModel())
        .add("fm_clientver", kClientVersion, 1);
    ZRNetwork* request = PostBlocking("/login/Login.php", body.str());
    if (!request)
        return false;
    const ZRReply reply(request->getResultJSONSynchronous());
    int result = 0;
    if (!ReadResult(reply.Json(), "Receive_Login", result))
        return false;
    // Zero and negative results are refusals, and the number itself goes to the error message. A
    // result of 2 would pass here.
    if (result < 1) {
        gx::log("%s: return:%d", "Receive_Login", result);
        RequestErrorData(result);
        return false;
    }
    // Tested before any member is written here, so a reply without the player record leaves the
    // earlier data as it was.
    const ZRReply mem = reply.Object("mem_data");
    if (!mem) {
        RequestErrorData("Error Data... mem_data");
        return false;
    }
    ReadPlayerRecord(mem);
    if (reply.HasList("card_slot"))
        ReadDecks(reply.List("card_slot"));
    if (const ZRReply images = reply.Object("building_img_data")) {
        // The order must follow ETOWN_VIEWTYPE from ETOWN_VIEW_EMBASSY on, because the position
        // gives the town: embassy_img at 0 becomes 1, manufacture_img at 3 becomes 4.
        // ETOWN_VIEW_HOME, 0, has no key here.
        static const char* const kKeys[] = {"embassy_img", "employ_img", "commander_img", "manufacture_img"};
        for (int i = 0; i < 4; ++i) {
            std::string name;
            if (images.Read(kKeys[i], name))
                ChangeBuildingImg(static_cast<ETOWN_VIEWTYPE>(i + 1), name);
        }
    }
    if (const ZRReply badges = reply.Object("noti_data")) {
        // The position is also the index in m_nBadge, so 0 is notices and 3 is system messages. A
        // missing count keeps its previous value.
        static const char* const kKeys[] = {"notice_count", "gift_count", "frdreq_count", "sysmsg_count"};
        for (int i = 0; i < 4; ++i)
            badges.Read(kKeys[i], m_nBadge[i]);
    }
    ReadRewards(reply);
    ReadLoginExtras(reply);
    long serverTime = 0;
    // SaveTime pairs this value with the monotonic clock's reading at the moment of the call, and
    // NowTime counts on from that pair.
    if (reply.Read("server_time", serverTime))
        m_GlobalTimer.SaveTime(serverTime);
    else
        gx::log("Receive_Login: no server_time, the clock runs on");
    // A purchase whose report got no reply at start-up goes out with the fresh session.
    ResendPendingPayments();
    return true;
}

// Copies mem_data into the members key by key. A key the server leaves out keeps the value the
// member already had, so a partial record does not reset the player to zero.
void ZRGameData::ReadPlayerRecord(const ZRReply& mem) {
    mem.Read("mem_frd_code", mem_frd_code);
    // Pairs a reply key with the member it fills. The tables hold addresses inside this object, so
    // they are built on each call; a static table would stay bound to the first object that used
    // it.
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
        mem.Read(f.key, *f.field);
    mem.Read("emp_end_dttm", emp_end_dttm);
    mem.Read("emp_end_time", emp_end_time);
    mem.Read("ap_dttm", ap_dttm);
    mem.Read("ap_time", ap_time);
    mem.Read("bp_dttm", bp_dttm);
    mem.Read("bp_time", bp_time);
    const IntField money[] = {{"mem_gold", &mem_gold},     {"mem_bonus_gold", &mem_bonus_gold},
                              {"mem_silv", &mem_silv},     {"mem_seal_cnt", &mem_seal_cnt},
                              {"mem_gt_cnt", &mem_gt_cnt}, {"mem_honor_cnt", &mem_honor_cnt},
                              {"mem_cost", &mem_cost},     {"emb_lvl", &emb_lvl},
                              {"comm_lvl", &comm_lvl},     {"emp_lvl", &emp_lvl},
                              {"mnfc_lvl", &mnfc_lvl},     {"ld_slot_no", &ld_slot_no}};
    for (const IntField& f : money)
        mem.Read(f.key, *f.field);
    mem.Read("last_connect_dttm", last_connect_dttm);
    mem.Read("recomm_frd_code", recomm_frd_code);
    const IntField pvp[] = {{"pvp_atk_win", &pvp_atk_win},
                            {"pvp_atk_lose", &pvp_atk_lose},
                            {"pvp_def_win", &pvp_def_win},
                            {"pvp_def_lose", &pvp_def_lose}};
    for (const IntField& f : pvp)
        mem.Read(f.key, *f.field);
    mem.Read("ins_dttm", ins_dttm);
    const IntField limits[] = {{"card_limit_cnt", &card_limit_cnt},
                               {"max_friends", &max_friends},
                               {"max_hp", &max_hp},
                               {"max_ap", &max_ap},
                               {"mem_review", &mem_review}};
    for (const IntField& f : limits)
        mem.Read(f.key, *f.field);
    // The reached gauge starts level with the gauge just received. When the key is absent both are
    // left alone, so neither moves without the other.
    if (mem.Read("mem_gacha_gauge", mem_gacha_gauge))
        mem_gacha_gauge_reached = mem_gacha_gauge;
    mem.Read("trea_recipe_count", trea_recipe_count);
    mem.Read("emp_full_time", emp_full_time);
    mem.Read("mem_token", mem_token);
    mem.Read("block_yn", block_yn);
    mem.Read("comment", comment);
    mem.Read("mem_nick", m_UserLocal.user_nick);
    std::string affil;
    // Goes through setAffil as text instead of being stored directly, and is skipped when the
    // reply names no affiliation.
    if (mem.Read("mem_affil", affil))
        setAffil(affil.c_str());
}

// Fills the deck slots by position and picks the current deck. The key table is sized by
// kDeckSlots, so raising that constant needs more keys here, or the added entries would be null.
void ZRGameData::ReadDecks(const ZRReply::Rows& slots) {
    static const char* const kKeys[kDeckSlots] = {"slot_1_card_sq", "slot_2_card_sq", "slot_3_card_sq",
                                                  "slot_4_card_sq", "slot_5_card_sq"};
    // Each element is the next deck, records or not, as the server numbers them.
    const ZRReply::Rows decks = slots.First(kDeckCount);
    // The rows were cut to kDeckCount above, which keeps deck inside m_nDeckSlot however many the
    // server sends.
    for (size_t deck = 0; deck < decks.Count(); ++deck) {
        const ZRReply item = decks.At(deck);
        for (int slot = 0; slot < kDeckSlots; ++slot)
            item.Read(kKeys[slot], m_nDeckSlot[deck][slot]);
        // If several decks are marked, the last one wins; if none is, m_nCurDeck keeps its earlier
        // value.
        if (item.Yes("sel_yn"))
            m_nCurDeck = static_cast<int>(deck);
    }
}

// Reads the weekly table, the running sum and the rewards granted now, each on its own, so that
// one missing part does not stop the others.
void ZRGameData::ReadRewards(const ZRReply& reply) {
    // Each login's lists replace the last ones.
    if (reply.HasList("reward_table")) {
        // Cleared only once the reply is known to hold the list, so a reply without it keeps the
        // table from before.
        m_vecRewardTable.clear();
        // The week's seven days; elements that are no records take their day with them.
        for (const ZRReply item : reply.List("reward_table").First(7))
            m_vecRewardTable.push_back(RewardFromJSON(item, true));
    }
    reply.Read("reward_sum", m_nRewardSum);
    const ZRReply::Rows granted = reply.List("reward_count", "reward");
    // Unlike the weekly table, this list is replaced only when there are rows; with none,
    // m_vecReward stays as it was.
    if (!granted.Empty()) {
        m_vecReward.clear();
        for (const ZRReply item : granted)
            m_vecReward.push_back(RewardFromJSON(item, false));
    }
}

// Reads the optional sections. The tutorial flags and the popup data are created once and not
// overwritten by a later login while they exist; messages and arena figures are refreshed whenever
// they are sent.
void ZRGameData::ReadLoginExtras(const ZRReply& reply) {
    const ZRReply tutorial = reply.Object("tutorial_data");
    if (tutorial && !m_pTutorialFlags) {
        // Index 0 is trea_yn, 1 is boss_yn and 2 is silv_yn; code that reads the flags relies on
        // this order.
        m_pTutorialFlags = std::make_unique<bool[]>(3);
        m_pTutorialFlags[0] = tutorial.Yes("trea_yn");
        m_pTutorialFlags[1] = tutorial.Yes("boss_yn");
        m_pTutorialFlags[2] = tutorial.Yes("silv_yn");
    }
    if (const ZRReply messages = reply.Object("message_data")) {
        messages.Read("item_send_msg", m_strItemSendMsg);
        messages.Read("invite_msg", m_strInviteMsg);
    }
    const ZRReply pop = reply.Object("pop_data");
    if (pop && !m_pPopupInfo) {
        m_pPopupInfo = std::make_unique<SPOPUP_INFO>();
        m_pPopupInfo->home_pop = pop.Yes("home_pop");
        m_pPopupInfo->store_pop = pop.Yes("store_pop");
        pop.Read("home_banner_name", m_pPopupInfo->home_banner_name);
        pop.Read("store_banner_name", m_pPopupInfo->store_banner_name);
        pop.Read("home_btn_type", m_pPopupInfo->home_btn_type);
    }
    std::string storyNew;
    // Only the exact text Y sets the flag; any other text clears it, and a missing key leaves it
    // alone.
    if (reply.Read("event_story_new", storyNew))
        event_story_new = storyNew == "Y";
    if (const ZRReply arena = reply.Object("arenaInfo")) {
        arena.Read("season", season);
        arena.Read("win", win);
        arena.Read("lose", lose);
        arena.Read("score", score);
    }
}

// Returns 1 on success, -1 when no reply came and 0 when the reply has no result; otherwise it
// returns the server's own number. A result of 0 from the server looks the same to the caller as a
// missing one.
int ZRGameData::DoRegist(const std::string& key, const std::string& nick, int affil) {
    // The body is built twice so that the logged copy carries a placeholder where the sent one
    // carries the key.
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
    // The local identity changes only after the server has accepted it, so a refused registration
    // leaves m_UserLocal untouched.
    m_UserLocal.user_udid = key;
    m_UserLocal.user_nick = nick;
    m_UserLocal.user_affil = affil;
    // A failed write is only logged, since the server has already registered the player; the
    // members above hold the new identity either way.
    if (!g_pUserDB || !g_pUserDB->UpdateTutoUserInfo(key, nick, affil))
        gx::log("DoRegist: the settings row was not written");
    return 1;
}

// Sends the push token and returns true only for a result of 1. The error message for each failure
// has already been requested when false comes back.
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
    // Stored after acceptance, so mem_token keeps the previous token when the update fails.
    mem_token = token;
    return true;
}
