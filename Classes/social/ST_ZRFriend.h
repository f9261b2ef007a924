#pragma once
// One row of the in-game friend list. Autoreleased when constructed; the list
// that keeps it retains it. Holds a reference to its leader card for its
// whole life. Main thread.

#include "gx/core/Ref.h"

#include <string>

class ZRCardData;

class ST_ZRFriend : public gx::Ref {
public:
    static constexpr size_t kNickBytes = 31;
    // Seconds between two gifts to one friend.
    static constexpr long kGiftInterval = 86400;

    // card may be null (no valid leader card); it is retained.
    ST_ZRFriend(ZRCardData* card, int frd_sq, const std::string& nick, int level, long last_connect,
                long gift_time, int ld_mc_sq, const std::string& mem_playerkey, bool blocked);
    ~ST_ZRFriend() override;

    ZRCardData* card;
    // Sent as "fm_frd_sq".
    int frd_sq;
    // At most kNickBytes bytes, cut on a character boundary.
    std::string nick;
    int level;
    // Server-clock seconds.
    long last_connect;
    long gift_time;
    bool blocked;
    int ld_mc_sq;
    std::string mem_playerkey;

    // Whether a gift may go out at server-clock second `now`: never to a
    // blocked friend, otherwise once a full day has passed since the last.
    bool IsGift(long now) const;
};
