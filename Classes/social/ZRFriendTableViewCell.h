#pragma once
// A row of the game friend list: the friend's leader card (with an
// invisible button over it), nickname, level and time since the last login,
// the unlink button, and the gift button with its icon and, while a gift
// went out less than a day ago, the countdown to the next one; a Facebook
// friend also gets the Facebook mark and picture. Built by the friend list
// when its table view has no cell to reuse, refilled by SetData; the table
// view owns it. The record is not retained. A Facebook picture still on its
// way is withdrawn when the row shows another friend and when the cell goes.
// Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ST_ZRFriend;

class ZRFriendTableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null record
    // draws an empty row.
    ZRFriendTableViewCell(unsigned row, const gx::Size& size, const ST_ZRFriend* friendRow);
    ~ZRFriendTableViewCell() override;

    void SetData(unsigned row, const ST_ZRFriend* friendRow);
    // A gift can go out: the gift icon and an enabled button, no countdown;
    // otherwise the waiting icon, the countdown and a disabled button.
    void UpdateTimerState(const ST_ZRFriend* friendRow);
    // Each frame: the countdown, or the gift state once the day is over.
    // The label is written only when the minute shown changes.
    void UpdateTimerTTF(const ST_ZRFriend* friendRow);

    gx::ControlButton* GetPictureButton() const { return m_pPictureButton; }
    gx::ControlButton* GetGiftButton() const { return m_pGiftButton; }
    gx::ControlButton* GetUnlinkButton() const { return m_pUnlinkButton; }

    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::ControlButton* m_pPictureButton = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Label* m_pLastLogin = nullptr;
    gx::ControlButton* m_pUnlinkButton = nullptr;
    gx::ControlButton* m_pGiftButton = nullptr;
    gx::Sprite* m_pGiftIcon = nullptr;
    gx::Scale9Sprite* m_pCountdownFrame = nullptr;
    gx::Label* m_pCountdown = nullptr;
    gx::Sprite* m_pFBPicture = nullptr;
    gx::Sprite* m_pFBMark = nullptr;
    float m_fHalfHeight = 0;
    int m_nRow = 0;

private:
    // Whether the gift icon shows now (-1 before the first state), and the
    // minute of the countdown shown (-1 none).
    int m_nGiftShown = -1;
    long m_lMinuteShown = -1;
};
