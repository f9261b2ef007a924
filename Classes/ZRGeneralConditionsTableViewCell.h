#pragma once
// The cell of the terms list: the body of its entry as one label, 500
// points wide and as tall as the text, aligned left and top. The cell is as
// tall as the label. Owns its nodes as children. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class Label;
}

class ST_GeneralConditions;

class ZRGeneralConditionsTableViewCell : public gx::TableViewCell {
public:
    static constexpr float kTextWidth = 500;

    // Autoreleased.
    static ZRGeneralConditionsTableViewCell* create(const ST_GeneralConditions* row);
    // The text is fixed at creation.
    void SetData(const ST_GeneralConditions* row) { (void)row; }

    float GetHeight() const { return m_fHeight; }
    gx::Label* GetLabel() const { return m_pLabel; }

protected:
    ZRGeneralConditionsTableViewCell() = default;

private:
    gx::Label* m_pLabel = nullptr;
    float m_fHeight = 0;
};
