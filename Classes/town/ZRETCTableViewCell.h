#pragma once
// The one cell of the ETC menu: eleven icon buttons (tags 0..10, each with a
// caption under it) in a grid of three columns, and four count badges over
// the gift, message, friend and recruit buttons. A tap without drag (event
// 512) on a button goes to the target and handler given at creation (the
// menu's list, which owns the cell's table view and so outlives the cell).
//
// The node frame sits at the cell's centre; the menu slides it aside while a
// screen is shown. Owns its nodes as children. Main thread only.

#include "gx/core/Selectors.h"
#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class ZRETCTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kButtonCount = 11;
    static constexpr int kBadgeCount = 4;
    // Where the game data keeps the counters (ZRGameData::m_nBadge).
    static constexpr int kGiftCounter = 1;
    static constexpr int kFriendRequestCounter = 2;
    static constexpr int kSystemMessageCounter = 3;
    // The badges, by what they count.
    enum EBADGE {
        EBADGE_GIFT = 0,
        EBADGE_SYSTEM_MESSAGE = 1,
        EBADGE_FRIEND_REQUEST = 2,
        EBADGE_GACHA_TICKET = 3
    };

    // Autoreleased, sized and laid out, badges drawn; null when it cannot be made.
    static ZRETCTableViewCell* create(const gx::Size& size, gx::Ref* target, gx::ControlFn handler);

    // Each badge and its number shown with the counter when it is not 0,
    // hidden when it is; then the bottom bar's ETC badge.
    void UpdateGUICNT();

    gx::Node* GetNodeFrame() const { return m_pNodeFrame; }
    gx::ControlButton* GetButton(int tag) const;
    gx::Sprite* GetBadge(EBADGE badge) const { return m_pBadge[badge]; }
    gx::Label* GetBadgeLabel(EBADGE badge) const { return m_pBadgeLabel[badge]; }

protected:
    ZRETCTableViewCell() = default;

private:
    bool InitCell(const gx::Size& size, gx::Ref* target, gx::ControlFn handler);
    // The counter a badge shows.
    static int Count(EBADGE badge);

    gx::Node* m_pNodeFrame = nullptr;
    gx::ControlButton* m_pButton[kButtonCount] = {};
    gx::Sprite* m_pBadge[kBadgeCount] = {};     // null without the picture
    gx::Label* m_pBadgeLabel[kBadgeCount] = {}; // children of the node frame
};
