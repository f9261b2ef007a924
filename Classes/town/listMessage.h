#pragma once
// The system-message list: a vertical table view of ZRMessageViewCell rows,
// one per message in the order added, with its thin scrollbar 5 points right
// of the view's top-right corner. A row's delete button (touch-down) asks the
// screen to delete that row's message; scrolling and taps do nothing else.
//
// Ownership: the message screen owns the list (one reference); the list
// retains its messages and the table view, which sits in the screen (not
// retained) and is taken out of it by the destructor. The list is the
// table's data source and delegate, and the target of the rows' buttons.
// Main thread only.

#include "data/ST_Message.h"

#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

class GdTableView;
class layerMessageList;

class listMessage : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    static constexpr float kScrollbarGap = 5;

    listMessage() = default;
    ~listMessage() override;

    // The table view centred at the window centre moved by (x, y), in the
    // screen; rows as wide as the view and cellSize.height tall. Once.
    void CreateTableView(layerMessageList* parent, int x, int y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends without reloading (null ignored).
    void Add(ST_Message* message);
    // Removes one (an index past the end is ignored) and reloads.
    void RemoveAtIndex(unsigned index);
    // Empties a non-empty list and reloads.
    void RemoveList();
    unsigned getCount() const { return static_cast<unsigned>(m_Messages.size()); }
    // Reloads the table and sizes the scrollbar to the content.
    void UpdateTableView();

    // A row's delete button: the row is the int its user data points at.
    void BtnDelete(gx::Ref* sender, unsigned controlEvent);

    ST_Message* GetMessage(size_t i) const { return m_Messages.at(i); }
    GdTableView* GetTableView() const { return m_pTableView; }

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;

private:
    layerMessageList* m_pParent = nullptr; // not retained; holds the table view
    gx::Size m_CellSize;
    gx::RefVector<ST_Message> m_Messages;
    GdTableView* m_pTableView = nullptr; // retained
};
