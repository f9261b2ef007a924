/*
 * Buys one shop pack and books the reply. Send picks the path and form field by the pack's kind,
 * Apply writes the new balances into the game data and refreshes the top bar, and Show puts up the
 * success box. The kind given at creation steers all three, so a new kind needs a case in each.
 * The pack is retained for the whole life of the request, because Apply and Show still read it
 * after the reply.
 */
#include "shop/ShopBuyRequest.h"

#include "AppGlobals.h"
#include "ZRTextFill.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "shop/ST_PotionIcon.h"
#include "shop/ShopRules.h"
#include "town/objInfoUser.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"

#include <climits>

namespace {

constexpr int kTitle = 3554;
constexpr int kButton = 3503;
constexpr int kSilverDone = 3799;
constexpr int kSealDone = 3805;

// The balances a reply must hold, read all or none.
bool ReadAll(const ZRReply& reply, std::initializer_list<std::pair<const char*, int*>> fields) {
    // A first pass only checks the keys. If a silver reply lacks mem_silv, mem_gold must not be
    // written either, or the balances would be half new.
    for (const auto& [key, field] : fields) {
        if (!reply.Has(key)) {
            gx::log("ShopBuyRequest: reply without \"%s\"", key);
            return false;
        }
    }
    // Each balance is held within 0 to INT_MAX before it is narrowed to int, with the present
    // balance passed as the fallback.
    for (const auto& [key, field] : fields)
        *field = static_cast<int>(reply.Clamped(key, 0, INT_MAX, *field));
    return true;
}

} // namespace

ShopBuyRequest* ShopBuyRequest::create(EKIND kind, ST_ShopIcon* pack) {
    auto* request = new ShopBuyRequest(kind, pack);
    request->autorelease();
    return request;
}

// A null pack is accepted here; Send then returns false and nothing is posted.
ShopBuyRequest::ShopBuyRequest(EKIND kind, ST_ShopIcon* pack)
    : ZRRecordReply(EREPLY_RESULT_ONE), m_eKind(kind), m_pPack(pack) {
    if (m_pPack)
        m_pPack->retain();
}

ShopBuyRequest::~ShopBuyRequest() {
    GX_SAFE_RELEASE(m_pPack);
}

bool ShopBuyRequest::Send(ZRLayer* shop) {
    if (!m_pPack)
        return false;
    // The sequence number goes out under a different field name for each path, so path and field
    // must be changed together.
    switch (m_eKind) {
    case EKIND_SILVER:
        return ZRRecordReply::Send(shop, kSilverPath, ZRFormBody().add("fm_sliv_sq", m_pPack->seq));
    case EKIND_POTION:
        return ZRRecordReply::Send(shop, kPotionPath, ZRFormBody().add("fm_sq", m_pPack->seq));
    case EKIND_SEAL:
        return ZRRecordReply::Send(shop, kSealPath, ZRFormBody().add("fm_seal_sq", m_pPack->seq));
    }
    return false;
}

bool ShopBuyRequest::Apply(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    bool kept = false;
    // Stays true for silver and seal packs, which cost gold; only the potion case can clear it.
    bool gold = true;
    switch (m_eKind) {
    case EKIND_SILVER:
        kept = ReadAll(reply, {{"mem_gold", &data->mem_gold},
                               {"mem_bonus_gold", &data->mem_bonus_gold},
                               {"mem_silv", &data->mem_silv}});
        // The top bar may not exist; the balances are kept all the same.
        if (kept && g_pObjInfoUser)
            g_pObjInfoUser->UpdateSilver();
        break;
    case EKIND_SEAL:
        kept = ReadAll(reply, {{"mem_gold", &data->mem_gold},
                               {"mem_bonus_gold", &data->mem_bonus_gold},
                               {"mem_seal_cnt", &data->mem_seal_cnt}});
        break;
    case EKIND_POTION: {
        // The potion's kind, not its sequence number, tells what paid for it.
        const auto* potion = dynamic_cast<const ST_PotionIcon*>(m_pPack);
        // Potion kind 1 is paid with honor points, so its reply needs only mem_honor_cnt. Kind 3
        // is paid with gold and needs mem_gold and mem_bonus_gold.
        gold = !(potion && ShopRules::PaidWithHonor(potion->ptn_sq));
        kept =
            gold ? ReadAll(reply, {{"mem_gold", &data->mem_gold}, {"mem_bonus_gold", &data->mem_bonus_gold}})
                 : ReadAll(reply, {{"mem_honor_cnt", &data->mem_honor_cnt}});
        break;
    }
    }
    // Gold is redrawn only when the new balances were taken and gold was what paid.
    if (kept && gold && g_pObjInfoUser)
        g_pObjInfoUser->UpdateGold();
    return kept;
}

void ShopBuyRequest::Show(const ZRReply&) {
    int text = 0;
    switch (m_eKind) {
    case EKIND_SILVER:
        text = kSilverDone;
        break;
    case EKIND_SEAL:
        text = kSealDone;
        break;
    case EKIND_POTION:
        if (const auto* potion = dynamic_cast<const ST_PotionIcon*>(m_pPack))
            text = ShopRules::PotionKindOf(potion->ptn_sq).doneText;
        break;
    }
    // Text 0 means there is nothing to announce: the pack is no potion record, or its kind has no
    // success text.
    if (text == 0)
        return;
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    // The silver text is shown as it is, while the others get the delivered amount filled in: a
    // pack of 10 that gives 12 during an event reports 12.
    const std::string done = m_eKind == EKIND_SILVER
                                 ? ZRUI::DisplayText(text)
                                 : ZRUTIL::FillText(ZRUI::DisplayText(text), {m_pPack->Delivered()});
    box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitle).c_str(), done.c_str(),
              ZRUI::DisplayText(kButton).c_str(), nullptr);
}
