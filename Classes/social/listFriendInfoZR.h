#pragma once
// The game friend screen's list of the player's friends (tab 0): one row per
// friend (ST_ZRFriend, ZRFriendTableViewCell), the gift to one friend or to
// all who may receive one, the unlinking of a friend (FriendLinkReply) and
// the gift countdowns of the rows in view, refreshed every frame. The row
// buttons act on a tap without drag, so a drag that starts on them scrolls.
//
// Ownership: the screen owns the list (one reference) and calls Detach
// before it lets go: the gift request still out is dropped, the boxes are
// unbound and the table (a child of the screen) is taken out. The list keeps
// its rows (ZRRowList) and the row a gift request or a confirmation is for.
// The screen is not retained. Main thread only.

#include "social/ST_ZRFriend.h"
#include "social/ZRFriendTableViewCell.h"
#include "ui/ZRRequest.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerGameFriend;

class listFriendInfoZR : public gx::Ref, public ZRRowList<ST_ZRFriend, ZRFriendTableViewCell> {
public:
    static constexpr const char* kGiftPath = "/home/Game_GiftSend.php";
    static constexpr const char* kGiftAllPath = "/home/Game_GiftSendAll.php";
    static constexpr float kScrollbarGap = 11;

    explicit listFriendInfoZR(layerGameFriend* screen);
    ~listFriendInfoZR() override;

    // The table centred (x, y) from the window centre in the parent, rows
    // as wide as the view and cellSize.height high; once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    void show(bool shown);
    void RemoveList() { RemoveAllRows(); }
    void UpdateTableView() { ReloadRows(); }
    void RemoveAtIndex(size_t i) { RemoveRow(i); }
    // Appends (retained); a redraw reloads the table.
    void AddFriend(ST_ZRFriend* row, bool redraw) { AddRow(row, redraw); }
    size_t getCount() const { return RowCount(); }
    // The row leaves (an unlink's reply); not in the list: nothing.
    void RemoveFriend(gx::Ref* row);

    // The screen's send-all button: one friend gets the single gift when he
    // may receive one; with several, all who may get it in one request.
    void SendGiftAll();
    // Each frame: the countdowns of the rows in view.
    void UpdateTimer();

    // Row buttons and the boxes.
    void BtnThumbnail(gx::Ref* sender, unsigned controlEvent);
    void BtnSendGift(gx::Ref* sender, unsigned controlEvent);
    void BtnClear(gx::Ref* sender, unsigned controlEvent);
    void MsgBox_Unlink(gx::Ref* sender, unsigned controlEvent);
    void finish_SendGift(gx::Ref* sender);
    void finish_SendGiftAll(gx::Ref* sender);

    // The screen lets go: requests, boxes and the table.
    void Detach();
    bool IsPending() const { return m_Request.IsPending(); }
    // The row the last row button acted on (-1 none, or gone).
    int GetActionRow() const;

protected:
    void CellReady(ZRFriendTableViewCell* cell, bool made) override;

private:
    void SetAction(ST_ZRFriend* row);
    void SendGift(ST_ZRFriend* row);
    // The cell in use that shows the row, or null.
    ZRFriendTableViewCell* CellShowing(const ST_ZRFriend* row) const;
    static long Now();

    layerGameFriend* m_pScreen; // not retained; null once detached
    ZRRequest m_Request;
    ST_ZRFriend* m_pAction = nullptr; // retained
};
