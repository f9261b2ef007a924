// The blocking start requests of a story and a PvP boss battle against the
// stand-in server's veteran scenario: what the record holds afterwards, how
// every battle card is prepared, and what a refused, cut or garbled reply
// leaves behind.

#include "GameDataWorld.h"
#include "SceneQuery.h"

#include "battle/BattleMsgBoxLayer.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "zrserver/Fault.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <cjson/cJSON.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zrtest::GameDataWorld;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Runs the blocking starts Receive_StoryBattleData and Receive_PvPBattleData on the global
// g_StoryBattleData and checks the request sent, the fields written and the battle stats worked
// out for both sides. The fixture logs a player in and seeds the record with leftovers, so a
// reset, a new value and a kept value can be told apart. A test then swaps a reply or injects a
// fault, calls the start, and reads the record, the server's request log and the message boxes in
// the running scene. Record and tutorial managers are global, so SetUp and TearDown must put back
// what a test changes.
constexpr const char* kPlainStart = "/story/Story_Start.php";
constexpr const char* kPvPStart = "/pvp/PVP_Boss_Start.php";
// SetUp puts this number into the friend record, and both the story and the PvP request are
// expected to send it back as fm_frdsq.
constexpr int kFriendSq = 4471;

// cJSON hands back a heap buffer that the caller owns, so the text is copied before cJSON_free. A
// failed print returns null and becomes an empty string.
std::string Print(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// The veteran reply of a path, changed by `edit`.
std::string EditedReply(const char* path, const std::function<void(cJSON*)>& edit) {
    // Each call parses a new tree, so one case's edit can't leak into the next. The unique_ptr
    // keeps ownership: `edit` may change children but must not delete the root, which is still
    // printed afterwards.
    Json json(cJSON_Parse(GameDataWorld::scenarioReply("veteran", path).c_str()), cJSON_Delete);
    edit(json.get());
    return Print(json.get());
}

// Deletes before adding because cJSON_AddStringToObject appends without looking for the key. With
// two entries of one name a lookup finds the first, so the old value would win. A key that was
// absent is simply added.
void SetText(cJSON* object, const char* key, const char* value) {
    cJSON_DeleteItemFromObjectCaseSensitive(object, key);
    cJSON_AddStringToObject(object, key, value);
}

// What a start writes, as one text, to see that a failed one wrote nothing.
std::string Fingerprint(const StoryBattleData& d) {
    // The bars keep neighbouring values apart, so 1 and 23 can't read like 12 and 3. Lists count
    // by size only, and the leader's card goes in as a pointer: another card in slot 0 shows up,
    // but changed stats on the same card do not. A new field that a start writes must be added
    // here to be covered.
    std::ostringstream s;
    s << d.m_eBattleKind << '|' << d.m_nBattleSQ << '|' << d.m_nChapNo << '|' << d.m_nSectNo << '|'
      << d.m_nBattleCount << '|' << d.m_strTalkGroup << '|' << d.m_strBgImg << '|' << d.m_pZakoList->size()
      << '|' << d.m_pTeamBonusList->size() << '|' << d.m_BossData.card_sq << '|' << d.m_BossData.first_hp
      << '|' << d.m_SubBoss1.card_sq << '|' << d.m_SubBoss2.card_sq << '|' << d.m_BossDropData.silv << '|'
      << d.m_BossDropData.magic_silv << '|' << d.m_strBattleKey << '|' << d.m_nMoral << '|' << d.m_nMagicCount
      << '|' << d.m_nContinueCount << '|' << d.m_pBattleCard[0];
    return s.str();
}

// Gives each test a logged-in veteran and a record that looks like the remains of an earlier
// battle. A fatal failure in SetUp keeps the test body from running.
class StoryBattleStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to run before a start is made, since Boxes() searches the running scene
        // for what a failed start puts up.
        w.runScene();
        data = w.data();
        data->m_UserLocal.user_udid = "guest.veteran-0001";
        // The scenario comes before the two receive calls because its replies answer them; the
        // deck cards checked later come from here.
        ASSERT_TRUE(w.loadScenario("veteran"));
        ASSERT_TRUE(data->Receive_Login());
        ASSERT_TRUE(data->Receive_MyCards());
        // Drops the login and card requests from the log, so a test can expect exactly one
        // request, or none, after its start.
        w.server().clearRecord();

        StoryBattleData& b = g_StoryBattleData;
        b.ResetBattleData();
        b.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        b.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
        b.m_ChapterData.chap_no = 3;
        b.m_SectionData.sect_no = 2;
        b.m_nBattleSQ = 0;
        b.m_nBattleCount = 0;
        // These leftovers differ from what a good story start leaves: the key is replaced and the
        // 7 and the 1 go to 0, while the defeat kind must still be 2. The tutorial test relies on
        // "before" surviving.
        b.m_strBattleKey = "before";
        b.m_eDefeatKind = 2;
        b.m_nMoral = 7;
        b.m_nContinueCount = 1;
        b.m_BossData.card_sq = 0;
        b.m_BossDropData = BossDropData();
        // With the party slots emptied, a pointer found there later was put there by the code
        // under test and not by an earlier test.
        for (ZRCard*& card : b.m_pBattleCard)
            card = nullptr;
        b.m_FriendData = ZRFriendData();
        // The friend is the ally card. Its HP of 1920 and its skill 1 are the inputs for the ally
        // figures in PreparesEveryBattleCard, so changing them here changes the expected values
        // there.
        b.m_FriendData.frd_sq = kFriendSq;
        b.m_FriendData.card_sq = 1014;
        b.m_FriendData.card_class = "ZBRID";
        b.m_FriendData.first_hp = 1920;
        b.m_FriendData.first_str = 372;
        b.m_FriendData.first_int = 320;
        b.m_FriendData.first_spd = 2.2f;
        b.m_FriendData.skl1_sq = 1;
    }
    // Both managers are global and redirect a start just by existing, to canned replies or to the
    // tutorial path. One left alive would change the next test. This runs after tests that created
    // neither as well.
    void TearDown() override {
        ZRTutorialMgr::Destroy();
        ZRPageTutorialMgr::Destroy();
    }

    std::vector<BattleMsgBoxLayer*> Boxes() {
        return zrtest::findNodes<BattleMsgBoxLayer>(gx::Director::getInstance()->getRunningScene());
    }
    std::vector<zrserver::Request> Sent(const char* path) { return w.server().requestsTo(path); }
    // Takes item numbers counted from 1 and sets flags counted from 0, so {1, 3} sets indexes 0
    // and 2. All flags are cleared first, which makes the call a replacement and not an addition.
    // Numbers must lie in 1 to 4, the range ItemsSet reads back.
    void Items(std::initializer_list<int> numbers) {
        for (bool& item : data->m_bBattleItem)
            item = false;
        for (int n : numbers)
            data->m_bBattleItem[n - 1] = true;
    }
    // Lists the set flags as item numbers in ascending order, so an expected list must be sorted
    // too: a reply of "4,1" is read back as {1, 4}.
    std::vector<int> ItemsSet() const {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) {
            if (data->m_bBattleItem[i])
                out.push_back(i + 1);
        }
        return out;
    }

    GameDataWorld w;
    // Borrowed from `w` in SetUp and valid as long as `w` lives; the fixture doesn't delete it.
    ZRGameData* data = nullptr;
};

TEST_F(StoryBattleStart, AGoodReplyFillsTheRecord) {
    StoryBattleData& b = g_StoryBattleData;
    ASSERT_TRUE(b.Receive_StoryBattleData());
    // A box would mean the start reported an error even though it returned true.
    EXPECT_TRUE(Boxes().empty());

    auto sent = Sent(kPlainStart);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].field("fm_chapno"), "3");
    EXPECT_EQ(sent[0].field("fm_sectno"), "2");
    EXPECT_EQ(sent[0].field("fm_frdsq"), std::to_string(kFriendSq));
    // With no item chosen the field goes out as a bare name with no equals sign. It is the last
    // field, so the end of the body is compared instead of asking for a value.
    EXPECT_TRUE(sent[0].body.ends_with("&fm_item")) << sent[0].body;

    EXPECT_EQ(b.m_nBattleSQ, 7301);
    EXPECT_EQ(b.m_nChapNo, 3);
    EXPECT_EQ(b.m_nSectNo, 2);
    EXPECT_EQ(b.m_strStoryType, "N");
    EXPECT_EQ(b.m_strStoryAffil, "ZAKUR");
    EXPECT_EQ(b.m_strTalkGroup, "1001");
    EXPECT_EQ(b.m_strBgImg, "bg_03");
    EXPECT_EQ(b.m_strBattleKey, "1767225701");
    // The action points belong to the player's game data and not to the battle record, so a good
    // start writes to both objects.
    EXPECT_EQ(data->mem_ap, 1140);
    // The per-battle totals start again; the defeat kind stays.
    EXPECT_EQ(b.m_nMoral, 0);
    EXPECT_EQ(b.m_nContinueCount, 0);
    EXPECT_EQ(b.m_eDefeatKind, 2);

    // Count and list size are fatal checks because the lines below index the list up to 2.
    ASSERT_EQ(b.m_nBattleCount, 3);
    ASSERT_EQ(b.m_pZakoList->size(), 3u);
    const ZakoData* monster = b.m_pZakoList->at(0);
    EXPECT_EQ(monster->m_eZakoType, ZakoData::ZAKO_MONSTER);
    EXPECT_EQ(monster->card_sq, 1029);
    EXPECT_EQ(monster->card_img, "card_1029");
    EXPECT_EQ(monster->card_class_type, 1);
    EXPECT_EQ(monster->zako_sq, 880001);
    EXPECT_EQ(monster->silv, 120);
    EXPECT_EQ(monster->exp, 40);
    EXPECT_TRUE(monster->card_drop);
    const ZakoData* chest = b.m_pZakoList->at(1);
    EXPECT_EQ(chest->m_eZakoType, ZakoData::ZAKO_ITEM);
    EXPECT_EQ(chest->item_ctgr, "HAMAT");
    EXPECT_EQ(chest->item_val, 1000002);
    EXPECT_EQ(chest->item_cnt, 1);
    EXPECT_FALSE(chest->rare_item_yn);
    EXPECT_EQ(b.m_pZakoList->at(2)->m_eZakoType, ZakoData::ZAKO_SILVER);
    EXPECT_EQ(b.m_pZakoList->at(2)->silv, 500);

    const BossData_v4& boss = b.m_BossData;
    EXPECT_EQ(boss.card_sq, 1021);
    EXPECT_EQ(boss.card_nm_sq, 2001021);
    EXPECT_EQ(boss.card_affil, "ZAKUR");
    EXPECT_FLOAT_EQ(boss.first_spd, 2.4f);
    EXPECT_EQ(boss.getPatternType(0), 1);
    EXPECT_EQ(boss.getPatternValue(1), 30);
    EXPECT_EQ(boss.getPatternMagic(2), 112);
    // Pattern slots run from 0 to 2, and the neighbours on both sides, -1 and 3, give -1 instead
    // of reading past the data. isPatternExist is not asked by slot: it accepts 3, which is no
    // valid slot.
    for (int bad : {-1, 3})
        EXPECT_EQ(boss.getPatternType(bad), -1);
    EXPECT_TRUE(boss.isPatternExist(3));
    EXPECT_FALSE(boss.isPatternExist(4));
    EXPECT_EQ(b.m_SubBoss1.card_sq, 1022);
    EXPECT_EQ(b.m_SubBoss2.card_sq, 1025);

    const BossDropData& drop = b.m_BossDropData;
    EXPECT_EQ(drop.normal1.item_ctgr, "HAMAT");
    EXPECT_EQ(drop.normal1.item_sq, 1000001);
    EXPECT_EQ(drop.normal1.item_count, 2);
    EXPECT_EQ(drop.rare2.item_ctgr, "HASEA");
    // Normal and rare drops share one type, so the flag alone marks the rare ones. The PvP test
    // checks the other side of this: its reply must not inherit flags set here.
    EXPECT_FALSE(drop.normal1.rare);
    EXPECT_FALSE(drop.normal2.rare);
    EXPECT_TRUE(drop.rare1.rare);
    EXPECT_TRUE(drop.rare2.rare);
    EXPECT_EQ(drop.silv, 3200);
    EXPECT_EQ(drop.exp, 860);
    EXPECT_EQ(drop.magic_silv, 400);
    EXPECT_TRUE(drop.boss_drop);
    // The middle flag differs from its two neighbours, so a mix-up between boss and sub-boss drops
    // would show.
    EXPECT_FALSE(drop.sbs1_drop);
    EXPECT_TRUE(drop.sbs2_drop);

    ASSERT_EQ(b.m_pTeamBonusList->size(), 1u);
    EXPECT_EQ(b.m_pTeamBonusList->at(0)->bonus_sq, 5);
    EXPECT_EQ(b.m_pTeamBonusList->at(0)->bonus_type2, "TBATK");
}

// The veteran's deck 1 is cards 1003, 1012, 1023, 1026, 1008; the reply's
// team bonus gives every party card +5 % HP, STR and INT (500 each).
TEST_F(StoryBattleStart, PreparesEveryBattleCard) {
    StoryBattleData& b = g_StoryBattleData;
    ASSERT_TRUE(b.Receive_StoryBattleData());

    // The expected cards are those of deck 1, so another current deck would make every number
    // below meaningless.
    ASSERT_EQ(data->m_nCurDeck, 1);
    // Compares pointers: a party slot refers to the player's own card object and holds no copy.
    // Preparing a battle therefore writes the battle values into the cards of the collection.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(b.m_pBattleCard[slot], data->GetCardDataBySlotNo(1, slot)) << slot;
    // Unlike the party, the ally, the boss and the sub-bosses are members of the record itself, so
    // GetBattleCard returns their addresses. A position it doesn't know, such as 9, gives null.
    EXPECT_EQ(b.GetBattleCard(EBATTLE_CARD_ALLY), &b.m_FriendData);
    EXPECT_EQ(b.GetBattleCard(EBATTLE_CARD_SUBBOSS1), &b.m_SubBoss1);
    EXPECT_EQ(b.GetBattleCard(EBATTLE_CARD_BOSS), &b.m_BossData);
    EXPECT_EQ(b.GetBattleCard(EBATTLE_CARD_SUBBOSS2), &b.m_SubBoss2);
    EXPECT_EQ(b.GetBattleCard(9), nullptr);

    // 1003: HP 2140+300, STR 424+48, INT 385+40, SPD 2.25-0.1; skills 3
    // (defence +0.1) and 7 (magic damage -0.3); lancer.
    ZRCard* leader = b.m_pBattleCard[0];
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->card_sq, 1003);
    // Rates count in ten-thousandths: 500 is 0.05, which gives the factor 1.05 used below.
    EXPECT_EQ(leader->str_rate, 500);
    EXPECT_EQ(leader->int_rate, 500);
    EXPECT_EQ(leader->hp_rate, 500);
    EXPECT_EQ(leader->battle_hp, 2562); // 2440 * 1.05
    // The flat bonus is added before the rate applies: (424 + 48) * 1.05 = 495.6 for STR and (385
    // + 40) * 1.05 = 446.25 for INT. Scaling first and adding afterwards would give 493.2 for STR.
    EXPECT_NEAR(leader->battle_str, 495.6f, 1e-3);
    EXPECT_NEAR(leader->battle_int, 446.25f, 1e-3);
    // Speed takes no share of the team bonus. The leader's -0.1 is subtracted, 2.25 - 0.1 = 2.15,
    // while the archer's skill below multiplies, 2.25 * 0.9 = 2.025. Two cards are needed to tell
    // the two rules apart.
    EXPECT_NEAR(leader->battle_spd, 2.15f, 1e-5);
    EXPECT_FLOAT_EQ(leader->def_ratio, 1.1f);
    EXPECT_FLOAT_EQ(leader->mdmg_ratio, 0.7f);
    EXPECT_EQ(leader->card_class_type, 2);

    // 1012: skills 1 (attack +0.1) and 6 (speed -0.1): SPD 2.25 * 0.9.
    ZRCard* archer = b.m_pBattleCard[1];
    ASSERT_EQ(archer->card_sq, 1012);
    EXPECT_EQ(archer->battle_hp, 2289); // 2180 * 1.05
    EXPECT_FLOAT_EQ(archer->atk_ratio, 1.1f);
    EXPECT_NEAR(archer->battle_spd, 2.025f, 1e-5);

    // The ally gets the party's bonuses too: 1920 * 1.05.
    EXPECT_EQ(b.m_FriendData.battle_hp, 2016);
    // The ally's skill 1, set in SetUp, raises its attack ratio just as the same skill does for
    // the archer, so skills are applied outside the party as well.
    EXPECT_FLOAT_EQ(b.m_FriendData.atk_ratio, 1.1f);
    EXPECT_EQ(b.m_FriendData.card_class_type, 0);

    // Enemies take no bonus: their stats as the reply gives them.
    EXPECT_EQ(b.m_BossData.str_rate, 0);
    EXPECT_EQ(b.m_BossData.battle_hp, 2000);
    EXPECT_FLOAT_EQ(b.m_BossData.battle_str, 620);
    EXPECT_FLOAT_EQ(b.m_BossData.battle_int, 540);
    EXPECT_FLOAT_EQ(b.m_BossData.battle_spd, 2.4f);
    EXPECT_EQ(b.m_BossData.card_class_type, 0);
    EXPECT_EQ(b.m_SubBoss1.card_class_type, 1);
    EXPECT_EQ(b.m_SubBoss2.battle_hp, 900);
    // Encounters are prepared at the start too, not when the battle reaches them.
    const ZakoData* monster = b.m_pZakoList->at(0);
    EXPECT_EQ(monster->battle_hp, 1800);
    EXPECT_FLOAT_EQ(monster->battle_str, 192);

    // The veteran (ZASHU, king HP 2650) leads with a lancer king.
    EXPECT_EQ(b.m_KingCard.battle_hp, 2650);
    EXPECT_FLOAT_EQ(b.m_KingCard.battle_str, 1000);
    EXPECT_EQ(b.m_KingCard.first_int, 1000);
    EXPECT_EQ(b.m_KingCard.card_affil, "ZASHU");
    EXPECT_EQ(b.m_KingCard.card_class, "ZBLAN");
    EXPECT_EQ(b.m_KingCard.card_class_type, 2);
}

// The rows depend on each other. The last one expects the king left by the row before it, so they
// can't be reordered or run alone.
TEST_F(StoryBattleStart, TheKingFollowsTheAffiliation) {
    struct {
        const char* affil;
        const char* king;
        const char* cls;
        int type;
    } cases[] = {
        {"ZAWEI", "ZAWEI", "ZBRID", 0},
        {"ZAKUR", "ZAKUR", "ZBARC", 1},
        // Affiliation 4 keeps what the king had (the last case's).
        {"ZAETC", "ZAKUR", "ZBARC", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.affil);
        data->setAffil(c.affil);
        // Preparing the cards is enough to choose the king: no start is sent, and the affiliation
        // is read from the player's data at the time of the call.
        g_StoryBattleData.SetBattleCardData();
        EXPECT_EQ(g_StoryBattleData.m_KingCard.card_affil, c.king);
        EXPECT_EQ(g_StoryBattleData.m_KingCard.card_class, c.cls);
        EXPECT_EQ(g_StoryBattleData.m_KingCard.card_class_type, c.type);
    }
}

// The chosen flags make the request and the reply's use_item decides which remain, so choice and
// result may differ. Items 2 and 4 go out as "2|4", the reply names only "2", and only flag 2 is
// left. The last row's "4,1" shows that a comma separates as well as a bar, in whatever order.
TEST_F(StoryBattleStart, TheBattleItemsGoInTheBodyAndComeBackFromTheReply) {
    struct {
        std::vector<int> chosen;
        const char* useItem;
        const char* field; // nullptr: the bare name
        std::vector<int> after;
        // Rates of the leader after the start. The team bonus gives 500; item 1 adds 500 to STR
        // and item 2 adds 500 to HP. Items 3 and 4 move neither, which is why the last row, left
        // with 1 and 4, expects 1000 and 500.
        int leaderStrRate, leaderHpRate;
    } cases[] = {
        {{}, "", nullptr, {}, 500, 500},
        {{1, 3}, "1|3", "1|3", {1, 3}, 1000, 500},
        {{2, 4}, "2", "2|4", {2}, 500, 1000},
        {{1, 2, 3, 4}, "4,1", "1|2|3|4", {1, 4}, 1000, 500},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "use_item " << c.useItem);
        // Without this the requests of earlier rounds would still be counted, and the size check
        // below would fail from the second round on.
        w.server().clearRecord();
        w.server().addJson(
            kPlainStart,
            EditedReply(kPlainStart, [&](cJSON* reply) { SetText(reply, "use_item", c.useItem); }), true);
        // Flags left by the last round's reply have to go first. The row's list is a vector, which
        // Items() can't take, so its numbers are set one by one.
        Items({});
        for (int n : c.chosen)
            data->m_bBattleItem[n - 1] = true;
        ASSERT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
        auto sent = Sent(kPlainStart);
        ASSERT_EQ(sent.size(), 1u);
        if (c.field) {
            EXPECT_EQ(sent[0].field("fm_item"), c.field);
        } else {
            EXPECT_TRUE(sent[0].body.ends_with("&fm_item")) << sent[0].body;
            // The check on the end of the body is not enough alone: this one makes sure that no
            // second fm_item with a value was sent.
            EXPECT_EQ(sent[0].body.find("fm_item="), std::string::npos);
        }
        EXPECT_EQ(ItemsSet(), c.after);
        // The card must be prepared from the flags as the reply left them. In the "2|4" row both
        // choices were sent, but only item 2 may count.
        EXPECT_EQ(g_StoryBattleData.m_pBattleCard[0]->str_rate, c.leaderStrRate);
        EXPECT_EQ(g_StoryBattleData.m_pBattleCard[0]->hp_rate, c.leaderHpRate);
    }
}

// A plain story picks one of three paths by level 0 to 2. The event kind has a single path and
// ignores the level, even -1. A story level outside the range makes the start return false before
// anything is sent, and without a box.
TEST_F(StoryBattleStart, TheEndpointFollowsKindAndDifficulty) {
    struct {
        ESTORY_BATTLE_KIND kind;
        int level;
        const char* path; // nullptr: no request at all
        // The battle number tells the replies apart: 7301, 7302 and 7303 show that the record was
        // filled from the path that was asked for.
        int batSq;
    } cases[] = {
        {ESTORY_BATTLE_KIND_STORY, 0, "/story/Story_Start.php", 7301},
        {ESTORY_BATTLE_KIND_STORY, 1, "/story/Story_StartNormal.php", 7302},
        {ESTORY_BATTLE_KIND_STORY, 2, "/story/Story_StartHard.php", 7303},
        {ESTORY_BATTLE_KIND_STORY_EVENT, 0, "/story/StoryEvt_Start.php", 9101},
        {ESTORY_BATTLE_KIND_STORY_EVENT, -1, "/story/StoryEvt_Start.php", 9101},
        {ESTORY_BATTLE_KIND_STORY, -1, nullptr, 0},
        {ESTORY_BATTLE_KIND_STORY, 3, nullptr, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        w.server().clearRecord();
        // Set back to 0 each round, so a refused level shows 0 and not the number of the round
        // before.
        g_StoryBattleData.m_nBattleSQ = 0;
        g_StoryBattleData.m_eBattleKind = c.kind;
        g_StoryBattleData.m_eBattleLevel = c.level;
        EXPECT_EQ(g_StoryBattleData.Receive_StoryBattleData(), c.path != nullptr);
        // Asks for the requests to all paths, so a start sent to the wrong place fails the count
        // instead of going unseen.
        auto all = w.server().requests();
        if (c.path) {
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].path, c.path);
        } else {
            EXPECT_TRUE(all.empty());
        }
        EXPECT_EQ(g_StoryBattleData.m_nBattleSQ, c.batSq);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(StoryBattleStart, AFailedStartShowsItsBoxAndKeepsTheRecord) {
    // A good start first, so the record holds a battle to keep.
    ASSERT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
    // A good start sets this to 0. The 9 is part of the fingerprint, so a failed start that clears
    // the totals too early is caught.
    g_StoryBattleData.m_nMoral = 9;
    const std::string before = Fingerprint(g_StoryBattleData);

    struct {
        const char* what;
        // Run inside the loop and not while the table is built, so each case sets up its own reply
        // or fault just before its start.
        std::function<void()> serve;
        // Any other value is the server's own code, of either sign. The text is looked up by its
        // absolute value while the small label keeps the sign: -3012 shows text 3012 and the label
        // "-3012".
        int result; // 0: the network error box
    } cases[] = {
        {"refused", [&] { w.server().addJson(kPlainStart, "{\"result\":-3012,\"use_item\":\"\"}", true); },
         -3012},
        {"refused with a positive code", [&] { w.server().addJson(kPlainStart, "{\"result\":3013}", true); },
         3013},
        {"no result", [&] { w.server().addJson(kPlainStart, "{\"mem_ap\":\"5\"}", true); }, 0},
        {"cut", [&] { w.server().injectFault(kPlainStart, zrserver::Fault::cutBody(40)); }, 0},
        {"not JSON", [&] { w.server().injectFault(kPlainStart, zrserver::Fault::notJson()); }, 0},
        {"HTTP 500", [&] { w.server().injectFault(kPlainStart, zrserver::Fault::httpStatus(500)); }, 0},
        {"dropped", [&] { w.server().injectFault(kPlainStart, zrserver::Fault::drop()); }, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scenario is loaded before serve() runs, because the reply or fault of the case has
        // to replace what the scenario provides.
        ASSERT_TRUE(w.loadScenario("veteran"));
        c.serve();
        const int ap = data->mem_ap;
        // The refused reply carries an empty use_item. If it were applied before the result is
        // checked, these two flags would be lost.
        Items({1, 3});
        EXPECT_FALSE(g_StoryBattleData.Receive_StoryBattleData());
        EXPECT_EQ(Fingerprint(g_StoryBattleData), before);
        EXPECT_EQ(data->mem_ap, ap);
        EXPECT_EQ(ItemsSet(), (std::vector<int>{1, 3})) << "no start, so no item is taken";

        auto boxes = Boxes();
        // Exactly one box is expected per failure, and the lines below use the first entry, so the
        // check is fatal.
        ASSERT_EQ(boxes.size(), 1u);
        BattleMsgBoxLayer* box = boxes[0];
        EXPECT_EQ(box->getZOrder(), 100);
        EXPECT_EQ(box->getParent(), gx::Director::getInstance()->getRunningScene());
        if (c.result == 0) {
            EXPECT_EQ(box->GetType(), BattleMsgBoxType_NetworkError);
            EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(3557));
            EXPECT_EQ(box->GetMessageLabel()->getString(), ZRUI::DisplayText(3665));
        } else {
            EXPECT_EQ(box->GetType(), BattleMsgBoxType_OK);
            EXPECT_EQ(box->GetTitleLabel()->getString(), "Error !");
            EXPECT_EQ(box->GetMessageLabel()->getString(),
                      ZRUI::DisplayText(c.result < 0 ? -c.result : c.result));
            EXPECT_NE(box->GetMessageLabel()->getString(), ZRUI::DisplayText(3557))
                << "the fixture has the text";
            EXPECT_EQ(box->GetSubMessageLabel()->getString(), std::to_string(c.result));
        }
        EXPECT_NE(box->GetOKButton(), nullptr);
        // Each round counts the boxes in the same scene, so a box left here would make the next
        // round find two. Injected faults are cleared for the same reason: they must not reach the
        // next case.
        box->removeFromParent();
        w.server().clearFaults();
    }
}

TEST_F(StoryBattleStart, AShortOrPartialReplyGivesAConsistentBattle) {
    w.server().addJson(kPlainStart,
                       EditedReply(kPlainStart,
                                   [](cJSON* reply) {
                                       // Makes a reply that is valid JSON but incomplete: both
                                       // sub-bosses are missing, and the encounter count promises
                                       // more than the list holds.
                                       cJSON* battle = cJSON_GetObjectItemCaseSensitive(reply, "battle_data");
                                       cJSON_DeleteItemFromObjectCaseSensitive(battle, "subboss1");
                                       cJSON_DeleteItemFromObjectCaseSensitive(battle, "subboss2");
                                       SetText(cJSON_GetObjectItemCaseSensitive(battle, "zako"), "bat_cnt",
                                               "5");
                                   }),
                       true);
    // A sub-boss of an earlier battle must not come back.
    g_StoryBattleData.m_SubBoss1.card_sq = 1022;
    ASSERT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
    // A card number of 0 means there is no sub-boss. GetBattleCard turns that into null, so code
    // walking the enemy positions must be ready for a gap on either side of the boss.
    EXPECT_EQ(g_StoryBattleData.m_SubBoss1.card_sq, 0);
    EXPECT_EQ(g_StoryBattleData.m_SubBoss2.card_sq, 0);
    EXPECT_EQ(g_StoryBattleData.GetBattleCard(EBATTLE_CARD_SUBBOSS1), nullptr);
    EXPECT_EQ(g_StoryBattleData.GetBattleCard(EBATTLE_CARD_SUBBOSS2), nullptr);
    EXPECT_EQ(g_StoryBattleData.GetBattleCard(EBATTLE_CARD_BOSS), &g_StoryBattleData.m_BossData);
    // Five encounters announced, three sent: the battle walks three.
    EXPECT_EQ(g_StoryBattleData.m_nBattleCount, 3);
    EXPECT_EQ(g_StoryBattleData.m_pZakoList->size(), 3u);
}

TEST_F(StoryBattleStart, TheTutorialTakesItsCannedReplies) {
    // The canned first battle: the veteran reply with a battle key of its own.
    const std::string dir = w.writableDir() + "p_tuto/";
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the start reads it.
    std::ofstream(dir + "story_battle_info1.txt")
        << EditedReply(kPlainStart, [](cJSON* reply) { SetText(reply, "battle_time", "canned"); });

    Items({2});
    // The step is chosen before the manager is created; the loop below changes it directly on the
    // living manager.
    ZRTutorialMgr::JumpTutorial(22);
    ZRTutorialMgr::Create();
    ASSERT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
    EXPECT_TRUE(w.server().requests().empty());
    EXPECT_EQ(g_StoryBattleData.m_nBattleSQ, 7301);
    // The canned reply says "canned", so finding "before" shows that its key was skipped although
    // the battle number from the same reply was taken.
    EXPECT_EQ(g_StoryBattleData.m_strBattleKey, "before") << "the tutorial keeps the key";
    EXPECT_EQ(ItemsSet(), std::vector<int>{2}) << "no body, so the items stay";
    // The kept item still works on the cards: 500 from the team bonus and 500 from item 2.
    EXPECT_EQ(g_StoryBattleData.m_pBattleCard[0]->hp_rate, 1000);

    // Step 80's canned reply is missing; other steps send nothing.
    for (int step : {80, 23}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->m_eTutorialSQ = step;
        EXPECT_FALSE(g_StoryBattleData.Receive_StoryBattleData());
        EXPECT_TRUE(w.server().requests().empty());
    }
    EXPECT_EQ(Boxes().size(), 1u) << "the missing file shows the network box; step 23 nothing";
}

TEST_F(StoryBattleStart, APvPBossBattle) {
    StoryBattleData& b = g_StoryBattleData;
    // A story battle first: the PvP start must not keep its encounters.
    ASSERT_TRUE(b.Receive_StoryBattleData());
    // The PvP start reads the battle number from the record and sends it as fm_batno, so it must
    // be set before the call.
    b.m_nPvPBattleNo = 12;
    // Stale drops of the story battle: rare flags and a drop the PvP reply does not name.
    b.m_BossDropData.rare1.rare = true;
    b.m_BossDropData.normal2.rare = true;
    b.m_BossDropData.magic_silv = 400;
    b.m_BossDropData.boss_drop = true;
    Items({1});
    ASSERT_TRUE(b.Receive_PvPBattleData());

    auto sent = Sent(kPvPStart);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_frdsq"), std::to_string(kFriendSq));
    EXPECT_EQ(sent[0].field("fm_batno"), "12");
    // PvP sends no items and its reply changes none. Flag 1 is still set afterwards and still adds
    // its 500, which makes the leader's STR rate 1000.
    EXPECT_FALSE(sent[0].hasField("fm_item"));

    // SetUp chose the story kind, so the PvP start itself has switched it.
    EXPECT_EQ(b.m_eBattleKind, ESTORY_BATTLE_KIND_PVP_BOSS);
    EXPECT_EQ(b.m_nMoral, 10);
    EXPECT_EQ(b.m_strBattleKey, "1767225900");
    // The story start above left three encounters. A PvP boss battle has none, so both the list
    // and the count must be emptied.
    EXPECT_TRUE(b.m_pZakoList->empty());
    EXPECT_EQ(b.m_nBattleCount, 0);
    EXPECT_EQ(b.m_BossData.card_sq, 1031);
    EXPECT_EQ(b.m_BossData.getPatternMagic(2), 138);
    EXPECT_EQ(b.m_SubBoss2.card_sq, 1033);
    EXPECT_EQ(b.m_BossDropData.silv, 3200);
    EXPECT_EQ(b.m_BossDropData.magic_silv, 0);
    EXPECT_EQ(b.m_BossDropData.rare1.item_sq, 1000021);
    // Nothing of the last battle's drops is left.
    EXPECT_FALSE(b.m_BossDropData.rare1.rare) << "the PvP reply names no rare flags";
    EXPECT_FALSE(b.m_BossDropData.normal2.rare);
    EXPECT_EQ(ItemsSet(), std::vector<int>{1});
    EXPECT_EQ(b.m_pBattleCard[0]->str_rate, 1000);
    EXPECT_EQ(b.m_BossData.battle_hp, 36000);
}

TEST_F(StoryBattleStart, APvPBossBattleInThePageTutorialAndRefused) {
    StoryBattleData& b = g_StoryBattleData;
    // The manager's existence alone moves the PvP start to the tutorial path; destroying it below
    // brings the normal path back.
    ZRPageTutorialMgr::Create();
    ASSERT_TRUE(b.Receive_PvPBattleData());
    EXPECT_EQ(Sent("/pvp/PVP_Boss_Start_Tutorial.php").size(), 1u);
    EXPECT_TRUE(Sent(kPvPStart).empty());
    EXPECT_EQ(b.m_strBattleKey, "1767225999");
    // This reply brings no first sub-boss, so its position is null just as in a story battle.
    EXPECT_EQ(b.GetBattleCard(EBATTLE_CARD_SUBBOSS1), nullptr);
    ZRPageTutorialMgr::Destroy();

    // Taken after the tutorial battle, so the two failures below must leave that battle in place.
    const std::string before = Fingerprint(b);
    w.server().addJson(kPvPStart, "{\"result\":-3015}", true);
    EXPECT_FALSE(b.Receive_PvPBattleData());
    EXPECT_EQ(Fingerprint(b), before);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetMessageLabel()->getString(), ZRUI::DisplayText(3015));
    // Removed so that the second failure is again measured as exactly one box.
    boxes[0]->removeFromParent();

    w.server().injectFault(kPvPStart, zrserver::Fault::cutBody(20));
    EXPECT_FALSE(b.Receive_PvPBattleData());
    EXPECT_EQ(Fingerprint(b), before);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->GetType(), BattleMsgBoxType_NetworkError);
}

} // namespace

namespace {

// A name from the reply is kept only if it is a bare file name. One with a folder part or a
// leading slash becomes empty, and the start still succeeds, so a bad picture name costs the
// picture and not the battle.
TEST_F(StoryBattleStart, PictureNamesFromTheReplyArePlainFileNamesOrNothing) {
    struct {
        const char* name;
        bool kept;
    } cases[] = {
        {"bg_04", true}, {"../p_card2/card_1011", false}, {"zako/bg_04", false}, {"/etc/passwd", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.server().addJson(
            kPlainStart,
            EditedReply(kPlainStart,
                        [&](cJSON* reply) {
                            cJSON* battle = cJSON_GetObjectItemCaseSensitive(reply, "battle_data");
                            // The rule is tried on three separate fields, the background, the boss
                            // and an encounter, since each is read from its own place in the
                            // reply.
                            SetText(cJSON_GetObjectItemCaseSensitive(battle, "zako"), "bg_img", c.name);
                            SetText(cJSON_GetObjectItemCaseSensitive(battle, "boss"), "bs_card_img", c.name);
                            // Two nodes share the name "zako": the object in battle_data holds the
                            // background, while the array in droptable holds the encounters and
                            // their pictures.
                            cJSON* zakos = cJSON_GetObjectItemCaseSensitive(
                                cJSON_GetObjectItemCaseSensitive(reply, "droptable"), "zako");
                            SetText(cJSON_GetArrayItem(zakos, 0), "card_img", c.name);
                        }),
            true);
        ASSERT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
        const std::string expected = c.kept ? c.name : "";
        EXPECT_EQ(g_StoryBattleData.m_strBgImg, expected);
        EXPECT_EQ(g_StoryBattleData.m_BossData.card_img, expected);
        EXPECT_EQ(g_StoryBattleData.m_pZakoList->at(0)->card_img, expected);
    }
}

} // namespace
