// The login reply filling the player record, over HTTP from the stand-in
// server: a full reply, the refusals and malformed replies with the box each
// shows, numbers sent either way, and a second login.

#include "GameDataWorld.h"

#include "data/ZRGlobalTimer.h"
#include "platform/IFBridge.h"
#include "zrserver/Fault.h"

#include <cjson/cJSON.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using zrtest::CapturedLog;
using zrtest::GameDataWorld;

// Unix time of 2026-01-01 00:00:00 UTC, the veteran reply's server_time. The expected times are
// written as offsets from it, so they can be compared with the date texts: 06:00:00 the same day
// is + 21600, and 23:50:00 the evening before is - 600.
constexpr long kServerTime = 1767225600;

// Seconds shown to the game's timer, moved by hand so that a test can let 30 s pass without
// waiting. It is a file-level variable because the timer takes a plain function, which cannot
// carry fixture state.
double s_elapsed = 0;
double HandClock() {
    return s_elapsed;
}

// Each test gets a new world and a record whose clock stands at 1000. That value is far from any
// server time, so a test can tell a clock that a login has set from one it left alone.
class GameDataLogin : public ::testing::Test {
protected:
    void SetUp() override {
        s_elapsed = 100;
        // The hand clock goes in before SaveTime, so that the saved 1000 is tied to elapsed second
        // 100. With the order reversed, the starting point would come from another source and
        // NowTime would not stay at 1000.
        ZRGlobalTimer::SetElapsedSource(HandClock);
        data = w.data();
        data->m_GlobalTimer.SaveTime(1000);
        // The login sends this as fm_playerkey, which the full-reply test checks on the server's
        // side.
        data->m_UserLocal.user_udid = "guest.veteran-0001";
    }
    // The source is set on the timer class and not on one timer, so HandClock would otherwise stay
    // installed after this test.
    void TearDown() override { ZRGlobalTimer::SetElapsedSource(nullptr); }

    // The scenario's login reply as text, for tests that change a few values and serve the result.
    std::string Veteran() const { return GameDataWorld::scenarioReply("veteran", "/login/Login.php"); }
    // A reply served here takes the place of the one loadScenario put on this path, so it has to
    // be called after loadScenario. It can be called again before the next login.
    void Serve(const std::string& reply) { w.server().addJson("/login/Login.php", reply); }

    GameDataWorld w;
    // Borrowed from the world. After ZRGameData::Release() it must be fetched again with w.data().
    ZRGameData* data = nullptr;
};

// Prints without spaces, which the searches for texts such as "mem_lvl":57 rely on. cJSON
// allocates the printed text and the caller has to free it; a failed print gives an empty string.
std::string Json(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// Every field the login fills, as one text, for comparing two logins.
std::string Record(const ZRGameData& d) {
    // The separators keep neighbouring values apart: without them 1 and 23 would read the same as
    // 12 and 3. A field that is not written here is not compared, so a new login field has to be
    // added by hand.
    std::ostringstream s;
    s << d.mem_frd_code << '|' << d.mem_lvl << '|' << d.mem_totalexp << '|' << d.mem_exp << '|'
      << d.mem_needexp << '|' << d.mem_ap << '|' << d.mem_bp << '|' << d.mem_friend_cnt << '|'
      << d.emp_end_dttm << '|' << d.emp_end_time << '|' << d.ap_dttm << '|' << d.ap_time << '|' << d.bp_dttm
      << '|' << d.bp_time << '|' << d.mem_gold << '|' << d.mem_bonus_gold << '|' << d.mem_silv << '|'
      << d.mem_seal_cnt << '|' << d.mem_gt_cnt << '|' << d.mem_honor_cnt << '|' << d.mem_cost << '|'
      << d.emb_lvl << '|' << d.comm_lvl << '|' << d.emp_lvl << '|' << d.mnfc_lvl << '|' << d.ld_slot_no << '|'
      << d.last_connect_dttm << '|' << d.recomm_frd_code << '|' << d.pvp_atk_win << '|' << d.pvp_atk_lose
      << '|' << d.pvp_def_win << '|' << d.pvp_def_lose << '|' << d.ins_dttm << '|' << d.season << '|' << d.win
      << '|' << d.lose << '|' << d.score << '|' << d.card_limit_cnt << '|' << d.max_friends << '|' << d.max_hp
      << '|' << d.max_ap << '|' << d.mem_review << '|' << d.mem_gacha_gauge << '|'
      << d.mem_gacha_gauge_reached << '|' << d.trea_recipe_count << '|' << d.emp_full_time << '|'
      << d.mem_token << '|' << d.block_yn << '|' << d.event_story_new << '|' << d.comment << '|'
      << d.m_UserLocal.user_nick << '|' << d.m_UserLocal.user_affil << '|' << d.m_nCurDeck << '|'
      << d.m_nRewardSum << '|';
    for (const auto& deck : d.m_nDeckSlot)
        for (int id : deck)
            s << id << ',';
    for (const std::string& img : d.m_strBuildingImg)
        s << img << ',';
    for (int badge : d.m_nBadge)
        s << badge << ',';
    for (const auto* list : {&d.m_vecRewardTable, &d.m_vecReward})
        for (const SREWARD& r : *list)
            s << '[' << r.atd_sq << ' ' << r.login_type << ' ' << r.login_num << ' ' << r.reward_type << ' '
              << r.reward_value << ' ' << r.card_nm_sq << ' ' << r.card_img << ']';
    // Flags and popup data are null until a reply brings them. Their contents are written, not
    // their addresses, since the two records being compared hold different objects.
    if (d.m_pTutorialFlags)
        s << d.m_pTutorialFlags[0] << d.m_pTutorialFlags[1] << d.m_pTutorialFlags[2];
    if (d.m_pPopupInfo)
        s << d.m_pPopupInfo->home_pop << d.m_pPopupInfo->store_pop << d.m_pPopupInfo->home_banner_name
          << d.m_pPopupInfo->store_banner_name << d.m_pPopupInfo->home_btn_type;
    // The clock's reading belongs to the result too: it shows that server_time was understood in
    // both forms.
    s << '|' << d.m_strItemSendMsg << '|' << d.m_strInviteMsg << '|' << d.m_GlobalTimer.NowTime();
    return s.str();
}

// Accepts an optional minus and then digits up to the end. "57" and "-18" pass; "2026-01-01
// 06:00:00" stops at its first dash and "VX4419KQ" at its first letter, so dates and codes stay
// text when a reply is flipped.
bool IsWholeNumber(const char* text) {
    if (*text == '-')
        ++text;
    // Catches "" and a lone "-", which the loop below would let through because it has no
    // character to reject.
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// The same reply with every number written the other way: numbers in
// strings become JSON numbers and JSON numbers become strings ("result"
// stays a number).
cJSON* Flipped(const cJSON* item, const char* key) {
    // Containers are rebuilt child by child. The new tree takes ownership of the items added to it
    // and copies the names, so it shares nothing with the source and the caller deletes both.
    // Array elements inherit the array's key; object members bring their own.
    if (cJSON_IsObject(item) || cJSON_IsArray(item)) {
        cJSON* out = cJSON_IsObject(item) ? cJSON_CreateObject() : cJSON_CreateArray();
        for (const cJSON* child = item->child; child; child = child->next) {
            if (cJSON_IsObject(item))
                cJSON_AddItemToObject(out, child->string, Flipped(child, child->string));
            else
                cJSON_AddItemToArray(out, Flipped(child, key));
        }
        return out;
    }
    if (cJSON_IsString(item) && IsWholeNumber(item->valuestring))
        return cJSON_CreateNumber(std::strtod(item->valuestring, nullptr));
    // The outermost call passes a null key, and a std::string must not be built from null, hence
    // the empty text in its place.
    if (cJSON_IsNumber(item) && std::string(key ? key : "") != "result") {
        char text[32];
        // Prints whole digits without an exponent, so 1767225600 becomes "1767225600". A fraction
        // would be rounded away, so this suits replies that hold whole numbers.
        std::snprintf(text, sizeof text, "%.0f", item->valuedouble);
        return cJSON_CreateString(text);
    }
    // What is left is copied with its children: other text, true, false, null and the "result"
    // number.
    return cJSON_Duplicate(item, true);
}

// Checks both directions of one exchange: first the form fields the server received, then the
// values the reply left in the record.
TEST_F(GameDataLogin, AFullReplyFillsEveryFieldOfTheRecord) {
    ASSERT_TRUE(w.loadScenario("veteran"));
    CapturedLog log;
    ASSERT_TRUE(data->Receive_Login());
    EXPECT_FALSE(log.contains("error box"));

    auto sent = w.server().requestsTo("/login/Login.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].field("fm_playerkey"), "guest.veteran-0001");
    EXPECT_EQ(sent[0].field("fm_device_type"), "AOS");
    EXPECT_EQ(sent[0].field("fm_device_name"), IF_GetDeviceModel());
    EXPECT_TRUE(sent[0].hasField("fm_device_name"));
    EXPECT_EQ(sent[0].field("fm_clientver"), "4.1");

    const ZRGameData& d = *data;
    EXPECT_EQ(d.mem_frd_code, "VX4419KQ");
    EXPECT_EQ(d.mem_lvl, 57);
    EXPECT_EQ(d.mem_totalexp, 482310);
    EXPECT_EQ(d.mem_exp, 3120);
    EXPECT_EQ(d.mem_needexp, 9800);
    EXPECT_EQ(d.mem_ap, 1240);
    EXPECT_EQ(d.mem_bp, 2400);
    EXPECT_EQ(d.mem_friend_cnt, 18);
    EXPECT_EQ(d.emp_end_dttm, "2026-01-01 06:00:00");
    // The time and its text agree: 06:00:00 is 6 * 3600 = 21600 s past midnight. The AP and BP
    // times below lie 10 and 20 minutes before it.
    EXPECT_EQ(d.emp_end_time, kServerTime + 21600);
    EXPECT_EQ(d.ap_dttm, "2025-12-31 23:50:00");
    EXPECT_EQ(d.ap_time, kServerTime - 600);
    EXPECT_EQ(d.bp_dttm, "2025-12-31 23:40:00");
    EXPECT_EQ(d.bp_time, kServerTime - 1200);
    EXPECT_EQ(d.mem_gold, 350);
    EXPECT_EQ(d.mem_bonus_gold, 45);
    EXPECT_EQ(d.mem_silv, 128400);
    EXPECT_EQ(d.mem_seal_cnt, 7);
    EXPECT_EQ(d.mem_gt_cnt, 3);
    EXPECT_EQ(d.mem_honor_cnt, 2150);
    EXPECT_EQ(d.mem_cost, 85);
    EXPECT_EQ(d.emb_lvl, 6);
    EXPECT_EQ(d.comm_lvl, 12);
    EXPECT_EQ(d.emp_lvl, 8);
    EXPECT_EQ(d.mnfc_lvl, 5);
    EXPECT_EQ(d.ld_slot_no, 0);
    EXPECT_EQ(d.last_connect_dttm, "2025-12-31 21:14:05");
    EXPECT_EQ(d.recomm_frd_code, "QQ8812ZT");
    EXPECT_EQ(d.pvp_atk_win, 41);
    EXPECT_EQ(d.pvp_atk_lose, 9);
    EXPECT_EQ(d.pvp_def_win, 22);
    EXPECT_EQ(d.pvp_def_lose, 30);
    EXPECT_EQ(d.ins_dttm, "2024-03-02 10:11:12");
    EXPECT_EQ(d.card_limit_cnt, 120);
    EXPECT_EQ(d.max_friends, 30);
    EXPECT_EQ(d.max_hp, 2650);
    EXPECT_EQ(d.max_ap, 4600);
    EXPECT_EQ(d.mem_review, 1);
    EXPECT_EQ(d.mem_gacha_gauge, 64);
    EXPECT_EQ(d.mem_gacha_gauge_reached, 64);
    EXPECT_EQ(d.trea_recipe_count, 9);
    EXPECT_EQ(d.emp_full_time, 180);
    EXPECT_EQ(d.mem_token, "push-veteran-0001");
    EXPECT_EQ(d.block_yn, "N");
    EXPECT_EQ(d.comment, "Holding the river fords.");
    EXPECT_EQ(d.m_UserLocal.user_nick, "Marshal Veyra");
    EXPECT_EQ(d.getAffil(), 2);

    // Rows are decks and columns are slots; 0 marks an empty slot. The first deck has four cards,
    // the second is full and the third holds one.
    const int decks[3][5] = {
        {50001, 50002, 50003, 50009, 0}, {50006, 50004, 50005, 50007, 50008}, {50010, 0, 0, 0, 0}};
    for (int deck = 0; deck < 3; ++deck)
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(d.m_nDeckSlot[deck][slot], decks[deck][slot]) << deck << "," << slot;
    // Decks count from 0, so this is the second one.
    EXPECT_EQ(d.m_nCurDeck, 1);

    const char* images[] = {"town00", "town12", "town22", "town33", "town41"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.m_strBuildingImg[i], images[i]) << i;
    EXPECT_EQ(std::vector<int>(std::begin(d.m_nBadge), std::end(d.m_nBadge)), (std::vector<int>{2, 5, 1, 3}));

    ASSERT_EQ(d.m_vecRewardTable.size(), 7u);
    // The values stand in the order atd_sq, login_type, login_num, reward_type, reward_value,
    // card_nm_sq, card_img. A reward without a card has 0 and an empty name in the last two, as in
    // the row below.
    EXPECT_EQ(d.m_vecRewardTable[5], (SREWARD{6, 1, 6, 9, 1, 2600006, "trea_006"}));
    EXPECT_EQ(d.m_vecRewardTable[0], (SREWARD{1, 1, 1, 2, 5000, 0, ""}));
    EXPECT_EQ(d.m_nRewardSum, 12);
    ASSERT_EQ(d.m_vecReward.size(), 2u);
    EXPECT_EQ(d.m_vecReward[1], (SREWARD{12, 2, 12, 1, 5, 0, ""}));

    // Asserted, not just expected, because the lines below read through the pointer.
    ASSERT_TRUE(d.m_pTutorialFlags);
    EXPECT_TRUE(d.m_pTutorialFlags[0]);
    EXPECT_TRUE(d.m_pTutorialFlags[1]);
    EXPECT_TRUE(d.m_pTutorialFlags[2]);
    EXPECT_EQ(d.m_strItemSendMsg, "A gift is on its way to you.");
    EXPECT_EQ(d.m_strInviteMsg, "Join my army on the river fords!");
    ASSERT_TRUE(d.m_pPopupInfo);
    EXPECT_TRUE(d.m_pPopupInfo->home_pop);
    EXPECT_FALSE(d.m_pPopupInfo->store_pop);
    EXPECT_EQ(d.m_pPopupInfo->home_banner_name, "banner_winter");
    EXPECT_EQ(d.m_pPopupInfo->store_banner_name, "banner_gold");
    EXPECT_EQ(d.m_pPopupInfo->home_btn_type, "shop");
    EXPECT_TRUE(d.event_story_new);
    EXPECT_EQ(d.season, 14);
    EXPECT_EQ(d.win, 73);
    EXPECT_EQ(d.lose, 28);
    EXPECT_EQ(d.score, 1875);

    // The clock now runs from the server's time: AP has grown for 600 s,
    // then BP for 1230 s, which reaches its limit.
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), kServerTime);
    EXPECT_EQ(data->GetAP(), 1240 + 600);
    // Only the hand clock moves here, with no new login. AP goes from 1840 to 1870, one point per
    // second since ap_time, so it is worked out from the clock when it is asked for.
    s_elapsed += 30;
    EXPECT_EQ(data->GetAP(), 1240 + 630);
    EXPECT_EQ(data->GetBP(), ZRGameData::kMaxBP);
}

// Logs in twice, into two separate records, once with the reply as sent and once with its numbers
// flipped, and compares the two Record texts.
TEST_F(GameDataLogin, NumbersReadTheSameSentAsStringsOrAsNumbers) {
    ASSERT_TRUE(w.loadScenario("veteran"));
    ASSERT_TRUE(data->Receive_Login());
    std::string asSent = Record(*data);

    cJSON* reply = cJSON_Parse(Veteran().c_str());
    cJSON* other = Flipped(reply, nullptr);
    std::string flipped = Json(other);
    cJSON_Delete(reply);
    cJSON_Delete(other);
    // Shows that the flip worked in both directions, a string turned into a number and a number
    // into a string. If Flipped had changed nothing, the comparison at the end would pass without
    // testing anything.
    ASSERT_NE(flipped.find("\"mem_lvl\":57"), std::string::npos) << flipped;
    ASSERT_NE(flipped.find("\"server_time\":\"1767225600\""), std::string::npos) << flipped;

    // The second login needs a new record. Missing keys keep the old values, so in the first
    // record a number that failed to read would still show the right value from the login before.
    ZRGameData::Release();
    data = w.data();
    data->m_GlobalTimer.SaveTime(1000);
    Serve(flipped);
    ASSERT_TRUE(data->Receive_Login());
    EXPECT_EQ(Record(*data), asSent);
}

// Numbers past what their fields hold are held at the ends and logged; a
// count past its array reads the array.
TEST_F(GameDataLogin, NumbersBeyondTheIntRangeAreHeldAtItsEnds) {
    ASSERT_TRUE(w.loadScenario("veteran"));
    cJSON* reply = cJSON_Parse(Veteran().c_str());
    cJSON* mem = cJSON_GetObjectItemCaseSensitive(reply, "mem_data");
    // Replacing frees the old item and hands the new one to the tree. It works only for a key that
    // is already there, which is why the full veteran reply is the base. mem points into reply and
    // is not deleted separately.
    cJSON_ReplaceItemInObject(mem, "mem_gold", cJSON_CreateString("99999999999"));
    cJSON_ReplaceItemInObject(mem, "mem_silv", cJSON_CreateNumber(-1e12));
    // 1e300 is beyond any integer type, so a plain conversion from double would be undefined; the
    // value has to be compared with the limits first.
    cJSON_ReplaceItemInObject(mem, "mem_lvl", cJSON_CreateNumber(1e300));
    cJSON_ReplaceItemInObject(mem, "emp_end_time", cJSON_CreateString("99999999999999999999999"));
    cJSON_ReplaceItemInObject(reply, "reward_count", cJSON_CreateString("99999999999"));
    Serve(Json(reply));
    cJSON_Delete(reply);
    CapturedLog log;
    ASSERT_TRUE(data->Receive_Login());
    EXPECT_EQ(data->mem_gold, INT_MAX);
    EXPECT_EQ(data->mem_silv, INT_MIN);
    EXPECT_EQ(data->mem_lvl, INT_MAX);
    // This field is a long, so it is held at the limit of long and not at INT_MAX like the levels
    // and amounts.
    EXPECT_EQ(data->emp_end_time, LONG_MAX);
    EXPECT_EQ(data->m_vecReward.size(), 2u);
    for (const char* key : {"mem_gold", "mem_silv", "mem_lvl", "emp_end_time"})
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\" out of range")) << key;
    // The log shows the count as it was sent, not cut to INT_MAX, next to the number of elements
    // that were really there.
    EXPECT_TRUE(log.contains("reply list reward: count 99999999999, 2 elements"));
}

// The replies with a usable mem_data carry level 9 while the record holds 4, so a field filled
// before the checks were done would show. The server's negative results appear in the box as
// positive text numbers: -18 gives text 18.
TEST_F(GameDataLogin, RefusalsAndMalformedRepliesShowTheirBoxAndKeepTheRecord) {
    struct {
        // Each box is a part of the logged line. The space after a number ends it, so "text 18 "
        // does not match a text 180.
        const char* what;
        std::string reply;
        const char* box;
    } cases[] = {
        {"result 0", R"({"result":0,"mem_data":{"mem_lvl":"9"}})", "error box: kind 0 title 3554 text 0 "},
        {"a negative result", R"({"result":-18,"mem_data":{"mem_lvl":"9"}})", "title 3554 text 18 "},
        {"a negative result in a string", R"({"result":"-7046","mem_data":{"mem_lvl":"9"}})", "text 7046 "},
        {"no mem_data", R"({"result":1})", "title 3554 text \"Error Data... mem_data\""},
        {"mem_data not an object", R"({"result":1,"mem_data":"57"})", "text \"Error Data... mem_data\""},
        {"no result", R"({"mem_data":{"mem_lvl":"9"}})", "text \"Error Data... result\""},
        {"not an object", R"([{"result":1}])", "text \"Error Data... result\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(c.reply);
        data->mem_lvl = 4;
        // A new capture for each case, so that a box from an earlier case cannot satisfy the
        // check.
        CapturedLog log;
        EXPECT_FALSE(data->Receive_Login());
        EXPECT_TRUE(log.contains(c.box)) << c.box;
        // 3665 is the text of the network box. A reply did arrive here, so that box must not
        // appear on top of the refusal.
        EXPECT_FALSE(log.contains("text 3665"));
        EXPECT_EQ(data->mem_lvl, 4);
        EXPECT_EQ(data->m_GlobalTimer.NowTime(), 1000);
    }
}

TEST_F(GameDataLogin, NoReplyShowsTheNetworkBox) {
    using zrserver::Fault;
    // The 500 reply carries a body that would pass as a login, so the status alone has to make it
    // fail.
    const Fault faults[] = {Fault::drop(), Fault::httpStatus(500, R"({"result":1,"mem_data":{}})"),
                            Fault::notJson(), Fault::cutBody(10)};
    for (const Fault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        ASSERT_TRUE(w.loadScenario("veteran"));
        w.server().injectFault("/login/Login.php", fault);
        CapturedLog log;
        EXPECT_FALSE(data->Receive_Login());
        EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503"));
        // The record still has its starting level; the veteran reply would have made it 57.
        EXPECT_EQ(data->mem_lvl, 1);
    }
}

TEST_F(GameDataLogin, MissingKeysKeepWhatTheRecordHeld) {
    // Values that differ from those in the reply are planted first, so that a field reset by the
    // login can be told from one left alone.
    data->mem_gold = 99;
    data->m_UserLocal.user_nick = "Kept";
    data->m_strBuildingImg[2] = "town21";
    data->m_nCurDeck = 2;
    data->m_nDeckSlot[1][3] = 777;
    Serve(R"({"result":1,"mem_data":{"mem_lvl":"3","mem_affil":"ZAKUR"},
        "card_slot":[{"slot_1_card_sq":"5"},{"slot_1_card_sq":"6","slot_5_card_sq":"8"}],
        "building_img_data":{"embassy_img":"town11","employ_img":""}})");
    CapturedLog log;
    ASSERT_TRUE(data->Receive_Login());
    EXPECT_EQ(data->mem_lvl, 3);
    EXPECT_EQ(data->getAffil(), 3);
    EXPECT_EQ(data->mem_gold, 99);
    EXPECT_EQ(data->mem_needexp, 24);
    EXPECT_EQ(data->max_ap, 1800);
    EXPECT_EQ(data->m_UserLocal.user_nick, "Kept");
    EXPECT_EQ(data->m_nDeckSlot[0][0], 5);
    EXPECT_EQ(data->m_nDeckSlot[1][0], 6);
    // Slots are filled by their key, not by position: slot_1 goes to index 0 and slot_5 to index
    // 4. The second deck has no slot_4, so the planted 777 stays between them.
    EXPECT_EQ(data->m_nDeckSlot[1][3], 777);
    EXPECT_EQ(data->m_nDeckSlot[1][4], 8);
    // No deck in the reply carries sel_yn, so the chosen deck stays as it was.
    EXPECT_EQ(data->m_nCurDeck, 2);
    EXPECT_EQ(data->m_strBuildingImg[1], "town11");
    // employ_img is sent as an empty text, which must not blank a name the record already has.
    EXPECT_EQ(data->m_strBuildingImg[2], "town21");
    EXPECT_FALSE(data->m_pTutorialFlags);
    EXPECT_FALSE(data->m_pPopupInfo);
    EXPECT_TRUE(data->m_vecRewardTable.empty());
    // Without a server time the clock runs on.
    EXPECT_TRUE(log.contains("no server_time"));
    EXPECT_EQ(data->m_GlobalTimer.NowTime(), 1000);
}

TEST_F(GameDataLogin, DecksReadTheFirstThreeAndAffiliationCodesAreExact) {
    Serve(R"({"result":1,"mem_data":{},"card_slot":[
        {"slot_1_card_sq":"1","sel_yn":"N"},{"slot_1_card_sq":"2","sel_yn":"N"},
        {"slot_1_card_sq":"3","sel_yn":"N"},{"slot_1_card_sq":"4","sel_yn":"Y"}]})");
    // Starts from 1 because the fourth deck is the one marked "Y". Its index 3 lies outside the
    // three decks, so neither its cards nor its mark may be taken, and a start of 0 could hide a
    // reset.
    data->m_nCurDeck = 1;
    ASSERT_TRUE(data->Receive_Login());
    EXPECT_EQ(data->m_nDeckSlot[0][0], 1);
    EXPECT_EQ(data->m_nDeckSlot[1][0], 2);
    EXPECT_EQ(data->m_nDeckSlot[2][0], 3);
    EXPECT_EQ(data->m_nCurDeck, 1);

    struct {
        const char* code;
        int affil;
    } codes[] = {{"ZAWEI", 1}, {"ZASHU", 2}, {"ZAKUR", 3}, {"ZAETC", 4},
                 {"zakur", 0}, {"", 0},      {"ZAKURX", 0}};
    for (const auto& c : codes) {
        Serve(std::string(R"({"result":1,"mem_data":{"mem_affil":")") + c.code + "\"}}");
        // 9 belongs to no code, so each expected number must have been written by this login,
        // including the 0 for unknown text. Unlike an empty image name, an empty code does
        // overwrite.
        data->m_UserLocal.user_affil = 9;
        ASSERT_TRUE(data->Receive_Login());
        EXPECT_EQ(data->getAffil(), c.affil) << c.code;
    }
}

TEST_F(GameDataLogin, ASecondLoginReplacesTheRewardListsAndKeepsTheFirstFlags) {
    ASSERT_TRUE(w.loadScenario("veteran"));
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_TRUE(data->Receive_Login());
    // Still 7 and 2 after two logins, not 14 and 4: the lists are replaced, not added to.
    EXPECT_EQ(data->m_vecRewardTable.size(), 7u);
    EXPECT_EQ(data->m_vecReward.size(), 2u);

    // A later login with other flags, no granted rewards and a shorter table.
    Serve(R"({"result":1,"mem_data":{},"reward_table":[{"atd_sq":"1","login_type":"1","login_num":"1",
        "reward_type":"1","reward_value":"3"}],"reward_count":0,"reward":[{"atd_sq":"99"}],
        "tutorial_data":{"trea_yn":"N","boss_yn":"N","silv_yn":"N"},
        "pop_data":{"home_pop":"N","store_pop":"Y"},"event_story_new":"N"})");
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_EQ(data->m_vecRewardTable.size(), 1u);
    EXPECT_EQ(data->m_vecRewardTable[0], (SREWARD{1, 1, 1, 1, 3, 0, ""}));
    // With reward_count 0 the array is not read, although it holds an element, and the earlier two
    // rewards stay. The table comes without a count and is replaced by its one row.
    ASSERT_EQ(data->m_vecReward.size(), 2u);
    EXPECT_EQ(data->m_vecReward[0].atd_sq, 4);
    // The reply sent "N" for these, yet the first login's flags and popup data stand.
    // event_story_new below does follow the newer reply.
    EXPECT_TRUE(data->m_pTutorialFlags[0]);
    EXPECT_TRUE(data->m_pTutorialFlags[2]);
    EXPECT_TRUE(data->m_pPopupInfo->home_pop);
    EXPECT_FALSE(data->event_story_new);

    // A count larger than the list reads the list.
    Serve(R"({"result":1,"mem_data":{},"reward_count":5,"reward":[{"atd_sq":"31"},{"atd_sq":"32"}]})");
    CapturedLog log;
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_EQ(data->m_vecReward.size(), 2u);
    EXPECT_EQ(data->m_vecReward[1].atd_sq, 32);
    EXPECT_TRUE(log.contains("reply list reward: count 5, 2 elements"));
}

} // namespace
