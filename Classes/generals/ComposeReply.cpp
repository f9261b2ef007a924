/*
 * Sends two generals to be composed and books the result. Start keeps the pair for the reply,
 * Apply changes the owned list without touching the screen, and Show and ShowFailed do nothing but
 * inform the compose screen.
 */
#include "generals/ComposeReply.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRNewCard.h"
#include "generals/layerCompose.h"
#include "network/ZRFormBody.h"

ComposeReply* ComposeReply::Start(layerCompose* screen, ZRCardData* left, ZRCardData* right) {
    if (!screen || !left || !right)
        return nullptr;
    auto* reply = new ComposeReply();
    reply->m_pLeft = left;
    reply->m_pRight = right;
    const bool sent =
        reply->Send(screen, kPath, ZRFormBody().add("fm_mc_sq", left->mc_sq).add("fm_mc_sq2", right->mc_sq));
    // Gives up the reference that came from new. After a failed send the object must not be used
    // any more, so Start returns null instead of the pointer.
    reply->release();
    return sent ? reply : nullptr;
}

bool ComposeReply::Apply(const ZRReply& reply) {
    // Without a new card (or with one already owned) the two stay.
    ZRCardData* card = ZRNewCard::Read(reply, "ComposeReply: a reply without a new card");
    if (!card)
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    data->ClearMultiSelectCardData();
    data->RemoveOwnedCard(m_pLeft);
    data->RemoveOwnedCard(m_pRight);
    ZRNewCard::Own(card);
    return true;
}

void ComposeReply::Show(const ZRReply&) {
    // The cast gives null for a missing screen as well as for one of another type, and the call is
    // skipped in both cases.
    if (auto* screen = dynamic_cast<layerCompose*>(Screen()))
        screen->Composed();
}

void ComposeReply::ShowFailed() {
    if (auto* screen = dynamic_cast<layerCompose*>(Screen()))
        screen->RequestFailed();
}
