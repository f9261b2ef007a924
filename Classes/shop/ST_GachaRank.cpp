/*
 * Copies one pull into a ticker line already autoreleased, so whoever keeps it must retain it.
 */
#include "shop/ST_GachaRank.h"

ST_GachaRank::ST_GachaRank(const std::string& nick, int type, int cardNameTextId, int rarity)
    : mem_nick(nick), g_type(type), card_nm_sq(cardNameTextId), card_rarity(rarity) {
    autorelease();
}
