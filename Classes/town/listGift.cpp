#include "town/listGift.h"

#include "AppGlobals.h"
#include "ZRTextFill.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "shop/layerGiftAnimation.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerETC_Gift.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cjson/cJSON.h>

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
constexpr int kPotionNames = 4510;
constexpr int kCommanderMax = 20;

// An amount the server delivers: held inside 0..INT_MAX, 0 when absent.
int Amount(const cJSON* element, const char* key) {
    long value = 0;
    if (!ZRJsonField::Long(element, key, value)) {
        gx::log("listGift: element without \"%s\", nothing of it added", key);
        return 0;
    }
    if (value < 0 || value > INT_MAX) {
        gx::log("listGift: \"%s\" of %ld held in range", key, value);
        return value < 0 ? 0 : INT_MAX;
    }
    return static_cast<int>(value);
}

// A field of the player record plus a delivery, without passing INT_MAX.
void Add(int& field, int amount) {
    const long long sum = static_cast<long long>(field) + amount;
    field = sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
}

bool Succeeded(const cJSON* element) {
    std::string yn;
    return ZRJsonField::String(element, "success_yn", yn) && yn == "Y";
}

int& GiftCounter() {
    return ZRGameData::GetInst()->m_nBadge[ZRETCTableViewCell::kGiftCounter];
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

} // namespace

listGift::listGift(layerETC_Gift* screen) : m_pGift(screen) {}

listGift::~listGift() {
    Forget();
}

void listGift::Detach() {
    Forget();
    // The server has delivered a claim that is out: its reply still goes
    // into the game data.
    if (m_bClaiming && !m_bKeptAlive) {
        m_bKeptAlive = true;
        retain();
    }
}

void listGift::Forget() {
    // The limit box may outlive the list.
    if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
        if (gx::ControlButton* button = box->GetButton2())
            button->removeHandler(this, nullptr, gx::ControlEvent::All);
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView = nullptr;
    }
    m_pGift = nullptr;
}

// --- the table --------------------------------------------------------------

void listGift::CreateTableView(layerETC_Gift* parent, int x, int y, const gx::Size& viewSize,
                               const gx::Size& cellSize) {
    if (!parent || m_pTableView)
        return;
    m_CellSize = gx::Size(viewSize.width, cellSize.height);
    m_pTableView = GdTableView::create(this, viewSize, true, gx::VerticalFillOrder::TopDown);
    if (!m_pTableView)
        return;
    m_pTableView->setDelegate(this);
    const gx::Size area = parent->getContentSize();
    const gx::Point corner(area.width / 2 + static_cast<float>(x) - viewSize.width / 2,
                           area.height / 2 + static_cast<float>(y) - viewSize.height / 2);
    m_pTableView->setPosition(corner);
    parent->addChild(m_pTableView);
    m_pTableView->InitScrollbar(parent, corner + gx::Point(viewSize.width + 10, viewSize.height),
                                viewSize.height, m_pTableView->getContainerSize().height, viewSize.height);
}

void listGift::AddGift(ST_Gift* gift, bool reload) {
    if (!gift)
        return;
    m_pGiftArray.pushBack(gift);
    if (reload)
        UpdateTableView();
}

void listGift::RemoveAtIndex(unsigned index) {
    if (index >= m_pGiftArray.size())
        return;
    m_pGiftArray.erase(index);
    UpdateTableView();
}

void listGift::UpdateTableView() {
    if (!m_pTableView)
        return;
    m_pTableView->reloadData();
    m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
}

void listGift::setVisible(bool visible) {
    if (!m_pTableView)
        return;
    for (gx::TableViewCell* cell : m_pTableView->getCellsInUse()) {
        if (auto* row = dynamic_cast<ZRGiftTableViewCell*>(cell))
            if (row->GetReceiveButton())
                row->GetReceiveButton()->setVisible(visible);
    }
    m_pTableView->setVisible(visible);
}

ST_Gift* listGift::GetGift(size_t index) const {
    return m_pGiftArray.at(index);
}

size_t listGift::cellCount(gx::TableView*) {
    return m_pGiftArray.size();
}

gx::Size listGift::cellSizeAt(gx::TableView*, size_t) {
    return m_CellSize;
}

gx::TableViewCell* listGift::cellAt(gx::TableView* table, size_t idx) {
    ST_Gift* gift = m_pGiftArray.at(idx);
    const auto row = static_cast<unsigned>(idx);
    if (auto* cell = dynamic_cast<ZRGiftTableViewCell*>(table->dequeueCell())) {
        cell->SetData(row, gift);
        if (cell->GetReceiveButton())
            cell->GetReceiveButton()->setVisible(m_pTableView ? m_pTableView->isVisible() : true);
        return cell;
    }
    auto* cell = new ZRGiftTableViewCell(row, m_CellSize, gift);
    cell->autorelease();
    if (gx::ControlButton* receive = cell->GetReceiveButton())
        receive->addHandler(this, GX_CONTROL(listGift::BtnTouchInsideUp), gx::ControlEvent::TouchDown);
    return cell;
}

void listGift::cellTouched(gx::TableView*, gx::TableViewCell*) {}

// --- claims -----------------------------------------------------------------

void listGift::BtnTouchInsideUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !button->getUserData())
        return;
    const int row = *static_cast<const int*>(button->getUserData());
    ST_Gift* gift = m_pGiftArray.at(static_cast<size_t>(row < 0 ? m_pGiftArray.size() : row));
    if (!gift)
        return;
    m_nTappedRow = row;
    ZRGameData* data = ZRGameData::GetInst();
    if (gift->kind == EGIFT_CARD &&
        static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt) {
        OpenGeneralMaxMsgBox();
        return;
    }
    JSON_PresentGet(gift->pres_sq);
}

void listGift::JSON_PresentGet(int giftNumber) {
    ZRGameData* data = ZRGameData::GetInst();
    ZRFormBody body;
    body.add("fm_pres_sq", giftNumber);
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(listGift::finish_JSON_PresentGet),
                                        g_strDomain + kClaimPath, body.c_str()) == -1) {
        data->RequestRetryMsg();
        return;
    }
    m_nRequestGift = giftNumber;
    m_bClaiming = true;
    m_bOwnsWaiting = true;
    data->CreateWatingLayer(nullptr);
}

int listGift::FindGift(int giftNumber) const {
    for (size_t i = 0; i < m_pGiftArray.size(); ++i) {
        if (m_pGiftArray[i]->pres_sq == giftNumber)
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
    for (size_t i = m_pGiftArray.size(); i-- > 0;) {
        if (m_pGiftArray[i]->kind == kind) {
            m_pGiftArray.erase(i);
            LowerCounter();
            return;
        }
    }
}

listGift::EELEMENT listGift::ApplyElement(const cJSON* element, bool single, int count, int& type) {
    type = 0;
    if (!cJSON_IsObject(element) || !ZRJsonField::Int(element, "type", type))
        return EELEMENT_UNKNOWN;
    ZRGameData* data = ZRGameData::GetInst();
    // Boxes and the reveal belong to a screen that still shows.
    const bool shown = m_pGift != nullptr;
    const bool box = shown && count == 1;
    switch (type) {
    case EGIFT_BONUS_GOLD: {
        const int amount = Amount(element, "add_bonus_gold");
        Add(data->mem_bonus_gold, amount);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateGold();
        if (box)
            OpenGetMsgBox(EGIFT_BONUS_GOLD, amount);
        return EELEMENT_RECEIVED;
    }
    case EGIFT_SILVER: {
        const int amount = Amount(element, "add_silver");
        Add(data->mem_silv, amount);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateSilver();
        if (box)
            OpenGetMsgBox(EGIFT_SILVER, amount);
        return EELEMENT_RECEIVED;
    }
    case EGIFT_TICKET_COUNT:
    case EGIFT_POINT:
    case EGIFT_SEAL: {
        const char* key = type == EGIFT_TICKET_COUNT ? "add_gt_cnt"
                          : type == EGIFT_POINT      ? "add_point"
                                                     : "add_seal";
        int& field = type == EGIFT_TICKET_COUNT ? data->mem_gt_cnt
                     : type == EGIFT_POINT      ? data->mem_honor_cnt
                                                : data->mem_seal_cnt;
        const int amount = Amount(element, key);
        Add(field, amount);
        if (box)
            OpenGetMsgBox(static_cast<EGIFT_KIND>(type), amount);
        return EELEMENT_RECEIVED;
    }
    case EGIFT_CARD: {
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        if (ZRCardData* card = AddCard(element, false)) {
            m_strGeneralName = T(card->card_nm_sq);
            if (box)
                OpenGetMsgBox(EGIFT_CARD, 1);
        }
        return EELEMENT_RECEIVED;
    }
    case EGIFT_POTION: {
        const int potion = Amount(element, "add_portion");
        if (shown)
            OpenGetMsgBox(EGIFT_POTION, potion);
        return EELEMENT_RECEIVED;
    }
    case EGIFT_TICKET: {
        // A receive-all reply counts a ticket as received and reads no more of it.
        if (!single)
            return EELEMENT_RECEIVED;
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        const int label = Amount(element, "ticket_nm_sq");
        const bool reveal = box && single;
        if (cJSON_IsObject(cJSON_GetObjectItemCaseSensitive(element, "card_data"))) {
            ZRCardData* card = AddCard(element, true);
            if (card && reveal)
                if (layerGiftAnimation* overlay = layerGiftAnimation::sharedlayerGiftAni())
                    overlay->init(card->card_img, std::to_string(label), card->card_nm_sq, card->card_rarity);
            return EELEMENT_RECEIVED;
        }
        const cJSON* treasure = cJSON_GetObjectItemCaseSensitive(element, "treasure_data");
        if (AddTreasure(treasure) && reveal) {
            std::string picture;
            ZRJsonField::String(treasure, "trea_img", picture);
            int name = 0;
            int rarity = 0;
            ZRJsonField::Int(treasure, "trea_nm_sq", name);
            ZRJsonField::Int(treasure, "trea_rarity", rarity);
            if (layerGiftAnimation* overlay = layerGiftAnimation::sharedlayerGiftAni())
                overlay->init(picture, std::to_string(label), name, rarity);
        }
        return EELEMENT_RECEIVED;
    }
    case EGIFT_TREASURE:
        if (!Succeeded(element))
            return EELEMENT_LIMIT;
        AddTreasure(cJSON_GetObjectItemCaseSensitive(element, "treasure_data"));
        return EELEMENT_RECEIVED;
    default:
        return EELEMENT_UNKNOWN;
    }
}

ZRCardData* listGift::AddCard(const cJSON* element, bool isNew) {
    const cJSON* json = cJSON_GetObjectItemCaseSensitive(element, "card_data");
    if (!cJSON_IsObject(json)) {
        gx::log("listGift: a general delivered without \"card_data\"");
        return nullptr;
    }
    ZRGameData* data = ZRGameData::GetInst();
    auto* card = new ZRCardData();
    card->SetDataByJSON(json);
    // The same card twice (a reply seen again) is kept once.
    if (card->mc_sq <= 0 || data->GetCardDataByMcSq(card->mc_sq)) {
        gx::log("listGift: general %d not added (no number, or owned already)", card->mc_sq);
        card->release();
        return nullptr;
    }
    card->is_new = isNew;
    data->m_pCardList->pushBack(card);
    card->release();
    return card;
}

bool listGift::AddTreasure(const cJSON* treasure) {
    int number = 0;
    if (!cJSON_IsObject(treasure) || !ZRJsonField::Int(treasure, "trea_sq", number) || number <= 0) {
        gx::log("listGift: a treasure delivered without a usable \"trea_sq\"");
        return false;
    }
    ZRGameData::GetInst()->AddTreasureData(number, 1);
    return true;
}

void listGift::finish_JSON_PresentGet(gx::Ref* sender) {
    m_bClaiming = false;
    ZRGameData* data = ZRGameData::GetInst();
    if (m_bOwnsWaiting)
        data->RemoveWatingLayer();
    m_bOwnsWaiting = false;
    // The request holds the list too, so this goes at the end of the frame.
    if (m_bKeptAlive) {
        m_bKeptAlive = false;
        autorelease();
    }
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON) {
        gx::log("listGift: no reply to the claim of %d", m_nRequestGift);
        if (m_pGift)
            data->RequestErrorRetryMsg();
        return;
    }
    const cJSON* reply = request->m_pJSON;
    int result = 0;
    const cJSON* elements = cJSON_GetObjectItemCaseSensitive(reply, "dispatch_result");
    if (!ZRJsonField::Int(reply, "result", result) || (result >= 1 && !cJSON_IsArray(elements))) {
        gx::log("listGift: claim reply without \"result\" or \"dispatch_result\"");
        if (m_pGift)
            data->RequestErrorRetryMsg();
        return;
    }
    if (result < 1) {
        if (m_pGift)
            data->RequestErrorData(result);
        return;
    }
    const int size = cJSON_GetArraySize(elements);
    long declared = size;
    ZRJsonField::Long(reply, "dispatch_result_count", declared);
    // A count past the array would walk elements that are not there.
    const int count = declared < 0 ? 0 : declared > size ? size : static_cast<int>(declared);

    const bool single = m_nRequestGift != kReceiveAll;
    bool received = false;
    bool limit = false;
    for (int i = count - 1; i >= 0; --i) {
        int type = 0;
        const EELEMENT outcome = ApplyElement(cJSON_GetArrayItem(elements, i), single, count, type);
        if (outcome == EELEMENT_UNKNOWN) {
            gx::log("listGift: delivery of unknown type %d, the rest of the reply is not read", type);
            break;
        }
        if (outcome == EELEMENT_LIMIT) {
            limit = true;
            continue;
        }
        if (!single) {
            RemoveLastOfKind(type);
        } else {
            received = true;
            LowerCounter(); // each element received, as the server counts them
        }
    }
    if (single) {
        // A general refused for the limit stays until it can be received.
        if (received) {
            ST_Gift* tapped =
                m_pGiftArray.at(static_cast<size_t>(m_nTappedRow < 0 ? m_pGiftArray.size() : m_nTappedRow));
            const int row =
                tapped && tapped->pres_sq == m_nRequestGift ? m_nTappedRow : FindGift(m_nRequestGift);
            if (row >= 0)
                RemoveAtIndex(static_cast<unsigned>(row));
        }
    } else {
        UpdateTableView();
        if (limit && m_pGift)
            OpenGeneralMaxMsgBox();
    }
    if (m_pGift)
        m_pGift->UpdateGiftCNT();
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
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
    if (ZRGameData::GetInst()->comm_lvl >= kCommanderMax) {
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(kBoxTitle).c_str(), text.c_str(), T(kBoxButton).c_str(), nullptr);
        return;
    }
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(kBoxTitle).c_str(), text.c_str(), T(kLimitNote).c_str(),
              T(kBoxButton).c_str(), T(kUpgradeText).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, nullptr, GX_CONTROL(listGift::BtnGoUpgrade));
}

void listGift::BtnGoUpgrade(gx::Ref*, unsigned) {
    if (m_pGift)
        m_pGift->OpenCommander();
}
