#pragma once
// The country information list: a vertical table view of one cell (the
// sheet, ZRCountryInfoTableViewCell) with its thin scrollbar, and the save of
// the comment to the game server ("/home/CommentChange.php").
//
// The stored comment (ZRGameData::comment) changes only when the server
// accepted the save, and then to the text that was sent. A refused or failed
// save leaves it and the typed text as they were, so pressing again retries.
//
// Ownership: the screen (layerCountryInfo) owns the list (one reference) and
// tells it when it leaves (LetGo): a save still out is then forgotten, its
// waiting layer goes and its reply reaches nobody. The list frame holds the
// table view and the list retains it too (ZRRowList); the list keeps its one
// cell (retained) for the table's life. Main thread only.

#include "town/ZRCountryInfoTableViewCell.h"
#include "ui/ZRRequest.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

#include <string>

class listCountryInfo : public gx::Ref, public ZRRowList<gx::Ref, ZRCountryInfoTableViewCell> {
public:
    static constexpr const char* kCommentPath = "/home/CommentChange.php";

    listCountryInfo() : m_Request(this) {}
    ~listCountryInfo() override;

    // The table view centred at the window centre moved by (x, y), in the
    // parent, with its scrollbar at the view's top-right corner; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize) {
        CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, 0);
    }

    // The save button (touch-down): sends the text in the comment box when it
    // differs from the stored comment.
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    void finish_CommentChange(gx::Ref* reply);
    // The screen leaves: a save still out is forgotten.
    void LetGo() { m_Request.Drop(); }

    // The sheet, the one row.
    size_t cellCount(gx::TableView*) override { return 1; }
    ZRCountryInfoTableViewCell* GetCell() const { return m_pCell; }

protected:
    ZRCountryInfoTableViewCell* MakeCell(size_t row, gx::Ref* record) override;

private:
    ZRRequest m_Request;
    ZRCountryInfoTableViewCell* m_pCell = nullptr; // retained
    std::string m_strSending;                      // the comment of the save that is out
};
