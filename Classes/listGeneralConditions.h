#pragma once
// The text list of the terms screen: one entry made of the terms file
// ("etc/EULA.txt" of the read folder) in a vertical table view. No file, no
// entry and no table view. Touching or scrolling the list does nothing but
// scroll it.
//
// Ownership: a node owned by the terms screen; it owns its entries, their
// cells and the table view (its child), and is the table's data source and
// delegate. Main thread only.

#include "gx/core/RefVector.h"
#include "gx/scene/Node.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

namespace gx {
class TableView;
}

class ST_GeneralConditions;
class ZRGeneralConditionsTableViewCell;

class listGeneralConditions : public gx::Node, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    static constexpr const char* kTermsFile = "etc/EULA.txt";

    // Autoreleased, with the entry read from the terms file (if it reads).
    static listGeneralConditions* create();
    bool init() override;

    // The table view in this node, centred at the parent's centre plus the
    // offsets, filled and reloaded once; nothing without an entry.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    void setVisibleCell(bool visible);

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;

    gx::TableView* GetTableView() const { return m_pTable; }
    const gx::RefVector<ST_GeneralConditions>& GetRows() const { return m_rows; }

protected:
    listGeneralConditions() = default;
    ~listGeneralConditions() override;

private:
    gx::RefVector<ST_GeneralConditions> m_rows;
    gx::RefVector<ZRGeneralConditionsTableViewCell> m_cells;
    gx::TableView* m_pTable = nullptr; // child
    gx::Size m_cellSize;
};
