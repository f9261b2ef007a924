// The records of other players: the ally card, the friend-screen rows and the
// SNS list entries.

#include "World.h"

#include "data/ZRCardData.h"
#include "gx/core/RefVector.h"
#include "social/ST_AppKaKaoFriend.h"
#include "social/ST_ContractFriend.h"
#include "social/ST_KaKaoInvitationFriend.h"
#include "social/ST_RecommendFriend.h"
#include "social/ST_ZRFriend.h"
#include "social/Utf8Limit.h"
#include "social/ZRFriendData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// A card whose destruction the test can see.
struct WatchedCard : ZRCardData {
    // The parameter hides the member of the same name, so gone(gone) stores the caller's pointer
    // in the field.
    explicit WatchedCard(bool* gone) : gone(gone) {}
    ~WatchedCard() override { *gone = true; }
    // Belongs to the test and must outlive the card, because the destructor writes through it.
    bool* gone;
};

TEST(FriendRecords, AllyJsonFillsTheCardThenTheFriendKeys) {
    ZRFriendData ally;
    ally.kind = ZRFriendData::KIND_RANDOM;
    // The JSON holds other values for frd_code and kind, so these two show that a friend's own
    // values win over the reply, while mem_lvl is missing from it.
    ally.frd_code = "kept";
    ally.mem_lvl = 3;
    // Numbers come as strings here and must end up as ints: "1031" becomes 1031. The unique_ptr
    // frees the tree even when an ASSERT leaves the test early.
    Json json(cJSON_Parse(R"({"card_sq":"1031","card_affil":"ZAETC","card_class":"ZBRID","mc_sq":"5501",
        "card_img":"card_1031","awk_grade":"2","mf_sq":"77","frd_sq":"9001","frd_nick":"Vala",
        "last_connect_dttm":"2026-12-01 10:00:00","ld_mc_sq":"5501","mem_playerkey":"fbook.42",
        "frd_code":"ignored","kind":"0"})"),
              cJSON_Delete);
    ASSERT_TRUE(json);
    ally.SetDataByJSON(json.get());
    EXPECT_EQ(ally.card_sq, 1031);
    // The awk_grade of 2 is appended to the picture name, so card_1031 is stored as card_1031_2.
    EXPECT_EQ(ally.card_img, "card_1031_2");
    EXPECT_EQ(ally.card_class_type, 0);
    EXPECT_EQ(ally.mc_sq, 5501);
    EXPECT_EQ(ally.mf_sq, 77);
    EXPECT_EQ(ally.frd_sq, 9001);
    EXPECT_EQ(ally.frd_nick, "Vala");
    EXPECT_EQ(ally.last_connect_dttm, "2026-12-01 10:00:00");
    EXPECT_EQ(ally.ld_mc_sq, 5501);
    EXPECT_EQ(ally.mem_playerkey, "fbook.42");
    EXPECT_EQ(ally.mem_lvl, 3); // absent: kept
    EXPECT_EQ(ally.kind, ZRFriendData::KIND_RANDOM);
    EXPECT_EQ(ally.frd_code, "kept");
}

TEST(FriendRecords, AnAllyIsAValue) {
    ZRFriendData ally;
    ally.card_sq = 1001;
    ally.card_img = "card_1001";
    ally.kind = 1;
    ally.frd_nick = "Garran";
    ally.frd_code = "AB12";
    ally.mem_playerkey = "guest.9";
    ZRFriendData copy(ally);
    EXPECT_EQ(copy.card_sq, 1001);
    EXPECT_EQ(copy.card_img, "card_1001");
    EXPECT_EQ(copy.kind, 1);
    EXPECT_EQ(copy.frd_nick, "Garran");
    EXPECT_EQ(copy.frd_code, "AB12");
    EXPECT_EQ(copy.mem_playerkey, "guest.9");
    // A copy is an object of its own and starts with its own single reference.
    EXPECT_EQ(copy.retainCount(), 1u);
    copy.frd_nick = "changed";
    EXPECT_EQ(ally.frd_nick, "Garran");
    // The vector holds its elements by value, so building it runs the copy constructor for both
    // allies.
    std::vector<ZRFriendData> list = {ally, copy};
    EXPECT_EQ(list[1].frd_nick, "changed");
}

// Limits count bytes, not characters, and a character that doesn't fit whole is dropped. In the
// case with limit 4, "ab" takes two bytes and the next character four, which makes six, so only
// "ab" stays.
TEST(FriendRecords, TextsAreCutToTheirFieldsOnCharacterBoundaries) {
    struct {
        std::string text;
        size_t limit;
        std::string kept;
    } cases[] = {
        {"Short", 31, "Short"},
        {std::string(31, 'a'), 31, std::string(31, 'a')},
        {std::string(40, 'a'), 31, std::string(31, 'a')},
        // 장 is three bytes: ten of them are 30 bytes, an eleventh would split.
        {"장장장장장장장장장장장", 31, "장장장장장장장장장장"},
        {"ab\xF0\x9F\x97\xA1", 4, "ab"},
        {"", 19, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutUtf8(c.text, c.limit), c.kept) << c.text;

    zrtest::World world;
    // The 29 letters and the first three-byte character end at byte 32, one past a 31-byte limit,
    // so the rows keep the letters alone.
    std::string longNick = std::string(29, 'n') + "장군";
    auto* row = new ST_ZRFriend(nullptr, 1, longNick, 10, 0, 0, 0, "k", false);
    EXPECT_EQ(row->nick, std::string(29, 'n'));
    auto* request = new ST_ContractFriend(nullptr, 2, longNick, 3, 0, 0, "k");
    EXPECT_EQ(request->nick, std::string(29, 'n'));
    // One-byte letters can be cut anywhere, so these lengths show the limits themselves: 70
    // letters become 59 and a code of 25 becomes 19.
    auto* recommended =
        new ST_RecommendFriend(nullptr, 3, std::string(70, 'r'), 5, 0, std::string(25, 'c'), "k");
    EXPECT_EQ(recommended->nick, std::string(59, 'r'));
    EXPECT_EQ(recommended->frd_code, std::string(19, 'c'));
    world.step(); // the pool takes them
}

TEST(FriendRecords, AGiftNeedsAFullDayAndAnUnblockedFriend) {
    zrtest::World world;
    // The times in the table are offsets from this moment: 86399 seconds is one short of a day,
    // 86400 is exactly one, and -10 puts the gift in the future, which gives nothing.
    const long last = 1700000000;
    struct {
        long now;
        bool blocked;
        bool gift;
    } cases[] = {
        {last + 86399, false, false}, {last + 86400, false, true}, {last + 200000, false, true},
        {last - 10, false, false},    {last + 86400, true, false}, {last + 900000, true, false},
    };
    for (const auto& c : cases) {
        // The row belongs to the pool from its constructor on, so it is never deleted here and
        // must be read before the step below.
        auto* row = new ST_ZRFriend(nullptr, 1, "f", 1, 0, last, 0, "k", c.blocked);
        EXPECT_EQ(row->IsGift(c.now), c.gift) << c.now - last << (c.blocked ? " blocked" : "");
    }
    world.step();
}

TEST(FriendRecords, RowsRetainTheirCardAndLiveInThePoolUntilKept) {
    zrtest::World world;
    bool gone = false;
    // Starts with one reference, the test's own, which is given up once the rows have theirs.
    auto* card = new WatchedCard(&gone);
    gx::RefVector<gx::Ref> list;
    list.pushBack(new ST_ZRFriend(card, 1, "a", 1, 0, 0, 0, "k", false));
    list.pushBack(new ST_ContractFriend(card, 2, "b", 1, 0, 0, "k"));
    list.pushBack(new ST_RecommendFriend(card, 3, "c", 1, 0, "code", "k"));
    // One reference from new and one for each of the three rows make four; after this release
    // three are left.
    card->release(); // the rows hold it now
    EXPECT_EQ(card->retainCount(), 3u);
    world.step(); // the pool drops the constructors' references; the list keeps the rows
    EXPECT_FALSE(gone);
    // Clearing drops the last reference of each row, and their destructors release the card; the
    // third release destroys it.
    list.clear();
    EXPECT_TRUE(gone);
}

TEST(FriendRecords, AnAppFriendTakesOverItsCardReference) {
    zrtest::World world;
    bool gone = false;
    // Unlike the rows in the test above, this one adds no reference, so the test must not release
    // the card itself: the count stays at 1 and the row frees it.
    auto* card = new WatchedCard(&gone);
    SNSFRIEND_DATA data;
    data.frd_playerkey = "guest.app";
    data.frd_block = SNSFRIEND_DATA::kBlocked;
    data.state = 4;
    data.frd_date = 123;
    {
        // The inner block ends the list, and with it the row and its card, before the flag is
        // checked.
        gx::RefVector<ST_AppKaKaoFriend> list;
        list.pushBack(new ST_AppKaKaoFriend(data, card, 12, 456, ESNS_STATE_SENT));
        EXPECT_EQ(card->retainCount(), 1u);
        world.step();
        ST_AppKaKaoFriend* row = list[0];
        EXPECT_EQ(row->data, data);
        EXPECT_EQ(row->card, card);
        EXPECT_EQ(row->level, 12);
        EXPECT_EQ(row->last_connect, 456);
        // The row's state comes from the constructor's argument and is kept apart from data.state,
        // which is 4 here.
        EXPECT_EQ(row->state, ESNS_STATE_SENT);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(FriendRecords, AnInvitationEntryCopiesTheFriendAndStartsUnselected) {
    zrtest::World world;
    SNSFRIEND_DATA data;
    data.frd_sq = 4;
    data.frd_playerkey = "guest.inv";
    data.frd_nick = "Ulla";
    data.frd_img = "http://127.0.0.1/u.png";
    data.state = 3;
    gx::RefVector<ST_KaKaoInvitationFriend> list;
    list.pushBack(new ST_KaKaoInvitationFriend(data, ESNS_STATE_BLOCKED));
    world.step();
    EXPECT_EQ(list[0]->data, data);
    EXPECT_EQ(list[0]->state, ESNS_STATE_BLOCKED);
    EXPECT_FALSE(list[0]->selected);
    // After the step only the list's reference remains, which shows that the constructor's own
    // went to the pool.
    EXPECT_EQ(list[0]->retainCount(), 1u);
}

TEST(FriendRecords, TheBlockFlagConvertsBetweenMemoryAndTable) {
    struct {
        int memory;
        int column;
        int back;
    } cases[] = {{'Y', 1, 'Y'}, {'N', 0, 'N'}, {0, 0, 'N'}};
    // A flag of 0 does not survive the round trip: it is stored as column 0 and comes back as 'N'.
    // The set values 'Y' and 'N' return unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(SNSFRIEND_DATA::BlockToColumn(c.memory), c.column);
        EXPECT_EQ(SNSFRIEND_DATA::BlockFromColumn(c.column), c.back);
    }
    SNSFRIEND_DATA fresh;
    EXPECT_FALSE(fresh.IsBlocked());
}

} // namespace
