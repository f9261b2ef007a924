#pragma once
// The notice list: a vertical table view of ZRNoticeTableViewCell rows, one
// per notice in the order added, with its thin scrollbar 12 points right of
// the view's top-right corner. Rows have no button; scrolling and taps do
// nothing. The rows themselves are ZRRowList's.
//
// Ownership: the notice screen owns the list (one reference); the list
// retains its notices and the table view, which sits in the parent given to
// CreateTableView (not retained) and is taken out of it by the destructor.
// The list is the table's data source and delegate. Main thread only.

#include "data/ST_Notice.h"
#include "ui/ZRNoticeTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class listNotice : public gx::Ref, public ZRRowList<ST_Notice, ZRNoticeTableViewCell> {
public:
    static constexpr float kScrollbarGap = 12;

    // The table view centred at the window centre moved by (x, y), in the
    // parent; rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize, const gx::Size& cellSize) {
        CreateTable(parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize,
                    cellSize.height, kScrollbarGap);
    }
    // Appends a notice (null ignored), reloading the table when asked.
    void Add(ST_Notice* notice, bool reload) { AddRow(notice, reload); }
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView() { ReloadRows(); }

    size_t getCount() const { return RowCount(); }
    ST_Notice* GetNotice(size_t i) const { return RowAt(i); }
};
