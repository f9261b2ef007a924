#pragma once
// The inventory's treasure popup: describes the selected treasure
// (TreasureSheet) and sets the selection count to 1; its back and OK
// buttons are bound by the inventory (layerInventory).
//
// Ownership: a child of the inventory while shown; owns its nodes. Main
// thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
}

class layerTreasureDetailView : public ZRLayer {
public:
    // Null when no treasure is selected or its row is missing.
    static layerTreasureDetailView* create();
    bool init() override;

    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetOKButton() const { return m_pBtnOK; }

protected:
    layerTreasureDetailView() = default;

private:
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnOK = nullptr;
};
