/*
 * Sends the chosen deck, repeats until the server accepts it, then notifies the caller and removes
 * itself. The deck number is read at each send, so a retry carries the current choice.
 */
#include "ui/layerLoopNetworkChangeDeck.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"

#include "gx/core/Create.h"

layerLoopNetworkChangeDeck* layerLoopNetworkChangeDeck::create() {
    return gx::initialised(new layerLoopNetworkChangeDeck(), &layerLoopNetworkChangeDeck::init);
}

// The call-back is stored in members because retries use the overload without arguments, which
// leaves it in place.
void layerLoopNetworkChangeDeck::SendChangeDeck(gx::Ref* target, gx::CallFn selector) {
    m_pTarget = target;
    m_pfnSelector = selector;
    SendChangeDeck();
}

void layerLoopNetworkChangeDeck::SendChangeDeck() {
    Send("/home/Hero_SlotChange.php",
         ZRFormBody().add("fm_select_num", ZRGameData::GetInst()->m_nCurDeck + 1),
         GX_CALLO(layerLoopNetworkChangeDeck::finish_SendChangeDeck), kBusyDelay,
         GX_CALL(layerLoopNetworkChangeDeck::SendChangeDeck));
}

void layerLoopNetworkChangeDeck::finish_SendChangeDeck(gx::Ref* sender) {
    if (!Accepted(Reply(sender))) {
        Failed(kRetryDelay, GX_CALL(layerLoopNetworkChangeDeck::SendChangeDeck));
        return;
    }
    ZRGameData::GetInst()->m_bDeckChanged = false;
    if (m_pTarget && m_pfnSelector) {
        // Copied and cleared before the call, so the members no longer hold the call-back while it
        // runs. Removal comes last, as it may destroy this layer.
        gx::Ref* target = m_pTarget;
        gx::CallFn selector = m_pfnSelector;
        m_pTarget = nullptr;
        m_pfnSelector = nullptr;
        (target->*selector)();
    }
    RemoveSelfNow();
}

void layerLoopNetworkChangeDeck::BtnMsgRetry(gx::Ref*, unsigned) {
    SendChangeDeck();
}
