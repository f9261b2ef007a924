#pragma once
// The inventory's tables: the owned treasures (kind 0) or materials (kind
// 1), five to a row in ZRInventoryTableViewCell rows (OwnedThingsTable).
// Ownership as there. Main thread only.

#include "shop/OwnedThingsTable.h"
#include "ui/ZRInventoryTableViewCell.h"

class listInventory : public OwnedThingsTable<ZRInventoryTableViewCell, EINVENTORY_KIND> {
public:
    using OwnedThingsTable::OwnedThingsTable;

    // The table of viewSize centred (x, y) from the window centre, its
    // scrollbar 13 points right of its top-right corner; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize, EINVENTORY_KIND kind) {
        Create(parent, x, y, viewSize, cellSize, kind, kind == EINVENTORY_MATERIAL, 13);
    }
};
