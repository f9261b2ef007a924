#include "social/FriendReplyRows.h"

#include "data/ZRCardData.h"
#include "data/ZRReply.h"
#include "social/ST_ContractFriend.h"
#include "social/ST_RecommendFriend.h"
#include "social/ST_ZRFriend.h"

namespace FriendReplyRows {

ZRCardData* LeaderCard(const ZRReply& entry) {
    if (!entry)
        return nullptr;
    auto* card = new ZRCardData();
    card->SetDataByJSON(entry.Json());
    if (card->IsData()) {
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

ST_ZRFriend* Friend(const ZRReply& entry) {
    return new ST_ZRFriend(LeaderCard(entry), entry.Int("frd_sq"), entry.Text("frd_nick"),
                           entry.Int("mem_lvl"), entry.Long("last_connect_time"), entry.Long("gift_time"),
                           entry.Int("ld_mc_sq"), entry.Text("mem_playerkey"), entry.Yes("block_yn"));
}

ST_ContractFriend* Request(const ZRReply& entry) {
    return new ST_ContractFriend(LeaderCard(entry), entry.Int("frd_sq"), entry.Text("frd_nick"),
                                 entry.Int("mem_lvl"), entry.Long("last_connect_time"), entry.Int("ld_mc_sq"),
                                 entry.Text("mem_playerkey"));
}

ST_RecommendFriend* Recommended(const ZRReply& entry) {
    return new ST_RecommendFriend(LeaderCard(entry), entry.Int("user_sq"), entry.Text("user_nick"),
                                  entry.Int("user_lvl"), entry.Long("last_connect_time"),
                                  entry.Text("user_frd_code"), entry.Text("user_playerkey"));
}

ST_RecommendFriend* Searched(const ZRReply& entry) {
    return new ST_RecommendFriend(LeaderCard(entry), entry.Int("mem_sq"), entry.Text("mem_nick"),
                                  entry.Int("mem_lvl"), entry.Long("last_connect_time"),
                                  entry.Text("mem_frd_code"), entry.Text("mem_playerkey"));
}

} // namespace FriendReplyRows
