#pragma once
// The game friend screen's list of incoming friend requests (tab 1): one
// row per request (ST_ContractFriend, ZRFriendAcceptTableViewCell), the
// accept (with its confirmation, or at the friend limit the offer of the
// embassy upgrade) and the refusal, both FriendLinkReply. The row buttons
// act on a tap without drag.
//
// Ownership: the screen owns the list (one reference) and calls Detach
// before it lets go: the boxes are unbound and the table (a child of the
// screen) is taken out. The list keeps its rows and the row the last button
// acted on. The screen is not retained. Main thread only.

#include "social/ST_ContractFriend.h"
#include "ui/ZRFriendAcceptTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerGameFriend;

class listContractFriend : public gx::Ref, public ZRRowList<ST_ContractFriend, ZRFriendAcceptTableViewCell> {
public:
    static constexpr float kScrollbarGap = 15;

    explicit listContractFriend(layerGameFriend* screen);
    ~listContractFriend() override;

    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // The buttons of the rows in view, then the table.
    void show(bool shown);
    void RemoveList() { RemoveAllRows(); }
    void UpdateTableView() { ReloadRows(); }
    void RemoveAtIndex(size_t i) { RemoveRow(i); }
    void Add(ST_ContractFriend* row, bool redraw) { AddRow(row, redraw); }
    size_t getCount() const { return RowCount(); }
    // The row leaves (an accept's or a refusal's reply); not listed: nothing.
    void RemoveRequest(gx::Ref* row);

    void BtnThumbnail(gx::Ref* sender, unsigned controlEvent);
    void BtnAccept(gx::Ref* sender, unsigned controlEvent);
    void BtnRefuse(gx::Ref* sender, unsigned controlEvent);
    // The confirmation's yes: the accept is sent.
    void MsgBox_Accept(gx::Ref* sender, unsigned controlEvent);
    // The friend-limit box's second button: the embassy upgrade.
    void BtnUpgrade(gx::Ref* sender, unsigned controlEvent);

    void Detach();
    int GetActionRow() const;

protected:
    void CellReady(ZRFriendAcceptTableViewCell* cell, bool made) override;

private:
    void SetAction(ST_ContractFriend* row);
    bool ActionListed() const { return m_pAction && Rows().indexOf(m_pAction) >= 0; }

    layerGameFriend* m_pScreen;             // not retained; null once detached
    ST_ContractFriend* m_pAction = nullptr; // retained
};
