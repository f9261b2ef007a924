#include "social/ST_ZRFriend.h"

#include "data/ZRCardData.h"
#include "social/Utf8Limit.h"

ST_ZRFriend::ST_ZRFriend(ZRCardData* card, int frd_sq, const std::string& nick, int level, long last_connect,
                         long gift_time, int ld_mc_sq, const std::string& mem_playerkey, bool blocked)
    : card(card), frd_sq(frd_sq), nick(CutUtf8(nick, kNickBytes)), level(level), last_connect(last_connect),
      gift_time(gift_time), blocked(blocked), ld_mc_sq(ld_mc_sq), mem_playerkey(mem_playerkey) {
    if (card)
        card->retain();
    autorelease();
}

ST_ZRFriend::~ST_ZRFriend() {
    if (card)
        card->release();
}

bool ST_ZRFriend::IsGift(long now) const {
    return !blocked && now - gift_time > kGiftInterval - 1;
}
