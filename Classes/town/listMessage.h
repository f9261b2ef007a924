#pragma once
// The system-message list: a vertical table view of ZRMessageViewCell rows,
// one per message in the order added, with its thin scrollbar 5 points right
// of the view's top-right corner. A row's delete button (touch-down) asks the
// screen to delete that row's message; scrolling and taps do nothing else.
// The rows themselves are ZRRowList's.
//
// Ownership: the message screen owns the list (one reference); the list
// retains its messages and the table view, which sits in the screen (not
// retained) and is taken out of it by the destructor. The list is the
// table's data source and delegate, and the target of the rows' buttons.
// Main thread only.

#include "data/ST_Message.h"
#include "ui/ZRMessageViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerMessageList;

class listMessage : public gx::Ref, public ZRRowList<ST_Message, ZRMessageViewCell> {
public:
    static constexpr float kScrollbarGap = 5;

    // The table view centred at the window centre moved by (x, y), in the
    // screen; rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(layerMessageList* parent, int x, int y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends without reloading (null ignored).
    void Add(ST_Message* message) { AddRow(message, false); }
    // Removes one (an index past the end is ignored) and reloads.
    void RemoveAtIndex(unsigned index) { RemoveRow(index); }
    // Empties a non-empty list and reloads.
    void RemoveList() { RemoveAllRows(); }
    unsigned getCount() const { return static_cast<unsigned>(RowCount()); }
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView() { ReloadRows(); }

    // A row's delete button: the delete of that row's message.
    void BtnDelete(gx::Ref* sender, unsigned controlEvent);

    ST_Message* GetMessage(size_t i) const { return RowAt(i); }

protected:
    // A new row's delete button calls BtnDelete.
    void CellReady(ZRMessageViewCell* cell, bool made) override;

private:
    layerMessageList* m_pParent = nullptr; // not retained; holds the table view
};
