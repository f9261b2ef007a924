#include "generals/ComposeReply.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/layerCompose.h"
#include "network/ZRFormBody.h"

#include "gx/core/Log.h"

ComposeReply* ComposeReply::Start(layerCompose* screen, ZRCardData* left, ZRCardData* right) {
    if (!screen || !left || !right)
        return nullptr;
    auto* reply = new ComposeReply();
    reply->m_pLeft = left;
    reply->m_pRight = right;
    const bool sent =
        reply->Send(screen, kPath, ZRFormBody().add("fm_mc_sq", left->mc_sq).add("fm_mc_sq2", right->mc_sq));
    reply->release();
    return sent ? reply : nullptr;
}

bool ComposeReply::Apply(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    auto* card = new ZRCardData();
    if (const ZRReply record = reply.Object("card_data"))
        card->SetDataByJSON(record.Json());
    // Without a new card (or with one already owned) the two stay.
    if (card->IsData() || card->mc_sq <= 0 || data->GetCardDataByMcSq(card->mc_sq)) {
        card->release();
        gx::log("ComposeReply: a reply without a new card");
        return false;
    }
    data->ClearMultiSelectCardData();
    data->ClearSelectCardDatas();
    data->RemoveOwnedCard(m_pLeft);
    data->RemoveOwnedCard(m_pRight);
    card->is_new = true;
    data->m_pCardList->pushBack(card);
    card->release();
    data->m_nSelectCardCount = 1;
    data->m_pSelectCardDatas[0] = card;
    return true;
}

void ComposeReply::Show(const ZRReply&) {
    if (auto* screen = dynamic_cast<layerCompose*>(Screen()))
        screen->Composed();
}

void ComposeReply::ShowFailed() {
    if (auto* screen = dynamic_cast<layerCompose*>(Screen()))
        screen->RequestFailed();
}
