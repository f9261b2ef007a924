#pragma once
// The notice list: a vertical table view of ZRNoticeTableViewCell rows, one
// per notice in the order added, with its thin scrollbar 12 points right of
// the view's top-right corner. Rows have no button; scrolling and taps do
// nothing.
//
// Ownership: the notice screen owns the list (one reference); the list
// retains its notices and the table view, which sits in the parent given to
// CreateTableView (not retained) and is taken out of it by the destructor.
// The list is the table's data source and delegate. Main thread only.

#include "data/ST_Notice.h"

#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

namespace gx {
class Node;
}

class GdTableView;

class listNotice : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    static constexpr float kScrollbarGap = 12;

    listNotice() = default;
    ~listNotice() override;

    // The table view centred at the window centre moved by (x, y), in the
    // parent; rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize, const gx::Size& cellSize);
    // Appends a notice (null ignored), reloading the table when asked.
    void Add(ST_Notice* notice, bool reload);
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView();

    size_t getCount() const { return m_Notices.size(); }
    ST_Notice* GetNotice(size_t i) const { return m_Notices.at(i); }
    GdTableView* GetTableView() const { return m_pTableView; }

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;

private:
    gx::Node* m_pParent = nullptr; // not retained; holds the table view
    gx::Size m_CellSize;
    gx::RefVector<ST_Notice> m_Notices;
    GdTableView* m_pTableView = nullptr; // retained
};
