#pragma once
// One social-network friend as the friend lists and the local friend cache
// keep it. A plain value; copies carry every field, the in-memory state too.

#include <string>

// State of an entry in the SNS friend lists. For a friend who plays: 0 a gift
// can be sent, 1 a gift went out less than a day ago, 2 blocked. For a friend
// to invite: 0 can be selected, 1 invited, 2 shown as invited and locked.
enum ESNS_INVITATION_STATE {
    ESNS_STATE_READY = 0,
    ESNS_STATE_SENT = 1,
    ESNS_STATE_BLOCKED = 2,
};

struct SNSFRIEND_DATA {
    // In memory the blocked flag is a character; the cache column holds 1 or 0.
    static constexpr int kBlocked = 'Y';
    static constexpr int kNotBlocked = 'N';

    int frd_sq = 0;
    std::string frd_playerkey;
    // kBlocked or kNotBlocked.
    int frd_block = kNotBlocked;
    std::string frd_nick;
    std::string frd_friendnick;
    // Picture URL, and the file name of the saved picture ("" when none).
    std::string frd_img;
    std::string frd_saveimg;
    // For friends who play: server-clock second of the last gift to them.
    int frd_date = 0;
    // Not stored: 0 known to the game server only, 3 to the network only, 4 to both.
    int state = 0;

    bool IsBlocked() const { return frd_block == kBlocked; }
    // The one place the flag changes form between memory and the cache table.
    static int BlockToColumn(int flag) { return flag == kBlocked ? 1 : 0; }
    // 1 and a stored 'Y' mean blocked; anything else does not.
    static int BlockFromColumn(int column) {
        return column == 1 || column == kBlocked ? kBlocked : kNotBlocked;
    }

    bool operator==(const SNSFRIEND_DATA&) const = default;
};
