/*
 * Shows two entries of the game data's list side by side in one table row and keeps them current.
 * The constructor builds the nodes of both halves once; FillHalf then puts an entry into them,
 * there and again whenever SetData reuses the cell for another row. m_nIndex records which entry a
 * half shows, and it links the two directions of lookup: the Update methods and ShowCheck find the
 * half of an entry through HalfShowing, while HalfOf finds the half of a touched button. Updates
 * for an entry that is not in this row do nothing.
 */
#include "social/ZRKaKaoInvitationFriendTableViewCellEX.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "social/ST_KaKaoInvitationFriend.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kTapSize(95, 65);
const gx::Size kPictureSize(61, 61);
const gx::Size kSelectSize(25, 25);
const gx::Size kCheckSize(35, 35);
constexpr int kButtonPriority = -2;
constexpr int kNameCharacters = 7;
constexpr int kCheckZ = 2;
const gx::Color3B kNickColour(255, 204, 51);

// x of each element in the left and the right half.
struct HalfPlaces {
    float box, tap, picture, name, select;
};
// The right half repeats the left one 291 further right for box, tap, picture and name (-145.5 +
// 291 = 145.5), and 290 for the select button. The values count from the middle of the row, where
// both frames stand.
const HalfPlaces kPlaces[ZRKaKaoInvitationFriendTableViewCellEX::kHalves] = {
    {-145.5f, -241.5f, -221.5f, -180, -270.5f},
    {145.5f, 49.5f, 69.5f, 111, 19.5f},
};

// The list is looked up again on each call, so no pointer to an entry outlives the method that
// asked for it. A negative index must stop here, because the cast to size_t would turn -1 into a
// huge position.
const ST_KaKaoInvitationFriend* Entry(int index) {
    ZRGameData* data = ZRGameData::GetInst();
    if (index < 0 || !data->m_pZRKaKaoFriendList)
        return nullptr;
    return data->m_pZRKaKaoFriendList->at(static_cast<size_t>(index));
}

const char* SelectPicture(int state) {
    return state == ESNS_STATE_READY ? "aicon_014" : "aicon_015";
}

} // namespace

// Row r takes entries 2r and 2r + 1. With five entries, row 2 asks for 4 and 5: the left half is
// filled, the right one is hidden and its m_nIndex stays -1, so no update can match it.
ZRKaKaoInvitationFriendTableViewCellEX::ZRKaKaoInvitationFriendTableViewCellEX(unsigned row,
                                                                               const gx::Size& size) {
    const float h = size.height / 2;
    for (int half = 0; half < kHalves; ++half) {
        m_pHalf[half] = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
        BuildHalf(half, h);
    }
    for (int half = 0; half < kHalves; ++half) {
        const int index = static_cast<int>(row) * kHalves + half;
        const ST_KaKaoInvitationFriend* entry = Entry(index);
        if (!entry) {
            ZRCellParts::SetVisible(m_pHalf[half], false);
            continue;
        }
        m_nIndex[half] = index;
        // The file check is asked for only at construction. SetData passes false and leaves it to
        // the result of SetPicture whether the empty frame is needed.
        FillHalf(half, entry, true);
    }
}

// The frame stands at height h in the cell, so a y of h - 32.5 lies 32.5 below the top edge: in a
// cell 80 high, 40 + 7.5 = 47.5 = 80 - 32.5.
void ZRKaKaoInvitationFriendTableViewCellEX::BuildHalf(int half, float h) {
    gx::Node* frame = m_pHalf[half];
    const HalfPlaces& x = kPlaces[half];
    ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(13, "abox_012"), gx::Point(x.box, h - 32.5f),
                             gx::Size());
    m_pTapArea[half] = ZR_Default::MakeIconButton(frame, gx::Rect(0, 0, kTapSize.width, kTapSize.height),
                                                  kTapSize, gx::Point(x.tap, h - 32.5f));
    if (m_pTapArea[half])
        m_pTapArea[half]->setTouchPriority(kButtonPriority);
    m_pPicture[half] = ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "abox_011"),
                                                gx::Point(x.picture, h - 32.5f), kPictureSize);
    m_pName[half] = Defaults::MakeLabelTTF(frame, "", {.size = 28, .colour = kNickColour, .alignment = 0x10},
                                           gx::Point(x.name, h - 32));
    // m_nStateShown is still -1 after this, so the first SetSelectLook sets the background even
    // when the state already suits this picture.
    m_pSelect[half] =
        ZR_Default::MakeScale9CButton(frame, ZRUTIL::GetResDir(13, "aicon_014").c_str(), kSelectSize, 0,
                                      gx::Point(x.select, h - 37.5f), {}, kButtonPriority);
    if (gx::ControlButton* select = m_pSelect[half]) {
        // The check mark is a child of the button, so it is centred in the button's own size and
        // not placed by the frame's coordinates. GetCheck finds it again by its tag.
        const gx::Size& own = select->getContentSize();
        gx::Sprite* check = ZRCellParts::MakePicture(nullptr, ZRUTIL::GetResDir(11, "bannercheck"),
                                                     gx::Point(own.width / 2, own.height / 2), kCheckSize);
        // Over the button's background and caption.
        select->addChild(check, kCheckZ, kCheckTag);
        check->setVisible(false);
    }
}

// Refills the nodes for another row without building any. m_nIndex has to follow the new row, or
// later updates would reach the wrong friend.
void ZRKaKaoInvitationFriendTableViewCellEX::SetData(unsigned row) {
    for (int half = 0; half < kHalves; ++half) {
        const int index = static_cast<int>(row) * kHalves + half;
        const ST_KaKaoInvitationFriend* entry = Entry(index);
        if (!entry) {
            // Only the right half can be beyond the list.
            ZRCellParts::SetVisible(m_pHalf[half], false);
            m_nIndex[half] = -1;
            break;
        }
        // The half may have been hidden by an earlier row that had no entry for it.
        ZRCellParts::SetVisible(m_pHalf[half], true);
        m_nIndex[half] = index;
        FillHalf(half, entry, false);
    }
}

// Writes everything a half shows, so nothing of the previous entry remains after reuse. The check
// mark is taken from entry->selected, which makes the entry and not the node the lasting record of
// the selection.
void ZRKaKaoInvitationFriendTableViewCellEX::FillHalf(int half, const ST_KaKaoInvitationFriend* entry,
                                                      bool checkFile) {
    const std::string& saved = entry->data.frd_saveimg;
    const std::string path = saved.empty() ? std::string() : ZRUTIL::GetResDir(18, saved);
    const bool usable = !path.empty() && (!checkFile || ZRUTIL::FS_FileExist(path));
    // A saved picture that cannot be shown leaves the empty frame.
    if (!usable || !ZRCellParts::SetPicture(m_pPicture[half], path, kPictureSize))
        ZRCellParts::SetPicture(m_pPicture[half], ZRUTIL::GetResDir(11, "abox_011"), kPictureSize);
    ZRCellParts::SetText(m_pName[half],
                         ZRUTIL::StringEllipsis(entry->data.frd_nick.c_str(), kNameCharacters));
    SetSelectLook(half, entry);
    ZRCellParts::SetVisible(GetCheck(half), entry->selected);
}

void ZRKaKaoInvitationFriendTableViewCellEX::SetSelectLook(int half, const ST_KaKaoInvitationFriend* entry) {
    gx::ControlButton* select = m_pSelect[half];
    if (!select)
        return;
    // Every state other than ready shares one picture, so they are folded into the sent state. A
    // change from sent to blocked therefore sets no new background.
    const int state = entry->state == ESNS_STATE_READY ? ESNS_STATE_READY : ESNS_STATE_SENT;
    if (m_nStateShown[half] != state) {
        if (gx::Scale9Sprite* look = gx::Scale9Sprite::create(ZRUTIL::GetResDir(13, SelectPicture(state))))
            select->setBackgroundForState(look, gx::ControlState::Normal);
        m_nStateShown[half] = state;
    }
    // Outside the comparison above, so the button's touches follow the entry on each call, even
    // when the picture stays.
    select->setEnabled(entry->state == ESNS_STATE_READY);
}

// The test for index >= 0 keeps -1 from matching a half that shows nothing, as such a half also
// holds -1.
int ZRKaKaoInvitationFriendTableViewCellEX::HalfShowing(int index) const {
    for (int half = 0; half < kHalves; ++half)
        if (index >= 0 && m_nIndex[half] == index)
            return half;
    return -1;
}

// A null sender is refused first, since it would otherwise equal a button pointer that is null.
int ZRKaKaoInvitationFriendTableViewCellEX::HalfOf(const gx::Ref* sender) const {
    for (int half = 0; half < kHalves; ++half)
        if (sender && (sender == m_pSelect[half] || sender == m_pTapArea[half]))
            return half;
    return -1;
}

gx::Node* ZRKaKaoInvitationFriendTableViewCellEX::GetCheck(int half) const {
    gx::ControlButton* select = GetSelectButton(half);
    return select ? select->getChildByTag(kCheckTag) : nullptr;
}

// For a picture that arrives after the row was filled. With no saved name the half keeps what it
// shows; there is no return to the empty frame as in FillHalf.
void ZRKaKaoInvitationFriendTableViewCellEX::UpdateThumb(int index) {
    const int half = HalfShowing(index);
    const ST_KaKaoInvitationFriend* entry = Entry(index);
    if (half < 0 || !entry || entry->data.frd_saveimg.empty())
        return;
    ZRCellParts::SetPicture(m_pPicture[half], ZRUTIL::GetResDir(18, entry->data.frd_saveimg), kPictureSize);
}

void ZRKaKaoInvitationFriendTableViewCellEX::UpdateState(int index) {
    const int half = HalfShowing(index);
    if (const ST_KaKaoInvitationFriend* entry = half < 0 ? nullptr : Entry(index))
        SetSelectLook(half, entry);
}

// Changes the mark alone and leaves entry->selected as it is. The caller must set the entry too,
// or the next FillHalf puts the old mark back.
void ZRKaKaoInvitationFriendTableViewCellEX::ShowCheck(int index, bool shown) {
    const int half = HalfShowing(index);
    if (half >= 0)
        ZRCellParts::SetVisible(GetCheck(half), shown);
}
