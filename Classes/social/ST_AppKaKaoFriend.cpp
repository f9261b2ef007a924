#include "social/ST_AppKaKaoFriend.h"

#include "data/ZRCardData.h"

ST_AppKaKaoFriend::ST_AppKaKaoFriend(const SNSFRIEND_DATA& data, ZRCardData* card, int level,
                                     long last_connect, ESNS_INVITATION_STATE state)
    : data(data), card(card), last_connect(last_connect), level(level), state(state) {
    autorelease();
}

ST_AppKaKaoFriend::~ST_AppKaKaoFriend() {
    if (card)
        card->release();
}
