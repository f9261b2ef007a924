/*
 * Holds the recipes of the treasure-making screen as table rows and acts on their make buttons.
 * ReadRows appends the recipes of a server reply without redrawing; ChangeSort puts the rows in
 * order and reloads the table once, so it should follow. CellReady binds a cell's button to
 * BtnTouchInsideUp, which finds the recipe behind the tap, stores its number in the game data and
 * has the screen open one of two layers, chosen by the sign of the recipe's count.
 */
#include "shop/listMakeTreasure.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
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
#include <string>
#include <tuple>
#include <vector>

namespace {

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
        // A count of 0 still belongs to the first group; only a negative one goes to the second.
        // Both run from the lowest grade up, unlike the orders below.
        return {recipe.trea_cnt >= 0 ? 0 : 1, grade};
    case ESORT_TREASURE_RARITY:
        // Negated to put the highest first: grades 5 and 3 become -5 and -3, and -5 sorts before
        // -3.
        return {0, -grade};
    case ESORT_TREASURE_WEAPON:
        // Weapons by falling limit; all other rows share the key {1, 0} and so follow in their
        // present order.
        return row.trea_kind == "IAWEA" ? SortKey{0, -row.trea_limit} : SortKey{1, 0};
    case ESORT_TREASURE_BOOK:
        return row.trea_kind == "IABOK" ? SortKey{0, -row.trea_limit} : SortKey{1, 0};
    case ESORT_TREASURE_HORSE:
        return row.trea_kind == "IAHOS" ? SortKey{0, -grade} : SortKey{1, 0};
    default:
        // Matches the code anywhere within the kind, where the cases above need the whole kind to
        // be equal.
        return row.trea_kind.find("IAAK") != std::string::npos ? SortKey{0, -grade} : SortKey{1, 0};
    }
}

} // namespace

void listMakeTreasure::CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize,
                                       const gx::Size& cellSize) {
    // The frame sits at the window centre; the table's offset is from there.
    const gx::Size window = RVP::GetRatioWinSize();
    // Turns window coordinates into an offset from the centre: in a window 640 wide, x 320 becomes
    // 0.
    CreateTable(parent, gx::Point(x - window.width / 2, y - window.height / 2), viewSize, cellSize.height, 6);
}

// Adds to the rows already held and returns how many recipes it added; an entry without pieces is
// skipped and not counted.
int listMakeTreasure::ReadRows(const ZRReply& reply) {
    int listed = 0;
    for (const ZRReply entry : reply.List("trea_count", "trea_data")) {
        const int sq = entry.Int("trea_sq");
        const ZRReply::Rows pieces = entry.List("piece_data");
        if (pieces.Empty())
            continue;
        if (pieces.Count() > ST_Treasure::kMaterialSlots)
            gx::log("listMakeTreasure: treasure %d has %zu pieces; six are shown", sq, pieces.Count());
        auto* recipe = new ST_Treasure(sq, entry.Int("trea_cnt"), entry.Yes("new_yn"));
        // Fewer than six leave the other slots empty (item 0); a piece that is
        // no record fills its slot with nothing.
        const ZRReply::Rows shown = pieces.First(ST_Treasure::kMaterialSlots);
        for (size_t slot = 0; slot < shown.Count(); ++slot) {
            const ZRReply piece = shown.At(slot);
            recipe->AddMaterial(static_cast<int>(slot), piece.Int("item_sq"), piece.Int("item_cnt"),
                                piece.Yes("new_yn"));
        }
        AddRow(recipe, false);
        ++listed;
    }
    return listed;
}

// A kind out of range leaves the order alone but still reloads the table.
void listMakeTreasure::ChangeSort(int kind) {
    if (kind >= 0 && kind < ESORT_TREASURE_KIND_COUNT) {
        std::vector<std::pair<SortKey, ST_Treasure*>> keyed;
        keyed.reserve(RowCount());
        // Each key is worked out once per row, since KeyOf looks the treasure up in the database;
        // doing it in the comparison would repeat the lookup many times.
        for (ST_Treasure* recipe : Rows())
            keyed.emplace_back(KeyOf(*recipe, kind), recipe);
        // Compares the keys alone: the pair's own order would settle ties by pointer and lose the
        // order the stable sort keeps.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Holds the records while the rows are emptied, so that removing a row cannot free a
        // recipe that is about to be added again.
        gx::RefVector<ST_Treasure> sorted;
        for (auto& [key, recipe] : keyed)
            sorted.pushBack(recipe);
        // The rows in their new order, the table reloaded once below.
        while (RowCount() > 0)
            RemoveRow(RowCount() - 1, false);
        for (ST_Treasure* recipe : sorted)
            AddRow(recipe, false);
    }
    UpdateTableView();
}

void listMakeTreasure::setVisible(bool visible) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    table->setVisible(visible);
    // The make buttons of the cells now in the table are switched too, so that a hidden table's
    // buttons do not react.
    for (gx::Node* child : table->getContainer()->getChildren())
        if (auto* cell = dynamic_cast<ZRMakeTreasureTableViewCell*>(child); cell && cell->GetMakeButton())
            cell->GetMakeButton()->setEnabled(visible);
}

void listMakeTreasure::SetTouchEnabled(bool enabled) {
    // Sets only the table's own flag; the make buttons keep their state.
    if (GdTableView* table = GetTableView())
        table->m_bTouchEnabled = enabled;
}

void listMakeTreasure::CellReady(ZRMakeTreasureTableViewCell* cell, bool made) {
    // Bound only when the cell is made. A reused cell keeps its handler, which still fits because
    // the recipe is looked up at the tap.
    if (made && cell->GetMakeButton())
        cell->GetMakeButton()->addHandler(this, GX_CONTROL(listMakeTreasure::BtnTouchInsideUp),
                                          gx::ControlEvent::TapWithoutDrag);
}

void listMakeTreasure::BtnTouchInsideUp(gx::Ref* sender, unsigned) {
    ST_Treasure* recipe = RecordOf(sender);
    if (!recipe || !m_pScreen)
        return;
    // The tour points at treasure 1 at one step; nothing else acts meanwhile.
    if (MakeTreasureTour::Running()) {
        // The tour needs both the right treasure and the right step, while the tutorial below
        // checks only the treasure.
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
    SoundEffect::Player().PlaySE(0, false);
    // Set before either layer opens, so the number is already in place for it.
    ZRGameData::GetInst()->m_nMakeTreasureSq = recipe->trea_sq;
    gx::RefGuard keep(m_pScreen);
    // The same test as in the owned order: 0 or more opens the making layer, a negative count the
    // piece layer.
    if (recipe->trea_cnt >= 0)
        m_pScreen->OpenLayerMakeTreasure();
    else
        m_pScreen->OpenLayerMakeTreasurePiece();
}
