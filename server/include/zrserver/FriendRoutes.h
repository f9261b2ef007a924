#pragma once
// The friend endpoints of the stand-in server: the game friend screen's
// (friend list, incoming requests, recommended players, the nickname
// search, gifts to one friend or to all, accept, refusal, unlinking, the
// friend request by friend code) and the Facebook friend screen's (the
// server's list of the player's Facebook friends, its update, the list of
// those who play, gifts, the invitation information and its report). They
// keep their records in the scenario state, so each answer follows from the
// requests before it:
//   "friend_players": {"<sq>": {"nick", "lvl", "frd_code", "playerkey",
//                      "last_connect_time", "card": {card keys}, "list_full"}}
//   "friend_list": [{"frd_sq", "gift_time", "block_yn"}]   the player's friends
//   "friend_requests": [sq], "friend_random": [sq], "friend_asked": [code]
//   "friend_limit", "friend_max_ap"                     the friend limit, the AP maximum
//   "facebook_friends": [{"playerkey", "gift_time"}]     the player's Facebook friends
//   "facebook_invite": {"invited": [key], "count", "tiers": [{"invite_cnt",
//                      "reward_type", "reward_value"}]}
// A gift goes to a friend once a day ("gift_time" + 86400 seconds of the
// routes' clock, which starts at `clock` and runs with real time); a second
// one is refused. Accepting and unlinking answer the new "max_ap". A
// refusal's result is one of the codes below. Any thread.

#include <string>

namespace zrserver {

class Server;

struct FriendSetup {
    // The server time when the routes are added.
    long long clock = 1767225600;
};

// The refusals.
constexpr int kFriendGiftTooSoon = -6330000;
constexpr int kFriendListFull = -6350000;
constexpr int kFriendOtherListFull = -6360000;
constexpr int kFriendAskedAlready = -6370000;
constexpr int kFriendUnknownCode = -6380000;
constexpr int kFriendNotListed = -6390000;
constexpr int kFriendAllInvited = -6840000;

void addFriendRoutes(Server& server, const FriendSetup& setup);

} // namespace zrserver
