// The stand-in's friend endpoints over the veteran scenario's records: each
// answer follows from the requests before it (a gift once a day, an
// accepted request on the friend list with the AP maximum one point up, an
// invitation counted once per friend, the Facebook friends updated), and
// the Graph API's players and friends of the app, a scenario's Graph
// giving way to routes a test has set up itself.

#include "SessionCookie.h"

#include "zrserver/FriendRoutes.h"
#include "zrserver/GraphRoutes.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>
#include <httplib.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using zrserver::Server;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Each instance loads the veteran scenario anew and logs in as player fbook.100200400, so the
// counts a test expects start from the scenario's records and not from what another test did.
struct FriendServer {
    Server server;
    std::string cookie;
    FriendServer() {
        std::string why;
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value,
        // which a constructor cannot do.
        EXPECT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why)) << why;
        EXPECT_TRUE(server.start());
        cookie = zrtest::SessionCookie(server, "fm_playerkey=fbook.100200400");
    }
    // Sends the form with the session cookie and hands over ownership of the parsed reply. Without
    // a response the empty text parses to null, which number() turns into -1 and count() into 0,
    // so a lost reply fails the comparison instead of crashing.
    Json post(const char* path, const std::string& body = "") {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        auto res = c.Post(path, {{"Cookie", cookie}}, body, "application/x-www-form-urlencoded");
        return Json(cJSON_Parse(res ? res->body.c_str() : ""), cJSON_Delete);
    }
    // No cookie goes along: the Graph paths are asked with an access_token in the query. Status 0
    // means that no response came.
    std::pair<int, Json> get(const std::string& target) {
        httplib::Client c("127.0.0.1", server.port());
        auto res = c.Get(target);
        return {res ? res->status : 0, Json(cJSON_Parse(res ? res->body.c_str() : ""), cJSON_Delete)};
    }
    // Takes a number or a number written as text, so "4600" and 4600 both give 4600; a missing key
    // or another type gives -1. valuedouble is read because cJSON clamps valueint to the range of
    // int.
    static long long number(const Json& json, const char* key) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(json.get(), key);
        return cJSON_IsNumber(item)   ? static_cast<long long>(item->valuedouble)
               : cJSON_IsString(item) ? std::atoll(item->valuestring)
                                      : -1;
    }
    // A missing list and an empty one both give 0.
    static int count(const Json& json, const char* key) {
        return cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(json.get(), key));
    }
};

TEST(FriendRoutes, AGiftGoesOnceADayAndSendAllOnlyToThoseWhoseDayIsOver) {
    // The steps build on each other: the second gift to 7001 is refused because of the first,
    // while 7003 is refused at its first try because of the time left in its scenario record.
    FriendServer s;
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSend.php", "fm_frd_sq=7001"), "result"), 1);
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSend.php", "fm_frd_sq=7001"), "result"),
              zrserver::kFriendGiftTooSoon);
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSend.php", "fm_frd_sq=7003"), "result"),
              zrserver::kFriendGiftTooSoon)
        << "ten minutes of its day left";
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSend.php", "fm_frd_sq=7008"), "result"),
              zrserver::kFriendNotListed)
        << "blocked";
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSend.php", "fm_frd_sq=1"), "result"),
              zrserver::kFriendNotListed);
    // Sending to all still finds friends whose day is over, although 7001 has just had a gift. The
    // same call right after finds nobody left and is refused as a whole.
    const Json all = s.post("/home/Game_GiftSendAll.php");
    EXPECT_EQ(FriendServer::number(all, "result"), 1);
    EXPECT_GE(FriendServer::number(all, "gift_time"), 1767225600);
    EXPECT_EQ(FriendServer::number(s.post("/home/Game_GiftSendAll.php"), "result"),
              zrserver::kFriendGiftTooSoon);
    // The Facebook friends' gifts keep their own days.
    EXPECT_EQ(FriendServer::number(s.post("/home/Facebook_GiftSend.php", "fm_frd_playerkey=fbook.100200501"),
                                   "result"),
              1);
    // This friend is refused at the first try here, so the gift that blocks it comes from the
    // scenario's records.
    EXPECT_EQ(FriendServer::number(s.post("/home/Facebook_GiftSend.php", "fm_frd_playerkey=fbook.100200502"),
                                   "result"),
              zrserver::kFriendGiftTooSoon);
}

TEST(FriendRoutes, AcceptingAndUnlinkingMoveTheListAndTheMaximumAPByAPoint) {
    FriendServer s;
    // In the replies one point of AP is 100 units: the maximum is 4700 with the new friend and
    // 4600 again once that friend is unlinked.
    const Json accepted = s.post("/home/Embassy_Friend_SetAccept.php", "fm_frd_sq=7101");
    EXPECT_EQ(FriendServer::number(accepted, "max_ap"), 4700);
    EXPECT_EQ(FriendServer::number(s.post("/home/Embassy_Friend_SetAccept.php", "fm_frd_sq=7101"), "result"),
              zrserver::kFriendNotListed)
        << "once";
    // The veteran starts with 18 friends and 3 received requests. Accepting 7101 moves one across,
    // giving 19 and 2, and refusing 7102 later leaves 1 request.
    EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend.php"), "frd_data"), 19);
    EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend_Recv.php"), "frd_data"), 2);
    EXPECT_EQ(FriendServer::number(s.post("/home/Embassy_Friend_SetUnlink.php", "fm_frd_sq=7101"), "max_ap"),
              4600);
    EXPECT_EQ(FriendServer::number(s.post("/home/Embassy_Friend_SetRefuse.php", "fm_frd_sq=7102"), "result"),
              1);
    EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend_Recv.php"), "frd_data"), 1);
    // A friend code: once, and only one that exists.
    EXPECT_EQ(
        FriendServer::number(s.post("/home/Embassy_Req_SetFriend.php", "fm_friendcode=RN7201CC"), "result"),
        1);
    // The first request is remembered, so the same code now gets a code of its own, different from
    // the one for a friend code that nobody has.
    EXPECT_EQ(
        FriendServer::number(s.post("/home/Embassy_Req_SetFriend.php", "fm_friendcode=RN7201CC"), "result"),
        zrserver::kFriendAskedAlready);
    EXPECT_EQ(FriendServer::number(s.post("/home/Embassy_Req_SetFriend.php", "fm_friendcode=NOPE"), "result"),
              zrserver::kFriendUnknownCode);
    EXPECT_EQ(FriendServer::number(s.post("/home/Embassy_Req_Random.php"), "randuser_count"), 3)
        << "the one asked is recommended no more";
    EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend_Nick.php", "fm_frd_nick=BRANNOC"), "frd_data"),
              2);
    // An empty search text finds nobody; it does not match every nickname.
    EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend_Nick.php", "fm_frd_nick="), "frd_data"), 0);
}

TEST(FriendRoutes, AFriendNumberThatIsNotJustDigitsNamesNobody) {
    // 7001 is a friend and 7101 asks to be one: a number with anything
    // around it touches neither.
    const char* const paths[] = {"/home/Game_GiftSend.php", "/home/Embassy_Friend_SetAccept.php",
                                 "/home/Embassy_Friend_SetRefuse.php", "/home/Embassy_Friend_SetUnlink.php"};
    // A parser that stops at the first odd character would read 7001x as 7001 and act on a real
    // friend. %2B decodes to a plus sign and %26 to an ampersand, so 7001%267101 is one value and
    // not two fields. The last number has 20 digits and is larger than 64 bits can hold.
    const char* const bodies[] = {"fm_frd_sq=7001x",
                                  "fm_frd_sq=7101x",
                                  "fm_frd_sq=%2B7001",
                                  "fm_frd_sq=-7101",
                                  "fm_frd_sq=",
                                  "fm_frd_sq=7001%267101",
                                  "fm_frd_sq=99999999999999999999"};
    for (const char* path : paths) {
        for (const char* body : bodies) {
            SCOPED_TRACE(std::string(path) + " " + body);
            // A new server for every pair of path and body, so a change made by one cannot hide or
            // cause a failure in the next.
            FriendServer s;
            EXPECT_EQ(FriendServer::number(s.post(path, body), "result"), zrserver::kFriendNotListed);
            // 18 friends and 3 requests are the starting counts: nobody was accepted, refused or
            // unlinked by the malformed number.
            EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend.php"), "frd_data"), 18);
            EXPECT_EQ(FriendServer::count(s.post("/home/Embassy_Friend_Recv.php"), "frd_data"), 3);
        }
    }
}

TEST(FriendRoutes, TheFacebookFriendsAreUpdatedAndAnInvitationCountsOncePerFriend) {
    FriendServer s;
    EXPECT_EQ(FriendServer::count(s.post("/home/Facebook_FriendData.php"), "frd_data"), 3);
    EXPECT_EQ(FriendServer::count(s.post("/home/Facebook_FriendList.php"), "frd_data"), 3);
    // One unknown to the game is not listed.
    s.post("/home/Facebook_FriendUpdate.php", "fm_addfrd=fbook.42%7C&fm_delfrd=");
    // The two endpoints differ here: the friend data holds the added key as well and grows to 4,
    // while the friend list shows those the game knows and stays at 3. %7C in the forms is the bar
    // that ends each key.
    EXPECT_EQ(FriendServer::count(s.post("/home/Facebook_FriendData.php"), "frd_data"), 4);
    EXPECT_EQ(FriendServer::count(s.post("/home/Facebook_FriendList.php"), "frd_data"), 3);
    // Takes the unknown friend out again, so that the next update starts from 3. That one adds a
    // friend and drops another in the same request, which gives 3 + 1 - 1 = 3.
    s.post("/home/Facebook_FriendUpdate.php", "fm_addfrd=&fm_delfrd=fbook.42%7C");
    s.post("/home/Facebook_FriendUpdate.php", "fm_addfrd=fbook.100200503%7C&fm_delfrd=fbook.100200509%7C");
    EXPECT_EQ(FriendServer::count(s.post("/home/Facebook_FriendData.php"), "frd_data"), 3);
    const Json list = s.post("/home/Facebook_FriendList.php");
    // Fatal, because the next lines read the entry at index 2. The friend just added is expected
    // there, at the end of the list.
    ASSERT_EQ(FriendServer::count(list, "frd_data"), 3);
    const cJSON* mara = cJSON_GetArrayItem(cJSON_GetObjectItem(list.get(), "frd_data"), 2);
    EXPECT_STREQ(cJSON_GetObjectItem(mara, "frd_nick")->valuestring, "Mara Feld");
    EXPECT_STREQ(cJSON_GetObjectItem(mara, "card_sq")->valuestring, "1021");

    // One invitation is on record at the start. The request below names two friends, of whom 601
    // alone is new, so the count becomes 2 and not 3.
    EXPECT_EQ(FriendServer::number(s.post("/event/Event_FacebookInvite.php"), "invite_cnt"), 1);
    EXPECT_EQ(FriendServer::number(s.post("/event/Event_FacebookInvite_Set.php",
                                          "fm_playerkey=fbook.100200601%7Cfbook.100200604"),
                                   "result"),
              1);
    const Json info = s.post("/event/Event_FacebookInvite.php");
    EXPECT_EQ(FriendServer::number(info, "invite_cnt"), 2) << "604 was invited before";
    EXPECT_EQ(FriendServer::count(info, "gift_list"), 5);
    // With every friend named already invited, the request gets an error code of its own.
    EXPECT_EQ(FriendServer::number(
                  s.post("/event/Event_FacebookInvite_Set.php", "fm_playerkey=fbook.100200601"), "result"),
              zrserver::kFriendAllInvited);
}

TEST(FriendRoutes, TheGraphListsTheAppsPlayersAndAUsersFriendsForHisTokenOnly) {
    FriendServer s;
    auto [status, scores] = s.get("/graph/418203957716324/scores?access_token=veteran-user-token");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(FriendServer::count(scores, "data"), 4) << "the user and three friends";
    auto [status2, friends] =
        s.get("/graph/100200400?fields=friends.fields(name,picture)&access_token=veteran-user-token");
    EXPECT_EQ(status2, 200);
    const cJSON* data = cJSON_GetObjectItem(cJSON_GetObjectItem(friends.get(), "friends"), "data");
    // All 8 friends of the user are listed here, against the 3 who appear in the scores beside
    // him.
    ASSERT_EQ(cJSON_GetArraySize(data), 8);
    const cJSON* url = cJSON_GetObjectItem(
        cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetArrayItem(data, 0), "picture"), "data"), "url");
    ASSERT_TRUE(cJSON_IsString(url));
    // The URL carries the host and port that were asked. Cutting it at /graph/ leaves the path,
    // which is then fetched from the same server.
    const std::string path =
        std::string(url->valuestring).substr(std::string(url->valuestring).find("/graph/"));
    httplib::Client c("127.0.0.1", s.server.port());
    auto picture = c.Get(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200) << "the pictures are served as files";
    // The body must begin with the first four bytes of the PNG signature. The hex escape ends
    // before the P, which is no hex digit.
    EXPECT_EQ(picture->body.rfind("\x89PNG", 0), 0u);
    // An unknown token and a missing one are refused alike, with 400 and not with an empty list.
    EXPECT_EQ(s.get("/graph/100200400?fields=friends.fields(name,picture)&access_token=nobody").first, 400);
    EXPECT_EQ(s.get("/graph/418203957716324/scores").first, 400);
}

TEST(FriendRoutes, AScenariosGraphGivesWayToOneATestSetUpFirst) {
    // FriendServer does not fit here, since it loads the scenario in its constructor and the
    // test's own routes have to be there before that.
    Server server;
    zrserver::GraphSetup own;
    own.users = {{"77", "user-77", ""}};
    zrserver::addGraphRoutes(server, own);
    std::string why;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why)) << why;
    ASSERT_TRUE(server.start());
    httplib::Client c("127.0.0.1", server.port());
    auto mine = c.Get("/graph/me?access_token=user-77");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->status, 200) << "the test's own user";
    // The veteran's token works on this path although the test's own setup does not know it, so
    // the two setups live side by side, path by path.
    auto added = c.Get("/graph/418203957716324/scores?access_token=veteran-user-token");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 200) << "a path the test did not route is the scenario's";
}

} // namespace
