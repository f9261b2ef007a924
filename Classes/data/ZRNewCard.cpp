/*
 * Turns a reply's card record into an owned card in two steps: Read builds and checks it, and Own
 * takes the pointer Read returned, which must not be null.
 */
#include "data/ZRNewCard.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"

#include "gx/core/Log.h"

namespace ZRNewCard {

ZRCardData* Read(const ZRReply& reply, const char* refused) {
    auto* card = new ZRCardData();
    if (const ZRReply record = reply.Object("card_data"))
        card->SetDataByJSON(record.Json());
    // An empty general, or the same one twice, is never added.
    if (card->IsData() || card->mc_sq <= 0 || ZRGameData::GetInst()->GetCardDataByMcSq(card->mc_sq)) {
        card->release();
        gx::log("%s", refused);
        return nullptr;
    }
    return card;
}

void Own(ZRCardData* card) {
    ZRGameData* data = ZRGameData::GetInst();
    card->is_new = true;
    data->m_pCardList->pushBack(card);
    // Dropped only after pushBack, so the list already holds the card.
    card->release();
    data->ClearSelectCardDatas();
    data->m_nSelectCardCount = 1;
    data->m_pSelectCardDatas[0] = card;
}

} // namespace ZRNewCard
