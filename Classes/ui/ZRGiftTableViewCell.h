#pragma once
// A row of the gift box: the gift's picture, title, text and date, and its
// receive button. Built by the gift list when its table view has no cell to
// reuse, refilled by SetData when it has; the table view owns it. The gift
// is not retained (the list's array holds it). The receive button's user
// data points at m_nRow, so its handler reads the row of the gift shown now.
// Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class ST_Gift;

class ZRGiftTableViewCell : public gx::TableViewCell {
public:
    static constexpr float kPictureSize = 115;
    static constexpr int kReceiveTextId = 2534;

    // Not autoreleased: the list hands the cell to the pool. A null gift
    // draws an empty row.
    ZRGiftTableViewCell(unsigned row, const gx::Size& size, const ST_Gift* gift);

    void SetData(unsigned row, const ST_Gift* gift);

    gx::ControlButton* GetReceiveButton() const { return m_pReceiveButton; }

    int m_nRow = 0;
    gx::Sprite* m_pPicture = nullptr;
    gx::Label* m_pTitle = nullptr;
    gx::Label* m_pText = nullptr;
    gx::Label* m_pDate = nullptr;
    gx::ControlButton* m_pReceiveButton = nullptr;
};
