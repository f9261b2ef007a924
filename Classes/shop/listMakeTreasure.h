#pragma once
// The treasure recipes of the manufacture list: the rows (ST_Treasure, kept),
// the vertical table view of ZRMakeTreasureTableViewCell rows with its
// scrollbar, the sort orders and the row buttons.
//
// Ownership: the list screen owns the list (one reference); the table view
// sits in the parent given to CreateTableView and the list retains it and
// its rows (ZRRowList), taking the table out when it goes. The list is the
// table's data source and delegate. The screen is not retained: it calls
// Detach before it goes. Main thread only.

#include "data/ST_Treasure.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class ZRReply;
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

class listMakeTreasure : public gx::Ref, public ZRRowList<ST_Treasure, ZRMakeTreasureTableViewCell> {
public:
    explicit listMakeTreasure(layerMakeTreasureList* screen) : m_pScreen(screen) {}

    // The table view centred (x, y) from the parent's centre (the screen's
    // frame, at the window centre) with cells of cellSize, its scrollbar 6
    // points right of it; once.
    void CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize, const gx::Size& cellSize);
    // The rows of a recipe reply ("trea_count" entries of "trea_data"); rows
    // without pieces are left out. The rows listed.
    int ReadRows(const ZRReply& reply);
    void AddTreasure(ST_Treasure* recipe) { AddRow(recipe, false); }
    void RemoveAll() { RemoveAllRows(); }
    // Sorts by the kind (the reply's order within equals); a kind outside
    // 0..5 only redraws.
    void ChangeSort(int kind);
    void UpdateTableView() { ReloadRows(); }
    // The table and the row buttons of the cells in use.
    void setVisible(bool visible);
    // Whether the table takes touches.
    void SetTouchEnabled(bool enabled);

    // A row's button.
    void BtnTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    void Detach() { m_pScreen = nullptr; }

    size_t GetCount() const { return RowCount(); }
    ST_Treasure* GetRow(size_t index) const { return RowAt(index); }

protected:
    // A new cell's button: a tap without a drag, so that scrolling presses nothing.
    void CellReady(ZRMakeTreasureTableViewCell* cell, bool made) override;

private:
    layerMakeTreasureList* m_pScreen;
};
