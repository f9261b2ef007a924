#include "social/ST_RecommendFriend.h"

#include "data/ZRCardData.h"
#include "social/Utf8Limit.h"

ST_RecommendFriend::ST_RecommendFriend(ZRCardData* card, int user_sq, const std::string& nick, int level,
                                       long last_connect, const std::string& frd_code,
                                       const std::string& mem_playerkey)
    : card(card), user_sq(user_sq), nick(CutUtf8(nick, kNickBytes)), level(level), last_connect(last_connect),
      frd_code(CutUtf8(frd_code, kCodeBytes)), mem_playerkey(mem_playerkey) {
    if (card)
        card->retain();
    autorelease();
}

ST_RecommendFriend::~ST_RecommendFriend() {
    if (card)
        card->release();
}
