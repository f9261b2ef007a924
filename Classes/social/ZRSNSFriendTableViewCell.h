#pragma once
// A row of the Facebook friends who play: the friend's leader card (with a
// tap area over it that does nothing), nickname, level and time since the
// last login, and by the entry's state the gift button with its icon (a gift
// can go), the sent icon with the countdown to the next gift, or the
// blocked icon. The entries are the game data's list of friends who play;
// the list hands the cell the entry of its row. Built by the list when its
// table view has no cell to reuse, refilled by SetData; the table view owns
// it. The entry is not retained. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ST_AppKaKaoFriend;

class ZRSNSFriendTableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null entry
    // draws an empty row.
    ZRSNSFriendTableViewCell(unsigned row, const gx::Size& size, const ST_AppKaKaoFriend* entry);

    void SetData(unsigned row, const ST_AppKaKaoFriend* entry);
    // By the entry's state: 0 the gift button and "aicon_009"; 1 "aicon_011"
    // and the countdown; 2 "aicon_010"; any other state changes nothing.
    void UpdateGUIUserState(const ST_AppKaKaoFriend* entry);
    // Each frame: the countdown; once a day has passed since the gift the
    // entry can receive one again (state 0). The label is written only when
    // the minute shown changes.
    void UpdateTimeTTF(ST_AppKaKaoFriend* entry);

    gx::ControlButton* GetGiftButton() const { return m_pGiftButton; }
    gx::ControlButton* GetPictureButton() const { return m_pPictureButton; }

    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::ControlButton* m_pPictureButton = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Label* m_pLastLogin = nullptr;
    gx::ControlButton* m_pGiftButton = nullptr;
    gx::Sprite* m_pStateIcon = nullptr;
    gx::Scale9Sprite* m_pCountdownFrame = nullptr;
    gx::Label* m_pCountdown = nullptr;
    int m_nRow = 0;

private:
    void ShowCountdown(const ST_AppKaKaoFriend* entry, bool always);

    // The state whose icon shows (-1 none yet) and the countdown's minute (-1 none).
    int m_nStateShown = -1;
    long m_lMinuteShown = -1;
};
