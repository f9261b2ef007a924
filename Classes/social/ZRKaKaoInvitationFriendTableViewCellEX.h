#pragma once
// A row of the Facebook friends to invite: two friends side by side, entries
// 2r and 2r + 1 of the game data's list of invitable friends. Each half
// shows the friend's saved picture (or the empty frame), the nickname cut
// after 7 characters, a tap area over the friend and the select button,
// whose check mark (its child with tag 0) shows the entry's selection; the
// button takes touches only while the friend can be selected (state 0). The
// right half is hidden when the list has no entry for it. Built by the
// invitation list when its table view has no cell to reuse, refilled by
// SetData; the table view owns it. The entries are read from the game data
// and not retained. Main thread only.

#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class ST_KaKaoInvitationFriend;

class ZRKaKaoInvitationFriendTableViewCellEX : public gx::TableViewCell {
public:
    static constexpr int kHalves = 2;
    static constexpr int kCheckTag = 0;

    // Not autoreleased: the list hands the cell to the pool.
    ZRKaKaoInvitationFriendTableViewCellEX(unsigned row, const gx::Size& size);

    void SetData(unsigned row);
    // The half showing entry `index` takes its saved picture, when it has one.
    void UpdateThumb(int index);
    // The half showing entry `index` gets the select button of its state.
    void UpdateState(int index);
    // The check mark of the half showing entry `index` (-1 for none).
    void ShowCheck(int index, bool shown);

    // The entry a half shows (-1 none), the half whose select button or tap
    // area is `sender` (-1 none).
    int IndexOf(int half) const { return half >= 0 && half < kHalves ? m_nIndex[half] : -1; }
    int HalfOf(const gx::Ref* sender) const;
    gx::ControlButton* GetSelectButton(int half) const {
        return half >= 0 && half < kHalves ? m_pSelect[half] : nullptr;
    }
    gx::ControlButton* GetTapArea(int half) const {
        return half >= 0 && half < kHalves ? m_pTapArea[half] : nullptr;
    }
    gx::Sprite* GetPicture(int half) const {
        return half >= 0 && half < kHalves ? m_pPicture[half] : nullptr;
    }
    gx::Label* GetName(int half) const { return half >= 0 && half < kHalves ? m_pName[half] : nullptr; }
    gx::Node* GetHalf(int half) const { return half >= 0 && half < kHalves ? m_pHalf[half] : nullptr; }
    // The check mark of a half's select button.
    gx::Node* GetCheck(int half) const;

private:
    void BuildHalf(int half, float h);
    void FillHalf(int half, const ST_KaKaoInvitationFriend* entry, bool checkFile);
    void SetSelectLook(int half, const ST_KaKaoInvitationFriend* entry);
    int HalfShowing(int index) const;

    gx::Node* m_pHalf[kHalves] = {};
    gx::ControlButton* m_pTapArea[kHalves] = {};
    gx::Sprite* m_pPicture[kHalves] = {};
    gx::Label* m_pName[kHalves] = {};
    gx::ControlButton* m_pSelect[kHalves] = {};
    int m_nIndex[kHalves] = {-1, -1};
    // The state whose select button shows (-1 none yet).
    int m_nStateShown[kHalves] = {-1, -1};
};
