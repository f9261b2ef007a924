#pragma once
// The count picker of the treasure picker: describes the selected treasure
// (TreasureSheet) and, for a stat treasure, shows how 1 to 10 copies of it
// (at most the copies owned) would change the selected general's STR, INT
// or SPD against its limit. It sets the game data's selection count; its
// back and OK buttons are bound by the picker (layerTreasure).
//
// Ownership: a child of the picker while shown; owns its nodes. Main
// thread only.

#include "ui/ZRLayer.h"

#include "data/TREASURE_DATA.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerTreasureCntDetailView : public ZRLayer {
public:
    static constexpr int kMaxCount = 10;

    // Null when no treasure is selected or its row is missing.
    static layerTreasureCntDetailView* create();
    bool init() override;

    // Whether n copies may be chosen; when they may, the labels show them.
    bool IsUpgradeAndUpdateGUI(int n);
    void BtnCount(gx::Ref* sender, unsigned controlEvent);

    int GetKind() const { return m_nKind; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetOKButton() const { return m_pBtnOK; }
    gx::ControlButton* GetMinusButton() const { return m_pBtnMinus; }
    gx::ControlButton* GetPlusButton() const { return m_pBtnPlus; }
    gx::Label* GetCurrentLabel() const { return m_pCurLabel; }
    gx::Label* GetAfterLabel() const { return m_pAfterLabel; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }

protected:
    layerTreasureCntDetailView() = default;

private:
    void BuildStats(gx::Node* frame);

    TREASURE_DATA m_Row;
    int m_nOwned = 0;
    int m_nKind = 0;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnOK = nullptr;
    gx::ControlButton* m_pBtnMinus = nullptr;
    gx::ControlButton* m_pBtnPlus = nullptr;
    gx::Label* m_pCurLabel = nullptr;
    gx::Label* m_pAfterLabel = nullptr;
    gx::Label* m_pCountLabel = nullptr;
};
