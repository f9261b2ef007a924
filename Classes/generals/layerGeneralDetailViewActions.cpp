// layerGeneralDetailView: the actions beyond closing: selling the shown
// general, scouting again from a single-card result (with its shortage and
// card-limit boxes), walking a multi-card result, and the Facebook share.

#include "generals/layerGeneralDetailView.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/CardMarks.h"
#include "generals/layerCompose.h"
#include "network/ZRFormBody.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"
#include "shop/layerSelectGacha.h"
#include "shop/listSelectGacha.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownUpgrade.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/layerTutoGacha.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/layerImgMsgBox.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {
// Used for the warning of a costly sale and for the lines that tell why a new draw is refused or
// what it takes.
const gx::Color3B kRed(255, 0, 0);
} // namespace

// Takes text ids, not texts, and looks each one up here. The box is shared, so a colour is set
// only after Init has filled it; a caller that wants another line coloured does so once this
// returns, as case 2 of BtnGachaTouchInsideUp does. Without a box nothing is shown and the caller
// is not told.
void layerGeneralDetailView::ShowBox(int title, int text, int button, bool redNote) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(title).c_str(), ZRUI::DisplayTextLF(text).c_str(),
              ZRUI::DisplayText(button).c_str(), nullptr);
    if (redNote)
        box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, kRed);
}

// Adds the panel with the silver a sale brings to the main group, so m_pMain must exist first;
// without it, or without a card, nothing is added. The number is the card's dismiss_price at this
// moment, and its label is kept in m_pSellPrice because the price belongs to the shown card, while
// the rest of the panel stays as it is.
void layerGeneralDetailView::CreateSellSilverBox(ZRCardData* card) {
    if (!card || !m_pMain)
        return;
    Defaults::MakeScale9Sprite(m_pMain, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(165, 78),
                               gx::Point(-226.5f, -268), 0);
    Defaults::MakeLabelTTF(m_pMain, 396, {.colour = gx::Color3B(255, 204, 51), .effect = EFONT_EFF_STROKE},
                           gx::Point(-226.5f, -250));
    Defaults::MakeSprite(m_pMain, ZRUTIL::GetResDir(11, "icon 026").c_str(), gx::Point(-272, -284));
    m_pSellPrice = Defaults::MakeLabelTTF(m_pMain, std::to_string(card->dismiss_price).c_str(),
                                          {.font = EFONT_ROLE_NUMBER, .colour = gx::Color3B(255, 204, 51)},
                                          gx::Point(-201, -284));
}

// A count of -1 means that no recruit result is held, so the sale works on the selected card. With
// a result, CardForKind picks the slot that is on screen. The card is looked up anew at each step
// of the sale, so both callers must be ready for null.
ZRCardData* layerGeneralDetailView::SaleCard() const {
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_nSelectCardCount == -1)
        return data->m_pSelectCard;
    return CardForKind(m_eKind);
}

// Ignored while the picture is zoomed, like the other card buttons here, so a tap on the enlarged
// picture cannot start a sale.
void layerGeneralDetailView::BtnSell(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    SoundEffect::Player().PlaySE(0, false);
    RequestDeleteCard();
}

// First half of a sale: it checks the card and asks the player. Nothing is sent until the yes
// button calls BtnYesTouchInsideUp. A request still under way stops it here, so a second sale
// cannot be prepared before the first is answered.
void layerGeneralDetailView::RequestDeleteCard() {
    ZRCardData* card = SaleCard();
    if (!card || IsRequesting())
        return;
    // A general standing in any deck's slots stays: the slot tables would
    // keep a card the server no longer has.
    if (ZRGameData::GetInst()->IsInAnyDeck(card)) {
        ShowBox(3554, 3826, 3503, false);
        return;
    }
    layerImgMsgBox* box = layerImgMsgBox::sharedlayerImgMsgBox();
    if (!box)
        return;
    gx::Texture2D* thumb = gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(2, card->card_img));
    const std::string text = ZRUTIL::FillText(ZRUI::DisplayTextLF(3580), {card->dismiss_price});
    // Rarity 3 and above, [R] in ShareRarityTag, gets an extra warning line; a card of rarity 2
    // passes an empty string. The colour set after Init uses the same limit, so keep the two tests
    // alike.
    const std::string warning = card->card_rarity > 2 ? ZRUI::DisplayText(3582) : std::string();
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, thumb, ZRUI::DisplayText(3556).c_str(), text.c_str(),
              warning.c_str(), ZRUI::DisplayText(3581).c_str(), ZRUI::DisplayText(3504).c_str(),
              ZRUI::DisplayText(3505).c_str());
    if (card->card_rarity > 2)
        box->SetColor(2, kRed);
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerGeneralDetailView::BtnYesTouchInsideUp));
}

// Second half of the sale. The card is looked up again because the box was open in between.
// m_pSelling is set only when SendRequest accepts the request, so a refused send leaves no sale
// pending; finish_fire uses that pointer to know which card the reply is about.
void layerGeneralDetailView::BtnYesTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    ZRCardData* card = SaleCard();
    if (!card)
        return;
    if (SendRequest(kSellPath, ZRFormBody().add("fm_mc_sq", card->mc_sq),
                    GX_CALLO(layerGeneralDetailView::finish_fire)))
        m_pSelling = card;
}

// Settles a sale once the server has answered. m_pSelling is cleared before the reply is read, so
// a failed reply leaves no sale open. After the silver is settled and the card removed, the kind
// decides what follows: a walkable scout result moves on to the next card, the other result kinds
// named here end, and the rest leave the view standing.
void layerGeneralDetailView::finish_fire(gx::Ref* sender) {
    ZRCardData* card = m_pSelling;
    m_pSelling = nullptr;
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    // The pointer was stored without a reference, so it may be stale by now. It is only compared
    // against the owned list here and must not be read before that test has passed.
    ZRGameData* data = ZRGameData::GetInst();
    // The card may have gone with a reload meanwhile: then nothing is paid.
    if (!reply || !card || !data->m_pCardList->contains(card))
        return;
    data->SettleSilver(reply.Has("mem_silv"), reply.Long("mem_silv"), card->dismiss_price);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    // The view holds its card without retaining it, so the pointer is dropped before
    // RemoveOwnedCard can let the card go. The price has to be read before that as well.
    if (m_pCard == card)
        m_pCard = nullptr;
    data->RemoveOwnedCard(card);
    // Closing the result can take this view off its parent and drop the last reference while the
    // method still runs; the guard keeps it alive to the end.
    gx::RefGuard keep(this);
    switch (m_eKind) {
    case ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA:
        CloseResult();
        break;
    case ELAYER_GENERAL_DETAIL_KIND_GACHA:
        if (m_bWalkable) {
            NextCard(true);
        } else if (auto* gacha = dynamic_cast<layerSelectGacha*>(getParent())) {
            data->ClearSelectCardDatas();
            gacha->UpdateGUICount();
            gacha->CloseGeneralDetailView();
        } else {
            RemoveSelf();
        }
        break;
    case ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT:
        CloseResult();
        break;
    default:
        break;
    }
}

// Offers another draw of the kind chosen in listSelectGacha. It checks the room for cards first,
// then whether the player can pay in the way s_nGachaType names, and ends in a yes/no box whose
// yes calls BtnAgainGacha. Each refusal shows its own box and returns, and an unknown type does
// nothing. No request is sent and nothing is paid here.
void layerGeneralDetailView::BtnGachaTouchInsideUp(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    const int owned = static_cast<int>(data->m_pCardList->size());
    // The count is -1 when there is no result, and max keeps that from adding a free place. With
    // 46 owned, 5 in the result and a limit of 50, 46 + 5 = 51 reaches the limit and the draw is
    // refused; with 44 owned the sum is 49 and it goes on.
    const int drawn = std::max(data->m_nSelectCardCount, 0);
    if (owned + drawn >= data->card_limit_cnt) {
        ShowBox(3554, 3607, 3503, true);
        return;
    }
    SoundEffect::Player().PlaySE(0, false);
    const int price = listSelectGacha::s_nGachaValue;
    int textId = 0;
    std::string text;
    switch (listSelectGacha::s_nGachaType) {
    case 1:
        if (data->mem_gt_cnt != 0) {
            textId = 3803;
        } else if (static_cast<long long>(price) >
                   static_cast<long long>(data->mem_gold) + data->mem_bonus_gold) {
            layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
            if (!box)
                return;
            const long long missing = static_cast<long long>(price) - data->mem_gold - data->mem_bonus_gold;
            box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3554).c_str(),
                      ZRUTIL::FillText(ZRUI::DisplayTextLF(3657), {missing, price}).c_str(),
                      ZRUI::DisplayText(3631).c_str(), ZRUI::DisplayText(3504).c_str(),
                      ZRUI::DisplayText(3505).c_str());
            box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerGeneralDetailView::BtnBuyGold));
            return;
        } else {
            textId = 3678;
        }
        text = ZRUTIL::FillText(ZRUI::DisplayTextLF(textId), {price});
        // Text 3803 stands for a draw covered by mem_gt_cnt, so it is used as it is, without the
        // price filled in.
        if (textId == 3803)
            text = ZRUI::DisplayTextLF(textId);
        break;
    case 2:
        if (data->mem_gt_cnt < 1) {
            ShowBox(3554, 3660, 3503, false);
            // ShowBox can colour only the note, so the text line is coloured afterwards through
            // the shared box, which may be null if none could be made.
            if (layerMsgBox::s_playerMsgBox)
                layerMsgBox::s_playerMsgBox->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
            return;
        }
        text = ZRUI::DisplayTextLF(3803);
        break;
    case 3: {
        if (price > data->mem_honor_cnt) {
            layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
            if (!box)
                return;
            box->Init(
                ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3554).c_str(),
                ZRUTIL::FillText(ZRUI::DisplayTextLF(3659), {price - data->mem_honor_cnt, price}).c_str(),
                ZRUI::DisplayText(3503).c_str(), nullptr);
            box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
            return;
        }
        // The amount named to the player goes in steps of 200 and stops at 2000: 1350 gives 1350 /
        // 200 * 200 = 1200, 1999 gives 1800, and 2350 gives 2000. The integer division does the
        // rounding down, so the order of the two operations matters.
        const int spent = data->mem_honor_cnt > 1999 ? 2000 : data->mem_honor_cnt / 200 * 200;
        text = ZRUTIL::FillText(ZRUI::DisplayTextLF(3689), {spent});
        break;
    }
    default:
        return;
    }
    if (owned >= data->card_limit_cnt) {
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (!box)
            return;
        if (data->comm_lvl >= 20) {
            ShowBox(3554, 3607, 3503, true);
            return;
        }
        box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3554).c_str(),
                  ZRUI::DisplayTextLF(3607).c_str(), ZRUI::DisplayText(3608).c_str(),
                  ZRUI::DisplayText(3503).c_str(), ZRUI::DisplayText(3609).c_str());
        box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, kRed);
        box->SetEvent(this, gx::ControlEvent::TouchDown, nullptr,
                      GX_CONTROL(layerGeneralDetailView::BtnGoUpgradeTouchInsideUp));
        return;
    }
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3554).c_str(), text.c_str(),
              ZRUI::DisplayText(3679).c_str(), ZRUI::DisplayText(3504).c_str(),
              ZRUI::DisplayText(3505).c_str());
    box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerGeneralDetailView::BtnAgainGacha));
}

// Repeats the draw with the number of cards the present result holds. This works only under a
// layerSelectGacha; with another parent the tap just makes its sound.
void layerGeneralDetailView::BtnAgainGacha(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (auto* gacha = dynamic_cast<layerSelectGacha*>(getParent()))
        gacha->ReStartGacha(ZRGameData::GetInst()->m_nSelectCardCount);
}

void layerGeneralDetailView::BtnBuyGold(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (g_pSelectOffice)
        g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_SHOP, 0);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}

// Opens the town upgrade above the card. One is open at a time: m_pUpgrade is set while it is a
// child and reset by BtnUpgradeBack, which is hooked to its back button here. If it cannot be
// created, the view stays without it.
void layerGeneralDetailView::BtnGoUpgradeTouchInsideUp(gx::Ref*, unsigned) {
    ZRGameData::GetInst()->ClearSelectCardDatas();
    if (m_pUpgrade)
        return;
    layerTownUpgrade::s_eViewTownNum = 2;
    m_pUpgrade = layerTownUpgrade::create();
    if (!m_pUpgrade)
        return;
    if (gx::ControlButton* back = m_pUpgrade->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnUpgradeBack),
                         gx::ControlEvent::TouchDown);
    addChild(m_pUpgrade, 20);
}

void layerGeneralDetailView::BtnUpgradeBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (!m_pUpgrade)
        return;
    m_pUpgrade->setVisible(false);
    m_pUpgrade->removeFromParent();
    // Must be reset, or BtnGoUpgradeTouchInsideUp would take the removed layer for an open one and
    // not open another.
    m_pUpgrade = nullptr;
}

void layerGeneralDetailView::BtnNextCard(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    SoundEffect::Player().PlaySE(0, false);
    NextCard(false);
}

// Moves the shared index on by one and refills this same view instead of making a new one. It ends
// the result when the tutorial's three cards are through or when the new slot has no card with a
// valid grade. Both ends can remove this view, hence the guard at the top.
void layerGeneralDetailView::NextCard(bool afterSale) {
    gx::RefGuard keep(this);
    ZRGameData* data = ZRGameData::GetInst();
    ++s_nGachaCardIndex;
    // Slots 0, 1 and 2 are shown, so index 3 closes the tutorial result.
    if (m_eKind == ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA && s_nGachaCardIndex > kTutoGachaCards - 1) {
        data->ClearSelectCardDatas();
        m_pCard = nullptr;
        // The parent is taken before RemoveSelf, since a removed view no longer has one to ask.
        auto* recruit = dynamic_cast<layerTutoGacha*>(getParent());
        RemoveSelf();
        if (recruit)
            recruit->CloseGeneralDetailView();
        return;
    }
    const int count = data->m_nSelectCardCount;
    ZRCardData* next = CardForKind(m_eKind);
    if (!next || !CardMarks::ValidGrade(next->awk_grade)) {
        // No card is left to show (after a sale, or a slot emptied): the
        // result ends, and nothing points at a sold card any more.
        data->ClearMultiSelectCardData();
        data->ClearSelectCardDatas();
        m_pCard = nullptr;
        if (auto* gacha = dynamic_cast<layerSelectGacha*>(getParent()))
            gacha->CloseGeneralDetailView();
        else
            RemoveSelf();
        return;
    }
    (void)afterSale;
    m_pCard = next;
    FillCard(true);
    // The last card changes what the second button does. With 10 cards this happens at index 9:
    // the button either disappears, for the draws that cannot be repeated from here, or becomes
    // the draw-again button. The tutorial kind keeps its button, because one more tap is what ends
    // its walk.
    if (m_eKind != ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA && s_nGachaCardIndex >= count - 1 && m_pBtn[1]) {
        if (listSelectGacha::s_nGachaSQ == 1 || listSelectGacha::s_bGachaSale) {
            m_pBtn[1]->setVisible(false);
            m_pBtn[1]->setEnabled(false);
        } else {
            m_pBtn[1]->setTitleForState(ZRUI::DisplayText(2019), gx::ControlState::Normal);
            // Without this the old BtnNextCard handler would stay beside the new one, and a single
            // tap would both walk past the last card and ask for a new draw.
            m_pBtn[1]->removeHandlers(gx::ControlEvent::TouchDown);
            m_pBtn[1]->addHandler(this, GX_CONTROL(layerGeneralDetailView::BtnGachaTouchInsideUp),
                                  gx::ControlEvent::TouchDown);
        }
    }
}

const char* layerGeneralDetailView::ShareRarityTag(int rarity) {
    static const char* const kTags[] = {"[N] ", "[HN] ", "[R] ", "[HR] ", "[SR] ", "[SSR] "};
    return rarity >= 1 && rarity <= 6 ? kTags[rarity - 1] : "";
}

// Puts a backslash before each ';' and each backslash, so a;b\c becomes a\;b\\c. The backslash has
// to be escaped too, or one at the end of a field would swallow the separator that follows.
// Working byte by byte does not harm UTF-8 text, whose multi-byte characters contain neither of
// these bytes.
std::string layerGeneralDetailView::EscapeShareField(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        if (c == ';' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Writes key;value pairs in the order of the table, joined by ';' with none at the start: name;[R]
// Foo;link; and so on. Only the values are escaped, so a key must not contain ';' or a backslash.
// An empty value still leaves its place between two separators, so the number of fields stays the
// same for each card.
std::string layerGeneralDetailView::ShareDescription(const ZRCardData& card, const std::string& magicName,
                                                     const std::string& magicDesc) {
    bool found = false;
    const std::string name =
        ShareRarityTag(card.card_rarity) + ZRUI::DisplayTextIfAny(card.card_nm_sq, found);
    const std::string picture = g_FacebookSettings.m_strCardPictureURL + card.card_img + ".png";
    const std::pair<const char*, std::string> fields[] = {
        {"name", name},
        {"link", ZRUI::DisplayText(227)},
        {"picture", picture},
        {"caption", ZRUI::DisplayText(2702)},
        {"description", ZRUI::DisplayText(2701)},
        {"skillName", magicName},
        {"skillDesc", magicDesc},
    };
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty())
            out += ';';
        out += key;
        out += ';';
        out += EscapeShareField(value);
    }
    return out;
}

void layerGeneralDetailView::BtnFBPost(gx::Ref*, unsigned) {
    if (m_Zoom.GetState() == CardPictureZoom::ZOOMED)
        return;
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    if (!card)
        return;
    FacebookInterface::share(ShareDescription(*card, m_pMagicName ? m_pMagicName->getString() : std::string(),
                                              m_pMagicDesc ? m_pMagicDesc->getString() : std::string()));
}
