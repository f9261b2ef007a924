#pragma once
// The rows of the friend screen made from one entry of a server reply: the
// entry's leader card (the card keys of the entry; null when they hold no
// card) and the row's fields, read through ZRReply. The four lists name
// their fields differently:
//   friends ("frd_data" of the friend list): frd_sq, frd_nick, mem_lvl,
//     last_connect_time, gift_time, ld_mc_sq, mem_playerkey, block_yn
//   requests ("frd_data" of the incoming requests): frd_sq, frd_nick,
//     mem_lvl, last_connect_time, ld_mc_sq, mem_playerkey
//   recommended ("randuser_data"): user_sq, user_nick, user_lvl,
//     user_frd_code, last_connect_time, user_playerkey
//   searched ("frd_data" of the nickname search): mem_sq, mem_nick,
//     mem_lvl, mem_frd_code, last_connect_time, mem_playerkey
// Rows and cards are autoreleased; the row retains its card. Main thread.

class ZRCardData;
class ZRReply;
class ST_ContractFriend;
class ST_RecommendFriend;
class ST_ZRFriend;

namespace FriendReplyRows {

// Autoreleased; null when the entry's card keys hold no card.
ZRCardData* LeaderCard(const ZRReply& entry);
ST_ZRFriend* Friend(const ZRReply& entry);
ST_ContractFriend* Request(const ZRReply& entry);
ST_RecommendFriend* Recommended(const ZRReply& entry);
ST_RecommendFriend* Searched(const ZRReply& entry);

} // namespace FriendReplyRows
