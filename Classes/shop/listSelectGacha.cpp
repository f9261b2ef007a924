/*
 * Takes a tap on an offer row through to the drawn cards or treasure. BtnClick records the offer
 * in the class-wide statics and tests barracks, price and currency; ConfirmOrPull asks or goes
 * straight on to BtnMsgGacha, which tests the pull count and calls Request. Request copies the
 * pull into m_Pull, and Apply works from that copy when the reply comes, not from the current
 * selection. Show has to follow Apply, since it draws from the members Apply leaves behind.
 * RequestAgain enters the same chain from the statics, without the confirmation.
 */
#include "shop/listSelectGacha.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "shop/GachaGauge.h"
#include "shop/GachaRules.h"
#include "shop/layerGiftAnimation.h"
#include "shop/layerSelectGacha.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <climits>
#include <vector>

// Being static, these outlast a list: RequestAgain can rebuild an offer from them when the chosen
// row is gone. BtnClick writes the first four together with m_nSelectRow, and CheckBarracks and
// Request read them, so they must be set before either runs.
int listSelectGacha::s_nGachaSQ = 0;
int listSelectGacha::s_nGachaType = 0;
int listSelectGacha::s_nGachaValue = 0;
bool listSelectGacha::s_bGachaSale = false;
layerSelectGacha* listSelectGacha::s_pParent = nullptr;

namespace {

const gx::Color3B kRed(255, 0, 0);

// Returns a string by value. A T(...).c_str() passed to a call therefore lives until the end of
// that full statement and must not be kept in a pointer beyond it.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// A text of the reply, written as a string or a number.
std::string TextOrNumber(const ZRReply& reply, const char* key) {
    std::string text;
    if (reply.Read(key, text))
        return text;
    // Reached when the key does not read as a string. A value sent as the number 3021 comes back
    // as "3021", and a key that reads as neither gives an empty string.
    long long number = 0;
    return reply.Read(key, number) ? std::to_string(number) : std::string();
}

// The bounds 0 and INT_MAX keep the result within int, so the narrowing cast loses nothing.
// Callers pass the balance they already hold as the fallback.
int Balance(const ZRReply& reply, const char* key, int fallback) {
    return static_cast<int>(reply.Clamped(key, 0, INT_MAX, fallback));
}

} // namespace

listSelectGacha::listSelectGacha(layerSelectGacha* screen)
    : ZRRecordReply(EREPLY_RESULT_POSITIVE), m_pScreen(screen) {}

// Detach also runs here, so a list dropped without the screen's call still gives up its table and
// its box bindings. After an ordinary close it runs a second time, so whatever is added to it must
// bear being repeated.
listSelectGacha::~listSelectGacha() {
    Detach();
}

void listSelectGacha::Detach() {
    // A box the list bound may outlive it.
    layerPopup::ForgetTarget(this);
    RemoveTable();
    m_pScreen = nullptr;
}

// Compares addresses, not card numbers: another card object with the same mc_sq does not count as
// the list's own.
bool listSelectGacha::OwnsCard(const ZRCardData* card) const {
    if (!card)
        return false;
    for (const ST_GachaList* row : Rows())
        for (size_t i = 0; i < row->BannerCount(); ++i)
            if (row->GetBanner(i)->GetCard() == card)
                return true;
    return false;
}

// --- the table --------------------------------------------------------------

void listSelectGacha::CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize,
                                      const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize, cellSize.height,
                -6);
}

void listSelectGacha::RemoveGachaListAtIndex(size_t index) {
    RemoveRow(index);
}

void listSelectGacha::setVisible(bool visible) {
    if (GdTableView* table = GetTableView())
        table->setVisible(visible);
}

// Reaches just the cells in use at this moment. A cell the table makes afterwards is not touched,
// so the state has to be set again if that matters.
void listSelectGacha::Enable(bool enable) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    for (gx::TableViewCell* used : table->getCellsInUse()) {
        auto* cell = dynamic_cast<ZRSelectGachaTableViewCell*>(used);
        if (!cell)
            continue;
        for (gx::ControlButton* button :
             {cell->GetMainButton(), cell->GetNextButton(), cell->GetDetailButton()})
            if (button)
                button->setEnabled(enable);
    }
}

void listSelectGacha::CellReady(ZRSelectGachaTableViewCell* cell, bool made) {
    // A reused cell still has its handlers from when it was made; binding again would add them a
    // second time.
    if (!made)
        return;
    // The scout button waits for a tap without a drag, so a scroll that starts on it does not
    // begin a purchase. The two banner buttons below react at once on touch down.
    if (gx::ControlButton* main = cell->GetMainButton())
        main->addHandler(this, GX_CONTROL(listSelectGacha::BtnClick), gx::ControlEvent::TapWithoutDrag);
    if (gx::ControlButton* next = cell->GetNextButton())
        next->addHandler(this, GX_CONTROL(listSelectGacha::BtnNextBanner), gx::ControlEvent::TouchDown);
    if (gx::ControlButton* detail = cell->GetDetailButton())
        detail->addHandler(this, GX_CONTROL(listSelectGacha::BtnDetailCard), gx::ControlEvent::TouchDown);
}

// Null for a row scrolled out of view, as a row has a cell only while it is in use. The cell may
// later serve another row, so look it up each time and do not store it.
ZRSelectGachaTableViewCell* listSelectGacha::CellOfRow(int row) const {
    GdTableView* table = GetTableView();
    if (!table || row < 0)
        return nullptr;
    for (gx::TableViewCell* used : table->getCellsInUse())
        if (used->getIdx() == static_cast<size_t>(row))
            return dynamic_cast<ZRSelectGachaTableViewCell*>(used);
    return nullptr;
}

void listSelectGacha::UpdateCardData() {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    for (gx::TableViewCell* used : table->getCellsInUse()) {
        auto* cell = dynamic_cast<ZRSelectGachaTableViewCell*>(used);
        ST_GachaList* row = cell ? RowAt(cell->getIdx()) : nullptr;
        if (row && row->BannerCount() > 0 && cell->isVisible()) {
            cell->NextCard(row->BannerCount());
            // One step turns one banner row; without this return every banner row in view would
            // turn together.
            return;
        }
    }
}

void listSelectGacha::UpdateSelectCell() {
    // CellOfRow gives null for -1, the value before any choice, so the casts below see a row of
    // zero or more.
    if (ZRSelectGachaTableViewCell* cell = CellOfRow(m_nSelectRow))
        cell->SetData(static_cast<unsigned>(m_nSelectRow), RowAt(static_cast<size_t>(m_nSelectRow)), false);
}

// --- the banner row ---------------------------------------------------------

void listSelectGacha::BtnNextBanner(gx::Ref* sender, unsigned) {
    ST_GachaList* row = RecordOf(sender);
    ZRSelectGachaTableViewCell* cell = CellOfRow(RowOf(sender));
    if (!row || !cell)
        return;
    cell->NextCard(row->BannerCount());
    // A turn made by hand tells the screen to skip its next automatic one; otherwise the carousel
    // could move again right after the tap.
    if (m_pScreen)
        m_pScreen->SkipNextBannerChange();
}

void listSelectGacha::BtnDetailCard(gx::Ref* sender, unsigned) {
    ST_GachaList* row = RecordOf(sender);
    ZRSelectGachaTableViewCell* cell = CellOfRow(RowOf(sender));
    CBannerData* banner = row && cell ? row->GetBanner(static_cast<size_t>(cell->GetBannerIndex())) : nullptr;
    if (!banner || !m_pScreen)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    // The old selection is cleared before the count and slot 0 are written; clearing afterwards
    // would wipe the banner's card that the detail view is about to show.
    data->ClearSelectCardDatas();
    data->m_nSelectCardCount = 1;
    data->m_pSelectCardDatas[0] = banner->GetCard();
    m_pScreen->OpenDetailView();
}

// --- choosing an offer ------------------------------------------------------

SGachaData* listSelectGacha::Chosen() const {
    // The sign test comes before the cast: -1 as a size_t would become a huge index.
    ST_GachaList* row = m_nSelectRow >= 0 ? RowAt(static_cast<size_t>(m_nSelectRow)) : nullptr;
    return row ? row->GetData() : nullptr;
}

void listSelectGacha::BtnClick(gx::Ref* sender, unsigned) {
    ST_GachaList* row = RecordOf(sender);
    SGachaData* offer = row ? row->GetData() : nullptr;
    if (!offer || !m_pScreen || IsOut())
        return;
    SoundEffect::Player().PlaySE(0, false);
    // The row and the statics move together, and before the refusals below, so a choice that is
    // turned down still counts as the current one. RequestAgain trusts the row only while its g_sq
    // equals s_nGachaSQ.
    m_nSelectRow = RowOf(sender);
    s_nGachaSQ = offer->g_sq;
    s_nGachaType = offer->g_type;
    s_nGachaValue = offer->g_value;
    s_bGachaSale = offer->g_sale_value != 0;
    // A range test, so it relies on the offer types being consecutive, with gold the lowest and
    // silver the highest. A type added outside that range is refused here and in RequestAgain.
    if (offer->g_type < EGACHA_TYPE_GOLD || offer->g_type > EGACHA_TYPE_SILVER) {
        gx::log("listSelectGacha: offer %d of an unknown type %d", offer->g_sq, offer->g_type);
        return;
    }
    ZRGameData* data = ZRGameData::GetInst();
    // Catches barracks that are already full, before any price or box. With a limit of 100, 100
    // cards stop here while 95 go on; whether the whole pull fits is asked later by CheckBarracks,
    // once the count is known.
    if (GachaRules::TakesBarracks(offer->g_type) &&
        static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt) {
        m_pScreen->PopupMaxInventory();
        return;
    }
    const int price = offer->Price();
    // Replaces the g_value stored above with the price to be charged. Request divides honor points
    // by it and copies it into m_Pull.price, which ApplyPayment uses when the reply brings no
    // balances.
    s_nGachaValue = price;
    // No price, no pull: an honor offer's count is what the points pay for.
    if (price < 1) {
        gx::log("listSelectGacha: offer %d without a price", offer->g_sq);
        return;
    }
    if (!CheckCurrency(*offer, price))
        return;
    m_nGachaCount = GachaRules::PullCount(*offer, *data);
    ConfirmOrPull(*offer);
}

// False means the pull must stop, also when no box could be had to say why. Gold and silver
// shortfalls offer the way to the shop; tickets and honor points get a plain notice with no event
// bound. The gold text is filled with the missing amount and the price, the others with the
// missing amount and what is held.
bool listSelectGacha::CheckCurrency(const SGachaData& offer, int price) {
    const GachaRules::Need need = GachaRules::Shortfall(offer, price, *ZRGameData::GetInst());
    if (need.Enough())
        return true;
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return false;
    switch (offer.g_type) {
    case EGACHA_TYPE_GOLD:
        box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(3554).c_str(),
                  ZRUTIL::FillText(ZRUI::DisplayTextLF(3657), {need.missing, price}).c_str(), T(3631).c_str(),
                  T(3504).c_str(), T(3505).c_str());
        box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listSelectGacha::BtnMsgBuyGold));
        break;
    case EGACHA_TYPE_TICKET:
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(3554).c_str(),
                  ZRUTIL::FillText(ZRUI::DisplayTextLF(3658), {need.missing, need.held}).c_str(),
                  T(3660).c_str(), T(3503).c_str(), nullptr);
        box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
        break;
    case EGACHA_TYPE_HONOR:
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(3554).c_str(),
                  ZRUTIL::FillText(ZRUI::DisplayTextLF(3659), {need.missing, need.held}).c_str(),
                  T(3503).c_str(), nullptr);
        box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, kRed);
        break;
    default:
        box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(18).c_str(),
                  ZRUTIL::FillText(T(3602), {need.missing, need.held}).c_str(), T(2056).c_str(),
                  T(3558).c_str());
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listSelectGacha::BtnMsgBuySilver));
        break;
    }
    return false;
}

void listSelectGacha::ConfirmOrPull(const SGachaData& offer) {
    const int text = GachaRules::ConfirmText(offer.g_sq, ZRGameData::GetInst()->mem_gt_cnt);
    if (text == 0) {
        // Text 0 means no question is needed. Calling the box's own handler keeps one path, so the
        // barracks test also covers unconfirmed pulls; the handler ignores both arguments, which
        // is why null and 0 will do.
        BtnMsgGacha(nullptr, 0);
        return;
    }
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    // Text 3803 is shown as it stands; the other confirmations have the price filled in.
    const std::string shown = text == 3803 ? T(text) : ZRUTIL::FillText(T(text), {offer.Price()});
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(18).c_str(), shown.c_str(), T(3006).c_str(), T(3007).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listSelectGacha::BtnMsgGacha));
}

// Reads the type from s_nGachaType, so the statics must already describe the offer. Types that
// take no barracks room pass without the count being looked at.
bool listSelectGacha::CheckBarracks(int count) {
    if (!GachaRules::TakesBarracks(s_nGachaType) || GachaRules::Fits(*ZRGameData::GetInst(), count))
        return true;
    if (m_pScreen)
        m_pScreen->PopupMaxInventory();
    return false;
}

void listSelectGacha::BtnMsgGacha(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (CheckBarracks(m_nGachaCount))
        Request();
}

void listSelectGacha::BtnMsgBuyGold(gx::Ref*, unsigned) {
    if (m_pScreen)
        m_pScreen->NewLayerShopGold();
}

void listSelectGacha::BtnMsgBuySilver(gx::Ref*, unsigned) {
    if (m_pScreen)
        m_pScreen->NewLayerShopSliver();
}

// --- the pull ---------------------------------------------------------------

void listSelectGacha::Request() {
    if (!m_pScreen || IsOut())
        return;
    ZRFormBody body;
    body.add("fm_g_sq", s_nGachaSQ);
    if (s_nGachaType == EGACHA_TYPE_HONOR) {
        // Counted anew at the moment of sending, because the points may have changed since the
        // offer was tapped or the box opened. The count from BtnClick is overwritten, and a result
        // below 1 sends nothing.
        m_nGachaCount = GachaRules::HonorPulls(ZRGameData::GetInst()->mem_honor_cnt, s_nGachaValue);
        if (m_nGachaCount < 1) {
            gx::log("listSelectGacha: the honor points pay for no pull any more");
            return;
        }
        body.add("fm_g_cnt", m_nGachaCount);
    }
    m_nGachaCount = std::clamp(m_nGachaCount, 1, GachaRules::kMaxPulls);
    // The snapshot is taken only when Send accepts the request, so a refused one leaves the
    // previous m_Pull as it was. Apply, Show and ApplyPayment depend on these values staying put
    // until the reply has been handled.
    if (Send(m_pScreen, kPullPath, body))
        m_Pull = {s_nGachaSQ, s_nGachaType, s_nGachaValue, m_nGachaCount, m_nSelectRow, s_bGachaSale};
}

bool listSelectGacha::RequestAgain() {
    if (!m_pScreen || IsOut())
        return false;
    // The offer as it stands now (a sale over, a price changed), else as it was pulled.
    SGachaData offer;
    // The row is used only if it is still the same offer, since rows can shift when one is
    // removed. After a first sale pull of EGACHA_SQ_ELEVEN, ApplyCards has set g_sale_value to 0,
    // so the copy taken here no longer carries the sale.
    if (SGachaData* row = Chosen(); row && row->g_sq == s_nGachaSQ) {
        offer = *row;
    } else {
        offer.g_sq = s_nGachaSQ;
        offer.g_type = s_nGachaType;
        offer.g_value = s_nGachaValue;
    }
    const int price = offer.Price();
    if (price < 1 || offer.g_type < EGACHA_TYPE_GOLD || offer.g_type > EGACHA_TYPE_SILVER)
        return false;
    // CheckBarracks and Request take no offer argument and work from the statics, so the fresh
    // price has to be stored before them.
    s_nGachaValue = price;
    if (!CheckCurrency(offer, price))
        return false;
    const int count = GachaRules::PullCount(offer, *ZRGameData::GetInst());
    if (!CheckBarracks(count))
        return false;
    m_nGachaCount = count;
    Request();
    // Request returns nothing and may still give up, for instance when the honor points no longer
    // suffice, so success is read from whether a pull is now out.
    return IsOut();
}

void listSelectGacha::ApplyPayment(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    // Kept before the balances are overwritten, as it is the only way to see that a ticket went.
    // For EGACHA_SQ_ONE with 1 ticket held and mem_gt_cnt 0 in the reply, 0 < 1 marks a ticket
    // used and m_bTicketRanOut becomes true; with 3 held and 2 sent, it stays false.
    const int ticketsBefore = data->mem_gt_cnt;
    bool fromReply = false;
    bool ticketUsed = false;
    switch (m_Pull.type) {
    case EGACHA_TYPE_GOLD:
        // Both gold balances must be in the reply. With just one of them, none is taken over and
        // the payment is worked out locally, so the two are not mixed from different sources.
        if ((fromReply = reply.Has("mem_gold") && reply.Has("mem_bonus_gold"))) {
            data->mem_gold = Balance(reply, "mem_gold", data->mem_gold);
            data->mem_bonus_gold = Balance(reply, "mem_bonus_gold", data->mem_bonus_gold);
            data->mem_gt_cnt = Balance(reply, "mem_gt_cnt", data->mem_gt_cnt);
            ticketUsed = m_Pull.sq == EGACHA_SQ_ONE && data->mem_gt_cnt < ticketsBefore;
        }
        break;
    case EGACHA_TYPE_TICKET:
        if ((fromReply = reply.Has("mem_gt_cnt")))
            data->mem_gt_cnt = Balance(reply, "mem_gt_cnt", data->mem_gt_cnt);
        break;
    case EGACHA_TYPE_HONOR:
        if ((fromReply = reply.Has("mem_honor_cnt")))
            data->mem_honor_cnt = Balance(reply, "mem_honor_cnt", data->mem_honor_cnt);
        break;
    case EGACHA_TYPE_SILVER:
        if ((fromReply = reply.Has("mem_silv")))
            data->mem_silv = Balance(reply, "mem_silv", data->mem_silv);
        break;
    default:
        break;
    }
    // The server's balances when it sent them; else the price is taken here.
    if (!fromReply)
        ticketUsed = GachaRules::PayLocally(*data, m_Pull.type, m_Pull.sq, m_Pull.price, m_Pull.count);
    m_bTicketRanOut = ticketUsed && data->mem_gt_cnt == 0;
    if (!g_pObjInfoUser)
        return;
    if (m_Pull.type == EGACHA_TYPE_GOLD)
        g_pObjInfoUser->UpdateGold();
    else if (m_Pull.type == EGACHA_TYPE_SILVER)
        g_pObjInfoUser->UpdateSilver();
}

bool listSelectGacha::Apply(const ZRReply& reply) {
    // Cleared first, since ApplyCards and ApplyTreasure each set only their own part; a ticket
    // image from an earlier pull would otherwise be shown again.
    m_bTicketRanOut = false;
    m_strRewardImg.clear();
    m_strRewardName.clear();
    m_nTreasure = 0;
    return m_Pull.type == EGACHA_TYPE_SILVER ? ApplyTreasure(reply) : ApplyCards(reply);
}

bool listSelectGacha::ApplyCards(const ZRReply& reply) {
    ZRGameData* data = ZRGameData::GetInst();
    // Never more cards than the result holds, nor than the array has.
    std::vector<ZRCardData*> drawn;
    for (const ZRReply record : reply.List("card_count", "card_data").First(GachaRules::kMaxPulls)) {
        auto* card = new ZRCardData();
        card->SetDataByJSON(record.Json());
        // The owned list cannot reveal a repeat within the same reply, because drawn cards join it
        // only further down. With numbers 501, 502, 501, the third is caught by this test and left
        // out.
        const bool twice =
            std::any_of(drawn.begin(), drawn.end(), [&](ZRCardData* d) { return d->mc_sq == card->mc_sq; });
        // An empty record, or one owned already, would add an empty general or one twice.
        if (card->IsData() || card->mc_sq <= 0 || twice || data->GetCardDataByMcSq(card->mc_sq)) {
            gx::log("listSelectGacha: a drawn card without a new owned number, left out");
            card->release();
            continue;
        }
        drawn.push_back(card);
    }
    if (drawn.empty()) {
        gx::log("listSelectGacha: a pull's reply without a new card");
        return false;
    }
    data->ClearSelectCardDatas();
    for (size_t i = 0; i < drawn.size(); ++i) {
        drawn[i]->is_new = true;
        data->m_pCardList->pushBack(drawn[i]);
        // The list holds the card from here on, so the reference from new is given up. The recruit
        // result gets the bare pointer and relies on the owned list to keep the card alive.
        drawn[i]->release();
        data->m_pSelectCardDatas[i] = drawn[i];
    }
    data->m_nSelectCardCount = static_cast<int>(drawn.size());
    if (m_Pull.type == EGACHA_TYPE_GOLD) {
        const ZRReply reward = reply.Object("reward_data");
        if (reward && reward.Has("ticket_img")) {
            m_strRewardImg = reward.Text("ticket_img");
            m_strRewardName = TextOrNumber(reward, "ticket_nm_sq");
        }
    }
    if ((m_Pull.type == EGACHA_TYPE_GOLD || m_Pull.type == EGACHA_TYPE_TICKET) && reply.Has("gacha_gauge"))
        data->mem_gacha_gauge_reached =
            GachaGauge::Held(reply.Clamped("gacha_gauge", 0, GachaGauge::kCycle, 0));
    ApplyPayment(reply);

    ST_GachaList* row = m_Pull.row >= 0 ? RowAt(static_cast<size_t>(m_Pull.row)) : nullptr;
    SGachaData* offer = row ? row->GetData() : nullptr;
    // The list may have changed while the pull was out, so the row counts only if it still holds
    // the offer that was sent.
    if (offer && offer->g_sq == m_Pull.sq) {
        if (m_Pull.sq == EGACHA_SQ_FIVE) {
            // A once-only offer leaves the list.
            RemoveGachaListAtIndex(static_cast<size_t>(m_Pull.row));
            // The removed row's number would now point at the row that moved up into its place.
            // Row 0 is chosen instead, and row and offer must not be used after the removal.
            m_nSelectRow = 0;
        } else if (m_Pull.sq == EGACHA_SQ_ELEVEN) {
            // The sale was for the first pull: the next ones pay the price.
            offer->g_sale_value = 0;
        }
    }
    return true;
}

bool listSelectGacha::ApplyTreasure(const ZRReply& reply) {
    const ZRReply treasure = reply.Object("trea_data");
    const int sq = treasure.Int("trea_sq");
    const int count = static_cast<int>(treasure.Clamped("cnt", 0, INT_MAX, 0));
    // Checked before anything is stored: without a positive number and amount, neither a treasure
    // is added nor a price taken.
    if (sq <= 0 || count <= 0) {
        gx::log("listSelectGacha: a silver pull's reply without a treasure");
        return false;
    }
    ZRGameData::GetInst()->AddTreasureData(sq, count);
    ApplyPayment(reply);
    m_nTreasure = sq;
    return true;
}

void listSelectGacha::Show(const ZRReply&) {
    auto* screen = dynamic_cast<layerSelectGacha*>(Screen());
    if (!screen)
        return;
    if (m_Pull.type == EGACHA_TYPE_SILVER) {
        // Called before the lookup, so the screen leaves its pull state even when the treasure has
        // no data row. In that case only the gift overlay is missing; the treasure itself was
        // already added by ApplyTreasure.
        screen->ShowPullResult();
        TREASURE_DATA row;
        if (!g_pDataDB || !g_pDataDB->GetTreasureData(m_nTreasure, row)) {
            gx::log("listSelectGacha: treasure %d is not in the data", m_nTreasure);
            return;
        }
        if (layerGiftAnimation* overlay = layerGiftAnimation::sharedlayerGiftAni())
            overlay->init(row.trea_img, std::string(), row.trea_nm_sq, row.trea_grade);
        return;
    }
    // The bars come into view for the reveal, their buttons off.
    if (g_pObjMainButton5) {
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
        g_pObjMainButton5->EnableAction(true);
    }
    if (g_pObjInfoUser) {
        g_pObjInfoUser->EnableTopBtn(false);
        g_pObjInfoUser->EnableAction(true);
    }
    if (!m_strRewardImg.empty())
        screen->SetLevelUpReward(m_strRewardImg, m_strRewardName);
    if (m_Pull.type == EGACHA_TYPE_GOLD || m_Pull.type == EGACHA_TYPE_TICKET)
        screen->GaugeBarDataLoad();
    // In these cases what the row offers has changed: the last ticket is gone, or ApplyCards has
    // ended the sale. The cell is redrawn in place, before the table is hidden below.
    if (m_bTicketRanOut || m_Pull.sq == EGACHA_SQ_ELEVEN)
        UpdateSelectCell();
    screen->ShowPullResult();
    screen->StartAnimation();
    setVisible(false);
}

void listSelectGacha::ShowFailed() {
    // Nothing was charged: the screen as before the pull, the list back.
    if (auto* screen = dynamic_cast<layerSelectGacha*>(Screen()))
        screen->CloseGeneralDetailView();
}
