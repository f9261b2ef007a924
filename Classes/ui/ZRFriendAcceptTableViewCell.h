#pragma once
// A row of the incoming friend requests: the requester's leader card (with
// an invisible button over it), nickname, level, time since the last login,
// a refuse button and the accept button; a Facebook player also gets the
// Facebook mark and picture. Built by the request list when its table view
// has no cell to reuse, refilled by SetData; the table view owns it. The
// record is not retained. The accept, refuse and picture buttons' user data
// point at m_nRow. A Facebook picture still on its way is withdrawn when
// the row shows another player and when the cell goes. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class ST_ContractFriend;

class ZRFriendAcceptTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kAcceptTextId = 923;

    // Not autoreleased: the list hands the cell to the pool. A null record
    // draws an empty row.
    ZRFriendAcceptTableViewCell(unsigned row, const gx::Size& size, const ST_ContractFriend* request);
    ~ZRFriendAcceptTableViewCell() override;

    void SetData(unsigned row, const ST_ContractFriend* request);

    gx::ControlButton* GetAcceptButton() const { return m_pAcceptButton; }
    gx::ControlButton* GetRefuseButton() const { return m_pRefuseButton; }
    gx::ControlButton* GetPictureButton() const { return m_pPictureButton; }

    gx::Sprite* m_pPicture = nullptr;
    gx::ControlButton* m_pPictureButton = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Label* m_pLastLogin = nullptr;
    gx::ControlButton* m_pAcceptButton = nullptr;
    gx::ControlButton* m_pRefuseButton = nullptr;
    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pFBPicture = nullptr;
    gx::Sprite* m_pFBMark = nullptr;
    float m_fHalfHeight = 0;
    int m_nRow = 0;
};
