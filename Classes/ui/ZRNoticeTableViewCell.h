#pragma once
// A row of the notice list: frame and title strip, the kind's icon, title,
// date, body in a text box and the "new" mark. A notice of a kind without
// an icon (outside 0..2) shows the frame and the strip only. Built by the
// notice list when its table view has no cell to reuse, refilled by SetData;
// the table view owns it. The notice is not retained. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ST_Notice;

class ZRNoticeTableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null notice
    // counts as one of a kind without an icon.
    ZRNoticeTableViewCell(unsigned row, const gx::Size& size, const ST_Notice* notice);

    void SetData(unsigned row, const ST_Notice* notice);

    // The language picture of a kind; "" outside 0..2.
    static const char* IconName(int kind);

    gx::Sprite* m_pKindIcon = nullptr;
    gx::Sprite* m_pNewMark = nullptr;
    gx::Label* m_pTitle = nullptr;
    gx::Label* m_pText = nullptr;
    gx::Label* m_pDate = nullptr;
    gx::Scale9Sprite* m_pTextBox = nullptr;
};
