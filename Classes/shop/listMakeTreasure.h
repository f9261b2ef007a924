#pragma once
// The treasure recipes of the manufacture list: the rows (ST_Treasure, kept),
// the vertical table view of ZRMakeTreasureTableViewCell rows with its
// scrollbar, the sort orders and the row buttons.
//
// Ownership: the list screen owns the list (one reference) and holds the
// table view as a child; the list keeps its rows and is the table's data
// source and delegate. The screen is not retained: it calls Detach before it
// goes. Main thread only.

#include "data/ST_Treasure.h"

#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

struct cJSON;
namespace gx {
class Node;
}
class GdTableView;
class layerMakeTreasureList;

// The orders of the recipe list's sort popup.
enum ESORT_TREASURE_KIND : int {
    ESORT_TREASURE_OWNED = 0,     // makeable first, then by grade, lowest first
    ESORT_TREASURE_RARITY = 1,    // by grade, highest first
    ESORT_TREASURE_WEAPON = 2,    // "IAWEA" first, by the stat ceiling, highest first
    ESORT_TREASURE_BOOK = 3,      // "IABOK" first, by the stat ceiling, highest first
    ESORT_TREASURE_HORSE = 4,     // "IAHOS" first, by grade, highest first
    ESORT_TREASURE_AWAKENING = 5, // "IAAK.." first, by grade, highest first
    ESORT_TREASURE_KIND_COUNT = 6,
};

class listMakeTreasure : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    explicit listMakeTreasure(layerMakeTreasureList* screen);
    ~listMakeTreasure() override;

    // The table view centred (x, y) from the parent's centre with cells of
    // cellSize, its scrollbar 6 points right of it; once.
    void CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize, const gx::Size& cellSize);
    // The rows of a recipe reply ("trea_count" entries of "trea_data"); rows
    // without pieces are left out. The rows listed.
    int ReadRows(const cJSON* reply);
    void AddTreasure(ST_Treasure* recipe);
    void RemoveAll();
    // Sorts by the kind (the reply's order within equals); a kind outside
    // 0..5 only redraws.
    void ChangeSort(int kind);
    void UpdateTableView();
    // The table and the row buttons of the cells in use.
    void setVisible(bool visible);
    // Whether the table takes touches.
    void SetTouchEnabled(bool enabled);

    // A row's button; its user data points at the row.
    void BtnTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    void Detach() { m_pScreen = nullptr; }

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

    size_t GetCount() const { return m_aRows.size(); }
    ST_Treasure* GetRow(size_t index) const { return index < m_aRows.size() ? m_aRows.at(index) : nullptr; }
    GdTableView* GetTableView() const { return m_pTableView; }

private:
    layerMakeTreasureList* m_pScreen;
    gx::Size m_CellSize;
    gx::RefVector<ST_Treasure> m_aRows;
    GdTableView* m_pTableView = nullptr; // child of the parent given to CreateTableView
};
