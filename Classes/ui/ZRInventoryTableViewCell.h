#pragma once
// A row of the inventory: five owned treasures (kind 0) or materials (kind
// 1), items 5 x row .. 5 x row + 4 of the game data's treasure or material
// list, each with its picture, count and name, and a separator under the
// row. Slots past the end of the list are hidden; a cell of another kind has
// no slots. Built by the inventory list when its table view has no cell to
// reuse, refilled by SetData; the table view owns it. Main thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class ZRInventoryTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kSlots = 5;

    // Not autoreleased: the list hands the cell to the pool.
    ZRInventoryTableViewCell(unsigned row, const gx::Size& size, EINVENTORY_KIND kind);

    void SetData(unsigned row);
    // Slot 0..4 is shown at full opacity.
    bool IsEnable(int slot) const;

    EINVENTORY_KIND m_eKind;
    gx::Node* m_pSlot[kSlots] = {};
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Label* m_pName[kSlots] = {};
    gx::Label* m_pCount[kSlots] = {};
};
