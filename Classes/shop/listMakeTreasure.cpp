#include "shop/listMakeTreasure.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "data/ZRReplyList.h"
#include "data/ZRSQLite.h"
#include "shop/MakeTreasureTour.h"
#include "shop/layerMakeTreasureList.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/GdTableView.h"
#include "ui/ZRMakeTreasureTableViewCell.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

bool IsYes(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) && item->valuestring && std::string(item->valuestring) == "Y";
}

// What an order compares: the group (0 first) and a value within it (lower
// first). Rows of equal keys keep the reply's order.
struct SortKey {
    int group = 0;
    double value = 0;
    bool operator<(const SortKey& o) const { return std::tie(group, value) < std::tie(o.group, o.value); }
};

SortKey KeyOf(const ST_Treasure& recipe, int kind) {
    TREASURE_DATA row;
    // An unknown treasure sorts as grade 0 of no kind.
    if (!g_pDataDB || !g_pDataDB->GetTreasureData(recipe.trea_sq, row))
        row = TREASURE_DATA();
    const double grade = row.trea_grade;
    switch (kind) {
    case ESORT_TREASURE_OWNED:
        return {recipe.trea_cnt >= 0 ? 0 : 1, grade};
    case ESORT_TREASURE_RARITY:
        return {0, -grade};
    case ESORT_TREASURE_WEAPON:
        return row.trea_kind == "IAWEA" ? SortKey{0, -row.trea_limit} : SortKey{1, 0};
    case ESORT_TREASURE_BOOK:
        return row.trea_kind == "IABOK" ? SortKey{0, -row.trea_limit} : SortKey{1, 0};
    case ESORT_TREASURE_HORSE:
        return row.trea_kind == "IAHOS" ? SortKey{0, -grade} : SortKey{1, 0};
    default:
        return row.trea_kind.find("IAAK") != std::string::npos ? SortKey{0, -grade} : SortKey{1, 0};
    }
}

} // namespace

listMakeTreasure::listMakeTreasure(layerMakeTreasureList* screen) : m_pScreen(screen) {}

listMakeTreasure::~listMakeTreasure() {
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
}

void listMakeTreasure::CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize,
                                       const gx::Size& cellSize) {
    if (!parent || m_pTableView)
        return;
    m_CellSize = cellSize;
    m_pTableView = GdTableView::create(this, viewSize, true, gx::VerticalFillOrder::TopDown);
    if (!m_pTableView)
        return;
    m_pTableView->setDelegate(this);
    const gx::Point corner(static_cast<float>(x) - viewSize.width / 2,
                           static_cast<float>(y) - viewSize.height / 2);
    m_pTableView->setPosition(corner);
    parent->addChild(m_pTableView);
    m_pTableView->InitScrollbar(parent, corner + gx::Point(viewSize.width + 6, viewSize.height),
                                viewSize.height, m_pTableView->getContainerSize().height, viewSize.height);
}

int listMakeTreasure::ReadRows(const cJSON* reply) {
    const cJSON* entries = nullptr;
    const int count = ZRReplyList::Length(reply, "trea_count", "trea_data", &entries);
    int listed = 0;
    const cJSON* entry = entries ? entries->child : nullptr;
    for (int i = 0; i < count && entry; ++i, entry = entry->next) {
        if (!cJSON_IsObject(entry)) {
            gx::log("listMakeTreasure: recipe %d is not a record", i);
            continue;
        }
        int sq = 0;
        int cnt = 0;
        ZRJsonField::Int(entry, "trea_sq", sq);
        ZRJsonField::Int(entry, "trea_cnt", cnt);
        const cJSON* pieces = cJSON_GetObjectItemCaseSensitive(entry, "piece_data");
        const int size = cJSON_IsArray(pieces) ? cJSON_GetArraySize(pieces) : 0;
        if (size == 0)
            continue;
        if (size > ST_Treasure::kMaterialSlots)
            gx::log("listMakeTreasure: treasure %d has %d pieces; six are shown", sq, size);
        auto* recipe = new ST_Treasure(sq, cnt, IsYes(entry, "new_yn"));
        // Fewer than six leave the other slots empty (item 0).
        int slot = 0;
        for (const cJSON* piece = pieces->child; piece && slot < ST_Treasure::kMaterialSlots;
             piece = piece->next) {
            int item = 0;
            int owned = 0;
            if (cJSON_IsObject(piece)) {
                ZRJsonField::Int(piece, "item_sq", item);
                ZRJsonField::Int(piece, "item_cnt", owned);
            }
            recipe->AddMaterial(slot++, item, owned, IsYes(piece, "new_yn"));
        }
        m_aRows.pushBack(recipe);
        ++listed;
    }
    return listed;
}

void listMakeTreasure::AddTreasure(ST_Treasure* recipe) {
    if (recipe)
        m_aRows.pushBack(recipe);
}

void listMakeTreasure::RemoveAll() {
    m_aRows.clear();
}

void listMakeTreasure::ChangeSort(int kind) {
    if (kind >= 0 && kind < ESORT_TREASURE_KIND_COUNT) {
        std::vector<std::pair<SortKey, ST_Treasure*>> keyed;
        keyed.reserve(m_aRows.size());
        for (ST_Treasure* recipe : m_aRows)
            keyed.emplace_back(KeyOf(*recipe, kind), recipe);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        gx::RefVector<ST_Treasure> sorted;
        for (auto& [key, recipe] : keyed)
            sorted.pushBack(recipe);
        m_aRows = sorted;
    }
    UpdateTableView();
}

void listMakeTreasure::UpdateTableView() {
    if (!m_pTableView)
        return;
    m_pTableView->reloadData();
    m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
}

void listMakeTreasure::setVisible(bool visible) {
    if (!m_pTableView)
        return;
    m_pTableView->setVisible(visible);
    for (gx::Node* child : m_pTableView->getContainer()->getChildren())
        if (auto* cell = dynamic_cast<ZRMakeTreasureTableViewCell*>(child); cell && cell->GetMakeButton())
            cell->GetMakeButton()->setEnabled(visible);
}

void listMakeTreasure::SetTouchEnabled(bool enabled) {
    if (m_pTableView)
        m_pTableView->m_bTouchEnabled = enabled;
}

size_t listMakeTreasure::cellCount(gx::TableView*) {
    return m_aRows.size();
}

gx::Size listMakeTreasure::cellSizeAt(gx::TableView*, size_t) {
    return m_CellSize;
}

gx::TableViewCell* listMakeTreasure::cellAt(gx::TableView* table, size_t idx) {
    ST_Treasure* recipe = GetRow(idx);
    auto* cell = dynamic_cast<ZRMakeTreasureTableViewCell*>(table->dequeueCell());
    if (cell) {
        cell->SetData(static_cast<unsigned>(idx), recipe);
        return cell;
    }
    cell = new ZRMakeTreasureTableViewCell(static_cast<unsigned>(idx), m_CellSize, recipe);
    cell->autorelease();
    // A tap without a drag, so that scrolling the list presses nothing.
    if (cell->GetMakeButton())
        cell->GetMakeButton()->addHandler(this, GX_CONTROL(listMakeTreasure::BtnTouchInsideUp),
                                          gx::ControlEvent::TapWithoutDrag);
    return cell;
}

void listMakeTreasure::cellTouched(gx::TableView*, gx::TableViewCell*) {}

void listMakeTreasure::BtnTouchInsideUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    const int* row = button ? static_cast<const int*>(button->getUserData()) : nullptr;
    ST_Treasure* recipe = row && *row >= 0 ? GetRow(static_cast<size_t>(*row)) : nullptr;
    if (!recipe || !m_pScreen)
        return;
    // The tour points at treasure 1 at one step; nothing else acts meanwhile.
    if (MakeTreasureTour::Running()) {
        if (recipe->trea_sq != MakeTreasureTour::kTourTreasure ||
            MakeTreasureTour::Step() != MakeTreasureTour::kStepRecipe)
            return;
        MakeTreasureTour::NextStep();
    }
    if (g_pTutorialMgr) {
        if (recipe->trea_sq != MakeTreasureTour::kTourTreasure)
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(0, false);
    ZRGameData::GetInst()->m_nMakeTreasureSq = recipe->trea_sq;
    gx::RefGuard keep(m_pScreen);
    if (recipe->trea_cnt >= 0)
        m_pScreen->OpenLayerMakeTreasure();
    else
        m_pScreen->OpenLayerMakeTreasurePiece();
}
