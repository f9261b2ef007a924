#pragma once
// A row of the system-message list: a placeholder picture, the title in the
// colour of the message's kind, the time since it was sent, the body and a
// delete button. A message of a kind outside 0..6 shows an empty row.
// Built by the message list when its table view has no cell to reuse,
// refilled by SetData; the table view owns it. The message is not retained.
// The delete button's user data points at m_nRow. Main thread only.

#include "gx/core/Color.h"
#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ST_Message;

class ZRMessageViewCell : public gx::TableViewCell {
public:
    static constexpr float kPictureSize = 115;

    // Not autoreleased: the list hands the cell to the pool. A null message
    // counts as one of an unknown kind.
    ZRMessageViewCell(unsigned row, const gx::Size& size, const ST_Message* message);

    void SetData(unsigned row, const ST_Message* message);

    // The title colour of a kind; false outside 0..6.
    static bool TitleColour(int kind, gx::Color3B& out);

    gx::ControlButton* GetDeleteButton() const { return m_pDeleteButton; }

    int m_nRow = 0;
    gx::Sprite* m_pPicture = nullptr;
    gx::Label* m_pTitle = nullptr;
    gx::Label* m_pTime = nullptr;
    gx::Label* m_pText = nullptr;
    gx::ControlButton* m_pDeleteButton = nullptr;
    gx::Scale9Sprite* m_pBox = nullptr;
};
