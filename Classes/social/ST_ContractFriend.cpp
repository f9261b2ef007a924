#include "social/ST_ContractFriend.h"

#include "data/ZRCardData.h"
#include "social/Utf8Limit.h"

ST_ContractFriend::ST_ContractFriend(ZRCardData* card, int frd_sq, const std::string& nick, int level,
                                     long last_connect, int ld_mc_sq, const std::string& mem_playerkey)
    : card(card), frd_sq(frd_sq), nick(CutUtf8(nick, kNickBytes)), level(level), last_connect(last_connect),
      ld_mc_sq(ld_mc_sq), mem_playerkey(mem_playerkey) {
    if (card)
        card->retain();
    autorelease();
}

ST_ContractFriend::~ST_ContractFriend() {
    if (card)
        card->release();
}
