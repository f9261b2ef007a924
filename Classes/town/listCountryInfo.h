#pragma once
// The country information list: a vertical table view of one cell (the
// sheet, ZRCountryInfoTableViewCell) with its thin scrollbar, and the save of
// the comment to the game server ("/home/CommentChange.php").
//
// The stored comment (ZRGameData::comment) changes only when the server
// accepted the save, and then to the text that was sent. A refused or failed
// save leaves it and the typed text as they were, so pressing again retries.
//
// Ownership: the screen (layerCountryInfo) owns the list (one reference); the
// list frame holds the table view and the list retains it too; the list is the table's data source
// and delegate and keeps its one cell (retained) for the table's life. The
// request layer retains the list while a save is out; a reply that comes
// after the screen let go of it is dropped there. Main thread only.

#include "gx/core/Ref.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

#include <string>

namespace gx {
class Node;
}

class GdTableView;
class ZRCountryInfoTableViewCell;

class listCountryInfo : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    static constexpr const char* kCommentPath = "/home/CommentChange.php";

    listCountryInfo() = default;
    ~listCountryInfo() override;

    // The table view centred at the window centre moved by (x, y), in the
    // parent, with its scrollbar at the view's top-right corner; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);

    // The save button (touch-down): sends the text in the comment box when it
    // differs from the stored comment.
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    void finish_CommentChange(gx::Ref* reply);
    // A save is out.
    bool IsSaving() const { return m_bSaving; }

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSizeAt(gx::TableView* table, size_t idx) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

    GdTableView* GetTableView() const { return m_pTableView; }
    ZRCountryInfoTableViewCell* GetCell() const { return m_pCell; }

private:
    gx::Node* m_pParent = nullptr; // not retained; holds the table view
    gx::Size m_CellSize = gx::Size(629, 1300);
    GdTableView* m_pTableView = nullptr;           // child of the parent
    ZRCountryInfoTableViewCell* m_pCell = nullptr; // retained
    std::string m_strSending;                      // the comment of the save that is out
    bool m_bSaving = false;
};
