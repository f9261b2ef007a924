#pragma once
// One incoming friend request. Autoreleased when constructed; the request
// list retains it. Holds a reference to the requester's leader card. Main
// thread.

#include "gx/core/Ref.h"

#include <string>

class ZRCardData;

class ST_ContractFriend : public gx::Ref {
public:
    static constexpr size_t kNickBytes = 31;

    // card may be null; it is retained.
    ST_ContractFriend(ZRCardData* card, int frd_sq, const std::string& nick, int level, long last_connect,
                      int ld_mc_sq, const std::string& mem_playerkey);
    ~ST_ContractFriend() override;

    ZRCardData* card;
    // The requester's user number ("frd_sq").
    int frd_sq;
    // At most kNickBytes bytes, cut on a character boundary.
    std::string nick;
    int level;
    // Server-clock seconds.
    long last_connect;
    int ld_mc_sq;
    std::string mem_playerkey;
};
