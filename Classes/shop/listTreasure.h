#pragma once
// The treasure picker's table: the owned treasures (kind 1: each dimmed
// unless usable for the selected general) or materials (kind 2), five to a
// row in ZRTreasureTableViewCell rows (OwnedThingsTable). Ownership as
// there. Main thread only.

#include "shop/OwnedThingsTable.h"
#include "ui/ZRTreasureTableViewCell.h"

class listTreasure : public OwnedThingsTable<ZRTreasureTableViewCell, EEQUIPMENT_KIND> {
public:
    using OwnedThingsTable::OwnedThingsTable;

    // The table of viewSize centred (x, y) from the window centre, its
    // scrollbar 9 points right of its top-right corner; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize, EEQUIPMENT_KIND kind) {
        Create(parent, x, y, viewSize, cellSize, kind, kind == EEQUIPMENT_MATERIAL, 9);
    }
};
