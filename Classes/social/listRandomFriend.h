#pragma once
// The game friend screen's list of recommended or searched players (tab 2):
// one row per player (ST_RecommendFriend, ZRFriendRequestTableViewCell)
// and the friend request of a row's button, sent under the waiting layer
// without holding up the frames; a request the server takes removes the row
// without a message. The row buttons act on a tap without drag.
//
// Ownership: the screen owns the list (one reference) and calls Detach
// before it lets go: the request still out is dropped and the table (a
// child of the screen) is taken out. The list keeps its rows and the row a
// request is for. The screen is not retained. Main thread only.

#include "social/ST_RecommendFriend.h"
#include "ui/ZRFriendRequestTableViewCell.h"
#include "ui/ZRRequest.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerGameFriend;

class listRandomFriend : public gx::Ref, public ZRRowList<ST_RecommendFriend, ZRFriendRequestTableViewCell> {
public:
    static constexpr const char* kRequestPath = "/home/Embassy_Req_SetFriend.php";
    static constexpr float kScrollbarGap = 5;

    explicit listRandomFriend(layerGameFriend* screen);
    ~listRandomFriend() override;

    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // The buttons of the rows in view, then the table.
    void show(bool shown);
    void RemoveList() { RemoveAllRows(); }
    void UpdateTableView() { ReloadRows(); }
    void RemoveAtIndex(size_t i) { RemoveRow(i); }
    void Add(ST_RecommendFriend* row, bool redraw) { AddRow(row, redraw); }
    size_t getCount() const { return RowCount(); }
    // Reloads the table.
    void Reset() { ReloadRows(); }

    void BtnThumbnail(gx::Ref* sender, unsigned controlEvent);
    // The friend request ("fm_friendcode" of the row).
    void BtnRequest(gx::Ref* sender, unsigned controlEvent);
    void finish_RequestFriend(gx::Ref* sender);

    void Detach();
    bool IsPending() const { return m_Request.IsPending(); }

protected:
    void CellReady(ZRFriendRequestTableViewCell* cell, bool made) override;

private:
    layerGameFriend* m_pScreen; // not retained; null once detached
    ZRRequest m_Request;
    ST_RecommendFriend* m_pAction = nullptr; // retained
};
