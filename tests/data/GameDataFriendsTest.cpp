// The SNS friend lists the Java side hands over, their cache in the data
// database, and the app friends the game server knows.

#include "DatabaseWorld.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds friend lists as JSON text to ZRGameData and checks the lists in memory and the rows in the
// database. addKakaoFriend fills the invitation list and rewrites the KAKAO_ALLFRIEND rows,
// carrying over saved pictures that still fit. addAppKakaoFriend fills a second list, which
// SyncAppFriend then merges with the friends the game server knows. OpenDBSNSFriend goes the other
// way and loads the KAKAO_APPFRIEND rows into m_vecSNSFriend for lookup by key.
class GameDataFriends : public ::testing::Test {
protected:
    void SetUp() override {
        ZRGameData::Release();
        data = ZRGameData::GetInst();
    }
    void TearDown() override { ZRGameData::Release(); }

    // Reads the rows from the database on each call, so a check sees what was really written and
    // not a copy held by the game data.
    std::vector<SNSFRIEND_DATA> Cache(ZRSQLite::KAKAO_FRD_TYPE type) const {
        std::vector<SNSFRIEND_DATA> rows;
        g_pDataDB->Kakao_GetFriend(type, rows);
        return rows;
    }
    static SNSFRIEND_DATA Friend(const char* key, const char* img, const char* saved) {
        SNSFRIEND_DATA f;
        f.frd_playerkey = key;
        // A nickname that no list uses: if it turns up where the list said Arden, the old row won
        // over the new data.
        f.frd_nick = "cached";
        f.frd_img = img;
        f.frd_saveimg = saved;
        return f;
    }

    zrtest::DatabaseWorld world;
    ZRGameData* data = nullptr;
};

// The ids come both as text and as a number, and both must give the same form of key. The last
// element is not an object and is skipped, so four elements make three friends.
const char* const kList = R"({"item":[
    {"user_id":"88001","nickname":"Arden","friend_nickname":"Ardy","profile_image_url":"http://pics/a1.png","message_blocked":0},
    {"user_id":88002,"nickname":"Brisk","friend_nickname":"","profile_image_url":"http://pics/b2.png","message_blocked":1},
    {"user_id":"88003","nickname":"Cael","friend_nickname":"C","profile_image_url":"http://pics/c9.png","message_blocked":0},
    "not a friend"]})";

TEST_F(GameDataFriends, AFriendListFillsTheInvitationListAndRewritesTheCache) {
    // Cached before: 88001 with the same URL and a saved picture, 88003 with
    // an older URL, and someone no longer in the list.
    SNSFRIEND_DATA same = Friend("guest.88001", "http://pics/a1.png", "a1_saved.png");
    SNSFRIEND_DATA moved = Friend("guest.88003", "http://pics/c1.png", "c1_saved.png");
    SNSFRIEND_DATA gone = Friend("guest.77777", "http://pics/x.png", "x_saved.png");
    for (SNSFRIEND_DATA* f : {&same, &moved, &gone})
        ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, *f));

    data->addKakaoFriend(kList);

    EXPECT_TRUE(data->m_bSNSFriendAnswered);
    ASSERT_EQ(data->m_pZRKaKaoFriendList->size(), 3u);
    const SNSFRIEND_DATA& a = data->m_pZRKaKaoFriendList->at(0)->data;
    EXPECT_EQ(a.frd_playerkey, "guest.88001");
    EXPECT_EQ(a.frd_nick, "Arden");
    EXPECT_EQ(a.frd_friendnick, "Ardy");
    EXPECT_EQ(a.frd_img, "http://pics/a1.png");
    EXPECT_EQ(a.frd_saveimg, "a1_saved.png");
    EXPECT_FALSE(a.IsBlocked());
    const SNSFRIEND_DATA& b = data->m_pZRKaKaoFriendList->at(1)->data;
    EXPECT_EQ(b.frd_playerkey, "guest.88002");
    EXPECT_TRUE(b.IsBlocked());
    EXPECT_EQ(data->m_pZRKaKaoFriendList->at(2)->data.frd_saveimg, "");
    EXPECT_EQ(data->m_pZRKaKaoFriendList->at(0)->state, ESNS_STATE_READY);

    std::vector<SNSFRIEND_DATA> cache = Cache(ZRSQLite::KAKAO_ALLFRIEND);
    // Three rows were there before and three are there now, but 77777 is gone and 88002 is new:
    // the rows are replaced, not added to.
    ASSERT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache[0].frd_playerkey, "guest.88001");
    EXPECT_EQ(cache[0].frd_saveimg, "a1_saved.png");
    EXPECT_EQ(cache[1].frd_playerkey, "guest.88002");
    EXPECT_EQ(cache[1].frd_block, SNSFRIEND_DATA::kBlocked);
    EXPECT_EQ(cache[2].frd_playerkey, "guest.88003");
    EXPECT_EQ(cache[2].frd_img, "http://pics/c9.png");
    EXPECT_EQ(cache[2].frd_saveimg, "");
}

TEST_F(GameDataFriends, TheKeyPrefixComesFromTheGameData) {
    data->m_strFriendKeyPrefix = "kakao.";
    // The key is the prefix followed by user_id. The entry leaves out the friend nickname, picture
    // and block fields, and is still accepted.
    data->addKakaoFriend(R"({"item":[{"user_id":"5","nickname":"E"}]})");
    ASSERT_EQ(data->m_pZRKaKaoFriendList->size(), 1u);
    EXPECT_EQ(data->m_pZRKaKaoFriendList->at(0)->data.frd_playerkey, "kakao.5");
}

TEST_F(GameDataFriends, AListThatDoesNotParseLeavesTheListAndTheCache) {
    data->addKakaoFriend(kList);
    ASSERT_EQ(Cache(ZRSQLite::KAKAO_ALLFRIEND).size(), 3u);
    // Cut-off text, empty text, a wrong root, a missing item key and an item that is no array are
    // all turned down before anything is cleared, so the three friends stay in both places.
    for (const char* bad : {"{\"item\":[{\"user_id\":", "", "[]", "{\"items\":[]}", "{\"item\":{}}"}) {
        SCOPED_TRACE(bad);
        zrtest::CapturedLog log;
        // Reset for each input, so that true can only come from this call. The flag tells that an
        // answer arrived, not that it was usable.
        data->m_bSNSFriendAnswered = false;
        data->addKakaoFriend(bad);
        EXPECT_TRUE(log.contains("addKakaoFriend: the friend list does not parse"));
        EXPECT_TRUE(data->m_bSNSFriendAnswered);
        EXPECT_EQ(data->m_pZRKaKaoFriendList->size(), 3u);
        EXPECT_EQ(Cache(ZRSQLite::KAKAO_ALLFRIEND).size(), 3u);
    }
    data->addKakaoFriend(nullptr);
    EXPECT_EQ(Cache(ZRSQLite::KAKAO_ALLFRIEND).size(), 3u);
    // An empty list is a list: it empties both.
    data->addKakaoFriend(R"({"item":[]})");
    EXPECT_TRUE(data->m_pZRKaKaoFriendList->empty());
    EXPECT_TRUE(Cache(ZRSQLite::KAKAO_ALLFRIEND).empty());
}

TEST_F(GameDataFriends, AppFriendsAreReplacedAndMarkedAgainstTheGameServersFriends) {
    zrtest::CapturedLog log;
    data->addAppKakaoFriend(kList);
    ASSERT_EQ(data->m_pZRAppKaKaoFriendList->size(), 3u);
    EXPECT_TRUE(log.contains("Kakao App Friend Data --> count:3"));
    const ST_AppKaKaoFriend* first = data->m_pZRAppKaKaoFriendList->at(0);
    EXPECT_EQ(first->card, nullptr);
    EXPECT_EQ(first->level, 0);
    EXPECT_EQ(first->last_connect, 0);
    data->addAppKakaoFriend("not json");
    EXPECT_EQ(data->m_pZRAppKaKaoFriendList->size(), 3u);

    // The game server knows 88003 and someone the network does not list.
    SNSFRIEND_DATA both = Friend("guest.88003", "", "");
    SNSFRIEND_DATA serverOnly = Friend("guest.99001", "", "");
    serverOnly.frd_nick = "Dusk";
    gx::RefVector<ST_AppKaKaoFriend> known;
    known.pushBack(new ST_AppKaKaoFriend(both, nullptr, 12, 0, ESNS_STATE_READY));
    known.pushBack(new ST_AppKaKaoFriend(serverOnly, nullptr, 30, 0, ESNS_STATE_READY));

    // The sync joins the lists by key. 88003 is in both and gets state 4, the two that only the
    // network lists have 3, and 99001 is appended with 0. The matching entry in the list passed in
    // is marked as well.
    data->SyncAppFriend(known);

    std::vector<std::pair<std::string, int>> states;
    for (const ST_AppKaKaoFriend* f : *data->m_pZRAppKaKaoFriendList)
        states.emplace_back(f->data.frd_playerkey, f->data.state);
    EXPECT_EQ(states, (std::vector<std::pair<std::string, int>>{
                          {"guest.88001", 3}, {"guest.88002", 3}, {"guest.88003", 4}, {"guest.99001", 0}}));
    EXPECT_EQ(known[0]->data.state, 4);
    EXPECT_TRUE(log.contains("SyncAppFriend: Dusk"));
    // The log names a friend by nickname; the player key must not stand in its place.
    EXPECT_FALSE(log.contains("SyncAppFriend: guest."));
}

TEST_F(GameDataFriends, TheAppFriendCacheReloadsAndIsSearchedByKey) {
    SNSFRIEND_DATA a = Friend("guest.1", "http://pics/1.png", "1.png");
    SNSFRIEND_DATA b = Friend("guest.2", "http://pics/2.png", "");
    b.frd_block = SNSFRIEND_DATA::kBlocked;
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, a));
    ASSERT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, b));
    // An entry only in memory: the reload has to empty the vector first, or this one would survive
    // and the size would be 3.
    data->m_vecSNSFriend.push_back(Friend("guest.stale", "", ""));

    data->OpenDBSNSFriend();

    ASSERT_EQ(data->m_vecSNSFriend.size(), 2u);
    ASSERT_NE(data->GetSNSFriend("guest.2"), nullptr);
    EXPECT_TRUE(data->GetSNSFriend("guest.2")->IsBlocked());
    EXPECT_EQ(data->GetSNSFriend("guest.1")->frd_saveimg, "1.png");
    EXPECT_EQ(data->GetSNSFriend("guest.stale"), nullptr);
    // An empty key finds nothing, so a caller must be ready for null here as with an unknown key.
    EXPECT_EQ(data->GetSNSFriend(""), nullptr);
}

} // namespace
