#pragma once
// A row of the treasure-piece robbery's treasure list: the treasure's
// picture, grade, name and description and its button to the pieces
// (which the list binds, on a tap). Refilled by SetData. The table view
// owns the row; the record is not retained (the list holds it). Main
// thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class PvPTreasure;
class ShadowLabel;

class PvPTreasure_TreasureCell : public gx::TableViewCell {
public:
    static constexpr int kPiecesText = 1597;

    // Not autoreleased: the list hands the cell to the pool.
    PvPTreasure_TreasureCell(unsigned index, const gx::Size& cellSize, const PvPTreasure* treasure);

    void SetData(unsigned index, const PvPTreasure* treasure);

    gx::ControlButton* GetPiecesButton() const { return m_pButton; }
    ShadowLabel* GetNameLabel() const { return m_pName; }

private:
    gx::Sprite* m_pPicture = nullptr;
    gx::Sprite* m_pGrade = nullptr;
    ShadowLabel* m_pName = nullptr;
    gx::Label* m_pDescription = nullptr;
    gx::ControlButton* m_pButton = nullptr;
};
