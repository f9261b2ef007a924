#pragma once
// One recommended or searched player. Autoreleased when constructed; the
// recommendation list retains it. Holds a reference to the leader card. Main
// thread.

#include "gx/core/Ref.h"

#include <string>

class ZRCardData;

class ST_RecommendFriend : public gx::Ref {
public:
    static constexpr size_t kNickBytes = 59;
    static constexpr size_t kCodeBytes = 19;

    // card may be null; it is retained.
    ST_RecommendFriend(ZRCardData* card, int user_sq, const std::string& nick, int level, long last_connect,
                       const std::string& frd_code, const std::string& mem_playerkey);
    ~ST_RecommendFriend() override;

    ZRCardData* card;
    int user_sq;
    // At most kNickBytes bytes, cut on a character boundary.
    std::string nick;
    int level;
    // Server-clock seconds.
    long last_connect;
    // At most kCodeBytes bytes.
    std::string frd_code;
    std::string mem_playerkey;
};
