/*
 * Spends material generals to raise one general's HP bonus. Start copies the material list and
 * fixes the cost when the request is made. Apply books the bonus, fills the statics of the result
 * screen, settles the silver and removes the materials; Show then passes on the critical value
 * that Apply kept.
 */
#include "generals/HPUpReply.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/UpgradeRules.h"
#include "generals/layerHPUp.h"
#include "generals/layerResultGeneralUp.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"

#include <algorithm>

HPUpReply* HPUpReply::Start(layerHPUp* screen, ZRCardData* general,
                            const std::vector<ZRCardData*>& materials) {
    if (!screen || !general || materials.empty())
        return nullptr;
    auto* reply = new HPUpReply();
    reply->m_pGeneral = general;
    reply->m_vecMaterials = materials;
    // Worked out now, from the same list that goes into the body, so Apply can settle the silver
    // without going through the materials.
    reply->m_nCost = UpgradeRules::MaterialCost(materials);
    const bool sent = reply->Send(screen, kPath, UpgradeRules::HPUpBody(general->mc_sq, materials));
    reply->release();
    return sent ? reply : nullptr;
}

bool HPUpReply::Apply(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    int plusHp = 0;
    // The general may have gone meanwhile; a reply without the new bonus is of no use.
    if (!m_pGeneral || !data->m_pCardList->contains(m_pGeneral) || !reply.Read("plus_hp", plusHp))
        return false;
    // Has to be read before plus_hp is overwritten; the result screen gets it beside the value
    // read afterwards.
    const int before = m_pGeneral->GetHP();
    // The new total bonus, not an increment.
    m_pGeneral->plus_hp = std::max(plusHp, 0);
    m_fCritical = reply.Float("critical", 0);
    using R = layerResultGeneralUp;
    R::s_eUpgradeKind = EUPGRADE_KIND_HP;
    R::s_fResultValue = m_fCritical;
    R::s_nPrevValue = before;
    R::s_nCurValue = m_pGeneral->GetHP();
    R::s_nMaxValue = m_pGeneral->GetMaxHP();
    R::s_nTextNum = 1024;
    R::s_nSuccessCnt = 0;
    long long balance = 0;
    const bool hasBalance = reply.Read("mem_silv", balance);
    // The cost goes in negated, as a change to the balance: a cost of 300 is passed as -300.
    data->SettleSilver(hasBalance, balance, -m_nCost);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    for (ZRCardData* card : m_vecMaterials)
        data->RemoveOwnedCard(card);
    // The materials have just left the owned list, so the selection is emptied too and cannot go
    // on naming them.
    data->ClearMultiSelectCardData();
    return true;
}

void HPUpReply::Show(const ZRReply&) {
    if (auto* screen = dynamic_cast<layerHPUp*>(Screen()))
        screen->ReplyApplied(m_fCritical);
}
