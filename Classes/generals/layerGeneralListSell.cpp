// layerGeneralList: selling several generals at once (type 0) and the
// material counters (type 6).

#include "generals/layerGeneralList.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerHPUp.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"
#include "ui/layerSellGeneralMsgBox.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

const ZRTextStyle kGold{.size = 22, .colour = gx::Color3B(255, 204, 51)};

void ShowOK(int title, int text, int button) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(title).c_str(), ZRUI::DisplayTextLF(text).c_str(),
                  ZRUI::DisplayText(button).c_str(), nullptr);
}

// The buffer holds the longest case: two ints of 11 characters each, the slash and the end mark
// make 24 of the 32 bytes.
std::string Ratio(int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    return text;
}

} // namespace

// Builds the sale's widgets once, hidden; SetSellMode later only switches their visibility and
// texts. m_pTitleGroup, m_pSubBarGroup and m_pSellGroup must exist before the call, and the sell
// group is used without a null check.
void layerGeneralList::BuildSelling() {
    // The multi-selection lives in ZRGameData and is shared with the HP-up screen, so cards left
    // there by another screen would otherwise count as chosen for this sale.
    ZRGameData::GetInst()->ClearMultiSelectCardData();
    // Stands in the title group, not in the sell group: it is the switch into and out of sell mode
    // and must stay visible in both.
    m_pBtnDismissal =
        ZR_Default::MakeScale9CButton(m_pTitleGroup, Common("button_018").c_str(), gx::Size(140, 70), 431,
                                      gx::Point(-229, 185), {.size = 28});
    if (m_pBtnDismissal)
        m_pBtnDismissal->addHandler(this, GX_CONTROL(layerGeneralList::BtnDismissal),
                                    gx::ControlEvent::TouchUpInside);
    // Shares the bar with the sell group at y 185, so SetSellMode shows one of the two and hides
    // the other.
    m_pSellLabel = Defaults::MakeLabelTTF(m_pSubBarGroup, 433, {.size = 22}, gx::Point(60.5f, 185));
    m_pSellGroup->setVisible(false);
    Defaults::MakeScale9Sprite(m_pSellGroup, Common("box_041").c_str(), gx::Size(134, 76),
                               gx::Point(-85, 185), 0);
    Defaults::MakeLabelTTF(m_pSellGroup, 734, kGold, gx::Point(-85, 200));
    m_pSellCount = Defaults::MakeLabelTTF(m_pSellGroup, Ratio(0, kMaxSelect).c_str(),
                                          {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(-85, 172));
    Defaults::MakeScale9Sprite(m_pSellGroup, Common("box_041").c_str(), gx::Size(134, 76), gx::Point(51, 185),
                               0);
    Defaults::MakeLabelTTF(m_pSellGroup, 1093, kGold, gx::Point(51, 200));
    m_pSellSilver = Defaults::MakeLabelTTF(m_pSellGroup, "0", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           gx::Point(51, 172));
    m_pBtnSelectOK =
        ZR_Default::MakeScale9CButton(m_pSellGroup, Common("button 006").c_str(), gx::Size(181, 66), 735,
                                      gx::Point(211.5f, 185), {.size = 28});
    if (m_pBtnSelectOK)
        m_pBtnSelectOK->addHandler(this, GX_CONTROL(layerGeneralList::BtnSelectOK),
                                   gx::ControlEvent::TouchUpInside);
}

// Builds the three counters and the OK button for choosing materials. The selection is not cleared
// here, so materials chosen on an earlier visit are counted again when the list reopens.
void layerGeneralList::BuildMaterials() {
    // The upper area takes no touch: the HP-up screen lies under it.
    ZR_Default::MakeIconButton(m_pMaterialGroup, gx::Rect(), gx::Size(616, 137), gx::Point(0, 211.5f))
        ->setTouchPriority(-1);
    const float x[3] = {-230, -91, 44};
    const int caption[3] = {734, 656, 757};
    for (int i = 0; i < 3; ++i) {
        Defaults::MakeScale9Sprite(m_pMaterialGroup, Common("box 008").c_str(), gx::Size(134, 76),
                                   gx::Point(x[i], 186), 0);
        Defaults::MakeLabelTTF(m_pMaterialGroup, caption[i], kGold, gx::Point(x[i], 201));
        // Left empty here; UpdateSelectMaterialCNT at the end of the build writes the first values
        // into all three.
        m_pMaterial[i] = Defaults::MakeLabelTTF(m_pMaterialGroup, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                                gx::Point(x[i], 172));
    }
    // Gets no handler here: the HP-up screen that opens the list binds its own.
    m_pBtnMaterialOK =
        ZR_Default::MakeScale9CButton(m_pMaterialGroup, Common("button 005").c_str(), gx::Size(179, 66), 735,
                                      gx::Point(211.5f, 184), {.size = 28}, -2);
    UpdateSelectMaterialCNT();
}

// Switches between browsing and selling. The view mode is set first because it is static state of
// listGeneralList; the counters and the table are refreshed last so that both follow the new mode
// and selection.
void layerGeneralList::SetSellMode(bool on) {
    ZRGameData* data = ZRGameData::GetInst();
    listGeneralList::s_eViewMode = on ? EVIEW_MODE_SELL : EVIEW_MODE_LIST;
    // Leaving sell mode drops the choice, so the counters below go back to 0/10 and 0 silver.
    if (!on)
        data->ClearMultiSelectCardData();
    if (m_pBtnDismissal)
        m_pBtnDismissal->setTitleForState(ZRUI::DisplayText(on ? 430 : 431), gx::ControlState::Normal);
    if (m_pSellLabel)
        m_pSellLabel->setVisible(!on);
    if (m_pSellGroup)
        m_pSellGroup->setVisible(on);
    UpdateGUIDisissalCNT();
    if (m_pList)
        m_pList->UpdateData();
}

void layerGeneralList::BtnDismissal(gx::Ref*, unsigned) {
    if (IsRequesting())
        return;
    SoundEffect::Player().PlaySE(0, false);
    // The same button enters and leaves: from any mode other than sell it turns selling on, from
    // sell mode it turns it off.
    SetSellMode(GetViewMode() != EVIEW_MODE_SELL);
}

// Recounts from the shared selection each time instead of keeping a running sum, so it can be
// called after any change to it. Labels that were not built are skipped.
void layerGeneralList::UpdateGUIDisissalCNT() {
    ZRGameData* data = ZRGameData::GetInst();
    long long silver = 0;
    for (const ZRCardData* card : data->m_vecMultiSelect)
        silver += card->dismiss_price;
    if (m_pSellCount)
        m_pSellCount->setString(Ratio(static_cast<int>(data->m_vecMultiSelect.size()), kMaxSelect));
    if (m_pSellSilver)
        m_pSellSilver->setString(std::to_string(silver));
}

// The HP-up counterpart of UpdateGUIDisissalCNT: here the silver is a cost that depends on rarity
// alone. Rarities 1, 1 and 3 give 50 + 50 + 250 = 350.
void layerGeneralList::UpdateSelectMaterialCNT() {
    ZRGameData* data = ZRGameData::GetInst();
    long long silver = 0;
    for (const ZRCardData* card : data->m_vecMultiSelect)
        silver += layerHPUp::returnHpSilver(card->card_rarity);
    if (m_pMaterial[0])
        m_pMaterial[0]->setString(Ratio(static_cast<int>(data->m_vecMultiSelect.size()), kMaxSelect));
    if (m_pMaterial[1])
        m_pMaterial[1]->setString(std::to_string(silver));
    if (m_pMaterial[2])
        m_pMaterial[2]->setString(std::to_string(data->GetMultiSelectCardDataPlusHP()));
}

// Only asks: the request is sent from BtnMsgSelectOK, which the confirmation box calls. An empty
// selection gets a message instead of the box.
void layerGeneralList::BtnSelectOK(gx::Ref*, unsigned) {
    if (IsRequesting())
        return;
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_vecMultiSelect.empty()) {
        ShowOK(3554, 3825, 3503);
        return;
    }
    SoundEffect::Player().PlaySE(0, false);
    if (layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox())
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerGeneralList::BtnMsgSelectOK));
}

// The first field has no number and the numbering goes on from 2: three cards give fm_mc_sq,
// fm_mc_sq2 and fm_mc_sq3, and there is no fm_mc_sq1. An empty list gives a body without fields.
ZRFormBody layerGeneralList::SellBodyOf(const std::vector<ZRCardData*>& cards) {
    ZRFormBody body;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i == 0) {
            body.add("fm_mc_sq", cards[i]->mc_sq);
        } else {
            const std::string name = "fm_mc_sq" + std::to_string(i + 1);
            body.add(name.c_str(), cards[i]->mc_sq);
        }
    }
    return body;
}

// Tests the selection and the running request again, because both may have changed while the box
// was open. One card in a deck stops the whole sale; it is not dropped from the selection and the
// rest is not sent.
void layerGeneralList::BtnMsgSelectOK(gx::Ref*, unsigned) {
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_vecMultiSelect.empty() || IsRequesting())
        return;
    // A card that stands in a deck's slots is never sent.
    for (const ZRCardData* card : data->m_vecMultiSelect)
        if (data->IsInAnyDeck(card)) {
            ShowOK(3554, 3826, 3503);
            return;
        }
    // A copy, so that the reply settles the cards that were sent even if the selection changes
    // meanwhile. It goes into m_vecSelling only when the request has started.
    const std::vector<ZRCardData*> cards = data->m_vecMultiSelect;
    if (SendRequest(kSellPath, SellBodyOf(cards), GX_CALLO(layerGeneralList::finish_MultiFire)))
        m_vecSelling = cards;
}

// Settles the sale: silver first, then the cards leave the owned list, then the selection, table
// and counters are refreshed. m_vecSelling is emptied before the reply is read, so a failed sale
// leaves nothing behind in it.
void layerGeneralList::finish_MultiFire(gx::Ref* sender) {
    const std::vector<ZRCardData*> cards = std::move(m_vecSelling);
    m_vecSelling.clear();
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return; // the box is up; the cards stay owned and selected
    ZRGameData* data = ZRGameData::GetInst();
    SoundEffect::Player().PlaySE(10, false);
    long long sum = 0;
    std::vector<ZRCardData*> sold;
    // A card may have left the owned list since the request went out. The pointer is looked up
    // there before it is dereferenced, and a card no longer owned is neither counted nor removed.
    for (ZRCardData* card : cards)
        if (data->m_pCardList->contains(card)) {
            // The prices are added up before RemoveOwnedCard, after which the cards must not be
            // read.
            sum += card->dismiss_price;
            sold.push_back(card);
        }
    // Read before SettleSilver changes it; the amount shown to the player is the difference.
    const int before = data->mem_silv;
    const int after = data->SettleSilver(reply.Has("mem_silv"), reply.Long("mem_silv"), sum);
    for (ZRCardData* card : sold)
        data->RemoveOwnedCard(card);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    // The selection still points to the sold cards, so it is emptied before the table and the
    // counters read it again.
    data->ClearMultiSelectCardData();
    if (m_pList)
        m_pList->ReloadData();
    UpdateGUIDisissalCNT();
    UpdateGeneralCNT();
    // With a balance in the reply the gain is the difference: from 1000 to 1600 shows 600, and a
    // lower balance shows 0, not a negative number. Without one the sum of the prices is shown,
    // such as 450.
    const long long received = reply.Has("mem_silv") ? std::max<long long>(after - before, 0) : sum;
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(201).c_str(),
                  ZRUTIL::FillText(ZRUI::DisplayTextLF(3768), {received}).c_str(),
                  ZRUI::DisplayText(205).c_str(), nullptr);
}
