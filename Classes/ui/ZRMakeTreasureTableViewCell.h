#pragma once
// A row of the treasure recipes: the treasure's picture, name, kind icon and
// description, its six materials (frame, picture, count, "have" mark) and
// the make button. A recipe with a negative count (not makeable yet) has the
// locked look: the other background, a shade over the picture and the other
// button. Names and pictures come from the treasure and item tables of
// g_pDataDB. Built by the recipe list when its table view has no cell to
// reuse, refilled by SetData; the table view owns it. The recipe is not
// retained. The make button's user data points at m_nRow. Main thread only.

#include "data/ST_Treasure.h"

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ZRMakeTreasureTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kSlots = ST_Treasure::kMaterialSlots;
    static constexpr int kMakeTextId = 815;
    static constexpr int kLockedTextId = 864;

    // Not autoreleased: the list hands the cell to the pool. A null recipe
    // draws the row of an unknown treasure.
    ZRMakeTreasureTableViewCell(unsigned row, const gx::Size& size, const ST_Treasure* recipe);

    void SetData(unsigned row, const ST_Treasure* recipe);

    // The common picture of a treasure kind 1..4; "" for another kind.
    static const char* KindIconName(int kind);

    gx::ControlButton* GetMakeButton() const { return m_pMakeButton; }

    int m_nRow = 0;
    gx::Sprite* m_pBackground = nullptr;
    gx::Sprite* m_pMatFrame[kSlots] = {};
    gx::Sprite* m_pMatPicture[kSlots] = {};
    gx::Scale9Sprite* m_pMatHave[kSlots] = {};
    gx::Label* m_pMatCount[kSlots] = {};
    gx::Label* m_pMatCountShadow[kSlots] = {};
    gx::Sprite* m_pPicture = nullptr;
    gx::Sprite* m_pLock = nullptr;
    gx::Sprite* m_pNewMark = nullptr;
    gx::Sprite* m_pKindIcon = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pDescription = nullptr;
    gx::ControlButton* m_pMakeButton = nullptr;

private:
    void SetMaterial(int slot, const ST_Treasure::Material* material);
};
