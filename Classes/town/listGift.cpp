/*
 * Claims gifts from the server and books what the reply delivers into the player's data. A tap on
 * a row's button leads to JSON_PresentGet; Apply then walks the reply, letting ApplyElement add
 * each delivery and queue what is to be shown in m_Shown, and takes the claimed rows out of the
 * list. Show must come after Apply, as it empties that queue into boxes and reveals. Both tell a
 * single claim from receive-all by m_nRequestGift, so it must still hold the number of the request
 * being answered.
 */
#include "town/listGift.h"

#include "ZRTextFill.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "shop/layerGiftAnimation.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerETC_Gift.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <climits>
#include <string>

namespace {

constexpr int kBoxTitle = 3554;
constexpr int kBoxButton = 3503;
constexpr int kSingleText = 3769;
constexpr int kAllText = 3670;
constexpr int kLimitText = 3691;
constexpr int kLimitNote = 3608;
constexpr int kUpgradeText = 3609;
// The base of the potion name texts; OpenGetMsgBox adds the delivered number to it.
constexpr int kPotionNames = 4510;
constexpr int kCommanderMax = 20;

// An amount the server delivers: held inside 0..INT_MAX, 0 when absent.
int Amount(const ZRReply& element, const char* key) {
    if (!element.Has(key)) {
        gx::log("listGift: element without \"%s\", nothing of it added", key);
        return 0;
    }
    return static_cast<int>(element.Clamped(key, 0, INT_MAX, 0));
}

// A field of the player record plus a delivery, without passing INT_MAX.
void Add(int& field, int amount) {
    // Added as long long, because an int would overflow: 2147483000 + 1000 gives 2147484000, which
    // is then held at 2147483647. A negative sum becomes 0.
    const long long sum = static_cast<long long>(field) + amount;
    field = sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
}

bool Succeeded(const ZRReply& element) {
    return element.Yes("success_yn");
}

// Returns the badge entry itself, so lowering it also changes what the gift button in listETC
// tests.
int& GiftCounter() {
    return ZRGameData::GetInst()->m_nBadge[ZRETCTableViewCell::kGiftCounter];
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

} // namespace

listGift::listGift(layerETC_Gift* screen) : ZRRecordReply(EREPLY_RESULT_POSITIVE), m_pGift(screen) {}

listGift::~listGift() {
    Detach();
}

void listGift::Detach() {
    // The limit box may outlive the list.
    layerPopup::ForgetTarget(this);
    RemoveTable();
    // Show and BtnGoUpgrade test this pointer, so a reply or a tap that comes after the screen has
    // gone does not reach it.
    m_pGift = nullptr;
}

// --- the table --------------------------------------------------------------

void listGift::CreateTableView(layerETC_Gift* parent, int x, int y, const gx::Size& viewSize,
                               const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize, cellSize.height,
                10);
}

void listGift::setVisible(bool visible) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // This reaches just the cells in use now; a cell reused later gets its button's state from
    // CellReady.
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        if (auto* row = dynamic_cast<ZRGiftTableViewCell*>(cell))
            if (row->GetReceiveButton())
                row->GetReceiveButton()->setVisible(visible);
    }
    table->setVisible(visible);
}

void listGift::CellReady(ZRGiftTableViewCell* cell, bool made) {
    gx::ControlButton* receive = cell->GetReceiveButton();
    if (!receive)
        return;
    // A reused cell still carries its handler from when it was made, so only the button's
    // visibility has to be matched to the table again.
    if (made)
        receive->addHandler(this, GX_CONTROL(listGift::BtnTouchInsideUp), gx::ControlEvent::TouchDown);
    else
        receive->setVisible(GetTableView() ? GetTableView()->isVisible() : true);
}

// --- claims -----------------------------------------------------------------

void listGift::BtnTouchInsideUp(gx::Ref* sender, unsigned) {
    ST_Gift* gift = RecordOf(sender);
    if (!gift)
        return;
    // Kept as a hint for Apply, which checks it against the gift's number, since the rows may have
    // changed before the reply.
    m_nTappedRow = RowOf(sender);
    ZRGameData* data = ZRGameData::GetInst();
    // Cards are checked before anything is sent: with a limit of 50, owning 50 opens the box and
    // the gift stays. A ticket can deliver a card too, but for it the answer comes from the
    // server's "success_yn".
    if (gift->kind == EGIFT_CARD &&
        static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt) {
        OpenGeneralMaxMsgBox();
        return;
    }
    JSON_PresentGet(gift->pres_sq);
}

void listGift::JSON_PresentGet(int giftNumber) {
    // The number is stored only when Send returns true; otherwise a tap that sent nothing would
    // change which claim Apply believes it is answering.
    if (Send(m_pGift, kClaimPath, ZRFormBody().add("fm_pres_sq", giftNumber)))
        m_nRequestGift = giftNumber;
}

int listGift::FindGift(int giftNumber) const {
    for (size_t i = 0; i < RowCount(); ++i) {
        if (RowAt(i)->pres_sq == giftNumber)
            return static_cast<int>(i);
    }
    return -1;
}

void listGift::LowerCounter() {
    int& counter = GiftCounter();
    if (counter > 0)
        --counter;
}

void listGift::RemoveLastOfKind(int kind) {
    // The test comes before the decrement, so three rows are visited as 2, 1, 0 and an empty list
    // not at all. A condition of i >= 0 would always hold for a size_t.
    for (size_t i = RowCount(); i-- > 0;) {
        if (RowAt(i)->kind == kind) {
            RemoveRow(i, false);
            LowerCounter();
            return;
        }
    }
}

listGift::EELEMENT listGift::ApplyElement(const ZRReply& element, bool single, size_t count, int& type) {
    // Cleared first, so that Apply logs 0 when the element is missing or has no readable type.
    type = 0;
    if (!element || !element.Read("type", type))
        return EELEMENT_UNKNOWN;
    ZRGameData* data = ZRGameData::GetInst();
    // A lone delivery gets its box (and a single claim's ticket its reveal).
    const bool box = count == 1;
    switch (type) {
    case EGIFT_BONUS_GOLD: {
        const int amount = Amount(element, "add_bonus_gold");
        Add(data->mem_bonus_gold, amount);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateGold();
        if (box)
            m_Shown.push_back(Box(EGIFT_BONUS_GOLD, amount));
        return EELEMENT_RECEIVED;
    }
    case EGIFT_SILVER: {
        const int amount = Amount(element, "add_silver");
        Add(data->mem_silv, amount);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateSilver();
        if (box)
            m_Shown.push_back(Box(EGIFT_SILVER, amount));
        return EELEMENT_RECEIVED;
    }
    case EGIFT_TICKET_COUNT:
    case EGIFT_POINT:
    case EGIFT_SEAL: {
        // The key and the field below are chosen by the same tests in the same order; if one is
        // changed without the other, an amount lands in the wrong counter.
        const char* key = type == EGIFT_TICKET_COUNT ? "add_gt_cnt"
                          : type == EGIFT_POINT      ? "add_point"
                                                     : "add_seal";
        int& field = type == EGIFT_TICKET_COUNT ? data->mem_gt_cnt
                     : type == EGIFT_POINT      ? data->mem_honor_cnt
                                                : data->mem_seal_cnt;
        const int amount = Amount(element, key);
        Add(field, amount);
        if (box)
            m_Shown.push_back(Box(static_cast<EGIFT_KIND>(type), amount));
        return EELEMENT_RECEIVED;
    }
    case EGIFT_CARD: {
        // A refused card changes nothing in the player's data. Apply notes the limit and skips the
        // removal, so the gift's row and the counter stay as they are.
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        // A null here means the card data was missing, had no number or was owned already. The
        // element still counts as received, so its gift leaves the list without a box.
        if (ZRCardData* card = AddCard(element, false)) {
            m_strGeneralName = T(card->card_nm_sq);
            if (box)
                m_Shown.push_back(Box(EGIFT_CARD, 1));
        }
        return EELEMENT_RECEIVED;
    }
    case EGIFT_POTION:
        // Its box whatever the count.
        m_Shown.push_back(Box(EGIFT_POTION, Amount(element, "add_portion")));
        return EELEMENT_RECEIVED;
    case EGIFT_TICKET: {
        // A receive-all reply counts a ticket as received and reads no more of it.
        if (!single)
            return EELEMENT_RECEIVED;
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        const int label = Amount(element, "ticket_nm_sq");
        const bool reveal = box && single;
        // A ticket yields either a card or a treasure; "treasure_data" is read only when there is
        // no "card_data".
        if (element.Object("card_data")) {
            ZRCardData* card = AddCard(element, true);
            if (card && reveal)
                m_Shown.push_back(Reveal(card->card_img, label, card->card_nm_sq, card->card_rarity));
            return EELEMENT_RECEIVED;
        }
        const ZRReply treasure = element.Object("treasure_data");
        if (AddTreasure(treasure) && reveal)
            m_Shown.push_back(Reveal(treasure.Text("trea_img"), label, treasure.Int("trea_nm_sq"),
                                     treasure.Int("trea_rarity")));
        return EELEMENT_RECEIVED;
    }
    case EGIFT_TREASURE:
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        // Nothing is queued for Show, so a treasure given directly arrives without a box, unlike
        // one from a single ticket.
        AddTreasure(element.Object("treasure_data"));
        return EELEMENT_RECEIVED;
    default:
        return EELEMENT_UNKNOWN;
    }
}

ZRCardData* listGift::AddCard(const ZRReply& element, bool isNew) {
    const ZRReply json = element.Object("card_data");
    if (!json) {
        gx::log("listGift: a general delivered without \"card_data\"");
        return nullptr;
    }
    ZRGameData* data = ZRGameData::GetInst();
    auto* card = new ZRCardData();
    card->SetDataByJSON(json.Json());
    // The same card twice (a reply seen again) is kept once.
    if (card->mc_sq <= 0 || data->GetCardDataByMcSq(card->mc_sq)) {
        gx::log("listGift: general %d not added (no number, or owned already)", card->mc_sq);
        card->release();
        return nullptr;
    }
    card->is_new = isNew;
    data->m_pCardList->pushBack(card);
    // Gives up the reference from new and leaves the card to the list, whose own reference keeps
    // the returned pointer valid.
    card->release();
    return card;
}

bool listGift::AddTreasure(const ZRReply& treasure) {
    int number = 0;
    if (!treasure.Read("trea_sq", number) || number <= 0) {
        gx::log("listGift: a treasure delivered without a usable \"trea_sq\"");
        return false;
    }
    ZRGameData::GetInst()->AddTreasureData(number, 1);
    return true;
}

bool listGift::Apply(const ZRReply& reply) {
    // Both carry results from here to Show; what an earlier reply left in them must not be shown
    // again.
    m_Shown.clear();
    m_bLimit = false;
    if (!reply.HasList("dispatch_result")) {
        gx::log("listGift: claim reply without \"dispatch_result\"");
        return false;
    }
    const ZRReply::Rows all = reply.List("dispatch_result");
    // A count past the array would walk elements that are not there.
    const ZRReply::Rows elements =
        all.First(reply.Clamped("dispatch_result_count", 0, LLONG_MAX, static_cast<long long>(all.Count())));
    const size_t count = elements.Count();
    const bool single = m_nRequestGift != kReceiveAll;
    bool received = false;
    // Runs from the last element to the first, so the entries in m_Shown are queued in that order
    // too.
    for (size_t i = count; i-- > 0;) {
        int type = 0;
        const EELEMENT outcome = ApplyElement(elements.At(i), single, count, type);
        // What was booked so far stays booked, and the row removal below still runs for it; the
        // elements earlier in the array are not applied.
        if (outcome == EELEMENT_UNKNOWN) {
            gx::log("listGift: delivery of unknown type %d, the rest of the reply is not read", type);
            break;
        }
        if (outcome == EELEMENT_LIMIT) {
            m_bLimit = true;
            continue;
        }
        if (!single) {
            // Elements are matched to rows by kind, not by gift number: two silver elements take
            // out the last two silver rows and lower the counter by two.
            RemoveLastOfKind(type);
        } else {
            received = true;
            LowerCounter(); // each element received, as the server counts them
        }
    }
    if (single) {
        // A general refused for the limit stays until it can be received.
        if (received) {
            // The tapped row is used only if it still holds the claimed number. Otherwise FindGift
            // searches the list, and its -1 for a gift no longer there removes nothing.
            ST_Gift* tapped = m_nTappedRow < 0 ? nullptr : RowAt(static_cast<size_t>(m_nTappedRow));
            const int row =
                tapped && tapped->pres_sq == m_nRequestGift ? m_nTappedRow : FindGift(m_nRequestGift);
            if (row >= 0)
                RemoveAtIndex(static_cast<unsigned>(row));
        }
    } else {
        // The rows went one by one in RemoveLastOfKind; the table is brought up to date once for
        // all of them.
        UpdateTableView();
    }
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    return true;
}

void listGift::Show(const ZRReply&) {
    for (const SShown& shown : m_Shown) {
        if (!shown.reveal) {
            OpenGetMsgBox(shown.kind, shown.amount);
            continue;
        }
        if (layerGiftAnimation* overlay = layerGiftAnimation::sharedlayerGiftAni())
            overlay->init(shown.picture, std::to_string(shown.label), shown.name, shown.rarity);
    }
    m_Shown.clear();
    // One flag covers the whole reply, so several refused elements still give a single limit box,
    // after the entries for what was received.
    if (m_nRequestGift == kReceiveAll && m_bLimit)
        OpenGeneralMaxMsgBox();
    if (m_pGift)
        m_pGift->UpdateGiftCNT();
}

// --- boxes ------------------------------------------------------------------

void listGift::OpenGetMsgBox(EGIFT_KIND kind, int amount) {
    std::string name;
    switch (kind) {
    case EGIFT_BONUS_GOLD:
        name = T(10);
        break;
    case EGIFT_SILVER:
        name = T(11);
        break;
    case EGIFT_TICKET_COUNT:
        name = T(32);
        break;
    case EGIFT_POINT:
        name = T(37);
        break;
    case EGIFT_SEAL:
        name = T(31);
        break;
    case EGIFT_CARD:
        name = m_strGeneralName;
        amount = 1;
        break;
    case EGIFT_POTION:
        // A potion's amount selects its name: 3 reads text 4513. The range test keeps the sum
        // inside an int and leaves the name empty otherwise; the amount put in the text is then 1.
        name = amount >= 0 && amount <= INT_MAX - kPotionNames ? T(kPotionNames + amount) : "";
        amount = 1;
        break;
    default:
        return;
    }
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    const int format = m_nRequestGift != kReceiveAll ? kSingleText : kAllText;
    box->Init(ELAYER_MSG_BOX_TYPE_OK, T(kBoxTitle).c_str(),
              ZRUTIL::FillText(T(format), {name, amount}).c_str(), T(kBoxButton).c_str(), nullptr);
}

void listGift::OpenGeneralMaxMsgBox() {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    const std::string text = ZRUI::DisplayTextLF(kLimitText);
    // From level 20 on the box has a single button and no handler; below that, a second button
    // offers the way to BtnGoUpgrade.
    if (ZRGameData::GetInst()->comm_lvl >= kCommanderMax) {
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(kBoxTitle).c_str(), text.c_str(), T(kBoxButton).c_str(), nullptr);
        return;
    }
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(kBoxTitle).c_str(), text.c_str(), T(kLimitNote).c_str(),
              T(kBoxButton).c_str(), T(kUpgradeText).c_str());
    // The null leaves the first button without a handler here. The box now refers to this list,
    // which is why Detach calls ForgetTarget.
    box->SetEvent(this, gx::ControlEvent::TouchDown, nullptr, GX_CONTROL(listGift::BtnGoUpgrade));
}

void listGift::BtnGoUpgrade(gx::Ref*, unsigned) {
    if (m_pGift)
        m_pGift->OpenCommander();
}
