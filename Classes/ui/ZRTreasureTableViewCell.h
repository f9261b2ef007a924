#pragma once
// A row of the treasure table: five owned treasures (kinds 0 and 1) or
// materials (kind 2), items 5 x row .. 5 x row + 4 of the game data's
// treasure or material list, each with its picture, count and name. In kind
// 1 (choosing a treasure for the selected general, ZRGameData::m_pSelectCard)
// a treasure the general cannot use is dimmed. Slots past the end of the
// list are hidden; a cell of another kind has no slots. Built by the
// treasure list when its table view has no cell to reuse, refilled by
// SetData; the table view owns it. Main thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/ui/TableViewCell.h"

#include <cstdint>

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

struct TREASURE_DATA;
class ZRCardData;

class ZRTreasureTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kSlots = 5;
    static constexpr uint8_t kDimmed = 100;

    // Not autoreleased: the list hands the cell to the pool.
    ZRTreasureTableViewCell(unsigned row, const gx::Size& size, EEQUIPMENT_KIND kind);

    void SetData(unsigned row);
    // Slot 0..4 is shown at full opacity.
    bool IsEnable(int slot) const;

    // Whether the general can use the treasure (kind 1's rule); a null
    // general can use none.
    static bool IsUsable(const TREASURE_DATA& treasure, const ZRCardData* general);

    EEQUIPMENT_KIND m_eKind;
    gx::Node* m_pSlot[kSlots] = {};
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Label* m_pName[kSlots] = {};
    gx::Label* m_pCount[kSlots] = {};
};
